// The two axis variants of the scroll list: creation and the axis lock.
#include "toolkit/scroll/KzHScrollLayer.h"
#include "toolkit/scroll/KzVScrollLayer.h"

namespace {

template <typename T>
T* createScrollLayer() {
    return eng::createWith<T>([](T* layer) { return layer->init(); });
}

}  // namespace

KzHScrollLayer* KzHScrollLayer::create() { return createScrollLayer<KzHScrollLayer>(); }

bool KzHScrollLayer::init() {
    if (!KzScrollLayer::init()) return false;
    useAxis(true);
    return true;
}

KzVScrollLayer* KzVScrollLayer::create() { return createScrollLayer<KzVScrollLayer>(); }

bool KzVScrollLayer::init() {
    if (!KzScrollLayer::init()) return false;
    useAxis(false);
    return true;
}
