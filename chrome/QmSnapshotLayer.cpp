// QmSnapshotLayer: initialisation, buttons and their entry state, capture and
// show, the camera flash, and showing or hiding the controls.
#include "chrome/QmSnapshotLayer.h"

#include <cstdint>

#include "chrome/QmSpriteButton.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"

QmSnapshotLayer* QmSnapshotLayer::create() { return eng::createAutoreleased<QmSnapshotLayer>(); }

// Builds the view hidden and disabled, with a touch area the size of the window. Fails when the
// frame picture's size cannot be read, since the frame and both scales are worked out from it.
bool QmSnapshotLayer::init() {
    if (!KzLayer::init()) return false;
    eng::Director& d = eng::Director::instance();
    eng::Size win = d.getWinSize();
    clickAble = true;
    noClickMoveEffect();
    swallowTouches = true;
    touchPriority = kTouchPriority;
    setCustomizeTouchRect(eng::Rect(0, 0, win.width, win.height), false);
    setVisible(false);
    setEnabled(false, true);

    // The frame is a big picture shown only while a photo is: the layer knows its
    // shape from the file's header and holds its pixels only between show and hide.
    int frameWidth = 0, frameHeight = 0;
    if (!eng::Image::sizeOfFile(kFrameFile, frameWidth, frameHeight)) {
        ENG_LOGW("QmSnapshotLayer", "init: no frame picture \"%s\"", kFrameFile);
        return false;
    }
    frame_ = eng::Sprite::create();
    // Gives the sprite the picture's full size while it has no texture, so its content size can be
    // used below before any pixels are loaded.
    frame_->setTextureRect(eng::Rect(0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    addChild(frame_);
    eng::Size vis = d.getVisibleSize();
    eng::Size fs = frame_->getContentSize();
    // Factors that stretch the frame to the visible width and height: a frame 800 wide on a
    // visible width of 960 gives 1.2. An empty side falls back to 1 rather than dividing by zero.
    scaleToWidth_ = fs.width > 0 ? vis.width / fs.width : 1.0f;
    scaleToHeight_ = fs.height > 0 ? vis.height / fs.height : 1.0f;

    photo_ = eng::Sprite::create();
    addChild(photo_);
    return true;
}

KzSprite* QmSnapshotLayer::addButton(const char* file, int tag, float scale, float x, float y,
                                     const char* selectedPrefix, const char* selectedSuffix, int priority) {
    KzSprite* button = qmCreateSpriteButton("QmSnapshotLayer", "addButton", file, tag, scale, selectedPrefix,
                                            selectedSuffix, priority);
    if (!button) return nullptr;
    button->setOnClick(this, &QmSnapshotLayer::onButtonClick);
    if (selectedPrefix && selectedSuffix) button->noClickMoveEffect();
    // Touches stay off until setControlVisibleEnabled(true). Visibility is left alone here,
    // because onEnter reads it to learn whether the button was meant to be hidden.
    button->setEnabled(false, true);
    if (tag == kCloseButtonTag) closeButton_ = button;
    else
        buttons_.emplace_back(button);
    if (x != 0 || y != 0) button->setPosition(eng::Vec2(x, y));
    addChild(button);
    return button;
}

// The state is stored as a plain integer in the button's second user data pointer, not as an
// address, so that slot must not be used for anything else on these buttons. A null pointer reads
// as Unknown.
QmSnapshotLayer::ButtonEntryState QmSnapshotLayer::entryState(const KzSprite* button) {
    if (!button) return Unknown;
    return static_cast<ButtonEntryState>(reinterpret_cast<intptr_t>(button->getUserData2()));
}

void QmSnapshotLayer::onEnter() {
    KzLayer::onEnter();
    auto note = [](KzSprite* b) {
        // Only an unrecorded button is noted. On a later entry the buttons may be invisible merely
        // because hide() turned them off, and noting that would keep them hidden for good.
        if (b && entryState(b) == Unknown)
            b->setUserData2(
                reinterpret_cast<void*>(static_cast<intptr_t>(b->isVisible() ? VisibleAtEntry : HiddenAtEntry)));
    };
    note(closeButton_.get());
    for (const auto& b : buttons_) note(b.get());
}

void QmSnapshotLayer::snapShow(eng::Node* node, const eng::Rect& rect, bool useViewScale, bool animate) {
    // Captured before show() makes the layer visible, so a view that was hidden does not appear in
    // its own picture. A failed capture leaves the layer as it was.
    eng::Texture2D* texture = KzUtils::captureScreen(node, rect, useViewScale);
    if (!texture) {
        ENG_LOGW("QmSnapshotLayer", "snapShow: nothing was captured");
        return;
    }
    show(texture, animate);
}

void QmSnapshotLayer::snapShow(const char* file, bool animate) {
    eng::Texture2D* texture = KzUtils::captureScreenFromFile(file);
    if (!texture) {
        ENG_LOGW("QmSnapshotLayer", "snapShow: no picture \"%s\"", file ? file : "");
        return;
    }
    show(texture, animate);
}

void QmSnapshotLayer::show(eng::Texture2D* texture, bool animate) {
    // Checked before anything changes, so an empty texture leaves the current state, including a
    // photo already on show, untouched.
    if (!texture || texture->pixelsWide() <= 0 || texture->pixelsHigh() <= 0) {
        ENG_LOGW("QmSnapshotLayer", "show: no picture to show");
        return;
    }
    // The photo and the frame's picture are set before layOut places them for the texture's pixel
    // size, and the layer turns visible only after that. With animation the controls wait for the
    // end of the flash; otherwise they appear at once.
    photo_->initWithTexture(texture);
    holdFramePicture(true);
    layOut(static_cast<float>(texture->pixelsWide()), static_cast<float>(texture->pixelsHigh()));
    setVisible(true);
    if (animate) playCameraEffect();
    else
        setControlVisibleEnabled(true);
}

void QmSnapshotLayer::playCameraEffect() {
    eng::Size win = eng::Director::instance().getWinSize();
    if (!flash_) {
        flash_ = eng::Sprite::create(kFlashFile);
        if (flash_) {
            // Subtracting the layer's own y keeps the flash centred in the window when the layer
            // is shifted: with a window 640 high and the layer at y = 40, the flash sits at 280 in
            // the layer, which is 320 in the window. This is worked out once, when the sprite is
            // made, and the sprite is reused by later flashes.
            flash_->setPosition(eng::Vec2(win.width / 2, win.height / 2 - getPositionY()));
            flash_->setScale(kFlashScale);
            addChild(flash_, kFlashZOrder);
        } else {
            ENG_LOGW("QmSnapshotLayer", "playCameraEffect: no flash picture \"%s\"", kFlashFile);
        }
    }
    setControlVisibleEnabled(false);
    if (!flash_) {
        // Without the flash picture the photo still appears after the same pause.
        runAction(eng::Sequence::create(eng::DelayTime::create(kFlashFadeSeconds + kFlashPauseSeconds),
                                        eng::CallFunc::create([this] { setControlVisibleEnabled(true); })));
        return;
    }
    // Restarts cleanly when the previous flash is still running: its pending callback is dropped,
    // and visibility and opacity are put back, since the last run ended faded out and hidden.
    flash_->stopAllActions();
    flash_->setVisible(true);
    flash_->setOpacity(255);
    // Fades for 0.25 seconds, then waits 0.3 with the flash hidden, so the photo and controls
    // appear 0.55 seconds after the start.
    flash_->runAction(eng::Sequence::create(eng::FadeOut::create(kFlashFadeSeconds), eng::Hide::create(),
                                            eng::DelayTime::create(kFlashPauseSeconds),
                                            eng::CallFunc::create([this] { setControlVisibleEnabled(true); })));
}

void QmSnapshotLayer::setControlVisibleEnabled(bool on) {
    setEnabled(on, true);
    if (closeButton_) {
        closeButton_->setEnabled(on, true);
        closeButton_->setVisible(on);
    }
    for (const auto& b : buttons_) {
        b->setEnabled(on, true);
        // A button hidden at entry stays invisible even when the controls are turned on. Unknown
        // counts as visible, so one added after the layer entered the stage is shown.
        b->setVisible(on && entryState(b.get()) != HiddenAtEntry);
    }
    frame_->setVisible(on);
    photo_->setVisible(on);
}

void QmSnapshotLayer::onButtonClick(eng::Node* button, void*) {
    if (!button) return;
    // Keeps the layer alive while the receiver runs, as it may remove the view. The close button
    // hides the view first and is then reported like any other button.
    eng::RefPtr<QmSnapshotLayer> keep(this);
    if (button->getTag() == kCloseButtonTag) hide(false);
    receiver_.call(button);
}

// Hides at once whatever the argument. Only the frame's picture is let go; the photo sprite keeps
// its texture until the next show replaces it.
void QmSnapshotLayer::hide(bool) {
    setVisible(false);
    setControlVisibleEnabled(false);
    holdFramePicture(false);
}

void QmSnapshotLayer::holdFramePicture(bool hold) {
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    if (!cache) return;
    if (hold) {
        // Showing another photo without a hide in between finds the picture already in place and
        // loads nothing.
        if (frame_->getTexture()) return;
        // The rectangle set at init stays: the whole picture.
        if (eng::Texture2D* texture = cache->addImage(kFrameFile)) frame_->setTexture(texture);
        else
            ENG_LOGW("QmSnapshotLayer", "show: no frame picture \"%s\"; the photo is shown without it", kFrameFile);
        return;
    }
    // This reference keeps the texture alive once the frame lets go of it, so its count can still
    // be read below.
    eng::RefPtr<eng::Texture2D> texture(frame_->getTexture());
    if (!texture) return;
    frame_->setTexture(nullptr);
    // Only the cache holds it now unless someone else shows the same picture.
    if (texture->referenceCount() == 2) cache->removeTexture(texture.get());
}
