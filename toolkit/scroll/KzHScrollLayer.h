// KzHScrollLayer: the scroll list that moves along x (shelves of clothes and
// themes). All behaviour is KzScrollLayer's; this only picks the axis.
// Depends on KzScrollLayer; never moves along y.
#pragma once

#include "toolkit/scroll/KzScrollLayer.h"

class KzHScrollLayer : public KzScrollLayer {
public:
    static KzHScrollLayer* create();
    bool init() override;
    bool isHScrollbox() const override { return true; }

protected:
    ENG_CREATABLE
    KzHScrollLayer() = default;
};
