// Runs actions on their targets, one list per target in the order targets arrived.
// While a target has actions it is retained, so a callback that removes the node
// from its parent cannot free it mid-frame; a finished action is stopped, removed
// and released after its last step. Callbacks run from update() may add, stop or
// remove anything, this manager's own lists included: removed actions never step
// again, and actions added during an update first step on the next one.
// Depends on engine/core and the Action classes; calls Node's Ref API only.
// Must never call back into the Node's action helpers (they call us).
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target` and retains both. `paused` applies only when the
    // target has no actions yet; otherwise the target keeps its current state.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action with this tag on the target.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by dt seconds.
    void update(float dt);

    size_t targetCount() const;

private:
    struct Element {
        Node* target = nullptr;        // retained
        std::vector<Action*> actions;  // retained; null marks a slot removed mid-update
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void removeByTag(int tag, Node* target, bool all, const char* caller);
    // Stops and releases the action in slot i (null when updating, erased otherwise).
    void removeAt(Element& e, size_t i);
    // Erases null slots and empty elements, releasing targets that lost their last action.
    void compact();

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> index_;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace eng
