// KzLayerTile: a KzLayer covered by a grid of copies of one picture, drawn through
// one sprite batch. The first tile's top-left corner sits at the layer's origin and
// the grid grows to the right and downwards; the tile size is measured from the
// first tile's bounding box (so it includes the scale).
// Depends on KzLayer, the engine's SpriteBatchNode and Sprite. Never changes the
// grid after initialisation.
#pragma once

#include <string>

#include "toolkit/nodes/KzLayer.h"

class KzLayerTile : public KzLayer {
public:
    // Null when the picture cannot be loaded.
    static KzLayerTile* create(const std::string& file, float scale, int columns, int rows);
    bool init() override;

    float getOneTileWidth() const { return tileWidth_; }
    float getOneTileHeight() const { return tileHeight_; }
    float getTileWidth() const { return columns_ * tileWidth_; }
    float getTileHeight() const { return rows_ * tileHeight_; }
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }

protected:
    ENG_CREATABLE
    KzLayerTile() = default;

private:
    std::string file_;
    float scale_ = 1;
    int columns_ = 0, rows_ = 0;
    float tileWidth_ = 0, tileHeight_ = 0;
};
