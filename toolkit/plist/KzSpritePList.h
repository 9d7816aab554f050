// KzSpritePList: a KzSprite whose own picture and attributes, named sub-sprites
// (its children) and named rectangles come from a property-list file. With `lazy`
// every picture stays the placeholder until loadVisibleSpriteTexture (or
// loadSpriteTexture on one sprite).
// Depends on KzSprite, KzNodePList and the property-list helpers of this folder.
// A missing, empty or broken file gives an empty node (no picture of its own, no
// attributes, no sub-sprites, no rectangles) with a log line, so its page goes on.
#pragma once

#include <string>

#include "toolkit/nodes/KzSprite.h"
#include "toolkit/plist/KzNodePList.h"

class KzSpritePList : public KzSprite, public KzNodePList {
public:
    static KzSpritePList* create(const std::string& file, bool lazy);

    eng::Node* getNodeInstance() override { return this; }
    virtual bool initFromPListFile(const char* file, bool lazy);
    // Its own picture first (when visible), then the visible sub-sprites.
    void loadVisibleSpriteTexture(bool async) override;

protected:
    ENG_CREATABLE
    KzSpritePList() = default;
};
