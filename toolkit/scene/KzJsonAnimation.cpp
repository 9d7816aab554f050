// KzJsonAnimation: playing and stopping a timeline on its targets.
#include "toolkit/scene/KzJsonAnimation.h"

#include <utility>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

// Plays a timeline by running clones of stored actions on weakly held targets. The two lists run
// in parallel: entry i of one belongs to entry i of the other, and addTarget fills both together.
// No pointer to a running clone is kept, so play, stop and isPlaying all meet through the tag on
// the stored action.
KzJsonAnimation::KzJsonAnimation(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(duration), loop_(loop) {}

KzJsonAnimation::~KzJsonAnimation() = default;

eng::Node* KzJsonAnimation::getTarget(size_t i) const { return i < targets_.size() ? targets_[i].get() : nullptr; }

eng::Action* KzJsonAnimation::getAction(size_t i) const { return i < actions_.size() ? actions_[i].get() : nullptr; }

void KzJsonAnimation::addTarget(eng::Node* node, eng::Action* action) {
    if (!node || !action) return;
    targets_.emplace_back(node);
    actions_.emplace_back(action);
}

void KzJsonAnimation::play(bool stopAll) {
    for (size_t i = 0; i < targets_.size(); ++i) {
        eng::Node* node = targets_[i].get();
        if (!node) continue;
        const eng::Action* stored = actions_[i].get();
        if (stopAll) node->stopAllActions();
        else
            node->stopActionByTag(stored->getTag());
        // A copy, so the stored action is never shared with a run that may still be
        // winding down in the action manager.
        eng::Action* run = stored->clone();
        if (!run) continue;
        // stop and isPlaying find a run by this tag alone, so the clone must carry it before it
        // starts.
        run->setTag(stored->getTag());
        node->runAction(run);
    }
}

void KzJsonAnimation::stop() {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (eng::Node* node = targets_[i].get()) node->stopActionByTag(actions_[i]->getTag());
}

bool KzJsonAnimation::isPlaying() const {
    // One live target that still runs is enough, since targets may finish at different times.
    for (size_t i = 0; i < targets_.size(); ++i) {
        eng::Node* node = targets_[i].get();
        if (node && node->getActionByTag(actions_[i]->getTag())) return true;
    }
    return false;
}
