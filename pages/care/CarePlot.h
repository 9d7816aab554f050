// The care room's story plot as the pet choice sees it: one step on the cycle of
// plots each time a pet is confirmed (P001::clearPlot), without the whole care
// room's header behind it. Depends on nothing; the step lives with the room.
#pragma once

namespace CarePlot {
// The plot the next visit plays: 0 -> 1 -> 2 -> 3 -> 0, the first choice after launch 0.
void advance();
}  // namespace CarePlot
