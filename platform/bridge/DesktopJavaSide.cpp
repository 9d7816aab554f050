// DesktopJavaSide: the action switch, the folders and the settings-backed answers.
#include "platform/bridge/DesktopJavaSide.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "platform/bridge/DesktopMailDraft.h"
#include "platform/bridge/DesktopUrlOpener.h"

namespace {

// An empty string stays empty, so that a missing folder name does not turn into the root "/".
std::string withSlash(const std::string& s) { return s.empty() || s.back() == '/' ? s : s + "/"; }

std::string settingOr(const std::string& key, const std::string& def) {
    return eng::Settings::instance().getString(key, def);
}

// The path comes back even when the folder cannot be made; the log line is the only sign of that
// here.
std::string madeFolder(const std::string& folder) {
    if (!eng::FileUtils::createDirectories(folder))
        ENG_LOGW("DesktopJavaSide", "cannot make the folder '%s'", folder.c_str());
    return folder;
}

// "%c,%d,%d,..." (position, x, y, ...): the third field, y, picks the edge.
DesktopJavaSide::BannerEdge bannerEdgeOf(const std::string& payload) {
    size_t first = payload.find(',');
    size_t second = first == std::string::npos ? first : payload.find(',', first + 1);
    // Fewer than two commas means there is no y field, and the banner goes to the top.
    if (second == std::string::npos) return DesktopJavaSide::BannerEdge::Top;
    // The comma is part of the comparison, so "c,0,-2,320" means Bottom while a y of -20 does not
    // match.
    return payload.compare(second + 1, 3, "-2,") == 0 ? DesktopJavaSide::BannerEdge::Bottom
                                                      : DesktopJavaSide::BannerEdge::Top;
}

}  // namespace

DesktopJavaSide::DesktopJavaSide(KzNativeSide* native) : native_(native) {}

std::vector<DesktopJavaSide::Placeholder> DesktopJavaSide::takePlaceholders() {
    std::vector<Placeholder> out;
    // The swap leaves the member empty, so each request is handed out once.
    out.swap(placeholders_);
    return out;
}

std::vector<PhoneAnswer> DesktopJavaSide::takePhoneAnswers() {
    std::vector<PhoneAnswer> out;
    out.swap(phoneAnswers_);
    return out;
}

void DesktopJavaSide::notePhoneAnswer(int action, const std::string& payload) {
    // Only actions for which phoneAnswerFor gives an answer are queued; the others leave no trace
    // here.
    if (std::optional<PhoneAnswer> answer = phoneAnswerFor(action, payload)) phoneAnswers_.push_back(*answer);
}

std::string DesktopJavaSide::albumFolder() const {
    std::string chosen = settingOr("DesktopAlbumFolder", "");
    if (chosen.empty()) {
        // The setting wins, then XDG_PICTURES_DIR, then HOME, then the writable folder. A variable
        // that is set but empty counts as unset. With only HOME=/home/u the result is
        // "/home/u/Pictures/PetCare/".
        if (const char* pics = std::getenv("XDG_PICTURES_DIR"); pics && *pics) chosen = withSlash(pics) + "PetCare";
        else if (const char* home = std::getenv("HOME"); home && *home)
            chosen = withSlash(home) + "Pictures/PetCare";
        else
            chosen = eng::FileUtils::instance().getWritablePath() + "album";
    }
    return madeFolder(withSlash(chosen));
}

std::string DesktopJavaSide::temporaryFolder() const {
    return madeFolder(eng::FileUtils::instance().getWritablePath() + "tmp/");
}

std::string DesktopJavaSide::draftsFolder() const {
    return madeFolder(eng::FileUtils::instance().getWritablePath() + "drafts/");
}

void DesktopJavaSide::answerOnNextTick(int tag, const std::string& value, int action) {
    if (!native_) {
        ENG_LOGW("DesktopJavaSide", "no native side to answer action %d", action);
        return;
    }
    // The closure holds a copy of the pointer instead of `this`, so it does not touch this object
    // when it runs. An answer already queued still goes to the old native side if attachNativeSide
    // is called in between.
    KzNativeSide* native = native_;
    eng::Director::instance().getScheduler().performInMainThread(
        [native, tag, value, action] { native->cppcallback(tag, value, action); });
}

