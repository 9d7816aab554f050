// QmSnapshotLayer: the photo view the camera button opens. It captures a page (or
// loads a picture file) into a texture, plays a white camera flash, then shows the
// picture inside a frame with a close button and a row of action buttons (e-mail,
// share, save). While shown it swallows every touch, freezing the page beneath. A
// button that was hidden when the layer entered the stage stays hidden for good.
// Depends on KzLayer, KzSprite, the engine sprite, actions and director, KzUtils'
// screenshots and QmClickReceiver. Holds one photo at a time; never keeps the
// receiver alive; holds the frame's picture only while a photo is shown;
// game-loop thread only.
#pragma once

#include <vector>

#include "chrome/QmClickReceiver.h"
#include "chrome/QmTaggedItems.h"
#include "engine/core/Geometry.h"
#include "toolkit/nodes/KzLayer.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng
class KzSprite;

class QmSnapshotLayer : public KzLayer, public QmTaggedItems {
public:
    static constexpr int kCloseButtonTag = 3104;
    static constexpr int kTouchPriority = -127;
    static constexpr int kFlashZOrder = 10010;
    static constexpr float kFlashScale = 5.0f;
    static constexpr float kFlashFadeSeconds = 0.25f;
    static constexpr float kFlashPauseSeconds = 0.3f;
    static constexpr const char* kFrameFile = "snapshotBg.png";
    static constexpr const char* kFlashFile = "snapshotEffect.png";

    // What a button's KzBase user data says about its visibility at stage entry.
    enum ButtonEntryState { Unknown = 0, VisibleAtEntry = 1, HiddenAtEntry = 2 };

    static QmSnapshotLayer* create();
    bool init() override;

    // A new button; null (logged) when the picture cannot be loaded. Tag 3104 is the
    // close button. x and y both 0 leave the position to the layout.
    KzSprite* addButton(const char* file, int tag, float scale, float x, float y, const char* selectedPrefix,
                        const char* selectedSuffix, int priority);
    void setOnButtonClick(eng::Ref* target, QmClickSelector selector) { receiver_.set(target, selector); }

    // Captures `node` within `rect` (the empty rectangle: the visible area) and shows it.
    void snapShow(eng::Node* node, const eng::Rect& rect, bool useViewScale, bool animate);
    void snapShow(eng::Node* node, bool useViewScale, bool animate) {
        snapShow(node, eng::Rect(), useViewScale, animate);
    }
    void snapShow(const char* file, bool animate);
    void show(eng::Texture2D* texture, bool animate);
    void hide(bool animate);
    void setControlVisibleEnabled(bool on);
    void playCameraEffect();

    float getScaleToWidth() const { return scaleToWidth_; }
    float getScaleToHeight() const { return scaleToHeight_; }
    void setScaleToWidth(float s) { scaleToWidth_ = s; }
    void setScaleToHeight(float s) { scaleToHeight_ = s; }

    eng::Sprite* getFrameSprite() const { return frame_; }
    eng::Sprite* getPhotoSprite() const { return photo_; }
    eng::Sprite* getFlashSprite() const { return flash_; }
    KzSprite* getCloseButton() const { return closeButton_.get(); }
    const std::vector<eng::RefPtr<KzSprite>>& getButtons() const { return buttons_; }
    static ButtonEntryState entryState(const KzSprite* button);
    // Its buttons, the close button's tag included, are the photo view's family.
    Family taggedItemsFamily() const override { return Family::PhotoView; }
    eng::Node* taggedItem(int tag) const override { return getChildByTag(tag); }

    void onEnter() override;

protected:
    ENG_CREATABLE
    QmSnapshotLayer() = default;

private:
    void onButtonClick(eng::Node* button, void* touch);
    // The frame, close button, photo and button row for a texture of tw x th pixels
    // (QmSnapshotLayout.cpp).
    void layOut(float tw, float th);
    void layOutButtonRow(const eng::Rect& frameBox, const eng::Rect& photoBox, float frameScaleY);
    void fitToVisibleArea(const eng::Rect& frameBox);
    // Loads the frame's picture for a photo on show, and lets it go on hide.
    void holdFramePicture(bool hold);

    QmClickReceiver receiver_;
    eng::Sprite* frame_ = nullptr;  // children; the tree owns them
    eng::Sprite* photo_ = nullptr;
    eng::Sprite* flash_ = nullptr;
    // Held, so a button taken off the layer by a page is never a dangling pointer.
    eng::RefPtr<KzSprite> closeButton_;
    std::vector<eng::RefPtr<KzSprite>> buttons_;
    float scaleToWidth_ = 1, scaleToHeight_ = 1;
};
