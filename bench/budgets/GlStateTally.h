// What a frame really asked of GL: its draw calls and how many distinct states they
// were drawn with, a state being the target framebuffer, the program, the blend
// function and a bound texture. Perfect batching has one draw call per state. The
// binary that links this file sees every GL call the engine makes on the way to the
// driver (it defines the few it needs and passes them on), so nothing in the engine
// has to know it is being counted. Benchmarks only; one GL thread.
#pragma once

#include <vector>

namespace budgets {

struct GlTally {
    int drawCalls = 0;
    int distinctStates = 0;
};

// One draw call as GL saw it.
struct GlDraw {
    unsigned framebuffer, program, blendSrc, blendDst, texture;
    int count;  // indices or vertices
};

// Starts a new tally; the bindings already made stay known.
void restartGlTally();
GlTally currentGlTally();
// The draw calls since the tally restarted, in order (kept only while logging is on).
void setGlDrawLogging(bool on);
const std::vector<GlDraw>& glDrawLog();

}  // namespace budgets
