// KzUtils: the static services every page uses. The bridge to the Java side
// (numbered actions, a one-slot callback registry with delivery on the next
// scheduler tick, the actions the native side handles itself), sound by key with
// remembered mute flags, the millisecond clock, click debouncing, a 48-bit random
// generator, design-to-screen conversion, string, file-name, geometry and date
// utilities, and screenshots.
// Depends on the engine (Scheduler, Clock, Settings, NotificationCenter,
// AudioEngine, Director, RenderTexture, TextureCache, FileUtils) and on the
// KzJavaSide interface; never on the toolkit or the game. Game-loop thread only.
// A registered callback target is held weakly: a destroyed target is never called.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/io/Value.h"
#include "platform/bridge/KzJavaSide.h"

namespace eng {
// Forward declarations are enough because the class names these types only through pointers; a
// source file that uses their members includes their headers itself.
class Image;
class Node;
class RenderTexture;
class Scene;
class Texture2D;
}  // namespace eng

// A result handler: a member function of an engine object taking the caller's tag
// and the Java side's value. Use KZ_CALLBACK(&MyPage::onAnswer) to form one.
using KzCallbackSelector = void (eng::Ref::*)(int tag, const char* value);
// The cast turns a member pointer of a derived class into one of eng::Ref, which compiles only if
// that class derives from Ref, and not virtually. It cannot check the object: the target
// registered beside the selector must really be of that class, or the later call is undefined.
#define KZ_CALLBACK(fn) static_cast<KzCallbackSelector>(fn)

// All members are static, so there is one state for the whole process. The bridge keeps its part
// in a struct private to KzUtilsBridge.cpp, while the sound fields are declared in the class,
// where the bridge's handleActionCallback() can reach them too.
class KzUtils {
public:
    // "Nothing was played" for the play operations.
    static constexpr unsigned kNoSound = UINT_MAX;

    // ---- the bridge -------------------------------------------------------------------
    // Installs the Java side (null: every call behaves as "method not found").
    static void setJavaSide(std::unique_ptr<KzJavaSide> side);
    // A borrowed pointer, null when no side is installed. It dangles as soon as setJavaSide()
    // replaces the side, so fetch it anew instead of keeping it.
    static KzJavaSide* javaSide();
    // What the Java side calls; forwards to cppcallback and javaActionRetString.
    static KzNativeSide& nativeSide();

    // Sets the flag that checkStarted() tests, and nothing is sent to Java. The three callaction
    // methods do not test the flag themselves.
    static void start();
    static bool isStarted();
    // A null payload goes out as an empty string. The caller is not told when Java lacks the
    // method, and action 31 is dropped while adverts are disabled.
    static void callaction_void(int action, const char* payload);
    // Target and selector go into the single slot and replace the pair before them, so with two
    // requests under way both results go to the second target. The tag is not kept for matching:
    // the target receives whatever tag comes back, and should use it to tell its requests apart. A
    // null target empties the slot.
    static void callaction_void_callback(int action, int tag, const char* payload, eng::Ref* target,
                                         KzCallbackSelector selector);
    // "" when the method cannot be found or answers null.
    static std::string callaction_retstr(int action, const char* payload);

    // The two entry points in (the JNI exports call these).
    static void cppcallback(int tag, const char* value, int action);
    // Action 39 is answered "1" or "0" from the adverts flag; another action gets an empty string.
    static std::string javaActionRetString(int action);

