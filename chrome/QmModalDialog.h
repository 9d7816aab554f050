// QmModalDialog: wraps any toolkit node (sprite, layer, scene layer) into a modal
// dialog. A full-window black mask fades in to 150 behind the content, the content
// pops up (bounce or zoom), every touch outside the content is swallowed and can be
// reported as a click outside, and close reverses all of it, optionally removing
// the dialog afterwards. A window wider or taller than the screen shows is scaled
// down to fit and centred on the screen, touch areas and all (QmModalDialogFit.cpp).
// Depends on KzLayer, the engine's colour layer, actions and schedules, and
// KzActionRemove. Never lets a touch outside the content reach the page while
// shown; game-loop thread only.
#pragma once

#include <vector>

#include "toolkit/nodes/KzLayer.h"

namespace eng {
class LayerColor;
}

enum QmModalDialogAnimationType { Bounce = 1, Zoom = 2 };

class QmModalDialog : public KzLayer {
public:
    static constexpr int kDialogTouchPriority = -99999;
    static constexpr int kContentTouchPriority = -127;
    static constexpr uint8_t kMaskOpacity = 150;
    static constexpr float kMaskFadePerSecond = 300.0f;
    static constexpr float kMaskTimerInterval = 0.01f;
    static constexpr float kHideDelaySeconds = 0.6f;
    static constexpr float kRemoveDelaySeconds = 0.7f;

    // Null (logged) without content, with content that already has a parent, or
    // when the layer cannot initialise.
    static QmModalDialog* create(KzBase* content);

    virtual void doShowAnimation(int type);
    virtual void doCloseAnimation(int type);
    virtual bool init(KzBase* content);
    bool touchBegan(eng::Touch* touch) override;
    virtual void show(QmModalDialogAnimationType type) { show(static_cast<int>(type)); }
    virtual void show(int type);
    virtual void close(bool removeAfterwards);
    bool isShowing() const;

    // handler(node, touch) runs when a tap outside the content ends while shown.
    void setOnClickOutside(eng::Ref* target, KzEventHandler handler) { setOnClick(target, handler); }
    template <typename T>
    void setOnClickOutside(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnClick(t, KZ_EVENT(fn));
    }

    KzBase* getContent() const { return content_; }
    eng::LayerColor* getMaskLayer() const { return mask_; }
    int getAnimationType() const { return animationType_; }

    // What the window draws, in world points, at the content's saved scale (leaving
    // out backdrops that cover the whole design area and pieces parked outside it);
    // empty when it draws nothing.
    eng::Rect windowBox() const;

    // The dialog claims touches outside its content, anywhere in the window.
    bool containsTouchLocation(eng::Touch* touch) override;

protected:
    ENG_CREATABLE
    QmModalDialog() = default;

private:
    using KzLayer::init;
    void fadeMaskIn(float dt);
    void fadeMaskOut(float dt);
    void stopMaskTimers();
    void coverWindowWithMask();
    // Scales the dialog down and centres it when its window would not fit the
    // visible area; otherwise leaves it (or puts it back) as its page placed it.
    void fitToVisibleArea();
    // What the window draws in the dialog's own space, also listing the backdrops
    // left out.
    eng::Rect measureWindow(std::vector<eng::Node*>* backdrops) const;
    // Grows `backdrop` by 1 / fit back over `covered` (world points).
    void growBack(eng::Node* backdrop, const eng::Rect& covered, float fit);

    KzBase* content_ = nullptr;  // its node is a child of the dialog
    // Held too, so a page that takes the content out of the dialog leaves no
    // dangling pointer behind.
    eng::RefPtr<eng::Node> contentHold_;
    eng::LayerColor* mask_ = nullptr;
    int animationType_ = 0;
    uint8_t contentOpacity_ = 255;  // as given, restored by every show
    // How the page placed the dialog, kept while a fit has changed it.
    bool fitted_ = false;
    eng::Vec2 placedAt_;
    float placedScaleX_ = 1.0f, placedScaleY_ = 1.0f;
    // The backdrops the last fit grew, as they were before it.
    struct GrownBackdrop {
        eng::RefPtr<eng::Node> node;
        float scaleX, scaleY;
        eng::Vec2 position;
    };
    std::vector<GrownBackdrop> grown_;
};
