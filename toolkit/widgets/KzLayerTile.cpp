// KzLayerTile: the grid of tiles in one batch.
#include "toolkit/widgets/KzLayerTile.h"

#include "engine/core/Log.h"
#include "engine/scene/SpriteBatchNode.h"

// Lays out a grid of equally scaled copies of one picture inside a single sprite batch. The
// arguments are stored before init runs, because init reads the file, scale and grid size from the
// fields.
KzLayerTile* KzLayerTile::create(const std::string& file, float scale, int columns, int rows) {
    return eng::createWith<KzLayerTile>([&](KzLayerTile* layer) {
        layer->file_ = file;
        layer->scale_ = scale;
        layer->columns_ = columns;
        layer->rows_ = rows;
        return layer->init();
    });
}

bool KzLayerTile::init() {
    if (!KzLayer::init()) return false;
    // One negative count sets both to zero, which keeps the total width and height from going
    // negative.
    if (columns_ < 0 || rows_ < 0) {
        ENG_LOGW("KzLayerTile", "'%s': a grid of %d x %d tiles; using 0 x 0", file_.c_str(), columns_, rows_);
        columns_ = rows_ = 0;
    }
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(file_);
    if (!batch) {
        ENG_LOGW("KzLayerTile", "'%s' cannot be loaded; no tiles", file_.c_str());
        return false;
    }
    addChild(batch);
    auto makeTile = [&](const eng::Vec2& at) {
        eng::Sprite* tile = eng::Sprite::createWithTexture(batch->getTexture());
        // With the anchor at the top left, a tile's position is its top-left corner.
        tile->setAnchorPoint(eng::Vec2(0, 1));
        tile->setScale(scale_);
        tile->setPosition(at);
        batch->addChild(tile);
        return tile;
    };
    eng::Rect first = makeTile(eng::Vec2(0, 0))->getBoundingBox();
    tileWidth_ = first.size.width;
    tileHeight_ = first.size.height;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            if (r == 0 && c == 0) continue;
            // For a 64 x 32 picture at scale 2 the step is 128 x 64, so row 1, column 2 lands at
            // (256, -64).
            makeTile(eng::Vec2(c * tileWidth_, -r * tileHeight_));
        }
    }
    return true;
}
