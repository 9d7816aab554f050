// Every sprite sheet of the manifest, read the way the engine reads it: the index
// names every sheet, the engine's picture lookup finds each frame's picture in
// its sheet, and each frame holds, as the GPU gets it (premultiplied), exactly
// the drawn pixels of the loose picture, with the loose picture clear outside
// the cut and the frame's edge repeated around it, so that drawing from the
// sheet and drawing the loose file give the same picture.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"
#include "engine/render/Image.h"
#include "engine/scene/PictureSheets.h"
#include "engine/scene/SpriteSheetFile.h"
#include "tests/assets/ValidatorTest.h"

namespace assetcheck {
namespace {

class AssetValidatorSheets : public ValidatorTest {};

eng::Image premultiplied(const std::string& path, bool* ok) {
    eng::Image image;
    *ok = image.initWithFile(path);
    if (*ok && !image.hasPremultipliedAlpha()) image.premultiplyAlpha();
    return image;
}

const uint8_t* pixel(const eng::Image& image, int x, int y) {
    return image.data().data() +
           (static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) * 4;
}

// One premultiplied pixel against another: a step of rounding apart at most (the
// loose file and the sheet are each rounded once when written).
bool samePixel(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > 1) return false;
    return true;
}

int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// "" when the frame holds the loose picture; else what is wrong.
std::string compareFrame(const eng::SpriteSheetFrame& f, const eng::Image& sheet, const eng::Image& loose,
                         int extrude) {
    const int w = static_cast<int>(f.rect.size.width), h = static_cast<int>(f.rect.size.height);
    const int x = static_cast<int>(f.rect.origin.x), y = static_cast<int>(f.rect.origin.y);
    if (f.rotated) return "is turned";
    if (f.sourceSize.width != loose.width() || f.sourceSize.height != loose.height())
        return "has another size than its picture";
    // The cut's top-left in the loose picture, from the offset of its centre (y up).
    const float cx = (f.sourceSize.width - w) / 2.0f + f.offset.x, cy = (f.sourceSize.height - h) / 2.0f - f.offset.y;
    const int sx = static_cast<int>(cx), sy = static_cast<int>(cy);
    if (sx != cx || sy != cy || sx < 0 || sy < 0 || sx + w > loose.width() || sy + h > loose.height())
        return "is cut outside its picture";
    if (x - extrude < 0 || y - extrude < 0 || x + w + extrude > sheet.width() || y + h + extrude > sheet.height())
        return "leaves its sheet";
    for (int j = 0; j < loose.height(); ++j)
        for (int i = 0; i < loose.width(); ++i)
            if ((i < sx || i >= sx + w || j < sy || j >= sy + h) && pixel(loose, i, j)[3] != 0)
                return "cuts away drawn pixels";
    for (int j = -extrude; j < h + extrude; ++j)
        for (int i = -extrude; i < w + extrude; ++i) {
            const uint8_t* want = pixel(loose, sx + clampTo(i, 0, w - 1), sy + clampTo(j, 0, h - 1));
            if (!samePixel(pixel(sheet, x + i, y + j), want))
                return (i < 0 || j < 0 || i >= w || j >= h) ? "has a border that does not repeat its edge"
                                                            : "differs from the loose picture";
        }
    return "";
}

TEST_F(AssetValidatorSheets, EveryFrameHoldsItsLoosePictureAndTheEngineFindsIt) {
    FaultList faults;
    eng::PictureSheets& lookup = eng::PictureSheets::instance();
    lookup.reload();
    std::set<std::string> inSheets;
    for (const ManifestEntry* e : entriesOf("sheet")) {
        const eng::Value root = eng::PList::readFile(manifest().fullPath(e->path));
        eng::SpriteSheetFile file;
        if (!file.read(root, e->path)) {
            faults.add(e->path, "does not read as a sprite sheet");
            continue;
        }
        const std::string picture = eng::FileUtils::folderOf(e->path) + file.textureFileName;
        bool ok = false;
        const eng::Image sheet = premultiplied(manifest().fullPath(picture), &ok);
        if (!ok) {
            faults.add(e->path, "its picture " + picture + " does not decode");
            continue;
        }
        const int extrude = e->details.value("extrude", 0);
        for (const eng::SpriteSheetFrame& f : file.frames) {
            inSheets.insert(f.name);
            if (lookup.sheetPictureOf(f.name) != picture)
                faults.add(f.name, "is not found in " + picture + " by the engine");
            const eng::Image loose = premultiplied(manifest().fullPath(f.name), &ok);
            if (!ok) {
                faults.add(f.name, "has no loose picture");
                continue;
            }
            const std::string why = compareFrame(f, sheet, loose, extrude);
            if (!why.empty()) faults.add(f.name, why + " in " + picture);
        }
    }
    EXPECT_EQ(inSheets.size(), lookup.pictureCount()) << "the index names other sheets than the manifest";
    EXPECT_TRUE(faults.empty()) << faults.report();
}

}  // namespace
}  // namespace assetcheck
