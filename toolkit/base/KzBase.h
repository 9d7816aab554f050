// KzBase: the touch behaviour every interactive toolkit node carries. A host node
// (KzSprite, KzLayer, the skeleton node) inherits from an engine node and from this
// mixin, registers with the engine's touch dispatcher and forwards each report here.
// KzBase turns the raw stream into the toolkit's events (touch-able, click,
// double-click, before-moving, will-move-to, moving, move-ended, selected,
// touch-ended, touch-cancelled), drags the node, pinches and twists it with a second
// finger, shows the pressed look, toggles selection and keeps saved copies of
// position, scale, rotation, z-order and enabled state.
// Depends on the engine (nodes, actions, touch dispatcher, director) and on KzUtils
// (clock, visibility, file suffixes). It is not a node and never draws. Handlers are
// (target, member function) pairs; the target is held weakly, so a destroyed target
// is never called. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"  // the corner marks are held as nodes
#include "toolkit/base/KzTouchEvent.h"

namespace eng {
class AllTouchesHandler;
class TargetedTouchHandler;
class Touch;
}  // namespace eng

// Handler kinds: member functions of an engine object. `data` is the engine touch
// (touch-able, click, double-click, before-moving) or a KzTouchEvent (the rest).
using KzEventHandler = void (eng::Ref::*)(eng::Node* node, void* data);
using KzEventBoolHandler = bool (eng::Ref::*)(eng::Node* node, void* data);
using KzSelectedHandler = void (eng::Ref::*)(eng::Node* node);
#define KZ_EVENT(fn) static_cast<KzEventHandler>(fn)
#define KZ_EVENT_BOOL(fn) static_cast<KzEventBoolHandler>(fn)
#define KZ_SELECTED(fn) static_cast<KzSelectedHandler>(fn)

// Lets the typed registration helpers deduce the class from the member function
// alone, so a null target can still be passed.
template <typename T>
struct KzSameType {
    using type = T;
};

class KzBase {
public:
    // ---- settings (the owner reads and writes them directly) -------------------------
    bool clickAble = false;
    bool moveAble = false;
    bool touchAble = false;
    bool moveAbleX = true;
    bool moveAbleY = true;
    bool clickEffect = true;
    bool moveEffect = true;
    bool effectOpacityEnabled = true;
    uint8_t effectOpacity = 200;
    bool effectColorEnabled = true;
    eng::Color3B effectColor = eng::Color3B(166, 166, 166);
    int64_t dblClickInterval = 250;
    int32_t touchPriority = 0;
    bool swallowTouches = false;
    bool multiTouchScale = false;
    bool multiTouchRotate = false;
    float minScale = 0.5f;
    float maxScale = 2.0f;
    bool exclusiveTouch = true;
    bool selectAble = false;
    bool exclusiveSelect = true;
    bool selectedFrameEnabled = false;
    bool autoRegisterTouchDelegate = true;
    bool invisibleTouchAble = false;
    bool relativeMove = false;

    // The id of the touch that currently drives a toolkit node, -1 when none.
    static int32_t globalMovingTouchId;

    KzBase();
    virtual ~KzBase();
    KzBase(const KzBase&) = delete;
    KzBase& operator=(const KzBase&) = delete;

    // ---- events: call the registered handler (overridable) --------------------------
    virtual void doEventTouchAble(eng::Node* node, void* data);
    virtual void doEventClick(eng::Node* node, void* data);
    virtual void doEventDblClick(eng::Node* node, void* data);
    virtual bool doEventBeforeMoving(eng::Node* node, void* data);  // true without a handler
    virtual bool doEventWillMoveTo(eng::Node* node, void* data);    // true without a handler
    virtual void doEventMoving(eng::Node* node, void* data);
    virtual void doEventMoveEnded(eng::Node* node, void* data);
    virtual void doEventSelected(eng::Node* node);
    virtual void doEventTouchEnded(eng::Node* node, void* data);
    virtual void doEventTouchCancelled(eng::Node* node, void* data);
    virtual void doOnEnter() {}
    virtual void doOnExit();

    // ---- the touch stream (hosts forward the dispatcher's reports) -------------------
    virtual void addTouchDelegate() = 0;
    virtual bool containsTouchLocation(eng::Touch* touch);
    virtual bool touchBegan(eng::Touch* touch);
    virtual void touchMoved(eng::Touch* touch);
    virtual void touchEnded(eng::Touch* touch);
    virtual void touchCancelled(eng::Touch* touch);
    // A new record for `touch` (the caller deletes it); updates the running maximum.
    virtual KzTouchEvent* newTouchEndedEvent(eng::Touch* touch);
    virtual void touchesBegan(const std::vector<eng::Touch*>& touches);
    virtual void touchesMoved(const std::vector<eng::Touch*>& touches);
    virtual void touchesEnded(const std::vector<eng::Touch*>& touches);
    virtual void touchesCancelled(const std::vector<eng::Touch*>& touches);

