// The moments the frame budgets are measured in: every page of the game settled on
// screen, and the heaviest moments of three of them, each brought about the way a
// child would (touches on the real nodes) or through the page's own calls. Each
// moment builds its page on a started runtime and returns "" or why it could not.
// Depends on the game's pages and the host runtime; benchmarks only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/common/Runtime.h"

namespace budgets {

struct PageMoment {
    std::string name;
    // Builds the page and brings it into the moment; "" on success.
    std::function<std::string(eng::host::Runtime&)> enter;
    // Runs before each measured frame, to keep a moment that ends going (may be null).
    std::function<void()> beforeFrame;
};

std::vector<PageMoment> pageMoments();

// Puts the game's process-wide state back at its launch values (before a moment).
void resetGameState();
// Drops what a moment left behind (after it).
void forgetGameState();

}  // namespace budgets
