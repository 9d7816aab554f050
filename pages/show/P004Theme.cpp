// P004: the theme change. Each frame the next theme (backdrop and props) is drawn
// into a render texture and multiplied by the turning, growing mask, and what
// lies outside the mask's picture is cleared; the texture is shown over the
// current theme until the mask has covered the stage. Only the mask's bounds are
// drawn, into the texture and from it onto the screen: beyond them the cleared
// texture already holds the answer. (The mask used
// to be drawn into a second, full-size render texture each frame first, which
// cost two more passes over the whole stage on a software rasterizer.)
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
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

// The mask multiplies what is already in the target by its alpha.
constexpr eng::BlendFunc kKeepUnderMask{GL_ZERO, GL_SRC_ALPHA};
// Clears what it covers, whatever its colour.
constexpr eng::BlendFunc kClearUnder{GL_ZERO, GL_ZERO};
// The next backdrop fills what is still empty in the target and keeps what is there.
constexpr eng::BlendFunc kFillEmpty{GL_ONE_MINUS_DST_ALPHA, GL_ONE};

// Clears everything of the current target outside the convex quad `corners`
// (counter-clockwise or clockwise): a band along each edge, reaching far beyond
// the target, so the bands overlap at the corners and leave no gap.
void clearOutsideQuad(eng::Renderer& renderer, const eng::Vec2 (&corners)[4], float reach) {
    eng::Vec2 centre;
    for (const eng::Vec2& p : corners) centre = centre + p * 0.25f;
    eng::Vertex band[16];
    uint16_t indices[24];
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 from = corners[i], to = corners[(i + 1) % 4];
        eng::Vec2 along = to - from;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        if (length <= 0) return;  // a collapsed mask: nothing to keep either way
        along = along * (reach / length);
        eng::Vec2 out(along.y, -along.x);
        const eng::Vec2 toCentre = centre - from;
        if (out.x * toCentre.x + out.y * toCentre.y > 0) out = out * -1.0f;
        const eng::Vec2 quad[4] = {from - along, to + along, to + along + out, from - along + out};
        for (int k = 0; k < 4; ++k) band[i * 4 + k] = eng::Vertex{quad[k].x, quad[k].y, eng::Color4B(0, 0, 0, 0), 0, 0};
        const uint16_t base = static_cast<uint16_t>(i * 4);
        const uint16_t two[6] = {0, 1, 2, 2, 3, 0};
        for (int k = 0; k < 6; ++k) indices[i * 6 + k] = static_cast<uint16_t>(base + two[k]);
    }
    renderer.drawTriangles(band, 16, indices, 24, nullptr, kClearUnder, eng::ShaderProgram::Color);
}

// Shows only `part` of the render texture (its own points, y up; everything
// else in it is empty), so the screen does not blend a stage of nothing over the
// current theme. The part is widened to whole pixels; the default is the whole.
void showPartOf(eng::RenderTexture* render, const eng::Rect* part = nullptr) {
    eng::Sprite* sprite = render->getSprite();
    const eng::Size size = render->getContentSize();
    eng::Rect shown(0, 0, size.width, size.height);
    if (part) {
        const float x0 = std::max(0.0f, std::floor(part->minX())), y0 = std::max(0.0f, std::floor(part->minY()));
        const float x1 = std::min(size.width, std::ceil(part->maxX())),
                    y1 = std::min(size.height, std::ceil(part->maxY()));
        shown = x1 > x0 && y1 > y0 ? eng::Rect(x0, y0, x1 - x0, y1 - y0) : eng::Rect(0, 0, 0, 0);
    }
    // The texture's rows run top to bottom.
    sprite->setTextureRect(eng::Rect(shown.minX(), size.height - shown.maxY(), shown.size.width, shown.size.height));
    sprite->setPosition(eng::Vec2(shown.midX(), shown.midY()));
}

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
    if (!transitionRender || !maskSprite || !nextBgSprite) {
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
    if (transitionRender && transitionRender->isDrawing()) transitionRender->visitNode(node);
    node->setVisible(shown);
}

void P004::visitBg(float dt) {
    if (!transitionRender || !nextBgSprite || !maskSprite || !changingTheme) return;
    const bool star = g_currentMask == 3;
    const float rate = star ? kStarRate : kMaskRate;
    const float endScale = star ? kStarEndScale : kMaskEndScale;
    maskSprite->setScaleX(maskSprite->getScaleX() + dt * rate);
    maskSprite->setScaleY(maskSprite->getScaleY() + dt * rate);
    maskSprite->setRotation(maskSprite->getRotation() - kTurnPerSecond * dt);

    eng::Renderer* renderer = eng::Director::instance().getRenderer();
    const eng::Size maskSize = maskSprite->getContentSize();
    const eng::AffineTransform toTarget = maskSprite->nodeToParentTransform();
    const eng::Vec2 corners[4] = {toTarget.apply(eng::Vec2(0, 0)), toTarget.apply(eng::Vec2(maskSize.width, 0)),
                                  toTarget.apply(eng::Vec2(maskSize.width, maskSize.height)),
                                  toTarget.apply(eng::Vec2(0, maskSize.height))};
    const eng::Size stage = transitionRender->getContentSize();

    const eng::Rect bounds = toTarget.apply(eng::Rect(0, 0, maskSize.width, maskSize.height));
    transitionRender->beginWithClear(0, 0, 0, 0);
    if (renderer) renderer->pushScissor(bounds);
    visitNode(nextBgSprite);
    if (g_theme == 2) {
        for (KzSprite* beam : lightBeams) visitNode(beam);
    } else {
        for (int p = 0; p < kPropCount; ++p)
            if (props[p].button && (g_theme == 0 ? p <= kSun : p >= kDolphin)) visitNode(props[p].button);
    }
    maskSprite->setBlendFunc(kKeepUnderMask);
    visitNode(maskSprite);
    if (renderer) {
        clearOutsideQuad(*renderer, corners, 2 * (stage.width + stage.height));
        renderer->popScissor();
    }
    transitionRender->end();
    showPartOf(transitionRender, &bounds);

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
    if (transitionRender) {
        transitionRender->setVisible(false);
        showPartOf(transitionRender);
    }
    g_currentMask = static_cast<short>((g_currentMask + 1) % kMaskCount);
    if (model) {
        model->stopModelEffect();
        model->reSetModelEffect(kModelIdleSeconds);
    }
    play004M();
    changingTheme = false;
}
