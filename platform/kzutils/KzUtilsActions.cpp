// KzUtils, the named services of the Java side: each builds its payload and sends
// one numbered action, or asks one question. Advert requests are dropped while
// adverts are disabled; the banner and the more-games data need start() first.
#include <cstdarg>
#include <cstdlib>

#include "engine/core/Log.h"
#include "platform/kzutils/KzFormat.h"
#include "platform/kzutils/KzUtils.h"

namespace {

// Requests counted since the last one that went through. The app-start and app-resume calls both
// add to this one count.
int s_chartboostCounter = 0;
std::string s_deviceType;
std::string s_storeName;

// A cached answer: asked once, while the cache is still empty.
const std::string& cached(std::string& slot, int action) {
    // An empty slot means no answer yet. An empty answer, which callaction_retstr also gives when
    // there is no Java side, leaves the slot empty, so the next call asks again. A non-empty
    // answer stays until resetDeviceCache().
    if (slot.empty()) slot = KzUtils::callaction_retstr(action, "");
    return slot;
}

}  // namespace

// Besides forgetting both cached answers, this restarts the advert count, so the next counted
// request is number 1 again.
void KzUtils::resetDeviceCache() {
    s_chartboostCounter = 0;
    s_deviceType.clear();
    s_storeName.clear();
}

void KzUtils::openURL(const char* url) { callaction_void(1, url); }

void KzUtils::sendEMail(const char* to, const char* subject, const char* body, const char* attachment) {
    std::string p = kzText(to) + "|" + kzText(subject) + "|" + kzText(body) + "|" + kzText(attachment);
    callaction_void(2, p.c_str());
}

// The target and selector go into the bridge's single slot and replace whatever an earlier call
// registered there.
void KzUtils::showMessageYesNo(const char* text, int tag, eng::Ref* target, KzCallbackSelector selector) {
    callaction_void_callback(3, tag, text, target, selector);
}

// With a null target the bridge empties its callback slot, so a result still awaited from an
// earlier call has nobody to go to once this has run.
void KzUtils::showMessage(const char* text) { callaction_void_callback(7, -1, text, nullptr, nullptr); }

void KzUtils::facebookUploadPhoto(const char* path, const char* text, const char* appId) {
    std::string p = kzText(appId) + "|" + kzText(path) + "|" + kzText(text);
    callaction_void(8, p.c_str());
}

// The advert check comes before the start check on purpose: with adverts disabled the call returns
// quietly, while checkStarted() ends the director if start() was not called.
void KzUtils::showAds(const char* adUnitId, char position, int x, int y, int w, int h, int alignment,
                      const eng::Vec2& offset) {
    if (isAdsRemoved()) return;
    if (!checkStarted("showAds")) return;
    // A negative x or y is passed on unscaled, and so is a w or h of zero or less. Only real
    // coordinates and sizes are converted from design to runtime units, and x = 0 counts as real.
    if (x >= 0) x = design2RuntimeX(x, alignment);
    if (y >= 0) y = design2RuntimeY(y, alignment);
    if (w > 0) w = design2RuntimeW(w);
    if (h > 0) h = design2RuntimeH(h);
    // The offset loses its fraction before it is scaled, so 2.9 is scaled as 2 and -2.9 as -2.
    int ox = design2RuntimeW(static_cast<int>(offset.x));
    int oy = design2RuntimeH(static_cast<int>(offset.y));
    // The field order is part of the agreement with the Java side. Position 't', a converted box
    // of 10,20,300,50, unit "u" and no offset give "t,10,20,300,50,u,0,0".
    std::string p = kzFormat("%c,%d,%d,%d,%d,%s,%d,%d", position, x, y, w, h, kzText(adUnitId).c_str(), ox, oy);
    callaction_void(12, p.c_str());
}

void KzUtils::hideAds() { callaction_void(13, ""); }
void KzUtils::nativeSplashFinished() { callaction_void(14, ""); }
void KzUtils::requestQuit() { callaction_void(16, ""); }
std::string KzUtils::getVersion() { return callaction_retstr(18, ""); }

void KzUtils::showMoreGameButton(int x, int y, int w, int h, const char* appKey, const char* link, int alignment,
                                 char kind) {
    // Negative x and y pass through unscaled as in showAds(), but here w and h are converted
    // whatever their value.
    if (x >= 0) x = design2RuntimeX(x, alignment);
    if (y >= 0) y = design2RuntimeY(y, alignment);
    std::string p = kzFormat("%d,%d,%d,%d,%c", x, y, design2RuntimeW(w), design2RuntimeH(h), kind);
    p += "," + kzText(appKey) + "," + kzText(link);
    callaction_void(19, p.c_str());
}

