// KzUtils, file names and folders: path pieces, "_suffix" names of button states,
// numbered picture names and lists, folder listing (asset folders through the Java
// side, app folders directly), the writable and caches folders, copy and delete.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "platform/kzutils/KzFormat.h"
#include "platform/kzutils/KzUtils.h"

namespace {

// A folder name given by a caller must stay inside the folder it is joined to.
bool isSafeSubFolder(const std::string& sub) {
    // A name with a leading slash is refused, and so is one with a part that is exactly "..". So
    // "a/../b" fails at its second part, while "a..b" passes. A trailing slash as in "a/" puts
    // start at the end of the name, where substr is still valid and gives an empty last part.
    if (sub.empty() || sub[0] == '/') return false;
    size_t start = 0;
    while (start <= sub.size()) {
        size_t end = sub.find('/', start);
        std::string part = sub.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

// Both public folder functions end here. A null, empty or refused name gives the writable folder
// itself. Parts are joined straight to the base, so the path from getWritablePath has to end in a
// slash.
std::string folderUnderWritable(const char* sub) {
    std::string base = eng::FileUtils::instance().getWritablePath();
    if (!sub || !*sub) return base;
    if (!isSafeSubFolder(sub)) {
        ENG_LOGW("KzUtils", "folder '%s' would leave the writable folder; using the writable folder", sub);
        return base;
    }
    // Each level made with mode 0755, as the album and cache folders expect.
    std::string level = base;
    std::string rest = sub;
    // Makes the levels from the top down, since mkdir creates one level at a time: "a/b" gives
    // base + "a/" first, then base + "a/b/". std::min turns "no more slashes" into the end of the
    // string, and the length test skips empty parts as in "a//b".
    for (size_t start = 0; start < rest.size();) {
        size_t end = std::min(rest.find('/', start), rest.size());
        if (end > start) {
            level += rest.substr(start, end - start) + "/";
            struct stat st {};
            // stat comes first so that a level already there is not reported as a failure. A
            // failed mkdir is logged and the path is still returned, so the caller learns of it
            // when opening a file there.
            if (::stat(level.c_str(), &st) != 0 && ::mkdir(level.c_str(), 0755) != 0)
                ENG_LOGW("KzUtils", "cannot make the folder '%s'", level.c_str());
        }
        start = end + 1;
    }
    // The name is returned as it was given, so the path ends in a slash just when the name does.
    return base + sub;
}

bool hasSuffix(const std::string& s, const std::string& suffix) {
    // The size test must come first: with a shorter s the unsigned subtraction would wrap round.
    // An empty suffix matches every name.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The extra byte carries the terminating zero. The caller owns the block and must free it with
// delete[], as deleteFileList does.
char* ownedCopy(const std::string& s) {
    char* c = new char[s.size() + 1];
    std::memcpy(c, s.c_str(), s.size() + 1);
    return c;
}

}  // namespace

// Keeps the slash, so getFilePath(p) + getFileName(p) gives p back: "a/b.png" splits into "a/" and
// "b.png". Without a slash the folder part is empty and the name is the whole of p.
std::string KzUtils::getFilePath(const std::string& p) {
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? "" : p.substr(0, slash + 1);
}

std::string KzUtils::getFileName(const std::string& p) {
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Needs both a slash and a later dot, otherwise -1. "img/012.png" gives the text "012" and so 12.
// A name that does not begin with a number gives 0, because atoi does.
int KzUtils::getFileNameNo(const std::string& p) {
    size_t slash = p.find_last_of('/');
    size_t dot = p.find_last_of('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return -1;
    return std::atoi(p.substr(slash + 1, dot - slash - 1).c_str());
}

// Cuts from the last match of the suffix up to the extension, so text after the suffix goes too:
// with "_down", both "ui/ok_down.png" and "ui/ok_down2.png" become "ui/ok.png".
std::string KzUtils::removeFileSuffix(const std::string& p, const std::string& suffix) {
    if (suffix.empty()) return p;
    size_t slash = p.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = p.find_last_of('.');
    size_t at = p.rfind(suffix);
    // A match in the folder part does not count, and a name without an extension comes back
    // unchanged.
    if (at == std::string::npos || at < nameStart || dot == std::string::npos || dot < nameStart) return p;
    std::string out = p;
    // When the match begins at the dot or after it, as with the suffix ".png", there is nothing
    // before the dot to cut and the rest of the name is erased.
    out.erase(at, at < dot ? dot - at : std::string::npos);
    return out;
}

// Removes the old ending before adding the new one, so a button can change state repeatedly
// without the endings piling up: "ok_1.png" with "_" and "2" goes through "ok.png" to "ok_2.png".
std::string KzUtils::addFileSuffix(const std::string& p, const std::string& prefix, const std::string& suffix) {
    std::string out = removeFileSuffix(p, prefix);
    size_t slash = out.find_last_of('/');
    size_t dot = out.find_last_of('.');
    // A dot in a folder name is not an extension. Without an extension the ending goes at the very
    // end.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = out.size();
    out.insert(dot, prefix + suffix);
    return out;
}

std::string KzUtils::addFileSuffix(const std::string& p, const std::string& prefix, int suffix) {
    return addFileSuffix(p, prefix, kzFormat("%d", suffix));
}

std::string KzUtils::createFileName(const char* prefix, int n, int width, const char* suffix) {
    return kzText(prefix) + kzPadded(n, width) + (suffix ? suffix : ".png");
}

std::string KzUtils::createFileNameSuffix(const char* prefix, int a, int b, int width) {
    return kzText(prefix) + kzPadded(a, width) + "-" + kzPadded(b, width) + ".png";
}

// Numbers run from start to start + count - 1. The array and its strings are separate heap blocks
// owned by the caller, to be freed through deleteFileList with the same count. A count of zero or
// less gives null, which deleteFileList accepts.
char** KzUtils::createFileList(const char* prefix, int count, int start, int width) {
    if (count <= 0) return nullptr;
    char** list = new char*[static_cast<size_t>(count)];
    for (int i = 0; i < count; ++i) list[i] = ownedCopy(createFileName(prefix, start + i, width));
    return list;
}

void KzUtils::deleteFileList(char** list, int count) {
    if (!list) return;
    for (int i = 0; i < count; ++i) delete[] list[i];
    delete[] list;
}

// Lends pointers into the strings of from: they hold only while that vector and its strings stay
// unchanged. The target needs room for from.size() pointers, and no end mark is written.
void KzUtils::vectorToArray(const std::vector<std::string>& from, const char** to) {
    if (!to) return;
    for (size_t i = 0; i < from.size(); ++i) to[i] = from[i].c_str();
}

// Adds to what the vector already holds, and a null array leaves it as it was.
void KzUtils::arrayToVector(const char* const* from, int n, std::vector<std::string>& to) {
    if (!from) return;
    for (int i = 0; i < n; ++i) to.push_back(kzText(from[i]));
}

void KzUtils::vectorCopy(const std::vector<std::string>& from, std::vector<std::string>& to, bool append) {
    std::vector<std::string> items = from;  // `from` may be `to`
    // Without append the items go in front, in their own order: {c, d} put into {a, b} gives {c,
    // d, a, b}.
    to.insert(append ? to.end() : to.begin(), items.begin(), items.end());
}

bool KzUtils::fileExists(const std::string& p) { return eng::FileUtils::instance().isFileExist(p); }

void KzUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& out, const std::string& suffix,
                             int order) {
    // Marks where this call's entries begin. What the caller already had in out is neither sorted
    // nor dropped.
    size_t first = out.size();
    // The app's own folders (Android's /data/data/..., or the writable folder) are
    // read directly; anything else is an asset folder inside the app package.
    bool ownFolder =
        startWith(folder, "/data/data/") || startWith(folder, eng::FileUtils::instance().getWritablePath());
    if (!ownFolder) {
        // Asset folders live inside the app package, which only the Java side can list.
        std::string answer = callaction_retstr(28, (folder + "|" + suffix).c_str());
        std::vector<std::string> names;
        if (!answer.empty()) split(answer, "|", names);
        // The suffix went along in the request, so names are not filtered again here. Joining the
        // folder gives the same "folder/name" form as the direct listing.
        for (const auto& n : names)
            if (!n.empty()) out.push_back(folder + "/" + n);
    } else if (DIR* d = ::opendir(folder.c_str())) {
        // readdir ends a listing and fails the same way (nullptr); only errno tells a
        // failed read from the end, and a half-read folder is not passed off as whole.
        for (;;) {
            // Must be cleared on each turn: the stat call below may leave an error behind, and the
            // normal end of the listing would then look like a failed read.
            errno = 0;
            dirent* e = ::readdir(d);
            if (!e) break;
            std::string n = e->d_name;
            struct stat st {};
            // Leaves out ".", ".." and hidden files.
            if (n.empty() || n[0] == '.') continue;
            // The entry is a bare name, so stat needs the folder in front. Subfolders and entries
            // that cannot be examined are skipped.
            if (::stat((folder + "/" + n).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
            if (hasSuffix(n, suffix)) out.push_back(folder + "/" + n);
        }
        if (errno != 0) {
            ENG_LOGE("KzUtils", "getFolderFiles: reading '%s' failed: %s; no files listed", folder.c_str(),
                     std::strerror(errno));
            out.resize(first);
        }
        ::closedir(d);
    } else {
        ENG_LOGW("KzUtils", "getFolderFiles: cannot open '%s'", folder.c_str());
    }
    // Order 1 sorts by text, so "10.png" comes before "2.png". Order 2 turns the found order round
    // and is not a descending sort. Other values keep the order found.
    if (order == 1) std::sort(out.begin() + static_cast<long>(first), out.end());
    else if (order == 2)
        std::reverse(out.begin() + static_cast<long>(first), out.end());
}

std::string KzUtils::getWritableFolderPath(const char* sub) { return folderUnderWritable(sub); }
// Gives the same path as getWritableFolderPath for the same name, so files of both kinds share one
// folder tree.
std::string KzUtils::getCachesFolderPath(const char* sub) { return folderUnderWritable(sub); }

bool KzUtils::copyFile(const std::string& from, const std::string& to) {
    bool ok = false;
    // The whole file is read before the target is touched, so a failed read leaves the target as
    // it was. The flag decides and not the size, so an empty file that reads well is copied too.
    std::vector<uint8_t> bytes = eng::FileUtils::instance().getDataFromFile(from, &ok);
    if (!ok) {
        ENG_LOGW("KzUtils", "copyFile: cannot read '%s'", from.c_str());
        return false;
    }
    if (!eng::FileUtils::writeFileAtomically(to, bytes.data(), bytes.size())) {
        ENG_LOGW("KzUtils", "copyFile: cannot write '%s'", to.c_str());
        return false;
    }
    return true;
}

// A file that does not exist also counts as a failure.
bool KzUtils::deleteFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    ENG_LOGW("KzUtils", "deleteFile: cannot remove '%s'", path.c_str());
    return false;
}
