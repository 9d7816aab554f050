// Where files are found and written: asset search paths (searched in the order
// added, then the path as given), whole-file reads, existence checks and the
// writable folder that holds settings and screenshots. A missing file is a log
// line and an empty result, never an exception.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    // Folders are searched in order; a relative name is tried under each of them.
    void addSearchPath(const std::string& folder, bool front = false);
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of the first match, or "" (with a log line) when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;

    // The whole file; empty (and ok=false) when it cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& name, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& name, bool* ok = nullptr) const;

    // Always ends with '/'. Defaults to $XDG_DATA_HOME/petcare (or ~/.local/share/petcare).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

    // The folder part of a path, with its trailing '/' ("" for a bare name): where
    // files named inside another file (a texture beside its sheet) are looked for.
    static std::string folderOf(const std::string& path);

    // Creates the folder and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& path);
    // Writes a temporary "<path>.tmp-<process id>-<n>", fsyncs it, renames it over
    // `path` and fsyncs the folder, so readers (and a reboot) see the old file or
    // the new one, never half a file. The temporary's name is unique to the
    // process and the write, so two processes (or threads) writing one file never
    // break each other's write: the last rename wins. On any failure the old file
    // is untouched, the temporary is removed and the result is false.
    static bool writeFileAtomically(const std::string& path, const void* data, size_t size);
    // Removes the temporaries of `path` left by writes whose process has ended (a
    // kill mid-write); those of running processes stay. Returns how many went.
    static int removeStaleTemporaries(const std::string& path);
    // Makes a rename or creation inside the folder that holds `path` durable.
    static bool syncParentFolder(const std::string& path);

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

}  // namespace eng
