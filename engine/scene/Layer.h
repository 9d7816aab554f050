// A full-screen node that can listen: to touches (one at a time or all at once,
// with a priority and swallowing) and to the Android back and menu keys. It
// registers with the director's dispatchers only while it is on stage, and always
// removes itself when it leaves, so the dispatchers never hold a dead layer.
// Subclasses override the touch and key callbacks. Depends on Node and engine/touch.
#pragma once

#include "engine/scene/Node.h"
#include "engine/touch/KeypadDispatcher.h"
#include "engine/touch/TouchHandlers.h"

namespace eng {

enum class TouchMode { OneByOne, AllAtOnce };

class Layer : public Node, public TargetedTouchHandler, public AllTouchesHandler, public KeypadHandler {
public:
    static Layer* create();  // autoreleased
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // One-by-one mode; answering true on began claims the touch.
    bool onTouchBegan(Touch* t) override { return false; }
    void onTouchMoved(Touch* t) override {}
    void onTouchEnded(Touch* t) override {}
    void onTouchCancelled(Touch* t) override {}
    // All-at-once mode.
    void onTouchesBegan(const std::vector<Touch*>& touches) override {}
    void onTouchesMoved(const std::vector<Touch*>& touches) override {}
    void onTouchesEnded(const std::vector<Touch*>& touches) override {}
    void onTouchesCancelled(const std::vector<Touch*>& touches) override {}
    // Keypad.
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    void onEnter() override;
    void onExit() override;

protected:
    ENG_CREATABLE
    Layer() = default;
    ~Layer() override;

private:
    void registerTouch();
    void unregisterTouch();
    const void* touchHandlerKey() const;

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
};

}  // namespace eng
