// The screen-scale globals and the rule that sets the width one.
#include "services/ScreenScale.h"

#include "engine/core/Log.h"

float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;

float scaleWidthForVisibleWidth(float visibleWidth) {
    // NaN fails this test too, so a broken screen size can never spread into layouts.
    if (!(visibleWidth > 0.0f)) {
        ENG_LOGW("ScreenScale", "visible width %f is not usable; width scale stays 1.0", visibleWidth);
        return 1.0f;
    }
    return visibleWidth / kDesignWidth;
}