    // ---- adverts and services (action codes in the comments) ----------------------------
    static void setAdsDisabled(bool disabled);
    // Reports the flag set by setAdsDisabled() without asking Java. resetBridgeState() turns it
    // back to false.
    static bool isAdsRemoved();
    // phoneAnswerFor() takes the whole payload of action 1 as the link, so nothing may be joined
    // to it.
    static void openURL(const char* url);                                                                    // 1
    // phoneAnswerFor() reads the payload of action 2 as "to|subject|body|attachment" and looks for
    // the attachment in field 3, counted from 0. A '|' inside the subject or body therefore shifts
    // the fields behind it.
    static void sendEMail(const char* to, const char* subject, const char* body, const char* attachment);    // 2
    // Returns nothing because the answer arrives later, through the selector, with the tag given
    // here.
    static void showMessageYesNo(const char* text, int tag, eng::Ref* target, KzCallbackSelector selector);  // 3
    static void showMessage(const char* text);                                                               // 7
    // phoneAnswerFor() looks for the photo's path in field 1, counted from 0, of the payload of
    // action 8, although the path is the first argument here. Keep the payload order and that
    // reader in step.
    static void facebookUploadPhoto(const char* path, const char* text, const char* appId);                  // 8
    static void showAds(const char* adUnitId, char position, int x, int y, int w, int h, int alignment,
                        const eng::Vec2& offset);  // 12
    static void hideAds();                         // 13
    static void nativeSplashFinished();            // 14
    // The same number also comes in: when Java sends action 16, handleActionCallback() ends the
    // director.
    static void requestQuit();                     // 16
    static std::string getVersion();               // 18
    static void showMoreGameButton(int x, int y, int w, int h, const char* appKey, const char* link, int alignment,
                                   char kind);                                                              // 19
    static void hideMoreGameButton();                                                                       // 20
    static void updateMoreGameData(const char* folder, bool flag, const char* appKey);                      // 21
    static void checkRatingOnStartup(const char* title, const char* message, const char* link, bool flag);  // 22
    static void promptForRating(const char* title, const char* message, const char* link, bool flag);       // 23
    static void setMoreGameFolder(const char* folder);                                                      // 24
    // The link of action 25 is read as everything after the first comma, so the link may hold
    // commas and appKey may not.
    static void showMoreGameDialog(const char* appKey, const char* link);                                   // 25
    // phoneAnswerFor() shows the payload of action 29 up to its first '|', so a title holding that
    // character would be cut short.
    static void showAwardDialog(const char* title, const char* text);                                       // 29
    static void showARCamera(bool front, bool mirror, const char* text, int tag, eng::Ref* target,
                             KzCallbackSelector selector);  // 30
    // callaction_void() drops action 31 while adverts are disabled, before it reaches the Java
    // side.
    static void showChartboost(int location);               // 31 ("" when < 0)
    // int and bool convert into each other silently, so arguments given in the wrong order still
    // compile; check the order at each call.
    static void showChartboost(int everyN, bool force, bool ignoreRemoved, int location);
    static void showChartboostOnAppStartup(bool skip, bool force, bool ignoreRemoved, int everyN);
    static void showChartboostOnAppResume(bool force, bool ignoreRemoved, int everyN);
    static bool backPressed();                               // 32
    static std::string getDeviceType();                      // 33, cached
    static void removeAds();                                 // 35
    static bool isAdsVisible();                              // 36
    static std::string getTemporaryFolderPath();             // 40
    static void prepareAdsFullScreen(const char* adUnitId);  // 41
    static void showAdsFullScreen();                         // 42
    // Nothing checks the types behind the "...": pass const char* values, not a std::string or a
    // number. The closing nullptr is needed even when no argument follows the name, since it is
    // the only mark of the end.
    static void umengEvent(const char* name, ...);           // 43; the arguments are C strings ending with nullptr
    static void umengEvent0(const char* name);
    static void umengEvent1(const char* name, const char* arg);
    static void talkingStartRecord(float silence, float maxSeconds, float pitch, char mode, float gain, int tag,
                                   eng::Ref* target, KzCallbackSelector selector);                          // 45
    static void talkingStopRecord();                                                                        // 46
    static void talkingStartPlayLast(float pitch, int tag, eng::Ref* target, KzCallbackSelector selector);  // 47
    static void talkingStopPlaying(bool flag);                                                              // 48
    static void clearAllLocalNotifications();                                                               // 49
    static void addLocalNotification(const char* text, float seconds, bool flag, const char* key);          // 50
    static void playGetFreeRewardVideo(const char* key);                                                    // 51
    static bool isGetFreeRewardVideoReady();                                                                // 52
    static bool isAdsReallyVisible();                                                                       // 57
    // phoneAnswerFor() takes everything after the first '|' in the payload of action 63 as the
    // link, so appKey must not contain that character.
    static void showForParentDialog(const char* appKey, const char* link);                                  // 63
    static bool isNetworkAvailable();                                                                       // 64
    static std::string getPlatformStoreName();                     // 78, cached
    static bool isMoreGameEnabled();                               // 79
    static void setMoreGameDialogClickCallbackEnabled(bool flag);  // 83
    static void setRateClickCallbackEnabled(bool flag);            // 86
    static void setChartboostParentControlEnabled();               // 97
    static eng::Size getAdsSize(char position);                    // 102