    // ---- what the host supplies --------------------------------------------------------
    virtual eng::Node* nodeInstance() = 0;
    const eng::Node* nodeInstance() const { return const_cast<KzBase*>(this)->nodeInstance(); }
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    virtual eng::Size getContentScaleSize() = 0;
    virtual eng::Rect getContentRectInWorld() = 0;
    virtual eng::Rect getContentRectNotTransform() = 0;
    virtual void setOpacity2(uint8_t opacity) = 0;
    virtual void setColor2(const eng::Color3B& color) = 0;
    virtual eng::Color3B getColor2() = 0;
    virtual void runActionFadeIn(float duration, float delay, bool showIfHidden, int depth, bool stopFirst) = 0;
    virtual void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) = 0;
    virtual void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopFirst) = 0;
    // A new autoreleased node of the same kind, configured like this one.
    virtual KzBase* clone(bool copyEvents, bool cloneChildren) = 0;
    virtual void setEnabled(bool enabled, bool recursive);
    virtual bool isEnabled() const { return enabled_; }
    virtual void loadSpriteTextureAddSuffix(const char* suffix, const char* param, bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) = 0;
    // 1 sprite, 2 layer, 3 skeleton; -1 for a host that is none of them.
    virtual int getKzInstanceType() const { return -1; }

    // ---- handler registration ----------------------------------------------------------
    // A non-null target replaces the one target of all events; null keeps the old one.
    void setOnTouchAble(eng::Ref* target, KzEventHandler fn);
    void setOnClick(eng::Ref* target, KzEventHandler fn);     // non-null target: clickAble on
    void setOnDblClick(eng::Ref* target, KzEventHandler fn);  // non-null target: clickAble on
    void setOnBeforeMoving(eng::Ref* target, KzEventBoolHandler fn);
    void setOnWillMoveTo(eng::Ref* target, KzEventBoolHandler fn);
    void setOnMoving(eng::Ref* target, KzEventHandler fn);     // non-null target: moveAble on
    void setOnMoveEnded(eng::Ref* target, KzEventHandler fn);  // non-null target: moveAble on
    void setOnSelected(eng::Ref* target, KzSelectedHandler fn);
    void setOnTouchEnded(eng::Ref* target, KzEventHandler fn);
    void setOnTouchCancelled(eng::Ref* target, KzEventHandler fn);
    // Typed forms: setOnClick(page, &MyPage::onButton).
    template <typename T>
    void setOnTouchAble(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnTouchAble(t, KZ_EVENT(fn));
    }
    template <typename T>
    void setOnClick(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnClick(t, KZ_EVENT(fn));
    }
    template <typename T>
    void setOnDblClick(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnDblClick(t, KZ_EVENT(fn));
    }
    template <typename T>
    void setOnBeforeMoving(typename KzSameType<T>::type* t, bool (T::*fn)(eng::Node*, void*)) {
        setOnBeforeMoving(t, KZ_EVENT_BOOL(fn));
    }
    template <typename T>
    void setOnWillMoveTo(typename KzSameType<T>::type* t, bool (T::*fn)(eng::Node*, void*)) {
        setOnWillMoveTo(t, KZ_EVENT_BOOL(fn));
    }
    template <typename T>
    void setOnMoving(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnMoving(t, KZ_EVENT(fn));
    }
    template <typename T>
    void setOnMoveEnded(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnMoveEnded(t, KZ_EVENT(fn));
    }
    template <typename T>
    void setOnSelected(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*)) {
        setOnSelected(t, KZ_SELECTED(fn));
    }
    template <typename T>
    void setOnTouchEnded(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnTouchEnded(t, KZ_EVENT(fn));
    }
    template <typename T>
    void setOnTouchCancelled(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnTouchCancelled(t, KZ_EVENT(fn));
    }
    eng::Ref* getEventTarget() const { return eventTarget_.get(); }

    // ---- owner values, hit area, drag bounds ---------------------------------------------
    void setUserTag(float tag) { userTag_ = tag; }
    float getUserTag() const { return userTag_; }
    void setUserData2(void* data) { userData2_ = data; }
    void* getUserData2() const { return userData2_; }
    void setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace);
    const eng::Rect& getCustomizeTouchRect() const { return customTouchRect_; }
    bool hasCustomizeTouchRect() const { return customTouchRectSet_; }
    bool isCustomizeTouchRectInNodeSpace() const { return customTouchRectInNodeSpace_; }
    void cancelCustomizeTouchRect() { customTouchRectSet_ = false; }
    void setCustomizeMoveAbleRect(const eng::Rect& rect) { moveAbleRect_ = rect; }
    const eng::Rect& getCustomizeMoveAbleRect() const { return moveAbleRect_; }
    void setInvisibleTouchAble(bool on) { invisibleTouchAble = on; }
    void setRelativeMove(bool on) { relativeMove = on; }
    // Also changes the priority in the dispatcher at once when registered.
    void setNewTouchPriority(int priority);
    void setAutoRegisterTouchDelegate(bool on, bool recursive);

    // ---- saved state -------------------------------------------------------------------
    void saveCurrentEnabled(bool recursive);
    void restoreSavedEnabled(bool recursive);  // writes the flag only, no texture change
    void saveCurrentPosition();
    const eng::Vec2& getSavedPosition() const { return savedPosition_; }
    void setSavedPosition(const eng::Vec2& p) { savedPosition_ = p; }
    void restoreSavedPosition(float duration);
    void saveCurrentScale();
    float getSavedScale() const { return savedScaleX_; }
    float getSavedScaleX() const { return savedScaleX_; }
    float getSavedScaleY() const { return savedScaleY_; }
    void restoreSavedScale(float duration);
    void saveCurrentRotate();
    float getSavedRotate() const { return savedRotate_; }
    void restoreSavedRotate(float duration);
    void saveCurrentZOrder();
    int32_t getSavedZOrder() const { return savedZOrder_; }
    void restoreSavedZOrder();
    bool getSavedEnabled() const { return savedEnabled_; }

    // ---- selection and the pressed look -------------------------------------------------
    bool getIsSelected() const { return isSelected_; }
    void setIsSelected(bool selected);
    static KzBase* getToggleSelectedObj() { return toggleSelectedObj_; }
    bool isMaybeClick() const { return maybeClick_; }
    void setEffect(bool pressed);
    void showSelectedFrame(bool show);
    void resetSelectedFramePos();
    void noClickMoveEffect();
    void defaultClickMoveEffect();
    // `suffix` is kept as given (pass a literal); `param` is copied.
    void setSelectedSpriteSuffix(const char* suffix, const char* param, bool async);
    void setDisabledSpriteSuffix(const char* suffix, const char* param);
    void setNormalFileName(const std::string& file) { normalFileName_ = file; }
    const std::string& getNormalFileName() const { return normalFileName_; }
    void setSelectedFileName(const char* file) { setSelectedSpriteSuffix("|", file, false); }
    void setDisabledFileName(const char* file) { setDisabledSpriteSuffix("|", file); }
    const char* getSelectedSuffix() const { return selectedSuffix_; }
    const std::string& getSelectedSuffixParam() const { return selectedSuffixParam_; }
    const char* getDisabledSuffix() const { return disabledSuffix_; }
    const std::string& getDisabledSuffixParam() const { return disabledSuffixParam_; }

    // Releases the touch being tracked, as if it had ended without events.
    void resetVariable();
    static void copyProperties(KzBase* from, KzBase* to, bool copyEvents);
    static KzBase* convertToKzBase(eng::Node* node);
    static int nodeKzInstanceType(eng::Node* node);

    // ---- actions on the host node --------------------------------------------------------
    void runActionMoveTo(float duration, const eng::Vec2& to, float delay = 0);
    void runActionMoveTo(float duration, float x, float y, float delay = 0);
    void runActionScaleTo(float duration, float scale);
    void runActionScaleTo(float duration, float sx, float sy);
    void runActionRotateForever(float duration);
    void runActionMoveIn(float duration, const eng::Vec2& offset, float delay = 0);
    void runActionMoveOut(float duration, const eng::Vec2& offset, float delay = 0);
    void runActionDelayRemove(float delay);

    // Whether the host is registered with the dispatcher now.
    bool isTouchRegistered() const { return registeredOne_ || registeredAll_; }

