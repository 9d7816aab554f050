// KzLayerPList: a KzLayer whose attributes, named sub-sprites (its children) and
// named rectangles come from a property-list file; the layer has no picture, so
// "filename" and "opacity" of the root are not used.
// Depends on KzLayer, KzNodePList and the property-list helpers of this folder.
// A missing, empty or broken file gives an empty node (no picture of its own, no
// attributes, no sub-sprites, no rectangles) with a log line, so its page goes on.
#pragma once

#include <string>

#include "toolkit/nodes/KzLayer.h"
#include "toolkit/plist/KzNodePList.h"

class KzLayerPList : public KzLayer, public KzNodePList {
public:
    static KzLayerPList* create(const std::string& file, bool lazy);

    eng::Node* getNodeInstance() override { return this; }
    virtual bool initFromPListFile(const char* file, bool lazy);

protected:
    ENG_CREATABLE
    KzLayerPList() = default;
};
