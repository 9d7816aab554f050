// KzScrollItem: one entry of a scroll list, pairing a toolkit node with the slot it
// occupies along the list (which may differ from its picture). Also the factories
// that turn file names, file lists and picture folders into ready item lists of
// sprites, or of sprites each wrapped in its own layer.
// Depends on KzSprite, KzLayer and KzUtils (folder listing). Holds its node, so
// an item outlives the list that dropped it; never lays anything out itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Creatable.h"

class KzBase;
class KzScrollItem;
namespace eng {
class Node;
}

using KzScrollItems = std::vector<eng::RefPtr<KzScrollItem>>;

class KzScrollItem : public eng::Ref {
public:
    // Null when `base` is null (logged).
    static KzScrollItem* create(KzBase* base, float width, float height);
    static KzScrollItem* itemWithKzBase(KzBase* base, float width, float height) { return create(base, width, height); }

    KzBase* getContentKzBase() const { return base_; }
    eng::Node* getContentNode() const { return node_.get(); }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    void setWidth(float w) { width_ = w; }
    void setHeight(float h) { height_ = h; }

    // ---- list factories (one item per node or file, tag = index) -------------------
    static KzScrollItems itemsWithKzBaseArray(const std::vector<KzBase*>& bases, float width, float height);
    // Sprites placed at (x, y) with `scale`; with `lazy` they start unloaded.
    static KzScrollItems itemsSpriteWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                  float scale, float width, float height);
    static KzScrollItems itemsSpriteWithFileVector(const std::vector<std::string>& files, bool lazy, float x, float y,
                                                   float scale, float width, float height);
    // The same sprites, each inside its own layer at (0, 0).
    static KzScrollItems itemsLayerWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                 float scale, float width, float height);
    static KzScrollItems itemsLayerWithFileVector(const std::vector<std::string>& files, bool lazy, float x, float y,
                                                  float scale, float width, float height);
    // Every ".png" of `folder`, in name order.
    static KzScrollItems itemsSpriteWithFolder(const std::string& folder, bool lazy, float x, float y, float scale,
                                               float width, float height);
    static KzScrollItems itemsLayerWithFolder(const std::string& folder, bool lazy, float x, float y, float scale,
                                              float width, float height);

protected:
    ENG_CREATABLE
    KzScrollItem() = default;

private:
    static KzScrollItems fromFiles(const std::vector<std::string>& files, bool lazy, float x, float y, float scale,
                                   float width, float height, bool wrapInLayer);

    KzBase* base_ = nullptr;
    eng::RefPtr<eng::Node> node_;  // keeps base_ alive
    float width_ = 0;
    float height_ = 0;
};
