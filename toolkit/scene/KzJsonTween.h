// The tween types of the layout editor's timelines: which easing curve a key frame's
// step takes, as one table from tween type to the engine's ease wrappers, and the
// cubic Bezier type (-1) whose control values come from the frame's parameters.
// Depends on the engine's easing curves and ease actions only. Pure: it never
// touches a node, and an unknown type or bad parameters mean linear, never a failure.
#pragma once

#include <functional>
#include <vector>

namespace eng {
class ActionInterval;
}

// Types 0..27 have rows; -1 is the cubic Bezier; anything else is linear.
constexpr int kJsonTweenBezier = -1;
constexpr int kJsonTweenLast = 27;

// The curve of a tween type (progress for normalised time); empty for linear.
std::function<float(float)> kzJsonTweenCurve(int tweenType, const std::vector<float>& parameters);

// `action` wrapped in the ease of the tween type, or `action` itself for linear.
eng::ActionInterval* kzJsonEaseAction(eng::ActionInterval* action, int tweenType, const std::vector<float>& parameters);
