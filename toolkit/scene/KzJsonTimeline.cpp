// The timeline reader: key frames to actions.
#include "toolkit/scene/KzJsonTimeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/json/Json.h"
#include "toolkit/scene/KzJsonTween.h"
#include "toolkit/scene/KzJsonWidgetOptions.h"

namespace {

// Turns parsed JSON timelines into ready but unstarted animations. Control goes down one level at
// a time: the list, one timeline, one target's key frames, one frame, with the frame's step
// wrapped in its easing on the way back up. Nodes are looked up through the caller's finder, so
// they must be registered before the reader runs. The longest target decides the duration of the
// whole timeline.
constexpr const char* kTag = "KzLayerJson";

// Gives all the numbers or none: a missing array or one non-number yields an empty list, which the
// tween code then treats as linear.
std::vector<float> numbersOf(const qm::Json* array) {
    std::vector<float> out;
    if (!array || array->type != qm::Json_Array) return out;
    for (const qm::Json* v = array->child; v; v = v->next) {
        if (v->type != qm::Json_Number) return {};  // a non-number spoils the set
        out.push_back(v->floatValue);
    }
    return out;
}

// Builds one step that moves, rotates, scales and fades at the same time over `duration`, with one
// ease around all four. A frame is a full pose, so a member it leaves out is animated to its
// default and does not keep the previous frame's value.
eng::FiniteTimeAction* frameAction(const qm::Json* frame, float duration, const eng::Vec2& offset) {
    eng::Vec2 to(qm::Json_getFloat(frame, "positionx", 0) + offset.x,
                 qm::Json_getFloat(frame, "positiony", 0) + offset.y);
    int opacity = std::clamp(qm::Json_getInt(frame, "opacity", 255), 0, 255);
    eng::ActionInterval* step = eng::Spawn::create(
        eng::MoveTo::create(duration, to), eng::RotateTo::create(duration, qm::Json_getFloat(frame, "rotation", 0)),
        eng::ScaleTo::create(duration, qm::Json_getFloat(frame, "scalex", 1), qm::Json_getFloat(frame, "scaley", 1)),
        eng::FadeTo::create(duration, static_cast<uint8_t>(opacity)));
    int tween = qm::Json_getInt(frame, "tweenType", 0);
    std::vector<float> parameters;
    if (tween == kJsonTweenBezier) parameters = numbersOf(qm::Json_getItem(frame, "tweenParameter"));
    return kzJsonEaseAction(step, tween, parameters);
}

// One target's sequence; `lastFrameTime` gets the last key frame's time. Null when
// the target has no usable key frame.
eng::Action* targetAction(const qm::Json* entry, eng::Node* node, float unitTime, bool loop, float& lastFrameTime) {
    const qm::Json* frames = qm::Json_getItem(entry, "actionframelist");
    if (!frames || frames->type != qm::Json_Array) return nullptr;
    // Worked out once, while reading: with a parent of 200 x 100 anchored at 0.5, 0.5, a frame at
    // 10, 0 moves the node to 110, 50. A later resize of the parent does not shift the stored
    // steps.
    eng::Vec2 offset = node->getParent() ? kzAnchorInPoints(node->getParent()) : eng::Vec2();
    std::vector<eng::FiniteTimeAction*> steps;
    int previousId = 0;
    for (const qm::Json* frame = frames->child; frame; frame = frame->next) {
        if (frame->type != qm::Json_Object) continue;
        int id = qm::Json_getInt(frame, "frameid", 0);
        // Raising the id keeps durations from going negative: for frames 0, 10, 5, 20 the third
        // takes no time and the fourth is measured from 10.
        if (id < previousId) {
            ENG_LOGW(kTag, "timeline key frame %d comes after frame %d; it takes no time", id, previousId);
            id = previousId;
        }
        // Time is counted from the frame before, starting at 0. With a unit of 0.1 s, ids 0, 5 and
        // 15 take 0, 0.5 and 1 s, so a first frame at 0 sets the pose at once.
        float duration = static_cast<float>(id - previousId) * unitTime;
        if (!std::isfinite(duration)) {
            ENG_LOGW(kTag, "timeline key frame %d is too far away; it takes no time", id);
            duration = 0;
        }
        if (eng::FiniteTimeAction* step = frameAction(frame, duration, offset)) steps.push_back(step);
        previousId = id;
    }
    if (steps.empty()) return nullptr;
    lastFrameTime = static_cast<float>(previousId) * unitTime;
    eng::ActionInterval* sequence = eng::Sequence::create(steps);
    eng::Action* action = sequence;
    // A looping timeline of no length would repeat forever within one frame.
    if (loop && sequence && lastFrameTime > 0) action = eng::RepeatForever::create(sequence);
    if (action) action->setTag(qm::Json_getInt(entry, "ActionTag", 0));
    return action;
}

std::unique_ptr<KzJsonAnimation> readAnimation(const qm::Json* json, const KzJsonNodeFinder& find) {
    const char* name = qm::Json_getString(json, "name", nullptr);
    const qm::Json* entries = qm::Json_getItem(json, "actionnodelist");
    if (!name) {
        ENG_LOGW(kTag, "a timeline without a \"name\" is left out");
        return nullptr;
    }
    if (!entries || entries->type != qm::Json_Array) {
        ENG_LOGW(kTag, "timeline '%s' has no \"actionnodelist\" array; left out", name);
        return nullptr;
    }
    bool loop = qm::Json_getBool(json, "loop", false);
    float unitTime = qm::Json_getFloat(json, "unittime", 0.1f);
    // Written as a negated test so that NaN, which fails every comparison, is caught as well.
    if (!(unitTime >= 0) || !std::isfinite(unitTime)) {
        ENG_LOGW(kTag, "timeline '%s' has a negative or endless \"unittime\"; 0.1 s is used", name);
        unitTime = 0.1f;
    }
    struct Target {
        eng::Node* node;
        eng::Action* action;
    };
    // Collected first because the animation takes its duration in the constructor, and that is
    // known only after all targets are read.
    std::vector<Target> targets;
    float duration = 0;
    for (const qm::Json* entry = entries->child; entry; entry = entry->next) {
        eng::Node* node = find(qm::Json_getString(entry, "name", ""));
        if (!node) continue;  // the target widget is not in this scene
        float last = 0;
        if (eng::Action* action = targetAction(entry, node, unitTime, loop, last)) {
            targets.push_back({node, action});
            duration = std::max(duration, last);
        }
    }
    // Made even when no target was found, so the name can still be looked up; its duration is then
    // 0.
    auto animation = std::make_unique<KzJsonAnimation>(name, duration, loop);
    for (const Target& t : targets) animation->addTarget(t.node, t.action);
    return animation;
}

}  // namespace

void kzReadJsonAnimations(const qm::Json* section, const KzJsonNodeFinder& find, KzJsonAnimationMap& out) {
    const qm::Json* list = qm::Json_getItem(section, "actionlist");
    if (!list) return;
    if (list->type != qm::Json_Array) {
        ENG_LOGW(kTag, "\"actionlist\" is not an array; no timelines");
        return;
    }
    for (const qm::Json* json = list->child; json; json = json->next) {
        std::unique_ptr<KzJsonAnimation> animation = readAnimation(json, find);
        if (animation) out[animation->getName()] = std::move(animation);
    }
}
