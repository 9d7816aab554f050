// SpriteFrameCache: finding a sheet's picture, turning its frames into SpriteFrames,
// and the removal rules.
#include "engine/scene/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

// Turns sprite sheets into named SpriteFrames and keeps them until they are removed. The file
// loaders resolve the list's path, read it into a SpriteSheetFile, settle on a texture and finish
// in addFrames. That fills two maps, frames by name and names by sheet key. The second lets
// removeSpriteFramesFromFile undo a load, so the key stored on adding must equal what sheetKey
// works out on removal.
constexpr const char* kTag = "SpriteFrameCache";

std::string withPngExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    // A dot counts only in the last path component: "v1.2/hero" becomes "v1.2/hero.png", while
    // "v1.2/hero.plist" has its ending replaced and gives the same result.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// The list's full path and its frames; false (logged) when either is missing.
bool readSheet(const std::string& plist, std::string& path, SpriteSheetFile& sheet) {
    path = FileUtils::instance().fullPathForFilename(plist);
    if (path.empty()) {
        ENG_LOGW(kTag, "sprite sheet not found: %s", plist.c_str());
        return false;
    }
    return sheet.read(PList::readFile(path), path);
}

Texture2D* loadPicture(const std::string& picture, const std::string& plist) {
    // The texture cache pointer is checked before use, so with no cache this ends as an ordinary
    // load failure with its log line.
    TextureCache* textures = Director::instance().getTextureCache();
    Texture2D* texture = textures ? textures->addImage(picture) : nullptr;
    if (!texture)
        ENG_LOGW(kTag, "%s: its picture %s cannot be loaded; no frames added", plist.c_str(), picture.c_str());
    return texture;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    // Never destroyed, like the director: frames hold textures, and GL is gone by exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    // A name that is no file comes back unchanged, which is how a sourceName given to
    // addSpriteFramesWithDictionary can still be found as a key.
    std::string path = FileUtils::instance().isFileExist(plist) ? FileUtils::instance().fullPathForFilename(plist) : "";
    return path.empty() ? plist : path;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string path;
    SpriteSheetFile sheet;
    if (!readSheet(plist, path, sheet)) return false;
    std::string picture =
        sheet.textureFileName.empty() ? withPngExtension(path) : FileUtils::folderOf(path) + sheet.textureFileName;
    Texture2D* texture = loadPicture(picture, plist);
    // The result is false when the picture loaded but not one frame was added.
    return texture && addFrames(sheet, texture, path) > 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    std::string path;
    SpriteSheetFile sheet;
    if (!readSheet(plist, path, sheet)) return false;
    std::string picture =
        FileUtils::instance().isFileExist(textureFile) ? textureFile : FileUtils::folderOf(path) + textureFile;
    Texture2D* texture = loadPicture(picture, plist);
    return texture && addFrames(sheet, texture, path) > 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Checked before the list is read, so a null texture costs no file access.
    if (!texture) {
        ENG_LOGW(kTag, "%s: null texture, no frames added", plist.c_str());
        return false;
    }
    std::string path;
    SpriteSheetFile sheet;
    return readSheet(plist, path, sheet) && addFrames(sheet, texture, path) > 0;
}

int SpriteFrameCache::addSpriteFramesWithDictionary(const Value& root, Texture2D* texture,
                                                    const std::string& sourceName) {
    if (!texture) {
        ENG_LOGW(kTag, "%s: null texture, no frames added", sourceName.c_str());
        return 0;
    }
    SpriteSheetFile sheet;
    return sheet.read(root, sourceName) ? addFrames(sheet, texture, sourceName) : 0;
}

int SpriteFrameCache::addFrames(const SpriteSheetFile& sheet, Texture2D* texture, const std::string& key) {
    // Creates the list on first use. Loading the same sheet again appends its names a second time,
    // which removal tolerates because erasing an absent name does nothing.
    std::vector<std::string>& names = namesOfSheet_[key];
    int added = 0;
    for (const SpriteSheetFrame& f : sheet.frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        if (!frame) continue;
        addSpriteFrame(frame, f.name);
        names.push_back(f.name);
        for (const std::string& alias : f.aliases) {
            // A frame of its own, so the original's use count still tells if it is unused.
            addSpriteFrame(SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize), alias);
            names.push_back(alias);
        }
        // Aliases are not counted: one entry with two aliases stores three names but adds 1 to the
        // result.
        ++added;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) {
        ENG_LOGW(kTag, "addSpriteFrame: null frame or empty name ignored");
        return;
    }
    // A name already present gets the new frame, and the cache drops its reference to the old one;
    // the latest addition wins.
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed. A caller that needs the frame beyond a later removal has to hold
    // its own reference.
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    namesOfSheet_.clear();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = namesOfSheet_.find(sheetKey(plist));
    if (it == namesOfSheet_.end()) return;
    for (const auto& name : it->second) frames_.erase(name);
    namesOfSheet_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    // erase returns the following iterator, so the loop header must not advance as well, or
    // entries would be skipped.
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second->getTexture() == texture ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own RefPtr, so nobody else is using the frame.
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second->referenceCount() == 1 ? frames_.erase(it) : std::next(it);
}

}  // namespace eng
