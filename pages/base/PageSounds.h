// The sound effects a page preloads, by page number: the general effects every
// page registers once, the three effects appended on every page, and each play
// page's own effects and voices (keys "voice_" for girls, "voice1_" for boys).
// Depends on nothing but the standard library; it only lists file names and never
// touches the audio engine (PBase registers them through KzUtils).
#pragma once

#include <string>
#include <vector>

namespace PageSounds {

// Registered once on every page: the general effects and "finish".
std::vector<std::string> generalOnceFiles();
// Appended on every page, even when already registered: button, camera, close.
std::vector<std::string> alwaysFiles();
// Registered once, for one page number; empty for a page without its own effects.
std::vector<std::string> pageOnceFiles(int pageNumber);

}  // namespace PageSounds
