// The writable folder kept in the browser's storage. The page mounts IndexedDB at
// the writable folder and loads it before the game starts (petcare-page.js); this
// watches the settings file and, when it has been rewritten, asks the page to copy
// the folder back to IndexedDB, so the player's choices survive a reload. Checks
// twice a second at most (a stat of an in-memory file), and at once when the page
// is hidden, since a hidden page may be closed without another frame.
// Depends on emscripten and the Settings file name; browser only.
#pragma once

#include <cstdint>
#include <string>

namespace eng::host {

class WebStorage {
public:
    // Takes what the page loaded as already stored; make it before the game starts.
    explicit WebStorage(std::string folder);
    // Call once a frame with the frame number.
    void poll(int64_t frame);
    // Saves now if anything changed (the page goes hidden).
    void saveIfChanged();

private:
    std::string folder_;
    int64_t lastStamp_ = 0;
    int64_t nextCheck_ = 0;
};

}  // namespace eng::host
