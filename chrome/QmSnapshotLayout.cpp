// QmSnapshotLayer's layout: the frame stretched to the photo's shape, the close
// button at the frame's corner, the photo with equal top and side margins, the
// button row halfway below it, and the whole view shrunk to fit the visible area.
// Portrait and landscape windows place things differently.
#include <algorithm>
#include <numeric>

#include "chrome/QmSnapshotLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "toolkit/nodes/KzSprite.h"

namespace {
// Frame units trimmed from the stretched frame, and the frame's inner margins.
constexpr float kPortraitFrameTrim = 15, kLandscapeFrameTrim = 20;
constexpr float kPortraitCloseInset = 5, kLandscapeCloseX = 66, kLandscapeCloseY = 42;
constexpr float kPortraitPhotoBorder = 16;
constexpr float kPortraitPhotoShare = 0.8f, kLandscapePhotoShare = 0.775f, kLandscapeTopShare = 0.4f;
constexpr float kButtonBaseLine = 34, kSingleButtonInset = 20;
}  // namespace

void QmSnapshotLayer::layOut(float tw, float th) {
    eng::Director& d = eng::Director::instance();
    eng::Size win = d.getWinSize(), vis = d.getVisibleSize();
    eng::Size fs = frame_->getContentSize();
    bool landscape = !(win.height > win.width);

    float fsx, fsy;
    if (!landscape) {
        fsx = scaleToWidth_;
        fsy = (fs.width * scaleToWidth_ * th / tw - kPortraitFrameTrim) / fs.height;
    } else {
        fsy = scaleToHeight_;
        fsx = (fs.height * scaleToHeight_ * tw / th - kLandscapeFrameTrim) / fs.width;
    }
    frame_->setScaleX(fsx);
    frame_->setScaleY(fsy);
    frame_->setPosition(eng::Vec2(win.width / 2, win.height / 2));
    eng::Rect F = frame_->getBoundingBox();

    if (closeButton_) {
        if (!landscape) {
            closeButton_->setAnchorPoint(eng::Vec2(1, 1));
            closeButton_->setPosition(eng::Vec2(F.maxX() - kPortraitCloseInset, F.maxY()));
        } else {
            closeButton_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            closeButton_->setPosition(eng::Vec2(F.maxX() - fsx * kLandscapeCloseX, F.maxY() - fsy * kLandscapeCloseY));
        }
    }

    float ps = !landscape ? vis.width / tw * kPortraitPhotoShare : vis.height / th * kLandscapePhotoShare;
    photo_->setScale(ps);
    photo_->setAnchorPoint(eng::Vec2(0.5f, 1));
    float pw = tw * ps, ph = th * ps;
    float top = !landscape ? F.maxY() - (F.size.width - fsx * kPortraitPhotoBorder - pw) / 2
                           : F.maxY() - (F.size.height - ph) * kLandscapeTopShare;
    photo_->setPosition(eng::Vec2(win.width / 2, top));

    layOutButtonRow(F, photo_->getBoundingBox(), fsy);
    fitToVisibleArea(F);
}

void QmSnapshotLayer::layOutButtonRow(const eng::Rect& F, const eng::Rect& P, float fsy) {
    if (buttons_.empty()) return;
    float y = P.minY() - (P.minY() - (F.minY() + fsy * kButtonBaseLine)) / 2;
    if (buttons_.size() == 1) {
        KzSprite* b = buttons_.front().get();
        b->setPosition(eng::Vec2(P.maxX() - b->getBoundingBox().size.width / 2 - kSingleButtonInset, y));
        return;
    }
    float widths =
        std::accumulate(buttons_.begin(), buttons_.end(), 0.0f,
                        [](float sum, const eng::RefPtr<KzSprite>& b) { return sum + b->getBoundingBox().size.width; });
    float gap = (P.size.width - widths) / static_cast<float>(buttons_.size() + 1);
    float x = (F.size.width - P.size.width) / 2 + F.minX();
    for (const auto& b : buttons_) {
        float w = b->getBoundingBox().size.width;
        x += gap;
        b->setPosition(eng::Vec2(x + w / 2, y));
        x += w;
    }
}

void QmSnapshotLayer::fitToVisibleArea(const eng::Rect& F) {
    eng::Size vis = eng::Director::instance().getVisibleSize();
    // A view that fits is drawn at full size, also after a larger photo shrank it;
    // one too wide and too tall takes the smaller scale, so neither side is cut.
    float s = 1.0f;
    if (F.size.width > vis.width) s = vis.width / F.size.width;
    if (F.size.height > vis.height) s = std::min(s, vis.height / F.size.height);
    setScale(s);
}
