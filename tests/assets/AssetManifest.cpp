// Reading the manifest and collecting faults.
#include "tests/assets/AssetManifest.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace assetcheck {

namespace {
// Reads the asset list into entries that checks query by kind or path, and formats the faults
// those checks gather. A load has to come first, since the queries scan only what it stored. Each
// reason to give up is logged and leaves the list empty.
constexpr const char* kTag = "AssetCheck";
}

bool AssetManifest::load(const std::string& folder) {
    folder_ = folder;
    // Cleared before anything can fail, so a failed reload never leaves the previous folder's
    // entries behind.
    entries_.clear();
    const std::string file = folder + "manifest.json";
    bool ok = false;
    std::string text = eng::FileUtils::instance().getStringFromFile(file, &ok);
    if (!ok) {
        ENG_LOGW(kTag, "%s: cannot read the manifest", file.c_str());
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        ENG_LOGW(kTag, "%s: not JSON", file.c_str());
        return false;
    }
    auto assets = doc.find("assets");
    if (!doc.is_object() || assets == doc.end() || !assets->is_object()) {
        ENG_LOGW(kTag, "%s: no \"assets\" map", file.c_str());
        return false;
    }
    for (auto it = assets->begin(); it != assets->end(); ++it) {
        auto kind = it->find("kind");
        // One malformed entry costs only itself; the rest of the map still loads.
        if (!it->is_object() || kind == it->end() || !kind->is_string()) {
            ENG_LOGW(kTag, "%s: entry %s has no kind; skipped", file.c_str(), it.key().c_str());
            continue;
        }
        entries_.push_back({it.key(), kind->get<std::string>(), *it});
    }
    return true;
}

// The pointers lead into entries_, so another load, or the manifest's end, leaves them dangling.
std::vector<const ManifestEntry*> AssetManifest::ofKind(const std::string& kind) const {
    std::vector<const ManifestEntry*> out;
    for (const auto& e : entries_)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

const ManifestEntry* AssetManifest::find(const std::string& path) const {
    for (const auto& e : entries_)
        if (e.path == path) return &e;
    return nullptr;
}

std::string repoAssetsFolder() { return std::string(PETCARE_SOURCE_DIR) + "/assets/"; }

std::string FaultList::report() const {
    std::string out = std::to_string(lines_.size()) + " fault(s):\n";
    for (const auto& l : lines_) out += "  " + l + "\n";
    return out;
}

}  // namespace assetcheck
