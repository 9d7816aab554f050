// The scene-graph node: tree bookkeeping, z-order, transforms, lifecycle, and the
// bridge from a node to the director's scheduler and action manager.
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawTiming.h"

namespace eng {

namespace {
// Shared by every node so a reorder anywhere moves the child behind its equals.
unsigned g_nextArrival = 1;
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Scheduler& Node::scheduler() { return Director::instance().getScheduler(); }
ActionManager& Node::actionManager() { return Director::instance().getActionManager(); }

Node::~Node() {
    // Entries are held under this node's address, and the scheduleUpdate callback captures it, so
    // both must go before the memory does.
    scheduler().unscheduleAllForTarget(this);
    actionManager().removeAllActionsFromTarget(this);
    for (Node* child : children_) {
        // A child that outlives us must not keep ticking as if it were on stage.
        if (child->running_) child->onExit();
        // A child someone else still retains would otherwise point at a destroyed parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

// ---- geometry ------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

uint8_t Node::getDisplayedOpacity() const {
    // The climb stops at the first parent that does not cascade, which counts as 255. With 128 on
    // both the node and a cascading top parent, 128 * 128 / 255 gives 64.
    unsigned parentShown = (parent_ && parent_->cascadeOpacity_) ? parent_->getDisplayedOpacity() : 255;
    return static_cast<uint8_t>(opacity_ * parentShown / 255);
}

// ---- tree ------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
// Keeps the child's own tag. A null child is passed on so that the three-argument form reports it.
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        ENG_LOGW("Node", "addChild: null child ignored");
        return;
    }
    if (child == this) {
        ENG_LOGW("Node", "addChild: a node cannot be its own child");
        return;
    }
    if (child->parent_) {
        ENG_LOGW("Node", "addChild: child already has a parent");
        return;
    }
    // Hanging an ancestor below its own descendant would close a loop, and walks up parent_, such
    // as nodeToWorldTransform, would not end.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            ENG_LOGW("Node", "addChild: would make a cycle");
            return;
        }
    }
    // This reference is given back by removeChild, removeAllChildrenWithCleanup or the destructor.
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = g_nextArrival++;
    child->markTransformDirty();
    children_.push_back(child);
    childrenDirty_ = true;
    // A running parent has already begun its own entry, so a late child gets both entry hooks
    // here. A child added to a parent off stage waits for the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        ENG_LOGW("Node", "removeChild: not a child of this node");
        return;
    }
    if (child->running_) {
        // The exit hooks run while the child is still attached, so they can still reach the
        // parent.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the schedules and actions stay, paused by onExit, and resume when the node
    // is put back on stage.
    if (cleanup) child->cleanup();
    // Look again: an exit hook may have changed the list.
    it = std::find(children_.begin(), children_.end(), child);
    // A hook that removed the child itself has already caused the release; a second one would drop
    // a reference this node does not hold.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
    else
        ENG_LOGW("Node", "removeChildByTag: no child with tag %d", tag);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // The list is emptied before any hook runs, so a hook cannot disturb the walk. A removeChild
    // call from a hook finds nothing and logs, while a child added by a hook lands in the fresh
    // list and stays.
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) {
        ENG_LOGW("Node", "reorderChild: not a child of this node");
        return;
    }
    child->zOrder_ = zOrder;
    // A new arrival number puts the child behind its equals even when z is unchanged: with A, B, C
    // all at 0, reordering A to 0 gives B, C, A.
    child->arrival_ = g_nextArrival++;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // Going through the parent marks its list for sorting. Without a parent the value is just
    // kept, and addChild(child) uses it later.
    if (parent_) parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

