// Atlas text reader and page-texture hooks. The reader is line based and strict:
// a malformed line rejects the whole atlas (a half-read atlas would draw wrong
// pictures silently). Fuzzed in fuzz/skeleton.
#include "engine/skeleton/Atlas.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// Parses atlas text into pages and regions, then attaches textures and works out texture
// coordinates. AtlasReader goes line by line: the first line after a blank one names a page, a
// line with a colon sets a key on the open region or else on the page, and any other line opens a
// region. After a successful read, loadPageTextures must run before computeUVs, because it
// replaces the page sizes. The load and release hooks are shared by all atlases and guarded by one
// mutex.
const char* kTag = "Atlas";

struct Hooks {
    std::mutex mutex;
    Atlas::PageLoader loader;
    Atlas::PageReleaser releaser;
};

// A function-local static is built on first use, and C++ makes that initialisation thread-safe, so
// the mutex exists before anyone locks it.
Hooks& hooks() {
    static Hooks h;
    return h;
}

Texture2D* defaultLoad(const std::string& path) {
    Image image;
    if (!image.initWithFile(path)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(image);
    // This reference belongs to the atlas page and is the one defaultRelease gives back.
    if (texture) texture->retain();
    return texture;
}

void defaultRelease(Texture2D* texture) {
    if (texture) texture->release();
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "a, b" or "a" into up to two numbers; false when a number does not parse.
bool parseNumbers(const std::string& text, float* out, int count) {
    const char* p = text.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        double v = std::strtod(p, &end);
        // The 1e7 limit keeps the later conversions to int, in roundPixel and for "index", within
        // range.
        if (end == p || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
        out[i] = static_cast<float>(v);
        p = end;
        while (*p == ' ' || *p == '\t') ++p;
        if (i + 1 < count) {
            if (*p != ',') return false;
            ++p;
        }
    }
    while (*p == ' ' || *p == '\t') ++p;
    // Anything left over is an error: "2, 4" passes with count 2, but fails with count 1 because
    // the comma remains, and "12px" fails too.
    return *p == '\0';
}

int roundPixel(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// Turns atlas text into pages and regions; reports the first bad line.
class AtlasReader {
public:
    AtlasReader(Atlas& atlas, std::string folder) : atlas_(atlas), folder_(std::move(folder)) {}

    bool read(const std::string& text) {
        size_t pos = 0;
        bool previousEmpty = true;  // the text begins with a page name after an empty line
        while (pos <= text.size()) {
            size_t nl = text.find('\n', pos);
            std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            // Moving past the end stops the loop after a last line that has no newline, so that
            // line is still handled.
            pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
            ++lineNumber_;
            // Accepts files with Windows line ends.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string t = trim(line);
            if (t.empty()) {
                previousEmpty = true;
                continue;
            }
            bool ok = true;
            size_t colon = t.find(':');
            // A page name or a region name closes the open region, so its size must be known by
            // now. Key lines skip the check, since the size may still be to come.
            if ((previousEmpty || colon == std::string::npos) && !finishRegion()) {
                ENG_LOGW(kTag, "atlas region '%s' before line %d has no size", atlas_.regions_.back().name.c_str(),
                         lineNumber_);
                return false;
            }
            if (previousEmpty) {
                ok = startPage(t);
            } else if (colon != std::string::npos) {
                // Splits at the first colon only, so a value may itself contain colons.
                ok = keyValue(trim(t.substr(0, colon)), trim(t.substr(colon + 1)));
            } else {
                ok = startRegion(t);
            }
            if (!ok) {
                ENG_LOGW(kTag, "atlas line %d is broken: '%s'", lineNumber_, t.c_str());
                return false;
            }
            previousEmpty = false;
        }
        // The last region has no following name to trigger the check, so it is made here.
        if (!finishRegion()) {
            ENG_LOGW(kTag, "atlas region '%s' has no size", atlas_.regions_.back().name.c_str());
            return false;
        }
        return true;
    }

private:
    // A region without a size would draw as nothing at a wrong place; refuse it.
    bool finishRegion() const { return !region_ || hasSize_; }

    bool startPage(const std::string& name) {
        // A colon here means a key line follows a blank line where a page name belongs.
        if (name.find(':') != std::string::npos) return false;
        AtlasPage page;
        page.name = name;
        page.path = folder_ + name;
        atlas_.pages_.push_back(page);
        // Keys that follow now apply to the page until a region name appears.
        region_ = nullptr;
        return true;
    }

    bool startRegion(const std::string& name) {
        if (atlas_.pages_.empty()) return false;
        AtlasRegion region;
        region.name = name;
        region.pageIndex = static_cast<int>(atlas_.pages_.size()) - 1;
        atlas_.regions_.push_back(region);
        // Taken afresh after each push_back, because growing the vector can move the regions and
        // leave an older pointer dangling.
        region_ = &atlas_.regions_.back();
        hasSize_ = hasOrig_ = false;
        return true;
    }

    bool keyValue(const std::string& key, const std::string& value) {
        if (atlas_.pages_.empty()) return false;
        return region_ ? regionKey(key, value) : pageKey(key, value);
    }

    bool pageKey(const std::string& key, const std::string& value) {
        AtlasPage& page = atlas_.pages_.back();
        float n[2];
        // For "filter" only the first six characters decide: "Linear,Nearest" counts as linear,
        // "Nearest,Linear" does not.
        if (key == "format") page.format = value;
        else if (key == "filter")
            page.linearFilter = value.compare(0, 6, "Linear") == 0;
        else if (key == "repeat")
            page.repeat = value;
        else if (key == "size") {
            if (!parseNumbers(value, n, 2) || n[0] < 0 || n[1] < 0) return false;
            page.width = roundPixel(n[0]);
            page.height = roundPixel(n[1]);
        }
        return true;  // unknown page keys are future extensions
    }

    bool regionKey(const std::string& key, const std::string& value) {
        AtlasRegion& r = *region_;
        float n[2];
        if (key == "rotate") {
            if (value != "true" && value != "false") return false;
            r.rotated = value == "true";
        } else if (key == "index") {
            if (!parseNumbers(value, n, 1)) return false;
            r.index = static_cast<int>(n[0]);
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (!parseNumbers(value, n, 2)) return false;
            if (key == "xy") {
                r.x = roundPixel(n[0]);
                r.y = roundPixel(n[1]);
            }
            if (key == "size") {
                if (n[0] < 0 || n[1] < 0) return false;
                r.width = roundPixel(n[0]);
                r.height = roundPixel(n[1]);
                // Makes the order of "size" and "orig" irrelevant. With size 30,20 and orig 40,24
                // the original ends as 40 x 24 either way; without "orig" it is 30 x 20.
                if (!hasOrig_) {
                    r.originalWidth = r.width;
                    r.originalHeight = r.height;
                }
                hasSize_ = true;
            }
            if (key == "orig") {
                if (n[0] < 0 || n[1] < 0) return false;
                r.originalWidth = roundPixel(n[0]);
                r.originalHeight = roundPixel(n[1]);
                hasOrig_ = true;
            }
            if (key == "offset") {
                r.offsetX = n[0];
                r.offsetY = n[1];
            }
        }
        // Unknown region keys are accepted and ignored, as they are for pages.
        return true;
    }

    Atlas& atlas_;
    std::string folder_;
    AtlasRegion* region_ = nullptr;
    bool hasSize_ = false, hasOrig_ = false;
    int lineNumber_ = 0;
};

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path, bool loadTextures) {
    bool ok = false;
    std::string text = FileUtils::instance().getStringFromFile(path, &ok);
    if (!ok) {
        ENG_LOGW(kTag, "cannot read atlas file '%s'", path.c_str());
        return nullptr;
    }
    size_t slash = path.find_last_of('/');
    // The slash is kept because startPage simply joins folder and page name: "ui/hero.atlas" gives
    // "ui/". A path without a slash gives an empty folder.
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    auto atlas = createFromText(text, folder, loadTextures);
    if (!atlas) ENG_LOGW(kTag, "atlas file '%s' not loaded", path.c_str());
    return atlas;
}

std::unique_ptr<Atlas> Atlas::createFromText(const std::string& text, const std::string& folder, bool loadTextures) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    AtlasReader reader(*atlas, folder);
    // A failed read discards the partly filled atlas; no texture has been loaded at this point.
    if (!reader.read(text)) return nullptr;
    if (atlas->pages_.empty()) {
        ENG_LOGW(kTag, "atlas has no pages");
        return nullptr;
    }
    if (loadTextures) atlas->loadPageTextures();
    atlas->computeUVs();
    return atlas;
}

Atlas::~Atlas() {
    PageReleaser release;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        // The releaser is copied under the lock and called after it is let go, so a hook that
        // calls setPageTextureHooks does not deadlock. The hook in force now is used, not the one
        // set when the atlas was loaded.
        release = hooks().releaser ? hooks().releaser : PageReleaser(defaultRelease);
    }
    for (auto& page : pages_)
        if (page.texture) release(page.texture);
}

