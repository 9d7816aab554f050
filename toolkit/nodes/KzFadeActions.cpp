// The toolkit's fade sequences, built from engine actions.
#include "toolkit/nodes/KzFadeActions.h"

#include <vector>

#include "engine/actions/Actions.h"

namespace kzfade {

namespace {

// Each fade collects its steps in a vector that starts with the optional wait, then wraps them in
// one Sequence, so the push order is the playing order. A zero or negative delay adds no step.
std::vector<eng::FiniteTimeAction*> startingWith(float delay) {
    std::vector<eng::FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(eng::DelayTime::create(delay));
    return steps;
}

}  // namespace

eng::FiniteTimeAction* fadeIn(float duration, float delay, uint8_t opacity) {
    auto steps = startingWith(delay);
    // Show follows the wait, so a hidden node stays hidden until its delay is over.
    steps.push_back(eng::Show::create());
    steps.push_back(eng::FadeTo::create(duration, opacity));
    return eng::Sequence::create(steps);
}

eng::FiniteTimeAction* fadeOut(float duration, float delay, bool hideAtEnd) {
    auto steps = startingWith(delay);
    steps.push_back(eng::FadeOut::create(duration));
    // Hide has to come last, or the node would vanish before the fade is seen.
    if (hideAtEnd) steps.push_back(eng::Hide::create());
    return eng::Sequence::create(steps);
}

eng::FiniteTimeAction* fadeTo(float duration, uint8_t opacity, float delay) {
    auto steps = startingWith(delay);
    steps.push_back(eng::FadeTo::create(duration, opacity));
    return eng::Sequence::create(steps);
}

}  // namespace kzfade
