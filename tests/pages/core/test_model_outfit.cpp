// The dressed pet's outfit: the empty outfit of a fresh install, the slot folder
// rule, the wearing rules of hats, clothes and accessories (what each slot shows
// and what the store keeps), the neck slot of the accessory body piece, the
// outfit-change burst at most once per 200 ms, and refused bad items.
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/io/Settings.h"
#include "pages/core/ModelTables.h"
#include "tests/pages/core/ModelTestSupport.h"

namespace {

using modeltest::dressFolder;
using modeltest::kAccessories;
using modeltest::kClothes;
using modeltest::kHats;

// These tests tap outfit icons on one cat model and compare three views of the result: the path
// the model reports for a slot, the picture the skeleton shows there, and the selected item
// number. Several also read the settings store, whose keys begin with the pet's name, such as
// "cat:". Most tests start from the model built in SetUp and change it through the tap helpers or
// the setters. A selection of 0 means nothing was ever chosen for the slot, -1 that an item was
// taken off, and a positive number is the item worn.
class ModelOutfitTest : public modeltest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        model = addModel(2);  // the cat
        // One frame runs before the test body, so checks start from a model that has been through
        // an update.
        frames(1);
    }
    // Slot index -> expected (picture, selection); slots not listed are empty, 0.
    struct Worn {
        std::string picture;  // below "game/P003/choosePage/clothes/"
        int selection;
    };
    // Walks the whole clothes table, so a picture left behind in an unlisted slot fails too. The
    // selection is compared just for listed slots: an empty slot may hold 0 or -1 depending on its
    // past, and a test that cares must check that itself.
    void expectClothes(const std::map<int, Worn>& worn, int emptySelection = 0) {
        for (int i = 0; i < modeltables::kClothesSlotCount; ++i) {
            std::string slot = modeltables::clothesSlot(i);
            SCOPED_TRACE(slot);
            auto it = worn.find(i);
            std::string want = it != worn.end() ? dressFolder(it->second.picture) : modeltables::emptyPictureOf(slot);
            EXPECT_EQ(model->getClothesSlotPath(i), want);
            EXPECT_EQ(shownIn(model, slot), want);
            if (it != worn.end()) {
                EXPECT_EQ(model->getClothesItemSelect(i), it->second.selection);
            }
        }
    }
    // The tap helpers hand over a fresh icon carrying the item number. The wear calls toggle: the
    // number already worn comes off, another one replaces it.
    void tapClothes(int item) { model->wearClothes(icon(kClothes, item)); }
    void tapAccessory(int item) { model->wearTool(icon(kAccessories, item)); }
    void tapHat(int item) { model->wearHat(icon(kHats, item)); }

    // Set again in SetUp for each test, since googletest builds a new fixture object every time;
    // nothing here deletes it.
    Model* model = nullptr;
};

TEST_F(ModelOutfitTest, FreshInstallShowsEverySlotEmptyWithNothingSelected) {
    // The path is written out in full, so this check does not lean on dressFolder, which builds
    // the expected paths in later tests.
    EXPECT_EQ(model->getHatSlotPath(), "game/P003/choosePage/clothes/maozi/000tihuan.png");
    EXPECT_EQ(shownIn(model, "clothes_maozi"), "game/P003/choosePage/clothes/maozi/000tihuan.png");
    EXPECT_EQ(model->getHatItemSelect(), 0);
    for (int i = 0; i < modeltables::kClothesSlotCount; ++i) {
        SCOPED_TRACE(modeltables::clothesSlot(i));
        EXPECT_EQ(shownIn(model, modeltables::clothesSlot(i)),
                  modeltables::emptyPictureOf(modeltables::clothesSlot(i)));
        EXPECT_EQ(model->getClothesItemSelect(i), 0);
    }
    for (int i = 0; i < modeltables::kAccessorySlotCount; ++i) {
        std::string slot = modeltables::accessorySlot(i);
        SCOPED_TRACE(slot);
        // The picture is looked up under the skeleton's slot name but expected under the stored
        // one, because the two differ for the body accessory, which is drawn at the neck.
        EXPECT_EQ(shownIn(model, modeltables::skeletonSlotFor(slot)), modeltables::emptyPictureOf(slot));
        EXPECT_EQ(model->getPartsItemSelect(i), 0);
    }
}

