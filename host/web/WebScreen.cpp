// The browser window's size and pixel ratio.
#include "host/web/WebScreen.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace eng::host {
namespace {

// A fixed screen from the address (?size=WxH, petcare-page.js) wins over the window.
EM_JS(int, page_inner_width, (),
      { return (Module.petcareFixedSize ? Module.petcareFixedSize[0] : window.innerWidth) | 0; });
EM_JS(int, page_inner_height, (),
      { return (Module.petcareFixedSize ? Module.petcareFixedSize[1] : window.innerHeight) | 0; });

}  // namespace

PageSize currentPageSize() {
    PageSize s;
    s.cssWidth = std::max(1, page_inner_width());
    s.cssHeight = std::max(1, page_inner_height());
    double ratio = emscripten_get_device_pixel_ratio();
    s.pixelRatio = ratio > 0 ? ratio : 1.0;
    return s;
}

}  // namespace eng::host
