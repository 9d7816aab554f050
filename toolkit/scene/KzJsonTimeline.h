// Reads the "animation" section of a scene file into KzJsonAnimation timelines:
// each target's key frames become one sequence of eased spawns (move, rotate,
// scale, fade), repeated forever for a looping timeline and tagged with the
// entry's action tag. Key-frame positions are relative to the target's parent's
// anchor point, like widget positions.
// Depends on qm::Json, the engine's actions, KzJsonTween and the position rule of
// KzJsonWidgetOptions. Never starts an action; a broken entry is a log line and is
// left out, never a failure.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "toolkit/scene/KzJsonAnimation.h"

namespace qm {
struct Json;
}
namespace eng {
class Node;
}

using KzJsonAnimationMap = std::map<std::string, std::unique_ptr<KzJsonAnimation>>;
// Finds a registered node by widget name; null when none is registered.
using KzJsonNodeFinder = std::function<eng::Node*(const char* name)>;

// Adds every timeline of `section` (the file's "animation" member, may be null) to
// `out`; a timeline named like an earlier one replaces it.
void kzReadJsonAnimations(const qm::Json* section, const KzJsonNodeFinder& find, KzJsonAnimationMap& out);