void Node::sortAllChildren() {
    if (!childrenDirty_) return;
    // std::sort does not keep equal elements in order, so the arrival number settles ties in z.
    std::sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

void Node::setUserObject(Ref* obj) {
    // Retained before the old one is released, so setting the same object again cannot destroy it
    // in between.
    if (obj) obj->retain();
    if (userObject_) userObject_->release();
    userObject_ = obj;
}

// ---- transforms ------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        // Scale, then rotate clockwise, both about the anchor; then place the anchor
        // at the position (or the corner, when the anchor is ignored for placing).
        Vec2 ap = getAnchorPointInPoints();
        // Positive angles turn clockwise here but counter-clockwise in the matrix, hence the sign.
        // At 90 degrees cs is 0 and sn is -1, so the node's x axis points down.
        float rad = -degreesToRadians(rotation_);
        float cs = std::cos(rad), sn = std::sin(rad);
        AffineTransform t = AffineTransform::make(cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, 0, 0);
        // Subtracting the transformed anchor makes the anchor land on the position. Size 40 by 20,
        // anchor (0.5, 0.5), scale 2, position (100, 100): ap is (20, 10), it maps to (40, 20), so
        // the origin is (60, 80). With the anchor ignored, ap is added back and the origin is (80,
        // 90).
        Vec2 origin = position_ + (ignoreAnchor_ ? ap : Vec2()) - t.applyToVector(ap);
        t.tx = origin.x;
        t.ty = origin.y;
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's matrix goes on the left, so the node's own transform is applied first. The
    // product is rebuilt on each call; just the single matrices are cached.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor offset is in unscaled node units, so it is taken off after the conversion;
    // convertToWorldSpaceAR adds it before.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
// position_ is measured in the parent's space, so the parent converts it, not this node.
Vec2 Node::worldPosition() const { return parent_ ? parent_->convertToWorldSpace(position_) : position_; }

void Node::coverDesignArea() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- lifecycle -------------------------------------------------------------------

namespace {
// Hooks may add or remove siblings; walk a retained copy of the list.
template <typename Fn>
void forEachChildSafely(const std::vector<Node*>& children, Fn fn) {
    // The copy keeps a removed sibling alive until the walk ends, and it still gets its call. A
    // child added during the walk is not in the copy.
    std::vector<RefPtr<Node>> copy(children.begin(), children.end());
    for (auto& c : copy) fn(c.get());
}
}  // namespace

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their hooks is entered by
    // addChild and new timers start unpaused.
    running_ = true;
    resumeSchedulerAndActions();
    forEachChildSafely(children_, [](Node* c) {
        // A sibling's hook may have removed and re-added this child, in which case addChild has
        // already entered it.
        if (!c->running_) c->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(children_, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(children_, [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a node added by an exit hook is not brought on stage.
    running_ = false;
    forEachChildSafely(children_, [](Node* c) {
        if (c->running_) c->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely(children_, [](Node* c) { c->cleanup(); });
}

// ---- drawing -----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    visitParts(renderer, parentToWorld, parentOpacity, true, true);
}

void Node::visitParts(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity, bool itself,
                      bool above) {
    if (!visible_) return;
    // Must come before the count below, which relies on negative z-orders standing at the front.
    sortAllChildren();
    const AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Multiplied as unsigned and divided last, so the result stays within 0 to 255.
    const auto shown = static_cast<uint8_t>(opacity_ * unsigned(parentOpacity) / 255);
    // A node that does not cascade hands on 255, cutting off its ancestors' fading too, in step
    // with getDisplayedOpacity.
    const uint8_t passed = cascadeOpacity_ ? shown : 255;
    size_t firstAbove = 0;
    while (firstAbove < children_.size() && children_[firstAbove]->zOrder_ < 0) ++firstAbove;
    if (itself) {
        visitChildren(renderer, toWorld, passed, 0, firstAbove);
        DrawTiming::run(renderer, [&] { draw(renderer, toWorld, shown); });
    }
    if (above) visitChildren(renderer, toWorld, passed, firstAbove, children_.size());
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& toWorld, uint8_t passed, size_t from, size_t to) {
    if (!byGeneration_) {
        for (size_t i = from; i < to; ++i) children_[i]->visit(renderer, toWorld, passed);
        return;
    }
    // Two passes over the same range: cells A and B, each holding an icon at z 0, come out as
    // frame A, frame B, icon A, icon B.
    for (size_t i = from; i < to; ++i) children_[i]->visitParts(renderer, toWorld, passed, true, false);
    for (size_t i = from; i < to; ++i) children_[i]->visitParts(renderer, toWorld, passed, false, true);
}

// ---- actions -----------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        ENG_LOGW("Node", "runAction: null action ignored");
        return nullptr;
    }
    // An action given to a node off stage starts paused; onEnter resumes it.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) {
    if (action) actionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

void Node::pauseSchedulerAndActions() {
    // Touches this node alone. The children are paused by their own onExit.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// ---- schedules -----------------------------------------------------------------------

void Node::schedule(ScheduleFn fn, const std::string& key, float interval, unsigned repeat, float delay) {
    if (!fn) {
        ENG_LOGW("Node", "schedule '%s': empty callback ignored", key.c_str());
        return;
    }
    // Added paused while the node is off stage, as in runAction, until onEnter resumes it.
    scheduler().schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(ScheduleFn fn, const std::string& key, float delay) {
    schedule(std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, const_cast<Node*>(this)); }

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
    // Removing everything also forgets the pause; a node off stage stays paused.
    if (!running_) scheduler().pauseTarget(this);
}

void Node::scheduleUpdate(int priority) {
    // The callback holds a bare pointer to this node; the destructor unschedules it in time.
    scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

}  // namespace eng
