// The sprite-frame cache: named pieces of sprite sheets, loaded from the property
// lists that texture packers write (formats 0 to 3: a "frames" dictionary and a
// "metadata" dictionary naming the sheet's picture, which lies beside the list).
// Frames hold their texture; the director's purgeCachedData empties the cache
// before it drops unused textures. Depends on SpriteFrame, SpriteSheetFile, the
// PList reader and the director's texture cache. Main thread only; never fails
// loudly on a bad sheet: a log line, and whatever frames were readable.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/Value.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteSheetFile.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // The picture comes from the list's "metadata"/"textureFileName" (beside the
    // list), or, without one, the list's own name ending in ".png".
    bool addSpriteFramesWithFile(const std::string& plist);
    // The picture named by the caller (found through the search paths as given,
    // then beside the list).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames from a dictionary already read; `sourceName` is used for logging and
    // for removeSpriteFramesFromFile.
    int addSpriteFramesWithDictionary(const Value& root, Texture2D* texture, const std::string& sourceName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t frameCount() const { return frames_.size(); }

    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops the frames nobody but the cache holds.
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::string sheetKey(const std::string& plist) const;
    int addFrames(const SpriteSheetFile& sheet, Texture2D* texture, const std::string& sheetKey);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> namesOfSheet_;  // by the list's full path
};

}  // namespace eng