protected:
    // Registration with the director's dispatcher, shared by every host: one-touch
    // reports when a click, move or touch setting is on, all-touches reports for the
    // two-finger settings. Idempotent; unregister removes whatever was added.
    void registerTouchHandlers(eng::TargetedTouchHandler* one, eng::AllTouchesHandler* all);
    void unregisterTouchHandlers();
    // Stage entry and exit of a host, before the engine node's own: doOnEnter and the
    // automatic registration; doOnExit and the automatic unregistration.
    void enterStage();
    void exitStage();
    // Whether a selected suffix is set (pressed look by texture).
    bool hasSelectedSuffix() const { return selectedSuffix_ != nullptr; }
    // The stop-first part of the fades: every action and schedule of the host.
    void stopHostActivity();

    bool enabled_ = true;

private:
    // Where a touch is in the host's parent space (the last known one without a parent).
    eng::Vec2 parentLocation(const eng::Vec2& world) const;
    bool wantsPressedLook() const;
    void trackDirection(const eng::Vec2& world);
    eng::Vec2 draggedPosition(const eng::Vec2& parentLoc) const;
    void dragTo(const eng::Vec2& parentLoc, eng::Touch* touch);
    void pinch(double distance);
    void twist(const eng::Vec2& v);
    void callHandler(KzEventHandler fn, void* data);
    bool callBoolHandler(KzEventBoolHandler fn, void* data);
    void setTarget(eng::Ref* target);
    template <typename Fn>
    void storeHandler(eng::Ref* target, Fn& slot, Fn fn, bool* switchOn = nullptr);

    // Touch tracking.
    int trackedId_ = -1;
    int gestureId_ = -1;
    bool touching_ = false;
    bool multiTouching_ = false;
    bool multiTouchHappened_ = false;
    bool firstMove_ = false;
    bool maybeClick_ = false;
    bool isSelected_ = false;
    eng::Vec2 startNodePos_;
    eng::Vec2 startParent_, startWorld_;
    eng::Vec2 lastParent_, lastWorld_;
    eng::Vec2 turnPoint_;
    eng::Vec2 maxMove_;
    bool towardsPlusX_ = false, towardsPlusY_ = false;
    int64_t beganMs_ = 0;
    int64_t lastClickMs_ = 0;
    double lastDistance_ = 0, lastAngle_ = 0;
    // Children of the host, created on first use; held, so an owner that removes
    // every child leaves no dangling mark behind.
    std::vector<eng::RefPtr<eng::Node>> frameMarks_;

    // Events.
    eng::WeakRef<eng::Ref> eventTarget_;
    KzEventHandler onTouchAble_ = nullptr, onClick_ = nullptr, onDblClick_ = nullptr;
    KzEventBoolHandler onBeforeMoving_ = nullptr, onWillMoveTo_ = nullptr;
    KzEventHandler onMoving_ = nullptr, onMoveEnded_ = nullptr;
    KzSelectedHandler onSelected_ = nullptr;
    KzEventHandler onTouchEnded_ = nullptr, onTouchCancelled_ = nullptr;

    // Owner values, areas, texture changes.
    float userTag_ = -1.0f;
    void* userData2_ = nullptr;
    eng::Rect customTouchRect_;
    bool customTouchRectSet_ = false;
    bool customTouchRectInNodeSpace_ = false;
    eng::Rect moveAbleRect_;
    const char* selectedSuffix_ = nullptr;
    std::string selectedSuffixParam_;
    bool selectedSuffixAsync_ = false;
    const char* disabledSuffix_ = nullptr;
    std::string disabledSuffixParam_;
    std::string normalFileName_;

    // Saved state.
    eng::Vec2 savedPosition_;
    float savedScaleX_ = 1.0f, savedScaleY_ = 1.0f;
    int32_t savedZOrder_ = 0;
    float savedRotate_ = 0;
    bool savedEnabled_ = true;

    // Dispatcher registration.
    eng::TargetedTouchHandler* registeredOne_ = nullptr;
    eng::AllTouchesHandler* registeredAll_ = nullptr;

    static KzBase* toggleSelectedObj_;
};