TEST_F(ModelOutfitTest, SlotFoldersReplaceOnlyTheFirstTwoUnderscores) {
    // The first two cases hold a third underscore that must survive: turning all of them into
    // slashes would give "shangyi/body/b", a different folder.
    const std::pair<const char*, const char*> cases[] = {
        {"clothes_shangyi_body_b", "game/P003/choosePage/clothes/shangyi/body_b"},
        {"clothes_shangyi_Bottoms_b", "game/P003/choosePage/clothes/shangyi/Bottoms_b"},
        {"clothes_peijian_face", "game/P003/choosePage/clothes/peijian/face"},
        {"clothes_shangyi_arml1", "game/P003/choosePage/clothes/shangyi/arml1"},
    };
    for (const auto& [slot, folder] : cases) EXPECT_EQ(modeltables::slotFolder(slot), folder) << slot;
}

TEST_F(ModelOutfitTest, AClothesItemReplacesAnotherAndTappingItAgainTakesItOff) {
    // One clothes item covers several slots at once. Item 2 fills slots 0, 3, 6 and 8, and the
    // part number after the underscore differs from slot to slot.
    tapClothes(2);
    expectClothes({{0, {"shangyi/arml1/002_02.png", 2}},
                   {3, {"shangyi/armr1/002_03.png", 2}},
                   {6, {"shangyi/body/002.png", 2}},
                   {8, {"shangyi/Bottoms/002_04.png", 2}}});

    // Item 5 fills slots 0, 3, 6 and 7, so three slots are overwritten, 7 is new, and 8 must be
    // emptied because item 5 has no piece for it.
    tapClothes(5);
    expectClothes({{0, {"shangyi/arml1/005_05.png", 5}},
                   {3, {"shangyi/armr1/005_06.png", 5}},
                   {6, {"shangyi/body/005.png", 5}},
                   {7, {"shangyi/body_b/005_02.png", 5}}});
    EXPECT_EQ(model->getClothesItemSelect(8), -1) << "item 2's bottoms were taken off";

    tapClothes(5);
    expectClothes({});
    // Slots 0, 3, 6 and 7 were emptied by the last tap and slot 8 by the change from item 2 to
    // item 5, so these hold -1. The other five were never used and keep 0.
    const int want[] = {-1, 0, 0, -1, 0, 0, -1, -1, -1, 0};
    for (int i = 0; i < modeltables::kClothesSlotCount; ++i)
        EXPECT_EQ(model->getClothesItemSelect(i), want[i]) << modeltables::clothesSlot(i);
}

TEST_F(ModelOutfitTest, AccessoriesStayTogetherUntilOneThatIsWornAlone) {
    // Items 2 and 3 use different slots, face (7) and armr3 (5), so the second leaves the first in
    // place.
    tapAccessory(2);
    tapAccessory(3);
    EXPECT_EQ(shownIn(model, "clothes_peijian_face"), dressFolder("peijian/face/002.png"));
    EXPECT_EQ(shownIn(model, "clothes_peijian_armr3"), dressFolder("peijian/armr3/003.png"));
    EXPECT_EQ(model->getPartsItemSelect(7), 2);
    EXPECT_EQ(model->getPartsItemSelect(5), 3);

    // Item 14 has two pieces, slot 0 and the body slot 6, and empties slots it does not use
    // itself: 5 and 7 go from an item number to -1 in the table below.
    tapAccessory(14);
    EXPECT_EQ(shownIn(model, "clothes_peijian_arml1"), dressFolder("peijian/arml1/014_01.png"));
    // The picture comes from the body folder although the skeleton slot is the neck.
    EXPECT_EQ(shownIn(model, "clothes_peijian_neck"), dressFolder("peijian/body/014.png"));
    EXPECT_EQ(shownIn(model, "clothes_peijian_face"), dressFolder("peijian/face/000tihuan.png"));
    EXPECT_EQ(shownIn(model, "clothes_peijian_armr3"), dressFolder("peijian/armr3/000tihuan.png"));
    const int want[] = {14, 0, 0, 0, 0, -1, 14, -1};
    for (int i = 0; i < modeltables::kAccessorySlotCount; ++i)
        EXPECT_EQ(model->getPartsItemSelect(i), want[i]) << modeltables::accessorySlot(i);

    // A second tap takes off both pieces of the item together, so both slots go to -1.
    tapAccessory(14);
    EXPECT_EQ(model->getPartsItemSelect(0), -1);
    EXPECT_EQ(model->getPartsItemSelect(6), -1);
    EXPECT_EQ(shownIn(model, "clothes_peijian_neck"), dressFolder("peijian/body/000tihuan.png"));
}

