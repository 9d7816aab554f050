// The scene of a show-stage window (the theme chooser, the next-pet question):
// built from its file, covering the whole design area without a pressed look,
// letting touches through to the window's own buttons, and added to the window.
// Depends on KzLayer and KzLayerJson. A file that does not load gives null and
// adds nothing.
#pragma once

class KzLayer;
class KzLayerJson;

namespace showwindow {
KzLayerJson* addScene(KzLayer* window, const char* file);
}