void Atlas::loadPageTextures() {
    PageLoader load;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        load = hooks().loader ? hooks().loader : PageLoader(defaultLoad);
    }
    for (auto& page : pages_) {
        page.texture = load(page.path);
        if (!page.texture) {
            ENG_LOGW(kTag, "atlas page '%s' has no texture", page.path.c_str());
            // The page stays in the list, so the regions' page indices remain right, and it keeps
            // the size given in the text.
            continue;
        }
        // The real texture size overrides the "size" line, since the coordinates are fractions of
        // the actual picture.
        page.width = page.texture->pixelsWide();
        page.height = page.texture->pixelsHigh();
    }
}

void Atlas::computeUVs() {
    for (auto& r : regions_) {
        const AtlasPage& page = pages_[r.pageIndex];
        if (page.width <= 0 || page.height <= 0) continue;  // no texture: nothing to sample
        // A turned region covers its height across and its width down. For 30 x 20 at 2,4 on a 100
        // x 100 page, the footprint is 20 x 30, so u runs from 0.02 to 0.22 and v from 0.04 to
        // 0.34.
        float footW = static_cast<float>(r.rotated ? r.height : r.width);
        float footH = static_cast<float>(r.rotated ? r.width : r.height);
        r.u = r.x / static_cast<float>(page.width);
        r.v = r.y / static_cast<float>(page.height);
        r.u2 = (r.x + footW) / page.width;
        r.v2 = (r.y + footH) / page.height;
    }
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    // When several regions share a name, the first in file order is returned. The pointer refers
    // into the atlas and must not outlive it.
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

void Atlas::setPageTextureHooks(PageLoader loader, PageReleaser releaser) {
    std::lock_guard<std::mutex> lock(hooks().mutex);
    // An empty function brings back the default for that half alone, so set loader and releaser as
    // a matching pair.
    hooks().loader = std::move(loader);
    hooks().releaser = std::move(releaser);
}

}  // namespace eng
