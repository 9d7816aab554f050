// KzJsonAnimation: one named timeline of a scene file, ready to play: the target
// nodes and, for each, the action that walks its key frames, plus the duration and
// the loop flag. Playing runs a fresh copy of each stored action under the
// timeline's tag, so a replay always starts from the first key frame.
// Depends on the engine's nodes and actions. Holds its actions (retained) but never
// its targets: a target that died is skipped, never touched.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Action;
class Node;
}  // namespace eng

class KzJsonAnimation {
public:
    KzJsonAnimation(std::string name, float duration, bool loop);
    ~KzJsonAnimation();
    KzJsonAnimation(const KzJsonAnimation&) = delete;
    KzJsonAnimation& operator=(const KzJsonAnimation&) = delete;

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }
    bool isLoop() const { return loop_; }
    size_t getTargetCount() const { return targets_.size(); }
    // Null when the target is gone or `i` is out of range.
    eng::Node* getTarget(size_t i) const;
    eng::Action* getAction(size_t i) const;

    // Adds a target with its action (which must carry the timeline's tag); a null
    // node or action is ignored.
    void addTarget(eng::Node* node, eng::Action* action);

    // For every live target: stop all its actions (`stopAll`) or only this
    // timeline's, then start the action again from the beginning.
    void play(bool stopAll);
    void stop();
    // True while any live target still runs an action with this timeline's tag.
    bool isPlaying() const;

private:
    std::string name_;
    float duration_;
    bool loop_;
    std::vector<eng::WeakRef<eng::Node>> targets_;
    std::vector<eng::RefPtr<eng::Action>> actions_;
};
