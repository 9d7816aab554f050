// P004: the theme change. Each frame the turning, growing mask is drawn into
// one render texture, and the next theme (backdrop and props) into the other,
// which then keeps only what lies under the mask; the second texture is shown
// over the current theme until the mask has covered the stage.
#include <GLES2/gl2.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "pages/core/Model.h"
#include "pages/show/P004.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

constexpr int kMaskZOrder = 3;
constexpr int kRenderAboveBg = 10;
constexpr float kStarRate = 2.5f, kStarEndScale = 8.0f;
constexpr float kMaskRate = 1.8f, kMaskEndScale = 5.0f;
constexpr float kTurnPerSecond = 200.0f;

// The mask keeps only its own coverage: colour and alpha times its alpha, nothing
// of what was under it.
constexpr eng::BlendFunc kMaskInto{GL_SRC_ALPHA, GL_ZERO};
// The drawn mask multiplies what is already in the target by its alpha.
constexpr eng::BlendFunc kKeepUnderMask{GL_ZERO, GL_SRC_ALPHA};
// The next backdrop fills what is still empty in the target and keeps what is there.
constexpr eng::BlendFunc kFillEmpty{GL_ONE_MINUS_DST_ALPHA, GL_ONE};

}  // namespace

void P004::initRender() {
    if (!bgSprite) {
        ENG_LOGW("P004", "the scene has no \"bg\"; themes change without a transition");
        return;
    }
    const eng::Vec2 at = bgSprite->getPosition();
    const int z = bgSprite->getLocalZOrder();
    const int w = static_cast<int>(bgSprite->getContentSize().width);
    const int h = static_cast<int>(bgSprite->getContentSize().height);
    transitionRender = eng::RenderTexture::create(w, h);
    if (!transitionRender) return;
    transitionRender->ignoreAnchorPointForPosition(false);
    transitionRender->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    transitionRender->setPosition(at);
    transitionRender->setVisible(true);
    jsonScene->addChild(transitionRender, z + kRenderAboveBg);

    // Centred like the other one, so the mask drawn into it lands where it was drawn.
    maskRender = eng::RenderTexture::create(w, h);
    if (!maskRender) return;
    maskRender->ignoreAnchorPointForPosition(false);
    maskRender->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    maskRender->setPosition(at);
    maskRender->setVisible(false);
    jsonScene->addChild(maskRender, z + kRenderAboveBg);

    maskSprite = KzSprite::create(g_mask[0]);
    if (!maskSprite) return;
    maskSprite->saveCurrentScale();
    maskSprite->saveCurrentRotate();
    maskSprite->setPosition(at);
    maskSprite->setVisible(false);
    jsonScene->addChild(maskSprite, kMaskZOrder);

    nextBgSprite = KzSprite::create(g_bg[0]);
    if (!nextBgSprite) return;
    nextBgSprite->setVisible(false);
    nextBgSprite->setPosition(at);
    jsonScene->addChild(nextBgSprite);
    nextBgSprite->setBlendFunc(kFillEmpty);
}

void P004::selectBg(short tag) {
    if (changingTheme) return;
    const int theme = (tag == 1 || tag == 2) ? tag : 0;
    if (theme == g_theme) return;
    g_theme = theme;
    playThemeMusic();
    if (selectButton) selectButton->runActionFadeOut(kSelectFadeSeconds, 0, false, 0, true);
    if (transitionRender) {
        transitionRender->clear(0, 0, 0, 0);
        transitionRender->setVisible(true);
    }
    changingTheme = true;
    if (!transitionRender || !maskRender || !maskSprite || !nextBgSprite) {
        // Without the transition's pieces the change could never end: show the theme at once.
        ENG_LOGW("P004", "no transition pieces; theme %d shown at once", g_theme);
        finishThemeChange();
    } else {
        nextBgSprite->loadSpriteTexture(g_bg[g_theme], false);
        maskSprite->restoreSavedScale(0);
        maskSprite->restoreSavedRotate(0);
        maskSprite->loadSpriteTexture(g_mask[g_currentMask], false);
        schedule([this](float dt) { visitBg(dt); }, kVisitScheduleKey);
    }
    if (g_theme == 1 && props[kDolphin].skeleton) {
        props[kDolphin].skeleton->playAnimation("aniJump", false, 0);
        KzUtils::playEffect("sfx_p004_05");
    }
}

void P004::visitNode(eng::Node* node) {
    if (!node) return;
    const bool shown = node->isVisible();
    node->setVisible(true);
    eng::RenderTexture* target = transitionRender && transitionRender->isDrawing() ? transitionRender : maskRender;
    if (target && target->isDrawing()) target->visitNode(node);
    node->setVisible(shown);
}

void P004::visitBg(float dt) {
    if (!transitionRender || !maskRender || !nextBgSprite || !maskSprite || !changingTheme) return;
    const bool star = g_currentMask == 3;
    const float rate = star ? kStarRate : kMaskRate;
    const float endScale = star ? kStarEndScale : kMaskEndScale;
    maskSprite->setScaleX(maskSprite->getScaleX() + dt * rate);
    maskSprite->setScaleY(maskSprite->getScaleY() + dt * rate);
    maskSprite->setRotation(maskSprite->getRotation() - kTurnPerSecond * dt);

    maskRender->clear(0, 0, 0, 0);
    maskRender->begin();
    maskSprite->setBlendFunc(kMaskInto);
    visitNode(maskSprite);
    maskRender->end();

    transitionRender->beginWithClear(0, 0, 0, 0);
    visitNode(nextBgSprite);
    if (g_theme == 2) {
        for (KzSprite* beam : lightBeams) visitNode(beam);
    } else {
        for (int p = 0; p < kPropCount; ++p)
            if (props[p].button && (g_theme == 0 ? p <= kSun : p >= kDolphin)) visitNode(props[p].button);
    }
    maskRender->getSprite()->setBlendFunc(kKeepUnderMask);
    visitNode(maskRender);
    transitionRender->end();

    if (maskSprite->getScaleY() >= endScale) finishThemeChange();
}

void P004::finishThemeChange() {
    unschedule(kVisitScheduleKey);
    if (bgSprite) bgSprite->loadSpriteTexture(g_bg[g_theme], false);
    if (maskSprite) {
        maskSprite->restoreSavedScale(0);
        maskSprite->restoreSavedRotate(0);
    }
    if (selectButton) selectButton->runActionFadeIn(kSelectFadeSeconds, 0, true, 0, true);
    hideAllSk();
    showSomeSk();
    if (transitionRender) transitionRender->setVisible(false);
    g_currentMask = static_cast<short>((g_currentMask + 1) % kMaskCount);
    if (model) {
        model->stopModelEffect();
        model->reSetModelEffect(kModelIdleSeconds);
    }
    play004M();
    changingTheme = false;
}
