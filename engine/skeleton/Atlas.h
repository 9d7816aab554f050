// A texture atlas: page pictures and named rectangles (regions) on them, read from
// the text atlas format (see FORMAT.md). Page textures come through a process-wide
// load hook so the toolkit can supply registered or cached textures; the matching
// release hook runs when the atlas goes away. Depends on core, io and the texture
// type; never draws, and never keeps a texture without having retained it through
// the load hook.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

struct AtlasPage {
    std::string name;  // as written in the atlas
    std::string path;  // atlas folder + name, handed to the load hook
    std::string format = "RGBA8888";
    bool linearFilter = true;
    std::string repeat = "none";
    int width = 0, height = 0;  // pixels; from a "size:" header line or the texture
    Texture2D* texture = nullptr;
};

struct AtlasRegion {
    std::string name;
    int pageIndex = 0;
    int x = 0, y = 0;           // top-left in the page, y down
    int width = 0, height = 0;  // upright size of the stored picture
    int originalWidth = 0, originalHeight = 0;
    float offsetX = 0, offsetY = 0;  // stored picture inside the original, from bottom-left
    bool rotated = false;            // stored turned 90 degrees clockwise
    int index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;  // page footprint; v grows downwards
};

class Atlas {
public:
    using PageLoader = std::function<Texture2D*(const std::string& pagePath)>;
    using PageReleaser = std::function<void(Texture2D* texture)>;

    // Null (with a log line) when the file is missing or broken. Without
    // loadTextures the pages get no texture (sizes then come from "size:" lines).
    static std::unique_ptr<Atlas> createFromFile(const std::string& path, bool loadTextures = true);
    static std::unique_ptr<Atlas> createFromText(const std::string& text, const std::string& folder,
                                                 bool loadTextures = true);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    const AtlasRegion* findRegion(const std::string& name) const;
    const AtlasPage& page(const AtlasRegion& region) const { return pages_[region.pageIndex]; }

    // Process-wide hooks; an empty function restores the default (decode the file
    // through Image and Texture2D, retained; released with release()).
    static void setPageTextureHooks(PageLoader loader, PageReleaser releaser);

private:
    Atlas() = default;
    friend class AtlasReader;
    void loadPageTextures();
    void computeUVs();

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace eng
