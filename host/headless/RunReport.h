// What the headless runner reports about a run (--stats FILE): the page on screen,
// the pages reached and when each first showed (ms since the launch began, on the
// run's clock), frames run, live nodes, live textures and their bytes, the last
// frame's draw calls, texture binds and GL state changes, resident and peak resident memory, and the warning and error
// lines logged. One "key value" pair a line, so shells and tests read it easily.
// Depends on the engine's live counts and log counts, the director and Runtime.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/common/Runtime.h"

namespace eng::host {

// Watches the page number after every frame and keeps each page's first arrival.
class PageLog {
public:
    // `originMs`: the clock's milliseconds when the launch began.
    explicit PageLog(int64_t originMs = 0) : originMs_(originMs) {}
    void observe(int page, int64_t nowMs);
    // (page, ms since the origin), in the order reached; page 0 (none) left out.
    const std::vector<std::pair<int, int64_t>>& arrivals() const { return arrivals_; }

private:
    int64_t originMs_;
    int last_ = 0;
    std::vector<std::pair<int, int64_t>> arrivals_;
};

struct RunReport {
    int page = 0;
    std::vector<std::pair<int, int64_t>> pagesReached;
    unsigned frames = 0;
    int64_t liveNodes = 0, liveTextures = 0, textureBytes = 0;
    int drawCalls = 0;
    int textureBinds = 0, stateChanges = 0;  // of the last frame too
    long rssKb = -1, peakRssKb = -1;
    long long warnings = 0, errors = 0;

    // Everything as it stands now.
    static RunReport collect(const Runtime& runtime, const PageLog& pages);
    std::string format() const;
    bool writeTo(const std::string& path) const;
};

}  // namespace eng::host
