// PBase: the camera. The photo view (snapshot layer) with its close, share,
// e-mail and album buttons; the capture of the page with the app-icon watermark
// in the bottom-right corner; and what the photo view's buttons do with the last
// screenshot (a JPEG in the temporary folder for e-mail and sharing, a dated file
// in the album).
// Depends on QmSnapshotLayer, KzUtils (screenshots, bridge), Common (adverts) and
// the page texts. Never leaves the watermark or an overlay on the page after a
// capture, and never sends an e-mail or share request without a saved picture.
#include "services/Common.h"
#include "services/ScreenScale.h"
#include "chrome/QmPopupMenu.h"
#include "chrome/QmSnapshotLayer.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "pages/base/PBase.h"
#include "pages/base/PageTexts.h"
#include "platform/AppConstants.h"
#include "platform/kzutils/KzUtils.h"

namespace {

constexpr int kPhotoButtonPriority = -128;
constexpr float kShareButtonScale = 0.7f;
constexpr float kWatermarkMargin = 20;
constexpr const char* kWatermarkFile = "appIcon.png";
// The album button has its own debouncer: sharing the camera's would swallow a
// save tapped within three seconds of taking the photo.
constexpr const char* kAlbumClickKey = "PBase.album";

}  // namespace

void PBase::autoInitSnapShotLayer() {
    snapshotLayer = QmSnapshotLayer::create();
    if (!snapshotLayer) {
        ENG_LOGW("PBase", "autoInitSnapShotLayer: no photo view; the camera takes no pictures on this page");
        return;
    }
    snapshotLayer->setOnButtonClick(this, QM_CLICK(&PBase::onClickButton));
    snapshotLayer->addButton("button/snapshot/close.png", kTagClosePhoto, TO_SCALE_HEIGHT, 0, 0, nullptr, nullptr,
                             kPhotoButtonPriority);
    const float s = TO_SCALE_HEIGHT * kShareButtonScale;
    snapshotLayer->addButton("button/snapshot/facebook.png", kTagShare, s, 0, 0, "_", "selected", kPhotoButtonPriority);
    snapshotLayer->addButton("button/snapshot/email.png", kTagEmail, s, 0, 0, "_", "selected", kPhotoButtonPriority);
    snapshotLayer->addButton("button/snapshot/photos.png", kTagAlbum, s, 0, 0, "_", "selected", kPhotoButtonPriority);
    addChild(snapshotLayer, kSnapshotZOrder);
}

void PBase::screenShot(const char* overlayFile) {
    if (!snapshotLayer) {
        ENG_LOGW("PBase", "screenShot: the page has no photo view; no picture is taken");
        return;
    }
    eng::Director& d = eng::Director::instance();
    eng::Size vis = d.getVisibleSize();
    eng::Vec2 origin = d.getVisibleOrigin();
    hideElement();
    onNotifyScreenShotBegin();

    eng::Sprite* overlay = nullptr;
    eng::Rect capture;  // empty: the visible area
    if (overlayFile && *overlayFile) {
        overlay = eng::Sprite::create(overlayFile);
        if (!overlay) {
            ENG_LOGW("PBase", "screenShot: no overlay picture \"%s\"; the whole page is taken", overlayFile);
        } else {
            float w = overlay->getContentSize().width;
            overlay->setScale(w > 0 ? vis.width / w : 1.0f);
            overlay->setAnchorPoint(eng::Vec2(0, 0));
            overlay->setPosition(origin);
            addChild(overlay, kSnapshotZOrder);
            capture = overlay->getBoundingBox();
        }
    }

    eng::Sprite* watermark = eng::Sprite::create(kWatermarkFile);
    if (watermark) {
        watermark->setScale(TO_SCALE_HEIGHT);
        watermark->setAnchorPoint(eng::Vec2(1, 0));
        watermark->setPosition(pageSize.width - origin.x - kWatermarkMargin, origin.y + kWatermarkMargin);
        addChild(watermark, kSnapshotZOrder);
    } else {
        ENG_LOGW("PBase", "screenShot: no watermark picture \"%s\"; the photo has none", kWatermarkFile);
    }

    snapshotLayer->snapShow(this, capture, overlay == nullptr, true);

    if (watermark) watermark->removeFromParentAndCleanup(true);
    if (overlay) {
        eng::Texture2D* texture = overlay->getTexture();
        overlay->removeFromParentAndCleanup(true);
        if (eng::TextureCache* cache = d.getTextureCache(); cache && texture) cache->removeTexture(texture);
    }
}

void PBase::hideElement() {
    if (popupMenu) popupMenu->setVisible(false);
}

void PBase::showElement() {
    if (popupMenu) popupMenu->setVisible(true);
}

void PBase::onNotifyScreenShotBegin() { KzUtils::hideAds(); }

void PBase::onNotifyScreenShotEnd() {
    Common::showAds(getPageNumber());
    Common::showChartBoost(false, false);
}

// ---- the photo view's buttons --------------------------------------------------------------

void PBase::onClickPhotoButton(int tag) {
    switch (tag) {
        case kTagClosePhoto:
            onCloseCamera();
            showElement();
            onNotifyScreenShotEnd();
            break;
        case kTagEmail: sendPhotoByEmail(); break;
        case kTagShare:
            KzUtils::playEffect("button");
            sharePhoto();
            break;
        case kTagAlbum: savePhotoToAlbum(); break;
        default: break;  // the music switch has already acted inside the menu
    }
}

void PBase::sendPhotoByEmail() {
    std::string path = KzUtils::saveLastScreenShot(true, false);
    if (path.empty()) {
        ENG_LOGW("PBase", "e-mail: there is no photo to attach; no e-mail is composed");
        return;
    }
    std::string body = PageTexts::emailBody();
    KzUtils::sendEMail("", PageTexts::kEmailSubject, body.c_str(), path.c_str());
}

void PBase::sharePhoto() {
    std::string path = KzUtils::saveLastScreenShot(true, false);
    if (path.empty()) {
        ENG_LOGW("PBase", "share: there is no photo to share; nothing is sent");
        return;
    }
    KzUtils::facebookUploadPhoto(path.c_str(), "", AppConstants::socialAppId);
}

void PBase::savePhotoToAlbum() {
    if (!KzUtils::canClick(kAlbumClickKey, kCameraIntervalMs)) return;
    if (!KzUtils::getLastScreenShotTexture()) {
        ENG_LOGW("PBase", "album: there is no photo to save");
        return;
    }
    KzUtils::saveLastScreenShotToSystemAlbum(PageTexts::kAlbumPrefix, true, false);
}
