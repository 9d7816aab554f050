// Pictures packed into sprite sheets by the asset generator, found by the path of
// the loose picture: "sheets/index.plist" (under the search paths) lists the
// sheets, each a sprite-sheet property list whose frames are named by picture
// path. Sprites made from a file take the frame from its sheet, so a page draws
// many pictures from one texture (one draw call, one upload) while its code,
// scene files and tests keep naming pictures by path; a path that no sheet holds
// (or a tree without an index) is loaded as a loose file as before, and so is a
// picture that a folder searched before the sheets' own holds. The index is
// read on first use and again when the search paths change. Keeps no texture:
// a sheet is loaded through the director's texture cache when a frame of it is
// asked for, and let go of with the cache's unused textures. Main thread only.
// Depends on FileUtils, the PList reader, SpriteSheetFile and the texture cache.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class PictureSheets {
public:
    static PictureSheets& instance();

    // The frame of `path` in its sheet (autoreleased, its sheet loaded now); null
    // when no sheet holds the path or its sheet cannot be loaded.
    SpriteFrame* frameFor(const std::string& path);
    // The same, the sheet loaded in the background; `done` gets the frame, or
    // null when no sheet holds the path (callers then load the loose file).
    void frameForAsync(const std::string& path, const std::function<void(SpriteFrame*)>& done);
    // The sheet picture that holds `path`, or "" when none does.
    std::string sheetPictureOf(const std::string& path);
    bool holds(const std::string& path) { return !sheetPictureOf(path).empty(); }
    // The picture whose frame is `rect` of the sheet picture `sheet`, or "" (what a
    // sheet's texture and rectangle show, for logs and tests).
    std::string pictureAt(const std::string& sheet, const Rect& rect);

    // Off: every picture loads as a loose file (tests comparing the two). On by default.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Reads the index again on next use.
    void reload() {
        loadedFor_.clear();
        loaded_ = false;
    }
    size_t pictureCount();

private:
    struct Place {
        int sheet = 0;
        Rect rect;
        Vec2 offset;
        Size sourceSize;
        bool rotated = false;
    };
    PictureSheets() = default;
    void ensureLoaded();
    void readIndex();
    void readSheet(const std::string& plist);
    const Place* find(const std::string& path);
    SpriteFrame* frameOf(const Place& place);

    bool enabled_ = true;
    bool loaded_ = false;
    std::vector<std::string> loadedFor_;  // the search paths the index was read under
    std::string root_;                    // the search folder the index was found in
    std::vector<std::string> pictures_;   // sheet pictures, by sheet number
    std::unordered_map<std::string, Place> places_;
};

}  // namespace eng