    // ---- sound --------------------------------------------------------------------------
    static void setVolume0ToMute(bool on);
    // Consulted when action 76 comes in with the volume-0 mode on: the music volume is restored
    // only if this is false.
    static bool getIsBGMusicMute();
    static void setIsBGMusicMute(bool mute);
    static void playBackgroundMusic(const char* path);
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static void pauseMusic();
    static void resumeMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void addEffect(const char* path);
    // The key comes first and the path second. Both are plain C strings, so the compiler accepts
    // them swapped.
    static void addEffect(const char* key, const char* path);
    static void addEffectOnce(const char* path);
    static int getEffectIndexByKey(const char* key);
    static std::string effectKeyForPath(const std::string& path);
    // Compare the result with kNoSound, not with 0: the value for "nothing was played" is
    // UINT_MAX, which a plain truth test would take for a playing sound.
    static unsigned playEffect(const char* key, bool loop = false);
    static unsigned playEffectForce(const char* key, bool loop = false);
    static unsigned playEffectByIndex(int index, bool loop = false);
    static unsigned playEffectForceByIndex(int index, bool loop = false);
    static void stopEffect(unsigned id);
    static void stopAllEffect();
    static void releaseEffect(const char* path);
    static void clearEffect();
    static bool getIsEffectMute();
    static void setIsEffectMute(bool mute);
    // Hands out the live list, not a copy. Adding or removing keys can invalidate iterators into
    // it, so copy the list before changing effects inside a loop over it.
    static const std::vector<std::string>& effectKeys() { return s_effectKeyVector; }

    // ---- timing, random numbers, scenes, design conversion ----------------------------
    static int64_t millisecond();
    static bool canClick(const char* key, long intervalMs);
    static bool canClick(long intervalMs);
    static void randomize();
    // long has 32 bits on Windows and on 32-bit Android, so a seed beyond that range is cut there
    // and may start another sequence than on a 64-bit build.
    static void randomSeed(long seed);
    static int randomInt(int n);
    static void showScene(eng::Scene* sceneOrTransition);
    static void showScene(eng::Scene* scene, float duration);
    static int design2RuntimeX(int x, int alignment);
    static int design2RuntimeY(int y, int alignment);
    // Takes and returns whole numbers, so a fraction left by the scaling is lost, and going back
    // through runtime2DesignW() need not give the starting width.
    static int design2RuntimeW(int w);
    static int design2RuntimeH(int h);
    static int runtime2DesignW(int w);
    static int runtime2DesignH(int h);

