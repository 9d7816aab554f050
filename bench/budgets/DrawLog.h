// A printout of one frame for finding why it has more draw calls than states: the
// draw calls in order with their GL state, and the scene's drawing nodes in drawing
// order with the texture each one uses. Benchmarks only.
#pragma once

#include <cstdio>

namespace eng {
class Node;
}

namespace budgets {

// The draw calls of the tally since it restarted (logging must have been on).
void printDrawCalls(std::FILE* out);
// The visible nodes under `root` that draw, in the order they are drawn.
void printDrawingNodes(std::FILE* out, eng::Node* root);

}  // namespace budgets
