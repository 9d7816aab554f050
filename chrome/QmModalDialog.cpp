// QmModalDialog: initialisation, the touch claim outside the content, show and
// close with their animations, and the two mask timers.
#include "chrome/QmModalDialog.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/touch/Touch.h"
#include "toolkit/actions/KzActionRemove.h"

namespace {
// Shows one content node above a darkening mask and claims the touches that fall outside it. init
// leaves the dialog hidden and the content disabled; show enables the content, fits the mask and
// starts the opening animation, and close disables the content at once while delayed actions hide
// the dialog. The content's enabled flag is therefore the record of being open. The two timers
// named here change the same mask opacity, so both are stopped before either is started.
const char* const kFadeInKey = "QmModalDialog.maskIn";
const char* const kFadeOutKey = "QmModalDialog.maskOut";
}  // namespace

QmModalDialog* QmModalDialog::create(KzBase* content) {
    if (!content) {
        ENG_LOGW("QmModalDialog", "create: no content");
        return nullptr;
    }
    return eng::createWith<QmModalDialog>([&](QmModalDialog* d) { return d->init(content); });
}

bool QmModalDialog::init(KzBase* content) {
    if (!content || !KzLayer::init()) return false;
    if (content->nodeInstance()->getParent()) {
        ENG_LOGW("QmModalDialog", "init: the content already belongs to another node");
        return false;
    }
    // show() does nothing on a visible dialog, so it has to start hidden.
    setVisible(false);
    clickAble = true;
    noClickMoveEffect();
    swallowTouches = true;
    touchPriority = kDialogTouchPriority;

    mask_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    if (!mask_) return false;
    addChild(mask_);

    content_ = content;
    contentHold_ = content->nodeInstance();
    // Scale and opacity are recorded before any animation has touched them; later shows start from
    // these values and not from whatever the last close left behind.
    content->saveCurrentScale();
    contentOpacity_ = content->nodeInstance()->getOpacity();
    content->clickAble = true;
    content->noClickMoveEffect();
    content->swallowTouches = true;
    content->touchPriority = kContentTouchPriority;
    content->setEnabled(false, true);
    addChild(content->nodeInstance());
    return true;
}

// The test is inverted: true means outside the content. Without content, every point counts as
// outside.
bool QmModalDialog::containsTouchLocation(eng::Touch* touch) {
    return !(content_ && content_->containsTouchLocation(touch));
}

bool QmModalDialog::touchBegan(eng::Touch* touch) {
    // A hidden or disabled dialog must decline, or its inverted hit test would claim touches meant
    // for the page below.
    if (!touch || !isVisible() || !isEnabled()) return false;
    // KzBase's claim asks containsTouchLocation, which is "outside the content",
    // and marks the touch as a possible click for the click-outside handler.
    return KzBase::touchBegan(touch);
}

// Turns false as soon as close() starts, while isVisible() stays true until the delayed Hide has
// run.
bool QmModalDialog::isShowing() const { return content_ && content_->isEnabled(); }

void QmModalDialog::coverWindowWithMask() {
    eng::Size win = eng::Director::instance().getWinSize();
    // In the dialog's space (the mask is unscaled and placed by its corner), so a
    // second show lands on the same rectangle instead of drifting.
    eng::Rect r = worldToNodeTransform().apply(eng::Rect(0, 0, win.width, win.height));
    mask_->setContentSize(r.size);
    mask_->setPosition(r.origin);
}

// Ignored while the dialog is visible, which includes the delay after close() before it is hidden.
void QmModalDialog::show(int type) {
    if (isVisible()) return;
    animationType_ = type;
    // The content stays out of sight until the Show action that heads the Zoom and Bounce
    // sequences, by which time its starting scale is set.
    content_->nodeInstance()->setVisible(false);
    content_->setEnabled(true, true);
    setVisible(true);
    fitToVisibleArea();
    // The mask's rectangle is worked out through the dialog's own transform, so this comes after
    // the dialog has been fitted.
    coverWindowWithMask();
    stopMaskTimers();
    schedule([this](float dt) { fadeMaskIn(dt); }, kFadeInKey, kMaskTimerInterval);
    doShowAnimation(type);
}

void QmModalDialog::doShowAnimation(int type) {
    eng::Node* node = content_->nodeInstance();
    float s = content_->getSavedScale();
    // A closing sequence still running would end in Hide and take the reopened content away.
    node->stopAllActions();
    node->setScale(s * 0.5f);
    // A zoom close faded the content out; a later show must not pop up an invisible
    // window.
    node->setOpacity(contentOpacity_);
    if (type == Zoom) {
        node->runAction(
            eng::Sequence::create(eng::Show::create(), eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, s))));
    } else if (type == Bounce) {
        // With a saved scale of 0.8 the content goes from 0.4 to 0.96, then 0.64, then 0.8, in 0.4
        // seconds.
        node->runAction(eng::Sequence::create(eng::Show::create(), eng::ScaleTo::create(0.2f, s * 1.2f),
                                              eng::ScaleTo::create(0.1f, s * 0.8f), eng::ScaleTo::create(0.1f, s)));
    }
}

void QmModalDialog::close(bool removeAfterwards) {
    if (!isShowing()) return;
    // Disabling comes first: it makes isShowing() false, so a second close() returns early and
    // does not restart the delays.
    content_->setEnabled(false, true);
    stopAllActions();
    // This action and the optional removal run side by side, so both delays count from the call to
    // close().
    runAction(eng::Sequence::create(eng::DelayTime::create(kHideDelaySeconds), eng::Hide::create()));
    if (removeAfterwards)
        runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelaySeconds), KzActionRemove::create()));
    stopMaskTimers();
    schedule([this](float dt) { fadeMaskOut(dt); }, kFadeOutKey, kMaskTimerInterval);
    doCloseAnimation(animationType_);
}

void QmModalDialog::doCloseAnimation(int type) {
    eng::Node* node = content_->nodeInstance();
    float s = content_->getSavedScale();
    node->stopAllActions();
    if (type == Zoom) {
        node->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::FadeOut::create(0.5f), eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.5f))),
            eng::Hide::create()));
    } else if (type == Bounce) {
        // With a saved scale of 1 the content swells to 1.3, shrinks to 0.1 and is hidden after
        // 0.4 seconds.
        node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, s * 1.3f),
                                              eng::ScaleTo::create(0.2f, s * 0.1f), eng::Hide::create()));
    }
}

void QmModalDialog::stopMaskTimers() {
    unschedule(kFadeInKey);
    unschedule(kFadeOutKey);
}

void QmModalDialog::fadeMaskIn(float dt) {
    float next = mask_->getOpacity() + dt * kMaskFadePerSecond;
    // Capping before the cast keeps the last step from passing kMaskOpacity. The cast drops the
    // fraction at each tick, so a step has to reach at least 1 for the mask to darken.
    if (next >= kMaskOpacity) {
        stopMaskTimers();
        next = kMaskOpacity;
    }
    mask_->setOpacity(static_cast<uint8_t>(next));
}

void QmModalDialog::fadeMaskOut(float dt) {
    float next = mask_->getOpacity() - dt * kMaskFadePerSecond;
    // The value is held at 0 because casting a negative float to uint8_t is undefined.
    if (next <= 0) {
        stopMaskTimers();
        next = 0;
    }
    mask_->setOpacity(static_cast<uint8_t>(next));
}
