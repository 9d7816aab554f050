// The Java side on a computer: what a phone would do, done with folders, files and
// log lines. The album is a folder; the temporary folder lies under the writable
// folder; an e-mail becomes a draft file; a web link is logged and, only when the
// setting "DesktopOpenUrls" is true, opened with xdg-open; an interstitial or a
// reward video becomes a "show placeholder" request that the host draws over the
// screen for its time, and a banner a state (shown, at which edge) that the host
// draws as a strip until action 13 hides it; what a phone would answer visibly (the
// parents' page, a rating prompt, a link: PhoneAnswers) becomes a card request the
// host draws for a moment; the launch picture
// (the phone's splash over the game) is up from the start until action 14 says the
// native splash is over, and the host draws it meanwhile; the quit request answers
// with callback 16 on the next scheduler tick (or is turned down while
// setDeclinesQuit(true) holds, as a child answering "no"); device and store queries
// are settings with harmless defaults ("DesktopAnswer<action>" overrides any).
// Depends on KzJavaSide, the engine's Settings, FileUtils, Director (for its
// scheduler) and Log. Never calls the native side inside a bridge call, never runs
// a shell, and never writes outside the writable, drafts and album folders.
#pragma once

#include <string>
#include <vector>

#include "platform/bridge/KzJavaSide.h"
#include "platform/bridge/PhoneAnswers.h"

class DesktopJavaSide : public KzJavaSide {
public:
    // What the host should draw over the game for a moment (an advert stand-in).
    struct Placeholder {
        std::string text;
        float seconds;
    };
    // The screen edge a banner asks for: the payload's y of -2 means the bottom,
    // anything else the top (the game asks for -1: the top, where its page menu
    // moves out of the banner's way).
    enum class BannerEdge { Top, Bottom };

    // `native` receives the callbacks (the quit answer) and must outlive this object;
    // when it is null, the native side that installs this one attaches itself.
    explicit DesktopJavaSide(KzNativeSide* native = nullptr);

    // Requests since the last call, oldest first.
    std::vector<Placeholder> takePlaceholders();
    // What a phone would have shown for the actions since the last call, oldest first.
    std::vector<PhoneAnswer> takePhoneAnswers();
    bool isBannerShown() const { return bannerShown_; }
    BannerEdge bannerEdge() const { return bannerEdge_; }
    // True from construction until bridge action 14.
    bool isSplashShown() const { return splashShown_; }
    void setDeclinesQuit(bool declines) { declinesQuit_ = declines; }

    // Folders the answers and drafts use (each ends with '/', made on demand).
    std::string albumFolder() const;
    std::string temporaryFolder() const;
    std::string draftsFolder() const;
    const std::string& lastDraftPath() const { return lastDraft_; }

    bool callVoid(int action, const std::string& payload) override;
    bool callVoidWithTag(int action, int tag, const std::string& payload) override;
    KzJavaAnswer callReturningString(int action, const std::string& payload) override;
    void attachNativeSide(KzNativeSide* native) override { native_ = native; }

private:
    void answerOnNextTick(int tag, const std::string& value, int action);
    void notePhoneAnswer(int action, const std::string& payload);
    std::string listAssetFolder(const std::string& payload) const;
    std::string defaultAnswer(int action, const std::string& payload) const;

    KzNativeSide* native_;
    std::vector<Placeholder> placeholders_;
    std::vector<PhoneAnswer> phoneAnswers_;
    bool bannerShown_ = false;
    BannerEdge bannerEdge_ = BannerEdge::Top;
    bool splashShown_ = true;
    bool declinesQuit_ = false;
    std::string lastDraft_;
};
