// The desktop runner's loop: an SDL2 window with a GL ES 2.0 context, wall-clock
// time, the mouse as fingers (MouseFingers), Escape as the Android back key and M
// as the menu key, minimise and restore as background and foreground. Ends when
// the window closes or the director ends. Depends on SDL2, Runtime and App.
#pragma once

#include "host/common/HostOptions.h"

namespace eng::host {

// The process exit code.
int runDesktop(const HostOptions& options);

}  // namespace eng::host