bool DesktopJavaSide::callVoid(int action, const std::string& payload) {
    notePhoneAnswer(action, payload);
    switch (action) {
        case 1:
            ENG_LOGI("DesktopJavaSide", "open URL: %s", payload.c_str());
            if (eng::Settings::instance().getBool("DesktopOpenUrls", false)) openWebUrl(payload);
            break;
        // A draft that cannot be written sets this to "", so lastDraftPath() speaks of the latest
        // attempt, not of the last success.
        case 2: lastDraft_ = writeMailDraft(MailDraft::fromPayload(payload), draftsFolder()); break;
        case 12:
            bannerShown_ = true;
            bannerEdge_ = bannerEdgeOf(payload);
            break;
        case 13: bannerShown_ = false; break;
        case 31: placeholders_.push_back({"Interstitial advert", 2.0f}); break;
        case 51: placeholders_.push_back({"Reward video", 3.0f}); break;
        case 14:
            // The app's own splash has ended: the launch picture over the game goes.
            splashShown_ = false;
            ENG_LOGI("DesktopJavaSide", "the native splash is over; the launch picture goes");
            break;
        case 16:
            // A phone would ask "really quit?"; a computer just agrees, unless told to say no.
            if (declinesQuit_) {
                // Leaving here means callback 16 is never queued, yet the action still counts as
                // handled.
                ENG_LOGI("DesktopJavaSide", "quit request turned down");
                break;
            }
            answerOnNextTick(0, "", 16);
            break;
        case 17: ENG_LOGI("DesktopJavaSide", "album: %s", payload.c_str()); break;
        default:
            ENG_LOGD("DesktopJavaSide", "action %d (%s): nothing to do on a computer", action, payload.c_str());
            break;
    }
    // True for every action, including those the default case merely logs.
    return true;
}

bool DesktopJavaSide::callVoidWithTag(int action, int tag, const std::string& payload) {
    // Both void calls feed the same queue, so takePhoneAnswers() keeps their common order. The tag
    // itself is only logged; no callback is sent for it.
    notePhoneAnswer(action, payload);
    if (action == 7 || action == 3) ENG_LOGI("DesktopJavaSide", "message box: %s", payload.c_str());
    else
        ENG_LOGD("DesktopJavaSide", "action %d tag %d (%s): nothing to do on a computer", action, tag, payload.c_str());
    return true;
}

// "folder|suffix" -> "a.png|b.png|", the regular files of an asset folder.
std::string DesktopJavaSide::listAssetFolder(const std::string& payload) const {
    size_t bar = payload.find('|');
    // Without a '|' the whole payload is the folder, and the empty suffix then matches every name.
    std::string folder = payload.substr(0, bar);
    std::string suffix = bar == std::string::npos ? "" : payload.substr(bar + 1);
    const eng::FileUtils& files = eng::FileUtils::instance();
    std::string full;
    // A relative folder is looked up under the search paths in their order, and the first root
    // that has it wins; later roots are not merged in.
    if (!folder.empty() && folder[0] != '/') {
        for (const auto& root : files.searchPaths())
            if (files.isDirectoryExist(withSlash(root) + folder)) {
                full = withSlash(root) + folder;
                break;
            }
    }
    // Reached with an absolute folder, or with a relative one found under no root; the name is
    // then tried as given.
    if (full.empty() && files.isDirectoryExist(folder)) full = folder;
    if (full.empty()) {
        ENG_LOGW("DesktopJavaSide", "folder listing: no folder '%s'", folder.c_str());
        return "";
    }
    std::vector<std::string> names;
    if (DIR* d = ::opendir(full.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            struct stat st {};
            // The dot test drops "." and ".." along with hidden files. stat follows symbolic
            // links, so a link to a regular file is listed too.
            if (n.empty() || n[0] == '.' || ::stat((full + "/" + n).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            // The size test must come first: for a name shorter than the suffix the unsigned
            // subtraction would wrap around. For "a.png" and ".png" the comparison starts at 1.
            if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(n);
        }
        ::closedir(d);
    }
    // readdir promises no order, so sorting keeps the answer stable. It compares characters, which
    // puts "10.png" before "2.png".
    std::sort(names.begin(), names.end());
    std::string out;
    // Every name is followed by '|', the last one too; a folder without matches gives "".
    for (const auto& n : names) out += n + "|";
    return out;
}

std::string DesktopJavaSide::defaultAnswer(int action, const std::string& payload) const {
    switch (action) {
        case 5: return albumFolder();
        case 18: return settingOr("DesktopVersion", "1.0");
        case 28: return listAssetFolder(payload);
        case 32: return "0";
        case 33: return settingOr("DesktopDeviceType", "Android-desktop");
        case 36:
        // Both actions report the state that actions 12 and 13 of callVoid leave behind.
        case 57: return bannerShown_ ? "Y" : "N";
        case 40: return temporaryFolder();
        case 52: return "0";
        case 64: return "N";
        case 78: return settingOr("DesktopStoreName", "GDT");
        case 79: return settingOr("DesktopMoreGames", "0");
        case 102: return "320,50";
        default: return "";
    }
}

KzJavaAnswer DesktopJavaSide::callReturningString(int action, const std::string& payload) {
    std::string key = "DesktopAnswer" + std::to_string(action);
    // Asking has() first lets a setting that holds an empty string override as well. An override
    // also skips the work of the default: "DesktopAnswer5" answers without making the album
    // folder.
    if (eng::Settings::instance().has(key)) return {true, eng::Settings::instance().getString(key)};
    return {true, defaultAnswer(action, payload)};
}