TEST_F(ModelOutfitTest, OnlyItems14And17ClearTheOtherAccessories) {
    struct Case {
        int item;
        bool faceStaysOn;
    };
    const Case cases[] = {{14, false}, {17, false}, {3, true}, {13, false}, {19, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Sets back the paths but not the selections, which may still name item 2 from the case
        // before. The tap on item 2 below has to put the face piece on, not take it off, for the
        // result to mean anything.
        for (int i = 0; i < modeltables::kAccessorySlotCount; ++i)
            model->setPartsSlotPath(modeltables::emptyPictureOf(modeltables::accessorySlot(i)), i);
        tapAccessory(2);
        tapAccessory(c.item);
        // Item 13 is another face piece: it takes the face slot's place.
        bool faceOn = model->getPartsSlotPath(7) == dressFolder("peijian/face/002.png");
        EXPECT_EQ(faceOn, c.faceStaysOn);
    }
}

TEST_F(ModelOutfitTest, TheAccessoryBodyPieceIsDrawnAtTheNeckButStoredUnderBody) {
    // Item 19 has a body piece, and the last check shows that the skeleton has no slot of that
    // name. Without the move to the neck slot there would be nowhere to draw it.
    tapAccessory(19);
    const std::string path = dressFolder("peijian/body/019.png");
    EXPECT_EQ(shownIn(model, "clothes_peijian_neck"), path);
    EXPECT_EQ(eng::Settings::instance().getString("cat:clothes_peijian_body"), path);
    EXPECT_EQ(eng::Settings::instance().getInt("cat:clothes_peijian_body_SELECTED"), 19);
    // The neck name is for drawing alone. A record under it would be a second copy of the same
    // piece.
    EXPECT_FALSE(eng::Settings::instance().has("cat:clothes_peijian_neck"));
    EXPECT_EQ(model->getSkeleton()->getSkeleton()->findSlot("clothes_peijian_body"), nullptr);
}

TEST_F(ModelOutfitTest, AHatIsPutOnReplacedAndTakenOff) {
    tapHat(5);
    EXPECT_EQ(shownIn(model, "clothes_maozi"), dressFolder("maozi/005.png"));
    EXPECT_EQ(eng::Settings::instance().getString("cat:clothes_maozi"), dressFolder("maozi/005.png"));
    EXPECT_EQ(eng::Settings::instance().getInt("cat:clothes_maozi_SELECTED"), 5);
    tapHat(7);
    EXPECT_EQ(shownIn(model, "clothes_maozi"), dressFolder("maozi/007.png"));
    EXPECT_EQ(model->getHatItemSelect(), 7);
    tapHat(7);
    // Asked right after the third tap, before any frame runs, so the tap itself must have written
    // the file.
    EXPECT_FALSE(eng::Settings::instance().hasUnsavedChanges()) << "every change is on disk at once";
    EXPECT_EQ(shownIn(model, "clothes_maozi"), dressFolder("maozi/000tihuan.png"));
    EXPECT_EQ(model->getHatSlotPath(), dressFolder("maozi/000tihuan.png"));
    // Taking the hat off records -1, unlike the 0 of a fresh install.
    EXPECT_EQ(model->getHatItemSelect(), -1);
}

TEST_F(ModelOutfitTest, WearingRestartsTheAnimationButAHatDoesNot) {
    advance(5.0);  // the idle "animation" has ended
    // Without this the last checks would prove nothing, since an animation still in its first run
    // is also not completed.
    ASSERT_TRUE(model->getSkeleton()->isSkeletonAniCompleted(0));
    tapHat(3);
    EXPECT_TRUE(model->getSkeleton()->isSkeletonAniCompleted(0));
    tapClothes(3);
    EXPECT_FALSE(model->getSkeleton()->isSkeletonAniCompleted(0));
    EXPECT_EQ(model->getSkeleton()->getPlayingAnimationName(0), "animation");
}

TEST_F(ModelOutfitTest, ThreeTapsWithin200MsShowOneBurst) {
    struct Case {
        std::vector<int> gapsMs;  // before the second and third tap
        int bursts;
    };
    // A tap shows a burst in the same millisecond as the last burst or more than 200 ms after it.
    // Time counts from the last burst shown, not the last tap: with gaps 150 and 100 the tap at
    // 150 is skipped, and the one at 250 shows a burst although it comes just 100 ms after the
    // skipped one.
    const Case cases[] = {
        {{100, 99}, 1},                // 0, 100, 199 ms
        {{200, 0}, 1},                 // 200 ms after is still too soon; so is the same millisecond as a skipped tap
        {{201, 201}, 3}, {{0, 0}, 3},  // the very millisecond of the last burst still shows one
        {{150, 100}, 2},               // 250 ms after the first burst
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gapsMs[0] << ", " << c.gapsMs[1]);
        advance(1.0);  // the previous case's bursts are gone and long enough ago
        audio().clear();
        ASSERT_EQ(bursts(model), 0);
        tapHat(1);
        for (size_t i = 0; i < c.gapsMs.size(); ++i) {
            // Moves the clock by exact milliseconds, which the 200 and 201 cases depend on. The
            // longest case ends at 402 ms, within the 0.8 seconds a burst lives.
            eng::Clock::instance().advanceMs(c.gapsMs[i]);
            // Hats 1, 2 and 3 follow each other, so each tap puts on a new hat and none takes one
            // off.
            tapHat(static_cast<int>(i) + 2);
        }
        EXPECT_EQ(bursts(model), c.bursts);
        // The sound goes with the burst, so a skipped burst must also be silent.
        EXPECT_EQ(effectPlays("player_makeup"), c.bursts);
    }
}

