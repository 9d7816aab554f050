// Where a runner finds the game's content and where it may write. The assets are
// the repository's assets/ folder, named by PETCARE_ASSETS or found by walking up
// from the executable; the writable folder is PETCARE_WRITABLE, the engine's
// default, or a fresh folder under /tmp for runs that must not touch saved data.
// Depends on the standard library and Log; never creates anything outside /tmp
// and the folders it is told about.
#pragma once

#include <string>

namespace eng::host {

// The folder of the running executable ("" when it cannot be told).
std::string executableFolder();
// The assets folder with a trailing '/', or "" (with a log line) when none is found.
// `startFolder` is where the upward search begins (normally executableFolder()).
std::string findAssetsFolder(const std::string& startFolder);
// A new empty folder "/tmp/<prefix>-XXXXXX/" ("" with a log line on failure).
std::string makeTempFolder(const std::string& prefix);
// Deletes a folder made by makeTempFolder, with everything in it; refuses any
// path outside /tmp.
bool removeTempFolder(const std::string& folder);

}  // namespace eng::host
