// What of each loaded sheet a moment's scene holds: for every sheet texture in the
// cache, the pictures of it that the scene's sprites show (or hold hidden) and the
// share of the sheet's pixels they cover, to see which sheets bring in pictures
// the moment does not need.
#pragma once

#include <cstdio>
#include <string>

namespace eng {
class Node;
}

namespace budgets {

void printSheetUse(std::FILE* out, const std::string& moment, eng::Node* root);

}  // namespace budgets
