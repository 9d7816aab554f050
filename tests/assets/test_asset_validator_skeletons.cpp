// Every atlas and skeleton of the manifest loads with the engine's skeletal
// runtime, and every bone, slot, skin, animation, event and region the manifest
// lists is really there; the six pets hold what the dressed pet model puts its
// outfit into (hat, clothes and accessory slots with a placement to take over,
// the face bone, the idle "animation").
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/assets/ValidatorTest.h"

namespace assetcheck {
namespace {

// Loads the manifest's atlases and skeletons and gathers each mismatch in a FaultList, so one run
// reports the broken files together instead of stopping at the first. A skeleton is read against
// an atlas, so the tests get the atlas from atlasOf first and hand its raw pointer to skeletonOf.
// The first two tests take their expected names from the manifest entry, while the pet test uses
// the fixed tables further down.
class AssetValidatorSkeletons : public ValidatorTest {
protected:
    // Page pictures are checked as pictures; here only the text is read.
    std::unique_ptr<eng::Atlas> atlasOf(const ManifestEntry& e) {
        return eng::Atlas::createFromFile(manifest().fullPath(e.path), false);
    }
    // Borrows `atlas`; the caller keeps ownership. Both callers declare the atlas before the data,
    // so the data is destroyed first.
    std::unique_ptr<eng::SkeletonData> skeletonOf(const std::string& path, eng::Atlas* atlas) {
        return eng::SkeletonJson(atlas).readFile(manifest().fullPath(path));
    }
};

// Reads the list under `key` leniently: a missing key or a value that is no array gives an empty
// list, and elements that are not strings are skipped, so ["a", 3] yields just "a".
std::vector<std::string> names(const nlohmann::json& details, const char* key) {
    std::vector<std::string> out;
    // `details` is const, where operator[] must not be used with an absent key; find() simply
    // returns end().
    auto it = details.find(key);
    if (it != details.end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

TEST_F(AssetValidatorSkeletons, AtlasesLoadWithTheirPagesAndRegions) {
    FaultList faults;
    for (const ManifestEntry* e : entriesOf("atlas")) {
        auto atlas = atlasOf(*e);
        if (!atlas) {
            faults.add(e->path, "does not load");
            continue;
        }
        for (const auto& page : atlas->pages())
            if (!eng::FileUtils::instance().isFileExist(page.path))
                faults.add(e->path, "page picture missing: " + page.path);
        for (const auto& region : names(e->details, "regions"))
            if (!atlas->findRegion(region)) faults.add(e->path, "region missing: " + region);
        // Asked of the atlas itself, because the loop above has nothing to look up when the
        // manifest entry lists no regions.
        if (atlas->regions().empty()) faults.add(e->path, "has no regions");
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

TEST_F(AssetValidatorSkeletons, SkeletonsLoadAndHoldEveryListedName) {
    FaultList faults;
    for (const ManifestEntry* e : entriesOf("skeleton")) {
        std::string atlasPath = e->details.value("atlas", "");
        // The atlas must be a manifest entry of its own: an unlisted path ends in the same null,
        // and the same fault, as an atlas that fails to load.
        const ManifestEntry* atlasEntry = manifest().find(atlasPath);
        auto atlas = atlasEntry ? atlasOf(*atlasEntry) : nullptr;
        if (!atlas) {
            faults.add(e->path, "its atlas does not load: " + atlasPath);
            continue;
        }
        auto data = skeletonOf(e->path, atlas.get());
        if (!data) {
            faults.add(e->path, "does not load");
            continue;
        }
        // Turns a failed lookup into a fault on the current skeleton: expect("bone", false,
        // "head") adds "bone missing: head".
        auto expect = [&](const char* what, bool found, const std::string& name) {
            if (!found) faults.add(e->path, std::string(what) + " missing: " + name);
        };
        for (const auto& n : names(e->details, "bones")) expect("bone", data->findBone(n), n);
        for (const auto& n : names(e->details, "slots")) expect("slot", data->findSlot(n), n);
        for (const auto& n : names(e->details, "skins")) expect("skin", data->findSkin(n), n);
        for (const auto& n : names(e->details, "animations")) expect("animation", data->findAnimation(n), n);
        for (const auto& n : names(e->details, "events")) expect("event", data->findEvent(n), n);
        // With an empty list the animation loop above checks nothing, so the empty list is a fault
        // in itself.
        if (names(e->details, "animations").empty()) faults.add(e->path, "the manifest lists no animation");
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

// The slots a dressed pet's outfit goes into; the accessory "body" piece is drawn
// in the neck slot.
const char* const kOutfitSlots[] = {
    "clothes_maozi",          "clothes_shangyi_arml1",   "clothes_shangyi_arml2",     "clothes_shangyi_arml3",
    "clothes_shangyi_armr1",  "clothes_shangyi_armr2",   "clothes_shangyi_armr3",     "clothes_shangyi_body",
    "clothes_shangyi_body_b", "clothes_shangyi_Bottoms", "clothes_shangyi_Bottoms_b", "clothes_peijian_arml1",
    "clothes_peijian_arml2",  "clothes_peijian_arml3",   "clothes_peijian_armr1",     "clothes_peijian_armr2",
    "clothes_peijian_armr3",  "clothes_peijian_neck",    "clothes_peijian_face",
};
// Each name is also a file stem: "dog" leads to game/skeleton/pet/dog.atlas and dog.json.
const char* const kPets[] = {"dog", "cat", "monkey", "rabbit", "tortoise", "raccoon"};

TEST_F(AssetValidatorSkeletons, PetsHoldTheOutfitSlotsFaceBoneAndIdleAnimation) {
    FaultList faults;
    for (const char* pet : kPets) {
        const std::string base = std::string("game/skeleton/pet/") + pet;
        const ManifestEntry* atlasEntry = manifest().find(base + ".atlas");
        auto atlas = atlasEntry ? atlasOf(*atlasEntry) : nullptr;
        // Reads the skeleton only once its atlas is there, so a null `data` stands for an unlisted
        // atlas, an unloadable atlas or an unloadable skeleton.
        auto data = atlas ? skeletonOf(base + ".json", atlas.get()) : nullptr;
        if (!data) {
            faults.add(base, "skeleton or atlas does not load");
            continue;
        }
        for (const char* slot : kOutfitSlots) {
            const eng::SlotData* s = data->findSlot(slot);
            // The else keeps a missing slot from being dereferenced and limits each slot to one
            // fault.
            if (!s) faults.add(base + ".json", std::string("outfit slot missing: ") + slot);
            else if (s->attachmentName.empty())
                faults.add(base + ".json", std::string("outfit slot shows nothing to replace: ") + slot);
        }
        // Runs even after slot faults, so one pet can report up to 21: 19 slots, the bone and the
        // animation.
        if (!data->findBone("clothes_face")) faults.add(base + ".json", "bone missing: clothes_face");
        if (!data->findAnimation("animation")) faults.add(base + ".json", "animation missing: animation");
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

}  // namespace
}  // namespace assetcheck
