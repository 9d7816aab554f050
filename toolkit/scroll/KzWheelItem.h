// KzWheelItem: one spoke of a wheel selector, pairing the spoke layer (turned
// about the wheel's centre) with the clickable content riding on it.
// Depends on KzLayer and KzBase. Holds neither strongly (the wheel owns them as
// children); both are reached through references that notice when they are gone.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Creatable.h"

class KzBase;
class KzLayer;
namespace eng {
class Node;
}

class KzWheelItem : public eng::Ref {
public:
    // Null (logged) when either part is missing.
    static KzWheelItem* create(KzLayer* layer, KzBase* content);

    KzLayer* getLayer() const { return layer_.get(); }
    KzBase* getContent() const;

protected:
    ENG_CREATABLE
    KzWheelItem() = default;

private:
    eng::WeakRef<KzLayer> layer_;
    eng::WeakRef<eng::Node> content_;
};