    // ---- strings --------------------------------------------------------------------------
    static bool equals(const std::string& a, const std::string& b);
    static bool startWith(const std::string& text, const std::string& prefix);
    static bool endWith(const std::string& text, const std::string& suffix);
    // Changes the text in place, so it needs a std::string variable. A literal cannot bind to the
    // non-const reference and selects the overload below, which returns a new string and leaves
    // its input alone.
    static bool replace(std::string& text, const std::string& from, const std::string& to);
    static std::string replace(const char* text, const char* from, const char* to);
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
    static std::string replaceAll(const char* text, const char* from, const char* to);
    static void stringAddInt(std::string& text, int n, int width);
    static std::string stringAddInt(const char* prefix, int n, int width);
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);
    static void parseIntString(const std::string& text, std::vector<int>& out);
    static void parsePositionCString(const char* text, float& x, float& y);
    static void parsePositionString(const eng::Value& text, float& x, float& y);
    static eng::Color3B parseColorString(const std::string& text);

    // ---- file names and folders -------------------------------------------------------------
    static std::string getFilePath(const std::string& p);
    static std::string getFileName(const std::string& p);
    static int getFileNameNo(const std::string& p);
    static std::string removeFileSuffix(const std::string& p, const std::string& suffix);
    static std::string addFileSuffix(const std::string& p, const std::string& prefix, const std::string& suffix);
    static std::string addFileSuffix(const std::string& p, const std::string& prefix, int suffix);
    static std::string createFileName(const char* prefix, int n, int width, const char* suffix = nullptr);
    static std::string createFileNameSuffix(const char* prefix, int a, int b, int width);
    // `count` owned names; free them with deleteFileList.
    static char** createFileList(const char* prefix, int count, int start, int width);
    // Pass the same count that createFileList() was given; a bare char** does not carry its
    // length.
    static void deleteFileList(char** list, int count);
    // Borrowed pointers into `from`; `to` must hold from.size() entries.
    static void vectorToArray(const std::vector<std::string>& from, const char** to);
    // The array carries no length, so n must not exceed its entries. The vector holds std::string
    // copies, which outlive the array.
    static void arrayToVector(const char* const* from, int n, std::vector<std::string>& to);
    static void vectorCopy(const std::vector<std::string>& from, std::vector<std::string>& to, bool append);
    static bool fileExists(const std::string& p);
    static void getFolderFiles(const std::string& folder, std::vector<std::string>& out, const std::string& suffix,
                               int order);
    static std::string getWritableFolderPath(const char* sub = nullptr);
    static std::string getCachesFolderPath(const char* sub = nullptr);
    static bool copyFile(const std::string& from, const std::string& to);
    static bool deleteFile(const std::string& path);

    // ---- geometry, dates, device class -------------------------------------------------------
    static float radianToDegree(float r);
    static float degreeToRadian(float d);
    static float twoPointRadian(const eng::Vec2& p1, const eng::Vec2& p2);
    static float twoPointRadianNormal(const eng::Vec2& p1, const eng::Vec2& p2);
    static float subDegree(float a, float b);
    static eng::Rect calculateAABBInWorld(const eng::Node* node);
    static eng::Rect combineAABBInWorld(const eng::Rect& rect, const eng::Node* node);
    // No conversion to the base class happens behind the "...", so cast each further node to const
    // eng::Node* when its static type is a derived class. End with nullptr and not 0, which would
    // be passed as an int.
    static eng::Rect combineAABBInWorld(const eng::Node* first, ...);  // more nodes, ending with nullptr
    static eng::Rect zoomRect(const eng::Rect& rect, float f);
    static void ccpAdd(eng::Vec2& a, const eng::Vec2& b);
    static void setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor);
    static bool isVisibleInParent(const eng::Node* node);
    // The result is a bare pointer without a length. The caller has to remember n for
    // clearCcpArray(), while releaseCcpArray() asks for the pointer alone.
    static eng::Vec2* cloneCcpArray(const eng::Vec2* points, int n);
    static void clearCcpArray(eng::Vec2* points, int n);
    static void releaseCcpArray(eng::Vec2* points);
    static eng::Color3B* cloneColorArray(const eng::Color3B* colors, int n);
    static void deleteColorArray(eng::Color3B* colors);
    static std::string getSystemYMDHMS();
    static std::string getSystemYMD();
    static bool isIPhone5();
    static bool isSmallScreen();
    static bool isLowPerformanceDevice();
    static bool isIosLowPerformanceDevice();
    // This and the next two are fixed answers that ask nothing of the device. A test such as
    // getDeviceOSVersion() >= 5 is false on every device.
    static bool isIosRetina() { return true; }
    static int getIOSDisplayScaleTimes() { return 1; }
    static int getDeviceOSVersion() { return 0; }

    // ---- screenshots ------------------------------------------------------------------------
    static constexpr const char* kScreenshotKey = "_K_KZ_SC";
    // A plain public variable: drawing code can read it to behave differently during a capture,
    // but the language does not stop outside code from writing it.
    static bool s_isCaptureScreen;  // true only while a capture draws
    static eng::Texture2D* captureScreen(eng::Node* node, const eng::Rect& rect, bool useViewScale);
    static eng::Texture2D* captureScreen(eng::Node* node, bool useViewScale);
    static eng::Texture2D* captureScreenFromFile(const char* path);
    static void captureScreenFromRender(eng::RenderTexture* renderTexture);
    static eng::Texture2D* getLastScreenShotTexture();
    static const eng::Image* getLastScreenShotImage();
    static void releaseLastScreenShot();
    static bool saveLastScreenShot(const char* path, bool jpg, bool unblend);
    static std::string saveLastScreenShot(bool jpg, bool unblend);
    static void saveLastScreenShotToSystemAlbum(const char* prefix, bool jpg, bool unblend);

    // Back to the launch state (tests, and a host that restarts the game): sound,
    // bridge, debouncer, caches and the last screenshot. Keeps the Java side.
    static void resetState();

private:
    // Cancels a waiting delivery, empties the callback slot and clears the started and adverts
    // flags, so start() is needed again before checkStarted() passes.
    static void resetBridgeState();
    static void resetSoundState();
    static void resetUtilityState();
    static void resetDeviceCache();
    // Takes no arguments because it reads the action and tag that cppcallback() has just stored.
    // True means the action was dealt with natively and the registered target will not hear of it.
    static bool handleActionCallback();
    // Has the form the scheduler calls; the elapsed time is not used. It delivers the result that
    // cppcallback() stored.
    static void onCallbackTimer(float);
    // Does more than test: without start() it logs a warning and ends the director, then returns
    // false.
    static bool checkStarted(const char* operation);

    // Sound state.
    static bool s_volume0Mute;
    // An int, although getIsBGMusicMute() answers with a bool. Ask through the getter, as
    // handleActionCallback() does, instead of reading the raw value.
    static int s_bgMusicMute;
    static int s_effectMute;
    // The volume to return to: action 76 gives it to the audio engine when the volume-0 mode is on
    // and the music is not muted.
    static float s_bgMusicVolume;
    static bool s_bgMusicIsPlaying;
    static bool s_bgMusicChanged;
    static std::string s_currentBGMusic;
    static std::vector<std::string> s_effectKeyVector;
    static std::vector<std::string> s_effectVector;
};
