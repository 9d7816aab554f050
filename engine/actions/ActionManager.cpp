// Per-target action lists, stepping, and removal that is safe inside callbacks.
// Depends on engine/core (Ref, Log) and Action; must never dereference a target
// beyond retain/release.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Keeps one element per target, holding its actions and pause state, with elements_ giving the
// stepping order and index_ the lookup. addAction creates elements and compact deletes them, and
// both keep the two containers in step. While update runs, updating_ is above zero and removal
// only nulls a slot, so positions held by the running loops stay valid. The outermost update then
// calls compact to drop null slots and empty elements and release their targets. Outside an
// update, removal erases the slot and compacts straight away.
ActionManager::~ActionManager() {
    // With the counter at zero, removeAllActions erases and compacts at once instead of leaving
    // that to an update.
    updating_ = 0;
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENG_LOGW("Actions", "addAction: %s is null", action ? "target" : "action");
        return;
    }
    // An action stores one target and its own progress, so a running one can't be shared; each
    // node needs its own clone.
    if (action->isRunning()) {
        ENG_LOGW("Actions", "addAction: action (tag %d) is already running", action->getTag());
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        target->retain();
        elements_.push_back(e);
        index_[target] = e;
    }
    action->retain();
    // Listed before it starts, so anything startWithTarget calls can already find it here.
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& e, size_t i) {
    Action* a = e.actions[i];
    if (!a) return;
    // The slot is dealt with before stop(), which can run subclass code such as Blink restoring
    // visibility. The manager's reference is given up last, so the action stays valid through
    // stop().
    if (updating_) {
        e.actions[i] = nullptr;
        dirty_ = true;
    } else {
        e.actions.erase(e.actions.begin() + static_cast<long>(i));
    }
    if (a->isRunning()) a->stop();
    a->release();
}

void ActionManager::removeAllActions() {
    // By index: a stopped action may run actions on new targets, which grows elements_.
    for (size_t k = 0; k < elements_.size(); ++k) {  // NOLINT(modernize-loop-convert)
        Element* e = elements_[k];
        // Going backwards, erasing slot i doesn't shift the slots still to be visited.
        for (size_t i = e->actions.size(); i-- > 0;) removeAt(*e, i);
    }
    dirty_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = e->actions.size(); i-- > 0;) removeAt(*e, i);
    dirty_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target outlives stop(), so an action that was stopped directly can still be
    // found and removed.
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    removeAt(*e, static_cast<size_t>(it - e->actions.begin()));
    dirty_ = true;
    if (!updating_) compact();
}

void ActionManager::removeByTag(int tag, Node* target, bool all, const char* caller) {
    if (tag == Action::kInvalidTag) {
        ENG_LOGW("Actions", "%s: %d is not a valid tag", caller, tag);
        return;
    }
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (!e->actions[i] || e->actions[i]->getTag() != tag) continue;
        removeAt(*e, i);
        if (!all) break;
        // With tags 5, 5, 7 and tag 5 wanted, erasing slot 0 moves the second 5 into it, so slot 0
        // must be looked at again. At i = 0 the unsigned decrement wraps and the loop's ++i brings
        // it back to 0.
        if (!updating_) --i;  // the slot was erased, the next action moved into it
    }
    dirty_ = true;
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeByTag(tag, target, false, "removeActionByTag"); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    removeByTag(tag, target, true, "removeAllActionsByTag");
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) {
        ENG_LOGW("Actions", "getActionByTag: %d is not a valid tag", tag);
        return nullptr;
    }
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions) {
        if (a && a->getTag() == tag) return a;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

// During an update this still counts targets whose actions have all been removed, until compact
// runs.
size_t ActionManager::targetCount() const { return index_.size(); }

void ActionManager::update(float dt) {
    // A counter and not a flag: an update called from a callback must not compact while the outer
    // one still holds elements and slot numbers.
    ++updating_;
    // Targets and actions that arrive during this pass wait for the next one.
    const size_t targets = elements_.size();
    for (size_t k = 0; k < targets; ++k) {
        Element* e = elements_[k];
        const size_t count = e->actions.size();
        // The pause state is read before each action, so a callback that pauses the target also
        // holds back its remaining actions in this pass. Slots are reached by index because an
        // added action may reallocate the vector.
        for (size_t i = 0; i < count && !e->paused; ++i) {
            Action* a = e->actions[i];
            if (!a) continue;
            a->retain();  // a callback may remove it; it must outlive its own step
            a->step(dt);
            // If the step removed the action, its slot is already null and its reference released;
            // removing it again would release it twice.
            if (e->actions[i] == a && a->isDone()) removeAt(*e, i);
            a->release();
        }
    }
    --updating_;
    if (!updating_ && dirty_) compact();
}

void ActionManager::compact() {
    dirty_ = false;
    std::vector<Node*> released;
    auto keep = elements_.begin();
    for (Element* e : elements_) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        if (e->actions.empty()) {
            index_.erase(e->target);
            released.push_back(e->target);
            delete e;
        } else {
            *keep++ = e;
        }
    }
    elements_.erase(keep, elements_.end());
    // Released last: a dying node may call back into this manager from its destructor.
    for (Node* n : released) n->release();
}

}  // namespace eng
