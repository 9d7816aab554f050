// The sheet printout: the scene walked whole (hidden nodes too), each sprite's
// texture and rectangle looked up in the sheets' index.
#include "bench/budgets/SheetUse.h"

#include <map>
#include <set>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/PictureSheets.h"
#include "engine/scene/Sprite.h"

namespace budgets {
namespace {

// Walks a scene and prints how much of each cached sheet it uses. printSheetUse first maps
// textures to sheet names, collect then files every sprite's picture under its sheet, and the
// results are printed sheet by sheet. A Held is one sheet's result: the names seen visible, the
// names seen hidden, and the summed area of its distinct pictures.
struct Held {
    std::set<std::string> shown, hidden;
    double area = 0;
};

void collect(eng::Node* node, bool visible, const std::map<const eng::Texture2D*, std::string>& sheets,
             std::map<std::string, Held>& held, std::set<std::string>& seen) {
    // The flag is carried down the tree, so a visible child of a hidden node counts as hidden.
    visible = visible && node->isVisible();
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        auto it = sheets.find(sprite->getTexture());
        if (it != sheets.end()) {
            const std::string picture = eng::PictureSheets::instance().pictureAt(it->second, sprite->getTextureRect());
            Held& h = held[it->second];
            const std::string name = picture.empty() ? "(a rectangle of no picture)" : picture;
            // Area is added once per sheet and name: ten sprites showing one 100x50 picture add
            // 5000, not 50000. Rectangles that match no picture share one name, so only the first
            // in each sheet adds its area.
            if (seen.insert(it->second + "|" + name).second) {
                const eng::Rect& r = sprite->getTextureRect();
                h.area += static_cast<double>(r.size.width) * r.size.height;
            }
            (visible ? h.shown : h.hidden).insert(name);
        }
    }
    for (eng::Node* child : node->getChildren()) collect(child, visible, sheets, held, seen);
}

}  // namespace

void printSheetUse(std::FILE* out, const std::string& moment, eng::Node* root) {
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    if (!cache || !root) return;
    std::map<const eng::Texture2D*, std::string> sheets;  // texture -> its sheet picture, as the index names it
    for (const std::string& key : cache->keys()) {
        // The name starts at the last "sheets/": a key "x/sheets/a.png" gives "sheets/a.png".
        // Textures without it are left out.
        const size_t at = key.rfind("sheets/");
        if (at != std::string::npos) sheets[cache->textureForKey(key)] = key.substr(at);
    }
    std::map<std::string, Held> held;
    std::set<std::string> seen;
    collect(root, true, sheets, held, seen);
    for (const auto& [texture, sheet] : sheets) {
        // Indexing creates an empty Held for a sheet no sprite uses, so it still gets its line,
        // with 0 pictures and 0%.
        const Held& h = held[sheet];
        const double area = static_cast<double>(texture->pixelsWide()) * texture->pixelsHigh();
        std::fprintf(out, "%s sheet %s %dx%d: %zu pictures shown, %zu hidden, %.0f%% of its pixels\n", moment.c_str(),
                     sheet.c_str(), texture->pixelsWide(), texture->pixelsHigh(), h.shown.size(), h.hidden.size(),
                     area > 0 ? 100.0 * h.area / area : 0.0);
        for (const std::string& p : h.shown) std::fprintf(out, "%s sheet   shown  %s\n", moment.c_str(), p.c_str());
        // A picture both shown and hidden is listed only as shown, though the hidden count above
        // includes it.
        for (const std::string& p : h.hidden)
            if (!h.shown.count(p)) std::fprintf(out, "%s sheet   hidden %s\n", moment.c_str(), p.c_str());
    }
}

}  // namespace budgets
