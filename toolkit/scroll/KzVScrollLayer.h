// KzVScrollLayer: the scroll list that moves along y (the care room's tool shelf).
// All behaviour is KzScrollLayer's; this only picks the axis.
// Depends on KzScrollLayer; never moves along x.
#pragma once

#include "toolkit/scroll/KzScrollLayer.h"

class KzVScrollLayer : public KzScrollLayer {
public:
    static KzVScrollLayer* create();
    bool init() override;
    bool isHScrollbox() const override { return false; }

protected:
    ENG_CREATABLE
    KzVScrollLayer() = default;
};
