// Every picture of the manifest decodes with the engine's image reader at the size
// the manifest gives and shows something (unless it is meant to be transparent);
// every property list parses strictly, and every picture it names exists.
#include <string>
#include <vector>

#include "engine/io/PList.h"
#include "engine/io/Value.h"
#include "engine/render/Image.h"
#include "tests/assets/ValidatorTest.h"

namespace assetcheck {
namespace {

// Decodes the manifest's pictures and compares them with their listed size and transparency, then
// parses its property lists and looks up the pictures they name. Both tests walk the manifest
// entries of one kind and collect problems in a fault list that is asserted once at the end, so
// one run reports all bad files. A file that cannot be decoded or parsed gets a single fault and
// is skipped, because the later checks need its contents.
class AssetValidator : public ValidatorTest {};

bool anyVisiblePixel(const eng::Image& image) {
    const auto& d = image.data();
    // Looks at the fourth byte of each four-byte pixel, the alpha: with two pixels, bytes 3 and 7.
    // Empty data counts as nothing visible.
    for (size_t i = 3; i < d.size(); i += 4)
        if (d[i] != 0) return true;
    return false;
}

TEST_F(AssetValidator, PicturesDecodeAtTheirSizeAndShowSomething) {
    FaultList faults;
    for (const ManifestEntry* e : entriesOf("picture")) {
        eng::Image image;
        if (!image.initWithFile(manifest().fullPath(e->path))) {
            faults.add(e->path, "does not decode");
            continue;
        }
        // A size absent from the manifest becomes -1, which no decoded picture has, so it is
        // reported as a mismatch.
        int w = e->details.value("width", -1), h = e->details.value("height", -1);
        if (image.width() != w || image.height() != h)
            faults.add(e->path, "is " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
                                    ", the manifest says " + std::to_string(w) + "x" + std::to_string(h));
        bool meantEmpty = e->details.value("transparent", false);
        if (!meantEmpty && !anyVisiblePixel(image)) faults.add(e->path, "is fully transparent");
        if (meantEmpty && anyVisiblePixel(image)) faults.add(e->path, "should be transparent but shows pixels");
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

// Every text value under a key naming a picture, at any depth.
void collectPictureNames(const eng::Value& v, std::vector<std::string>& out) {
    static const char* kKeys[] = {"filename", "textureFileName", "realTextureFileName"};
    if (v.isDictionary()) {
        for (const auto& [key, child] : v.entries()) {
            bool named = false;
            for (const char* k : kKeys) named = named || key == k;
            if (named && child.isString()) out.push_back(child.asString());
            // Descends whether or not the key matched, so names nested deeper are found too; for a
            // plain string the call does nothing.
            collectPictureNames(child, out);
        }
    } else if (v.isArray()) {
        for (const auto& child : v.items()) collectPictureNames(child, out);
    }
}

TEST_F(AssetValidator, PropertyListsParseAndTheirPicturesExist) {
    FaultList faults;
    auto lists = entriesOf("plist");
    for (const ManifestEntry* e : lists) {
        bool ok = false;
        std::string text = eng::FileUtils::instance().getStringFromFile(manifest().fullPath(e->path), &ok);
        eng::Value root;
        std::string error;
        std::vector<std::string> warnings;
        // A failed read short-circuits the parse, so the fault then carries an empty error text.
        if (!ok || !eng::PList::parse(text.data(), text.size(), root, &error, &warnings)) {
            faults.add(e->path, "does not parse: " + error);
            continue;
        }
        for (const auto& w : warnings) faults.add(e->path, "parse warning: " + w);
        std::vector<std::string> pictures;
        collectPictureNames(root, pictures);
        // Without this, a list with no picture names would pass, as the loop below would have
        // nothing to check.
        if (pictures.empty()) faults.add(e->path, "names no picture");
        // Names are resolved from the assets folder, not from the list's own folder. A missing
        // picture named under two keys is reported twice.
        for (const auto& p : pictures)
            if (!eng::FileUtils::instance().isFileExist(manifest().fullPath(p)))
                faults.add(e->path, "names a missing picture " + p);
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

}  // namespace
}  // namespace assetcheck