void KzUtils::hideMoreGameButton() { callaction_void(20, ""); }

// Calling this before start() does more than skip the request: checkStarted() also ends the
// director.
void KzUtils::updateMoreGameData(const char* folder, bool flag, const char* appKey) {
    if (!checkStarted("updateMoreGameData")) return;
    std::string p = kzText(folder) + "," + kzFlag(flag) + "," + kzText(appKey);
    callaction_void(21, p.c_str());
}

void KzUtils::checkRatingOnStartup(const char* title, const char* message, const char* link, bool flag) {
    std::string p = kzText(title) + "," + kzText(message) + "," + kzText(link) + "," + kzFlag(flag);
    callaction_void(22, p.c_str());
}

void KzUtils::promptForRating(const char* title, const char* message, const char* link, bool flag) {
    std::string p = kzText(title) + "," + kzText(message) + "," + kzText(link) + "," + kzFlag(flag);
    callaction_void(23, p.c_str());
}

void KzUtils::setMoreGameFolder(const char* folder) { callaction_void(24, folder); }

void KzUtils::showMoreGameDialog(const char* appKey, const char* link) {
    callaction_void(25, (kzText(appKey) + "," + kzText(link)).c_str());
}

void KzUtils::showAwardDialog(const char* title, const char* text) {
    callaction_void(29, (kzText(title) + "|" + kzText(text)).c_str());
}

void KzUtils::showARCamera(bool front, bool mirror, const char* text, int tag, eng::Ref* target,
                           KzCallbackSelector selector) {
    // The first piece must be made a std::string, because "+" cannot join two plain C strings.
    std::string p = std::string(kzFlag(front)) + "|" + kzFlag(mirror) + "|" + kzText(text);
    callaction_void_callback(30, tag, p.c_str(), target, selector);
}

void KzUtils::showChartboost(int location) {
    // A negative location is sent as an empty payload, any other as its decimal digits. The
    // temporary string lives until the whole call has finished, so its c_str() stays valid for
    // callaction_void().
    callaction_void(31, location < 0 ? "" : std::to_string(location).c_str());
}

// Lets one request in everyN through. With everyN = 3, the first two calls just raise the counter
// to 1 and 2; the third makes it 3, matches, and sets it back to 0. The counter is at least 1 when
// compared, so an everyN of 0 does not match and such a call needs force or ignoreRemoved.
void KzUtils::showChartboost(int everyN, bool force, bool ignoreRemoved, int location) {
    // This return comes before the increment, so requests refused here do not count towards
    // everyN.
    if (isAdsRemoved() && !ignoreRemoved) return;
    ++s_chartboostCounter;
    if (s_chartboostCounter == everyN || force || ignoreRemoved) {
        showChartboost(location);
        s_chartboostCounter = 0;
    }
}

// A skipped start leaves the counter as it was. App start passes location 1 and app resume
// location 2, but both advance the same counter.
void KzUtils::showChartboostOnAppStartup(bool skip, bool force, bool ignoreRemoved, int everyN) {
    if (!skip) showChartboost(everyN, force, ignoreRemoved, 1);
}

void KzUtils::showChartboostOnAppResume(bool force, bool ignoreRemoved, int everyN) {
    showChartboost(everyN, force, ignoreRemoved, 2);
}

// Anything other than exactly "1" is false, including the empty answer given when no Java side is
// set.
bool KzUtils::backPressed() { return callaction_retstr(32, "") == "1"; }
std::string KzUtils::getDeviceType() { return cached(s_deviceType, 33); }
void KzUtils::removeAds() { callaction_void(35, ""); }
bool KzUtils::isAdsVisible() { return callaction_retstr(36, "") == "Y"; }
std::string KzUtils::getTemporaryFolderPath() { return callaction_retstr(40, ""); }

// The advert flag is tested here and again in showAdsFullScreen(), because it can change between
// preparing and showing.
void KzUtils::prepareAdsFullScreen(const char* adUnitId) {
    if (!isAdsRemoved()) callaction_void(41, adUnitId);
}

void KzUtils::showAdsFullScreen() {
    if (!isAdsRemoved()) callaction_void(42, "");
}

