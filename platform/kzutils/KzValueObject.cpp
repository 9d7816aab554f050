// KzValueObject: construction only.
#include "platform/kzutils/KzValueObject.h"

// Fills a new box and autoreleases it; whoever keeps it must retain it.
KzValueObject* KzValueObject::create(const eng::Value& v) {
    auto* box = new KzValueObject();
    box->value_ = v;
    box->autorelease();
    return box;
}
