// Tiled pictures on screen: a KzSpriteTile repeats a power-of-two picture across
// its rectangle, a KzLayerTile lays its grid right of and below its origin with the
// measured tile size, and both fill exactly their area (read from screenshots).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <vector>

#include "engine/scene/SpriteBatchNode.h"
#include "tests/toolkit/widgets/WidgetsTestStage.h"
#include "toolkit/widgets/KzLayerTile.h"
#include "toolkit/widgets/KzSpriteTile.h"

namespace kzwidgets_test {
namespace {

// Checks the two tiling widgets both by their reported geometry and by pixels sampled from
// screenshots. Tests that look at pixels add the widget to the scene, run one frame and then probe
// points inside each tile and just outside the area; the grid suite never adds its layer and reads
// only node properties. Missing or unsuitable pictures are checked through the returned pointer
// and the captured log lines.
const eng::Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

using TilesTest = WidgetsTest;

TEST_F(TilesTest, SpriteTileRepeatsThePictureAcrossItsRectangle) {
    KzSpriteTile* s = KzSpriteTile::create("tile16.png", eng::Rect(0, 0, 64, 16));
    ASSERT_NE(s, nullptr);
    // The size must be that of the requested rectangle, not of the 16 x 16 picture.
    EXPECT_EQ(s->getContentSize(), eng::Size(64, 16));
    // Puts the lower left corner at the position set next, so the tiled strip covers x 100 to 164
    // and y 100 to 116.
    s->setAnchorPoint(eng::Vec2(0, 0));
    s->setPosition(100, 100);
    scene_->addChild(s);
    frames(1);
    eng::Image shot = screenshot();
    for (int k = 0; k < 4; ++k) {
        // Each copy is 16 wide with a red left half and a green right half; offsets 4 and 12 hit
        // the middle of each. The last copy (k = 3) is probed at x 152 and 160.
        EXPECT_TRUE(expectPixelNear(shot, eng::Vec2(100 + 16 * k + 4, 108), kRed)) << "copy " << k;
        EXPECT_TRUE(expectPixelNear(shot, eng::Vec2(100 + 16 * k + 12, 108), kGreen)) << "copy " << k;
    }
    // Six points past the right edge at 164, where the backdrop must still show.
    EXPECT_TRUE(expectPixelNear(shot, eng::Vec2(170, 108), kBackdrop));
}

TEST_F(TilesTest, SpriteTileOfAnotherSizeIsClampedWithALogLine) {
    captureWarnings();
    // A size that is not a power of two is no failure: the sprite is still made, and only the log
    // line tells that it does not repeat.
    EXPECT_NE(KzSpriteTile::create("tile10.png", eng::Rect(0, 0, 30, 10)), nullptr);
    EXPECT_TRUE(warned("repeat needs a power-of-two size, not 10x10"));
}

TEST_F(TilesTest, SpriteTileOfAMissingPictureIsNull) {
    captureWarnings();
    EXPECT_EQ(KzSpriteTile::create("no_tile.png", eng::Rect(0, 0, 30, 10)), nullptr);
    EXPECT_TRUE(warned("no_tile.png"));
}

struct GridCase {
    float scale;
    int columns, rows;
    // Size of one tile after scaling: the 10 x 10 picture at scale 2 gives 20 x 20.
    float tileW, tileH;
    // Top left corners in child order, row by row from the left; y runs negative because rows go
    // down from the origin.
    std::vector<eng::Vec2> corners;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.columns << "x" << c.rows << " at " << c.scale; }

class LayerTileGrid : public TilesTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(LayerTileGrid, TilesSitRightOfAndBelowTheOrigin) {
    const GridCase& c = GetParam();
    KzLayerTile* layer = KzLayerTile::create("tile10.png", c.scale, c.columns, c.rows);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getOneTileWidth(), c.tileW);
    EXPECT_FLOAT_EQ(layer->getOneTileHeight(), c.tileH);
    EXPECT_FLOAT_EQ(layer->getTileWidth(), c.columns * c.tileW);
    EXPECT_FLOAT_EQ(layer->getTileHeight(), c.rows * c.tileH);
    // The layer's only direct child is a batch node, and the tiles are children of that batch, so
    // corner positions are read one level down.
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* batch = dynamic_cast<eng::SpriteBatchNode*>(layer->getChildren()[0]);
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->getChildrenCount(), c.corners.size());
    for (size_t i = 0; i < c.corners.size(); ++i) {
        eng::Node* tile = batch->getChildren()[i];
        EXPECT_EQ(tile->getPosition(), c.corners[i]) << "tile " << i;
        // Anchor (0, 1) is the top left, which makes a tile's position its upper left corner and
        // lets it extend right and down from there.
        EXPECT_EQ(tile->getAnchorPoint(), eng::Vec2(0, 1));
        EXPECT_FLOAT_EQ(tile->getScale(), c.scale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, LayerTileGrid,
    ::testing::Values(GridCase{1, 3, 2, 10, 10, {{0, 0}, {10, 0}, {20, 0}, {0, -10}, {10, -10}, {20, -10}}},
                      GridCase{2, 2, 2, 20, 20, {{0, 0}, {20, 0}, {0, -20}, {20, -20}}},
                      GridCase{1, 1, 1, 10, 10, {{0, 0}}}),
    [](const ::testing::TestParamInfo<GridCase>& p) {
        const GridCase& c = p.param;
        // The cast to int keeps a decimal point out of the test name, giving for example
        // "3x2Scale1". Cases with the same grid whose scales differ only after the point would get
        // the same name.
        return std::to_string(c.columns) + "x" + std::to_string(c.rows) + "Scale" + std::to_string(int(c.scale));
    });

TEST_F(TilesTest, LayerTileFillsItsGridAndNothingElse) {
    // Each tile: red top-left and bottom-right quarters, blue in the other two.
    KzLayerTile* layer = KzLayerTile::create("checker16.png", 1, 4, 3);
    ASSERT_NE(layer, nullptr);
    layer->setPosition(200, 600);
    scene_->addChild(layer);
    frames(1);
    eng::Image shot = screenshot();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // y points up, so each row is 16 lower: column 3 of row 2 starts at (248, 568). The
            // whole grid covers x 200 to 264 and y 600 down to 552.
            eng::Vec2 corner(200 + 16 * c, 600 - 16 * r);
            // Offsets 4 and 12 are the middles of the 8-point quarters, away from the colour
            // edges.
            EXPECT_TRUE(expectPixelNear(shot, corner + eng::Vec2(4, -4), kRed)) << "tile " << c << "," << r;
            EXPECT_TRUE(expectPixelNear(shot, corner + eng::Vec2(12, -4), kBlue)) << "tile " << c << "," << r;
            EXPECT_TRUE(expectPixelNear(shot, corner + eng::Vec2(4, -12), kBlue)) << "tile " << c << "," << r;
            EXPECT_TRUE(expectPixelNear(shot, corner + eng::Vec2(12, -12), kRed)) << "tile " << c << "," << r;
        }
    }
    // This probe and the two after it each lie 4 points outside the grid: right of 264, below 552
    // and above 600.
    EXPECT_TRUE(expectPixelNear(shot, eng::Vec2(268, 596), kBackdrop)) << "drawn right of the grid";
    EXPECT_TRUE(expectPixelNear(shot, eng::Vec2(204, 548), kBackdrop)) << "drawn below the grid";
    EXPECT_TRUE(expectPixelNear(shot, eng::Vec2(204, 604), kBackdrop)) << "drawn above the origin";
}

TEST_F(TilesTest, LayerTileOfAMissingPictureIsNullWithALogLine) {
    captureWarnings();
    EXPECT_EQ(KzLayerTile::create("no_tile.png", 1, 2, 2), nullptr);
    EXPECT_TRUE(warned("KzLayerTile: 'no_tile.png' cannot be loaded"));
}

}  // namespace
}  // namespace kzwidgets_test
