// PictureSheets: the index of the generated sheets, and frames made from it.
#include "engine/scene/PictureSheets.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteSheetFile.h"

namespace eng {
namespace {

constexpr const char* kTag = "PictureSheets";
constexpr const char* kIndex = "sheets/index.plist";

}  // namespace

PictureSheets& PictureSheets::instance() {
    // Created on first use and not deleted, so it can still be used while other statics are
    // destroyed at exit.
    static PictureSheets* sheets = new PictureSheets();
    return *sheets;
}

void PictureSheets::ensureLoaded() {
    const std::vector<std::string>& paths = FileUtils::instance().searchPaths();
    // The search paths decide which index is found and what root_ is, so a change in them makes
    // the whole index stale.
    if (loaded_ && paths == loadedFor_) return;
    // Set before reading, so a missing or bad index is not tried again until the paths change.
    loaded_ = true;
    loadedFor_ = paths;
    // Places refer to pictures_ by position, so both are cleared together. Pointers returned
    // earlier by find() end here.
    pictures_.clear();
    places_.clear();
    root_.clear();
    readIndex();
}

void PictureSheets::readIndex() {
    FileUtils& files = FileUtils::instance();
    if (!files.isFileExist(kIndex)) return;  // a tree of loose pictures only
    const std::string index = files.fullPathForFilename(kIndex);
    // Cutting the index name off its full path leaves the folder it was found under:
    // "/data/sheets/index.plist" gives "/data/".
    root_ = index.substr(0, index.size() - std::string(kIndex).size());
    const Value root = PList::readFile(index);
    const Value& sheets = root["sheets"];
    if (!sheets.isArray()) {
        ENG_LOGW(kTag, "%s lists no sheets; every picture loads as a loose file", kIndex);
        return;
    }
    for (const Value& sheet : sheets.items()) readSheet(sheet.asString());
}

void PictureSheets::readSheet(const std::string& plist) {
    FileUtils& files = FileUtils::instance();
    if (plist.empty() || !files.isFileExist(plist)) {
        ENG_LOGW(kTag, "sheet '%s' of the index is missing; its pictures load as loose files", plist.c_str());
        return;
    }
    SpriteSheetFile sheet;
    // Leaving before the push means a sheet that fails takes no number.
    if (!sheet.read(PList::readFile(files.fullPathForFilename(plist)), plist)) return;
    if (sheet.textureFileName.empty()) {
        ENG_LOGW(kTag, "sheet '%s' names no picture; skipped", plist.c_str());
        return;
    }
    // Read before the push, so it is the position the picture is about to get: 0 for the first
    // sheet.
    const int number = static_cast<int>(pictures_.size());
    pictures_.push_back(FileUtils::folderOf(plist) + sheet.textureFileName);
    for (const SpriteSheetFrame& f : sheet.frames) {
        Place p;
        p.sheet = number;
        p.rect = f.rect;
        p.offset = f.offset;
        p.sourceSize = f.sourceSize;
        p.rotated = f.rotated;
        places_[f.name] = p;  // a later sheet wins, as in the sprite-frame cache
    }
}

const PictureSheets::Place* PictureSheets::find(const std::string& path) {
    if (!enabled_) return nullptr;
    ensureLoaded();
    auto it = places_.find(path);
    if (it == places_.end()) return nullptr;
    // A picture of the same name in a folder searched before the sheets' own (a
    // test's or a mod's) is the one meant.
    FileUtils& files = FileUtils::instance();
    // With root_ "/data/", a file "a.png" found at "/mods/a.png" differs from "/data/a.png", so
    // the loose file is used. When no loose file exists, the sheet's entry stands.
    if (files.isFileExist(path) && files.fullPathForFilename(path) != root_ + path) return nullptr;
    // Points into places_, so use it before anything can cause the index to be read again.
    return &it->second;
}

size_t PictureSheets::pictureCount() {
    ensureLoaded();
    // Counts distinct names in the index, whether or not sheets are enabled or a loose file takes
    // a name's place.
    return places_.size();
}

std::string PictureSheets::sheetPictureOf(const std::string& path) {
    const Place* p = find(path);
    // An empty string means the picture comes from no sheet; frameForAsync relies on this.
    return p ? pictures_[static_cast<size_t>(p->sheet)] : std::string();
}

std::string PictureSheets::pictureAt(const std::string& sheet, const Rect& rect) {
    if (!enabled_) return "";
    ensureLoaded();
    // The reverse of find(), by a walk over the whole index. The rectangle must match exactly, and
    // loose files that take precedence are not considered.
    for (const auto& entry : places_)
        if (pictures_[static_cast<size_t>(entry.second.sheet)] == sheet && entry.second.rect == rect)
            return entry.first;
    return "";
}

SpriteFrame* PictureSheets::frameOf(const Place& place) {
    TextureCache* cache = Director::instance().getTextureCache();
    const std::string& picture = pictures_[static_cast<size_t>(place.sheet)];
    // No cache and a failed load both end as null, which frameFor reports.
    Texture2D* texture = cache ? cache->addImage(picture) : nullptr;
    if (!texture) return nullptr;
    return SpriteFrame::create(texture, place.rect, place.rotated, place.offset, place.sourceSize);
}

SpriteFrame* PictureSheets::frameFor(const std::string& path) {
    // Null without a log line means the path is not served from a sheet; a sheet that fails to
    // load is logged.
    const Place* p = find(path);
    if (!p) return nullptr;
    SpriteFrame* frame = frameOf(*p);
    if (!frame) ENG_LOGW(kTag, "'%s': its sheet cannot be loaded; using the loose file", path.c_str());
    return frame;
}

void PictureSheets::frameForAsync(const std::string& path, const std::function<void(SpriteFrame*)>& done) {
    TextureCache* cache = Director::instance().getTextureCache();
    const std::string picture = sheetPictureOf(path);
    // Here done runs before this function returns, so callers must be ready for an immediate
    // answer as well as a later one.
    if (picture.empty() || !cache) {
        done(nullptr);
        return;
    }
    // Looked up again once the sheet is in: the index may have been read anew meanwhile.
    cache->addImageAsync(picture, [this, path, done](Texture2D* texture) { done(texture ? frameFor(path) : nullptr); });
}

}  // namespace eng
