// Generates the files of a pet-sized skeleton for the benchmarks: about 30 bones
// in a tree, 40 slots on one 256 x 256 atlas page, an idle animation keying every
// bone (Bezier rotations, translations, scales), slot colours and events.
// Pure text generation; never touches GL or the file system.
#pragma once

#include <string>

namespace petbench {

constexpr int kBones = 30;
constexpr int kSlots = 40;
constexpr int kRegions = 16;  // 4 x 4 cells of 64 x 64 on the page

std::string petSkeletonJson();
std::string petAtlasText(const std::string& pageName);

}  // namespace petbench
