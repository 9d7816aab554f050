// The scene-graph node: position, anchor point, content size, scale, rotation,
// z-order (stable among equal z), tag, visibility, user object, children, the
// node-to-parent/world transforms, the drawing order (tree order, or a generation
// at a time for cells in a row), lifecycle hooks and per-node schedules and
// actions. Every visible thing in the engine derives from it.
// Depends on core (Ref, geometry, scheduler) and the renderer; knows nothing of
// touch handling, which layers and the toolkit add on top.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/LiveCounts.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Creatable.h"

namespace eng {

class Action;
class ActionManager;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static Node* create();  // autoreleased
    virtual bool init() { return true; }

    // ---- geometry -----------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Normalised (0..1) point of the content that sits at the position.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the node is placed by its bottom-left corner (layers and scenes).
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }  // meaningful when x and y agree
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise (screen convention of mobile 2D engines).
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // ---- colour and opacity (nodes that draw use them; the rest keep them) ----
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    // When set, children's displayed opacity is multiplied by this node's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Opacity as drawn: own opacity times cascading ancestors'.
    uint8_t getDisplayedOpacity() const;

    // ---- tree ----------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Re-sorts among siblings; equal z keeps the order of arrival.
    virtual void reorderChild(Node* child, int zOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    // Sorts children now (normally done lazily before drawing and hit testing).
    void sortAllChildren();

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Retained while set.
    void setUserObject(Ref* obj);
    Ref* getUserObject() const { return userObject_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // ---- transforms ----------------------------------------------------------
    virtual AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;  // relative to the anchor
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // Where the node's position lies in world space (through its parent; a node
    // without a parent is placed in the world already). Its own scale, rotation
    // and anchor do not move that point.
    Vec2 worldPosition() const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // ---- lifecycle -----------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- drawing -------------------------------------------------------------
    // Draws this node and its children (negative z first, then self, then the rest).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity);
    // Draws this node alone; `toWorld` is the node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) {}
    // Draws the children a generation at a time: every child (after its negative-z
    // children), then every child's other children, in child order. Cells in a row
    // (a frame holding an icon, from two textures) then give one run of frames and
    // one of icons where frame, icon, frame... would break the batch at each step;
    // the picture is the same as long as no cell reaches over another. A child's
    // own visit (a clipping layer's, a batch node's) is bypassed: only plain nodes
    // and sprites belong directly under such a parent.
    void setDrawsChildrenByGeneration(bool on) { byGeneration_ = on; }
    bool drawsChildrenByGeneration() const { return byGeneration_; }

    // ---- actions ---------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- schedules (run only while the node is running) ------------------------
    // The key names the timer; the same key again updates its interval.
    void schedule(ScheduleFn fn, const std::string& key, float interval = 0,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    void scheduleOnce(ScheduleFn fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}

    static Scheduler& scheduler();          // the director's
    static ActionManager& actionManager();  // the director's

protected:
    ENG_CREATABLE
    Node() = default;
    ~Node() override;

    void markTransformDirty() { transformDirty_ = true; }
    // Scenes and layers: as big as the design area, placed by the bottom-left corner.
    void coverDesignArea();
    // Order of arrival, so equal z-orders keep a stable order.
    unsigned orderOfArrival() const { return arrival_; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;

    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenDirty_ = false;
    bool running_ = false;
    Ref* userObject_ = nullptr;
    void* userData_ = nullptr;

private:
    // The visit in parts: this node after its negative-z children (`itself`), its
    // other children (`above`), or both.
    void visitParts(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity, bool itself,
                    bool above);
    void visitChildren(Renderer& renderer, const AffineTransform& toWorld, uint8_t passed, size_t from, size_t to);

    bool byGeneration_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    unsigned arrival_ = 0;
    LiveNodeMark live_;  // in the live-node count while this node exists
};

}  // namespace eng