TEST_F(ModelOutfitTest, ABurstSitsBelowThePetAndIsGoneAfter08Seconds) {
    tapHat(4);
    ASSERT_EQ(bursts(model), 1);
    eng::Node* burst = nullptr;
    // The burst is a direct child of the model and is recognised by its type.
    for (eng::Node* child : model->getChildren())
        if (dynamic_cast<eng::ParticleSystem*>(child)) burst = child;
    eng::Vec2 pet = model->getSkeleton()->getPosition();
    EXPECT_FLOAT_EQ(burst->getPositionX(), pet.x - 15);
    EXPECT_FLOAT_EQ(burst->getPositionY(), pet.y - 260);
    EXPECT_FLOAT_EQ(burst->getScale(), 0.5f);
    EXPECT_EQ(burst->getLocalZOrder(), 1000);
    // The two steps check either side of the 0.8 second life: still there at 0.75, gone at 0.85.
    advance(0.75);
    EXPECT_EQ(bursts(model), 1);
    advance(0.1);
    EXPECT_EQ(bursts(model), 0);
}

TEST_F(ModelOutfitTest, AHatDraggedOverTheHeadIsWornAndOneBesideItIsNot) {
    KzSkeletonAnimation* pet = model->getSkeleton();
    eng::Bone* face = pet->getSkeleton()->findBone("clothes_face");
    ASSERT_NE(face, nullptr);
    // The bone's position is in the skeleton's own space, so it is converted to world space before
    // use; the spot for hats lies 50 above the face bone.
    const eng::Vec2 target = pet->convertToWorldSpace(eng::Vec2(face->worldX, face->worldY)) + eng::Vec2(0, 50);
    struct Case {
        eng::Vec2 offset;  // of the dragged icon's middle from the point above the face
        bool worn;
    };
    // The icon reaches 8 from its middle each way. An offset of 6 keeps the target point inside
    // the icon, while 12 or 40 leaves it outside.
    const Case cases[] = {{{0, 0}, true}, {{6, -6}, true}, {{0, -12}, false}, {{40, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        // Takes off the hat of the case before. Otherwise hat 6 would already be on when it is
        // dragged again, and a refused drag could not be told from a worn one.
        model->setHatSlotPath(dressFolder("maozi/000tihuan.png"));
        model->setHatItemSelect(0);
        KzSprite* hat = icon(kHats, 6);  // 16 x 16
        hat->setPosition(target + c.offset);
        // The icon must be in the scene for its position to be a place on screen that can be
        // compared with the target.
        scene_->addChild(hat);
        EXPECT_EQ(model->dragToWearHat(hat), c.worn);
        EXPECT_EQ(model->getHatItemSelect(), c.worn ? 6 : 0);
        hat->removeFromParent();
    }
    captureWarnings();
    EXPECT_FALSE(model->dragToWearHat(nullptr));
    EXPECT_TRUE(warned("dragToWearHat: no item"));
}

TEST_F(ModelOutfitTest, ItemsThatAreNotIconsChangeNothing) {
    captureWarnings();
    model->wearClothes(nullptr);
    EXPECT_TRUE(warned("wearClothes: the item is missing"));
    eng::Node* plain = eng::Node::create();
    // The tag carries the item number, so this node has a valid number and is refused for its type
    // alone.
    plain->setTag(5);
    model->wearHat(plain);
    EXPECT_TRUE(warned("wearHat: the item is not a picture"));
    KzSprite* nameless = KzSprite::create();
    nameless->setTag(2);
    // Nothing stands before the extension, so there is no name from which to find the outfit
    // pictures.
    nameless->setSpriteFileName("game/P003/choosePage/classify004/icon/.png");
    model->wearTool(nameless);
    EXPECT_TRUE(warned("wearTool: item 2 has no picture name"));
    EXPECT_EQ(model->getHatItemSelect(), 0);
    for (int i = 0; i < modeltables::kAccessorySlotCount; ++i) EXPECT_EQ(model->getPartsItemSelect(i), 0);
    // A refused item must not celebrate either.
    EXPECT_EQ(bursts(model), 0);
}

TEST_F(ModelOutfitTest, EveryRecordIsOnDiskAtOnce) {
    // One call for each kind of record. They run one at a time below, so a setter that fails to
    // save is named by its index instead of being covered by the next one's save.
    const std::function<void()> writes[] = {
        [this] { model->setHatSlotPath(dressFolder("maozi/003.png")); },
        [this] { model->setHatItemSelect(3); },
        [this] { model->setClothesSlotPath(dressFolder("shangyi/body/005.png"), 6); },
        [this] { model->setClothesItemSelect(6, 5); },
        [this] { model->setPartsSlotPath(dressFolder("peijian/face/013.png"), 7); },
        [this] { model->setPartsItemSelect(7, 13); },
        [this] { model->setVoiceId(2); },
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        writes[i]();
        EXPECT_FALSE(eng::Settings::instance().hasUnsavedChanges()) << "write " << i;
    }
    // A second store object opened on the same file, so the answers come from disk and not from
    // the first one's memory.
    eng::Settings disk(eng::Settings::instance().path());
    EXPECT_EQ(disk.getString("cat:clothes_maozi"), dressFolder("maozi/003.png"));
    EXPECT_EQ(disk.getInt("cat:clothes_shangyi_body_SELECTED"), 5);
    EXPECT_EQ(disk.getString("cat:clothes_peijian_face"), dressFolder("peijian/face/013.png"));
    EXPECT_EQ(disk.getInt("cat:voiceId"), 2);
}

TEST_F(ModelOutfitTest, RecordsOutsideTheSlotTablesAreRefused) {
    captureWarnings();
    // Clothes slots run from 0 to 9 and accessory slots from 0 to 7, so 10 and 8 are the first
    // numbers past the end. Setters refuse with a warning; getters answer 0 or an empty string.
    model->setClothesItemSelect(10, 4);
    model->setPartsSlotPath("x.png", -1);
    EXPECT_EQ(model->getClothesItemSelect(10), 0);
    EXPECT_EQ(model->getPartsSlotPath(8), "");
    EXPECT_TRUE(warned("setClothesItemSelect: there is no slot 10"));
    EXPECT_TRUE(warned("setPartsSlotPath: there is no slot -1"));
}

TEST_F(ModelOutfitTest, EachPetKeepsItsOwnOutfit) {
    tapClothes(2);
    // The dog is built while the cat is still dressed, so a record shared between pets would show
    // up at once.
    Model* dog = addModel(1);
    EXPECT_EQ(dog->getClothesItemSelect(6), 0);
    EXPECT_EQ(shownIn(dog, "clothes_shangyi_body"), modeltables::emptyPictureOf("clothes_shangyi_body"));
    EXPECT_EQ(eng::Settings::instance().getInt("cat:clothes_shangyi_body_SELECTED"), 2);
    EXPECT_FALSE(eng::Settings::instance().has("dog:clothes_shangyi_body_SELECTED"));
}

}  // namespace
