// The page as the phone's screen: the size of the browser window in CSS pixels and
// the device pixel ratio, whose product is the screen in real pixels (what the
// canvas is given, so a high-density screen is drawn at its own resolution). The
// page's ?size=WxH fixes the screen at W x H CSS pixels whatever the window, for a
// look at a phone's shape and for tests.
// Depends on emscripten; browser only.
#pragma once

#include "engine/core/Geometry.h"

namespace eng::host {

struct PageSize {
    int cssWidth = 0;
    int cssHeight = 0;
    double pixelRatio = 1.0;
    Size pixels() const {
        return Size(static_cast<float>(cssWidth * pixelRatio), static_cast<float>(cssHeight * pixelRatio));
    }
};

// The browser window's inner size now, or the fixed size (at least 1 x 1).
PageSize currentPageSize();

}  // namespace eng::host
