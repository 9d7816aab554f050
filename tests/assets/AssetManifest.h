// The committed asset list as the validator reads it: assets/manifest.json turned
// into entries (path, kind, the generator's details), plus a fault list that
// gathers every failing path of a check so one run names them all.
// Depends on nlohmann-json, FileUtils and Log. Never writes into assets/, and a
// missing or broken manifest is a log line and an empty list, not a crash.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace assetcheck {

struct ManifestEntry {
    std::string path;  // relative to the assets folder
    std::string kind;  // picture, sound, music, particles, plist, skeleton, atlas
    nlohmann::json details;
};

class AssetManifest {
public:
    // Reads `folder` + "manifest.json" (folder ends with '/'). False, with a log
    // line naming the file and the reason, when it is missing, not JSON, or has
    // no "assets" map; entries without a text "kind" are skipped with a log line.
    bool load(const std::string& folder);

    const std::vector<ManifestEntry>& entries() const { return entries_; }
    std::vector<const ManifestEntry*> ofKind(const std::string& kind) const;
    const ManifestEntry* find(const std::string& path) const;
    std::string fullPath(const std::string& path) const { return folder_ + path; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<ManifestEntry> entries_;
};

// The repository's assets folder, with a trailing '/'.
std::string repoAssetsFolder();

// Everything wrong in one check, one line per path, in the order found.
class FaultList {
public:
    void add(const std::string& path, const std::string& why) { lines_.push_back(path + ": " + why); }
    bool empty() const { return lines_.empty(); }
    size_t size() const { return lines_.size(); }
    std::string report() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace assetcheck