// Joins the name and its arguments with commas: "buy", "sword", "3" becomes "buy,sword,3". The
// loop stops at a null const char*, so callers must end the list with one; without it va_arg would
// read past the arguments.
void KzUtils::umengEvent(const char* name, ...) {
    std::string p = kzText(name);
    va_list args;
    va_start(args, name);
    while (const char* arg = va_arg(args, const char*)) p += std::string(",") + arg;
    va_end(args);
    callaction_void(43, p.c_str());
}

// The cast gives the end marker the exact type that va_arg reads.
void KzUtils::umengEvent0(const char* name) { umengEvent(name, static_cast<const char*>(nullptr)); }
// A null arg acts as the end marker itself, so just the name is sent.
void KzUtils::umengEvent1(const char* name, const char* arg) {
    umengEvent(name, arg, static_cast<const char*>(nullptr));
}

void KzUtils::talkingStartRecord(float silence, float maxSeconds, float pitch, char mode, float gain, int tag,
                                 eng::Ref* target, KzCallbackSelector selector) {
    // "%f" writes six decimals, so a silence of 0.5 is sent as "0.500000".
    std::string p = kzFormat("%f,%f,%f,%c,%f", silence, maxSeconds, pitch, mode, gain);
    callaction_void_callback(45, tag, p.c_str(), target, selector);
}

void KzUtils::talkingStopRecord() { callaction_void(46, ""); }

void KzUtils::talkingStartPlayLast(float pitch, int tag, eng::Ref* target, KzCallbackSelector selector) {
    callaction_void_callback(47, tag, kzFormat("%f", pitch).c_str(), target, selector);
}

void KzUtils::talkingStopPlaying(bool flag) { callaction_void(48, kzFlag(flag)); }
void KzUtils::clearAllLocalNotifications() { callaction_void(49, ""); }

// The fields are joined by "|" in the order text, delay, flag, key. A delay of 60 is sent as
// "60.000000".
void KzUtils::addLocalNotification(const char* text, float seconds, bool flag, const char* key) {
    std::string p = kzText(text) + "|" + kzFormat("%f", seconds) + "|" + kzFlag(flag) + "|" + kzText(key);
    callaction_void(50, p.c_str());
}

void KzUtils::playGetFreeRewardVideo(const char* key) {
    ENG_LOGD("KzUtils", "%s: %s", "playGetFreeRewardVideo", kzText(key).c_str());
    callaction_void(51, "");
}

bool KzUtils::isGetFreeRewardVideoReady() { return callaction_retstr(52, "") == "1"; }
bool KzUtils::isAdsReallyVisible() { return callaction_retstr(57, "") == "Y"; }

void KzUtils::showForParentDialog(const char* appKey, const char* link) {
    callaction_void(63, (kzText(appKey) + "|" + kzText(link)).c_str());
}

bool KzUtils::isNetworkAvailable() { return callaction_retstr(64, "") == "Y"; }
// Asked through the cache, so once a non-empty name has arrived later calls do not cross to the
// Java side.
std::string KzUtils::getPlatformStoreName() { return cached(s_storeName, 78); }
// Just "0" means disabled. Unlike the other yes/no questions, an empty answer counts as true, so
// this is also true when no Java side is set.
bool KzUtils::isMoreGameEnabled() { return callaction_retstr(79, "") != "0"; }
void KzUtils::setMoreGameDialogClickCallbackEnabled(bool flag) { callaction_void(83, kzFlag(flag)); }
void KzUtils::setRateClickCallbackEnabled(bool flag) { callaction_void(86, kzFlag(flag)); }
void KzUtils::setChartboostParentControlEnabled() { callaction_void(97, ""); }

// The reverse direction of showAds(): the Java side answers in runtime units, which are converted
// back to design units. The expected form is "w,h", such as "320,50".
eng::Size KzUtils::getAdsSize(char position) {
    // The position is sent as a one-character C string, so the array needs room for the closing
    // zero.
    char p[2] = {position, 0};
    std::string answer = callaction_retstr(102, p);
    size_t comma = answer.find(',');
    // An empty answer gives a default Size without a log line; a non-empty one without a comma is
    // logged first.
    if (comma == std::string::npos) {
        if (!answer.empty()) ENG_LOGW("KzUtils", "getAdsSize: answer '%s' is not \"w,h\"", answer.c_str());
        return eng::Size();
    }
    // atoi stops at the first non-digit, so "320,50" gives 320 from the start and 50 from just
    // after the comma. A part that is not a number gives 0.
    int w = std::atoi(answer.c_str()), h = std::atoi(answer.c_str() + comma + 1);
    return eng::Size(static_cast<float>(runtime2DesignW(w)), static_cast<float>(runtime2DesignH(h)));
}
