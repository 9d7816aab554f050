// The dressed pets on screen: each of the six pets wearing a hat (red), clothes
// (blue) and accessories (green) shows each picture in its own slot, and after a
// restart a new Model of the pet reads the outfit back from the store on disk and
// shows it again.
#include <filesystem>

#include "engine/io/FileUtils.h"

#include "engine/io/Settings.h"
#include "tests/pages/core/ModelTestSupport.h"

namespace {

using modeltest::kAccessories;
using modeltest::kClothes;
using modeltest::kHats;

const eng::Color4B kRed(220, 40, 40, 255), kBlue(40, 80, 220, 255), kGreen(40, 200, 80, 255);

struct Piece {
    const char* slot;  // skeleton slot
    eng::Color4B colour;
};
// Hat 1, clothes item 2 (arms, body, bottoms), accessories 2 (face) and 19 (neck).
const Piece kPieces[] = {
    {"clothes_maozi", kRed},          {"clothes_shangyi_body", kBlue},
    {"clothes_shangyi_arml1", kBlue}, {"clothes_shangyi_Bottoms", kBlue},
    {"clothes_peijian_face", kGreen}, {"clothes_peijian_neck", kGreen},
};

class ModelPixelsTest : public modeltest::ModelFixture, public testing::WithParamInterface<int> {
protected:
    void dress(Model* model) {
        model->wearHat(icon(kHats, 1));
        model->wearClothes(icon(kClothes, 2));
        model->wearTool(icon(kAccessories, 2));
        model->wearTool(icon(kAccessories, 19));
    }
    // Every piece shows its colour at the middle of its slot.
    void expectDressed(Model* model, const eng::Image& shot) {
        for (const Piece& piece : kPieces) {
            SCOPED_TRACE(piece.slot);
            EXPECT_TRUE(expectPixelNear(shot, slotCentre(model, piece.slot), piece.colour, 12));
        }
    }
};

TEST_P(ModelPixelsTest, EveryPieceIsDrawnInItsSlot) {
    const int pet = GetParam();
    Model* model = addModel(pet);
    frames(2);
    eng::Image before = screenshot();
    for (const Piece& piece : kPieces) {
        eng::Color4B seen;
        ASSERT_TRUE(eng::test::pixelAt(before, slotCentre(model, piece.slot), seen)) << piece.slot;
        EXPECT_FALSE(expectPixelNear(before, slotCentre(model, piece.slot), piece.colour, 12))
            << piece.slot << " already shows the dress colour undressed";
    }
    dress(model);
    frames(1);
    eng::Image after = screenshot();
    expectDressed(model, after);
}

TEST_P(ModelPixelsTest, TheOutfitComesBackAfterARestart) {
    const int pet = GetParam();
    Model* first = addModel(pet);
    frames(1);
    dress(first);
    first->removeFromParent();
    eng::AutoreleasePool::current().drain();

    // A restart: the store is read again from its file, copied into a folder of
    // its own so nothing of the first run's memory can answer.
    eng::Settings& firstRun = eng::Settings::instance();
    const std::string restarted = writableFolder() + "restarted/";
    std::filesystem::create_directories(restarted);
    std::filesystem::copy_file(firstRun.path(), restarted + eng::Settings::defaultFileName());
    eng::FileUtils::instance().setWritablePath(restarted);
    eng::Settings& disk = eng::Settings::instance();
    ASSERT_NE(&disk, &firstRun);
    ASSERT_EQ(disk.loadState(), eng::Settings::LoadState::Loaded);
    const std::string name = modeltest::kPetNames[pet - 1];
    EXPECT_EQ(disk.getString(name + ":clothes_maozi"), "game/P003/choosePage/clothes/maozi/001.png");
    EXPECT_EQ(disk.getInt(name + ":clothes_shangyi_body_SELECTED"), 2);
    EXPECT_EQ(disk.getString(name + ":clothes_peijian_body"), "game/P003/choosePage/clothes/peijian/body/019.png");

    Model* again = addModel(pet);
    frames(2);
    EXPECT_EQ(again->getHatItemSelect(), 1);
    EXPECT_EQ(again->getPartsItemSelect(7), 2);
    expectDressed(again, screenshot());
}

INSTANTIATE_TEST_SUITE_P(SixPets, ModelPixelsTest, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& p) { return modeltest::kPetNames[p.param - 1]; });

}  // namespace
