// The fade sequences both toolkit node kinds run, on themselves and on plain
// engine children: [delay], show, fade to an opacity; [delay], fade out, [hide];
// [delay], fade to. Builds autoreleased engine actions only; never runs them and
// never touches a node.
#pragma once

#include <cstdint>

namespace eng {
class FiniteTimeAction;
}

namespace kzfade {

// [delay if > 0], show, fade to `opacity` over `duration`.
eng::FiniteTimeAction* fadeIn(float duration, float delay, uint8_t opacity);
// [delay if > 0], fade to 0 over `duration`, [hide].
eng::FiniteTimeAction* fadeOut(float duration, float delay, bool hideAtEnd);
// [delay if > 0], fade to `opacity` over `duration`.
eng::FiniteTimeAction* fadeTo(float duration, uint8_t opacity, float delay);

}  // namespace kzfade
