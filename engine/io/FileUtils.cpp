// POSIX file access behind the asset search paths.
#include "engine/io/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill is POSIX, not in <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// stat follows symbolic links, so a link to a regular file counts. A folder, or a path that stat
// fails on, gives false.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty folder stays empty, so a name joined to it remains relative; adding a slash would point
// it at the file system root.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// "a.plist" gives ".", "/a.plist" gives "/" and "/x/a.plist" gives "/x". Without the first two
// cases the result would be the file itself or an empty string, neither of which can be opened as
// a folder.
std::string parentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils fu;
    return fu;
}

void FileUtils::addSearchPath(const std::string& folder, bool front) {
    // The slash goes on before the comparison, so "res" and "res/" count as one folder, and
    // lookups can append the name directly.
    std::string f = withSlash(folder);
    // A folder already listed keeps its place, even when `front` is asked for.
    for (auto& existing : searchPaths_)
        if (existing == f) return;
    if (front) searchPaths_.insert(searchPaths_.begin(), f);
    else
        searchPaths_.push_back(f);
}

// Going through addSearchPath adds the slashes and drops repeats: {"a", "b", "a/"} leaves "a/",
// "b/".
void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_.clear();
    for (auto& f : folders) addSearchPath(f);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name[0] != '/') {
        for (auto& folder : searchPaths_) {
            std::string candidate = folder + name;
            if (isRegularFile(candidate)) return candidate;
        }
    }
    // An absolute name comes straight here. A relative one that no folder holds is tried against
    // the process's working directory.
    if (isRegularFile(name)) return name;
    ENG_LOGD("FileUtils", "not found: %s", name.c_str());
    return "";
}

// Looks in the same places as fullPathForFilename but logs nothing on a miss, so callers can probe
// for optional files.
bool FileUtils::isFileExist(const std::string& name) const {
    if (name.empty()) return false;
    if (name[0] != '/') {
        for (auto& folder : searchPaths_)
            if (isRegularFile(folder + name)) return true;
    }
    return isRegularFile(name);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name, bool* ok) const {
    // Cleared first so that every early return reports failure. An empty file also gives empty
    // data, so only `ok` tells the two apart.
    if (ok) *ok = false;
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        ENG_LOGW("FileUtils", "cannot read %s: no such file", name.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ENG_LOGW("FileUtils", "cannot open %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    // One read of the whole file: a byte-wise copy costs more than the disk does.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure. The signed type keeps that visible, where a size_t would turn it
    // into a huge allocation.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> data(size > 0 ? static_cast<size_t>(size) : 0);
    if (size > 0) in.read(reinterpret_cast<char*>(data.data()), size);
    // The count check catches a file that shrank between being measured and being read.
    if (size < 0 || in.bad() || (size > 0 && in.gcount() != size)) {
        ENG_LOGW("FileUtils", "read error in %s", path.c_str());
        return {};
    }
    if (ok) *ok = true;
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name, bool* ok) const {
    auto data = getDataFromFile(name, ok);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getWritablePath() const {
    if (!writablePath_.empty()) return writablePath_;
    std::string base;
    // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
    // "/home/u/.local/share/petcare/".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = "/tmp";
    // Settled once: the settings store asks for it on every read.
    writablePath_ = withSlash(base) + "petcare/";
    createDirectories(writablePath_);
    return writablePath_;
}

// An empty folder clears the setting, so the next getWritablePath works out the default again.
void FileUtils::setWritablePath(const std::string& folder) {
    writablePath_ = withSlash(folder);
    createDirectories(writablePath_);
}

std::string FileUtils::folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool FileUtils::createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash. "/a/b/" makes "/a", then "/a/b", then
        // tries the whole path, which by then exists and passes as EEXIST.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            ENG_LOGW("FileUtils", "cannot create %s: %s", partial.c_str(), std::strerror(errno));
            return false;
        }
    }
    // EEXIST is also what mkdir reports when a plain file has the name, so the last word is
    // whether the path is a folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) {
    static std::atomic<unsigned> writes{0};
    // The temporary sits beside its target because rename cannot cross file systems.
    // removeStaleTemporaries parses this name, so the two must change together.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ENG_LOGW("FileUtils", "cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. After
    // EINTR nothing was taken and the same range is tried again. A size of zero leaves an empty
    // file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ENG_LOGW("FileUtils", "write to %s failed: %s", tmp.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // a file with missing contents.
    if (::fsync(fd) != 0) {
        ENG_LOGW("FileUtils", "fsync of %s failed: %s", tmp.c_str(), std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // A network or fuse file system may report a lost write only here.
    if (::close(fd) != 0) {
        ENG_LOGW("FileUtils", "closing %s failed: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ENG_LOGW("FileUtils", "rename to %s failed: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too. Failing that is logged but not a
    // failed write: the new file is already the one every reader sees.
    if (!syncParentFolder(path))
        ENG_LOGW("FileUtils", "fsync of the folder of %s failed: %s", path.c_str(), std::strerror(errno));
    return true;
}

int FileUtils::removeStaleTemporaries(const std::string& path) {
    const std::string folder = parentFolder(path);
    const size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        // For "save.plist.tmp-812-3" this reads 812 and stops at the '-'. Zero and negative values
        // are refused below because kill would take them as process groups.
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || !end || *end != '-') continue;
        // Signal 0 delivers nothing and only tests for the process. Just ESRCH proves it gone;
        // EPERM means it runs under another user, so the file stays.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // its writer may still be at it
        if (::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

// A read-only descriptor is enough to fsync a folder, and O_DIRECTORY makes the open fail on
// anything else.
bool FileUtils::syncParentFolder(const std::string& path) {
    int dirFd = ::open(parentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    bool ok = ::fsync(dirFd) == 0;
    ::close(dirFd);
    return ok;
}

}  // namespace eng
