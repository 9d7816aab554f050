// KzWheelItem: creation and the guarded access to its two parts.
#include "toolkit/scroll/KzWheelItem.h"

#include "engine/core/Log.h"
#include "toolkit/nodes/KzLayer.h"

// Pairs a spoke layer with its content through weak references and refuses a pair with a null
// part, so a stored item starts out complete.
KzWheelItem* KzWheelItem::create(KzLayer* layer, KzBase* content) {
    if (!layer || !content) {
        ENG_LOGW("KzWheelItem", "create: a spoke needs %s", layer ? "content" : "a spoke layer");
        return nullptr;
    }
    return eng::createWith<KzWheelItem>([&](KzWheelItem* item) {
        item->layer_.reset(layer);
        item->content_.reset(content->nodeInstance());
        return true;
    });
}

// The content is kept as its node and converted back on each call.
KzBase* KzWheelItem::getContent() const { return KzBase::convertToKzBase(content_.get()); }