// Calls fn(KzBase*) on every toolkit child of `node`, in order. The children are
// held meanwhile, so fn may add or remove children.
template <typename Fn>
void forEachKzChild(eng::Node* node, Fn&& fn) {
    if (!node) return;
    std::vector<eng::RefPtr<eng::Node>> held(node->getChildren().begin(), node->getChildren().end());
    for (const auto& c : held)
        if (KzBase* kz = KzBase::convertToKzBase(c.get())) fn(kz);
}

// The global helpers under their plain names.
inline KzBase* convertToKzBase(eng::Node* node) { return KzBase::convertToKzBase(node); }
inline int nodeKzInstanceType(eng::Node* node) { return KzBase::nodeKzInstanceType(node); }

// The eight engine touch reports of a host, forwarded to the KzBase operations of
// the same meaning. Put it in the public part of a host class that derives from the
// engine's targeted and all-touches handler interfaces.
#define KZ_FORWARD_TOUCH_REPORTS()                                                               \
    bool onTouchBegan(eng::Touch* t) override { return KzBase::touchBegan(t); }                  \
    void onTouchMoved(eng::Touch* t) override { KzBase::touchMoved(t); }                         \
    void onTouchEnded(eng::Touch* t) override { KzBase::touchEnded(t); }                         \
    void onTouchCancelled(eng::Touch* t) override { KzBase::touchCancelled(t); }                 \
    void onTouchesBegan(const std::vector<eng::Touch*>& t) override { KzBase::touchesBegan(t); } \
    void onTouchesMoved(const std::vector<eng::Touch*>& t) override { KzBase::touchesMoved(t); } \
    void onTouchesEnded(const std::vector<eng::Touch*>& t) override { KzBase::touchesEnded(t); } \
    void onTouchesCancelled(const std::vector<eng::Touch*>& t) override { KzBase::touchesCancelled(t); }
