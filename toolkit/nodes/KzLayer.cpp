// KzLayer: children, clipping, the hit area taken from the toolkit children, the
// forwarded look, fades, enabling, cloning and stage entry and exit.
#include "toolkit/nodes/KzLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "toolkit/nodes/KzFadeActions.h"

// Groups toolkit nodes and plain engine nodes under one layer and passes most requests on to the
// toolkit children, which answer through KzBase and may be layers themselves, so calls recurse
// down the tree. Plain engine children are handled directly, and only by fading in or out and by
// cloning. Drawing goes through visit, which wraps the whole subtree in a scissor rectangle while
// clipping is on. Entering and leaving the stage runs the toolkit's step before the engine's.
KzLayer* KzLayer::create() { return eng::createAutoreleased<KzLayer>(); }

bool KzLayer::init() { return eng::Layer::init(); }

// Touch handlers are registered with pointers to this object, so they must be gone before it is.
KzLayer::~KzLayer() { unregisterTouchHandlers(); }

void KzLayer::addChild2(KzBase* child) { addChild2(child, child ? child->nodeInstance()->getLocalZOrder() : 0); }

void KzLayer::addChild2(KzBase* child, int zOrder) {
    // Without a child, -1 is only a filler; the three-argument overload logs and returns.
    addChild2(child, zOrder, child ? child->nodeInstance()->getTag() : -1);
}

void KzLayer::addChild2(KzBase* child, int zOrder, int tag) {
    if (!child) {
        ENG_LOGW("KzLayer", "addChild2: no child");
        return;
    }
    addChild(child->nodeInstance(), zOrder, tag);
    // The hit area is built from the children, so a new child makes the selected frame position
    // out of date.
    resetSelectedFramePos();
}

// ---- clipping ---------------------------------------------------------------------------

void KzLayer::setClipArea(const eng::Rect& rect, bool inParentSpace) {
    clipRect_ = rect;
    clipInParentSpace_ = inParentSpace;
    // Setting an area also switches clipping on; setClipEnabled(false) turns it off and keeps the
    // rectangle.
    clipEnabled_ = true;
}

void KzLayer::visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!clipEnabled_ || !isVisible()) {
        eng::Layer::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    // The renderer maps world rectangles through the current target's projection, so
    // the same rectangle is right on screen and inside a screen capture.
    eng::AffineTransform toWorld = clipInParentSpace_ ? parentToWorld : parentToWorld.concat(nodeToParentTransform());
    // Recomputed on each clipped visit, so the rectangle follows movement of the layer or, in
    // parent space, of the parent alone.
    scissorRect_ = toWorld.apply(clipRect_);
    renderer.pushScissor(scissorRect_);
    // Sprites below are culled against the same rectangle. The previous area is kept and put back
    // afterwards, so nested clipped layers restore the outer layer's area.
    const eng::Rect* outerCull = eng::Sprite::setCullArea(&scissorRect_);
    eng::Layer::visit(renderer, parentToWorld, parentOpacity);
    eng::Sprite::setCullArea(outerCull);
    renderer.popScissor();
}

// ---- hit area --------------------------------------------------------------------------------

eng::Rect KzLayer::getContentRectInWorld() {
    // Inverted start values let the first child's rectangle replace all four edges; found tells
    // whether that happened.
    float x0 = 99999, y0 = 99999, x1 = -99999, y1 = -99999;
    bool found = false;
    forEachKzChild(this, [&](KzBase* kz) {
        eng::Rect r = kz->getContentRectInWorld();
        x0 = std::min(x0, r.minX());
        y0 = std::min(y0, r.minY());
        x1 = std::max(x1, r.maxX());
        y1 = std::max(y1, r.maxY());
        found = true;
    });
    // With no toolkit child the layer's own content size is used, even if plain engine children
    // are present.
    if (!found) return nodeToWorldTransform().apply(eng::Rect(0, 0, getContentSize().width, getContentSize().height));
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Goes through world space and back, so the result is in this layer's coordinates and its origin
// need not be 0,0.
eng::Rect KzLayer::getContentRectNotTransform() { return worldToNodeTransform().apply(getContentRectInWorld()); }

eng::Size KzLayer::getContentScaleSize() { return getContentRectInWorld().size; }

// ---- forwarded look ------------------------------------------------------------------------------

void KzLayer::setOpacity2(uint8_t opacity) {
    forEachKzChild(this, [opacity](KzBase* kz) { kz->setOpacity2(opacity); });
}

void KzLayer::setColor2(const eng::Color3B& color) {
    forEachKzChild(this, [&color](KzBase* kz) { kz->setColor2(color); });
}

eng::Color3B KzLayer::getColor2() {
    // The first toolkit child in child order speaks for the layer; white is the answer when there
    // is none.
    for (eng::Node* c : getChildren())
        if (KzBase* kz = convertToKzBase(c)) return kz->getColor2();
    return eng::Color3B::white();
}

void KzLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    forEachKzChild(this, [async](KzBase* kz) { kz->loadSpriteTexture(async); });
}

void KzLayer::unloadSpriteTexture() {
    // The layer is hidden as well, so the children's placeholders do not show; loadSpriteTexture
    // makes it visible again.
    setVisible(false);
    forEachKzChild(this, [](KzBase* kz) { kz->unloadSpriteTexture(); });
}

void KzLayer::loadSpriteTextureAddSuffix(const char* suffix, const char* param, bool async) {
    forEachKzChild(this, [=](KzBase* kz) { kz->loadSpriteTextureAddSuffix(suffix, param, async); });
}

void KzLayer::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    forEachKzChild(this, [=](KzBase* kz) { kz->loadSpriteTextureRemoveSuffix(suffix, async); });
}

void KzLayer::setEnabled(bool enabled, bool recursive) {
    KzBase::setEnabled(enabled, recursive);
    if (recursive) forEachKzChild(this, [enabled](KzBase* kz) { kz->setEnabled(enabled, true); });
}

// ---- fades ---------------------------------------------------------------------------------------

void KzLayer::runActionFadeIn(float duration, float delay, bool showIfHidden, int depth, bool stopFirst) {
    if (!isVisible() && !showIfHidden) return;
    if (stopFirst) stopHostActivity();
    if (!isVisible()) setVisible(true);
    // Depth counts the levels below this one whose hidden nodes may be shown. With showIfHidden
    // and depth 1, hidden direct children appear, but they receive depth 0 and leave their own
    // hidden children alone.
    bool deeper = showIfHidden && depth > 0;
    // Held references keep each child alive and the loop valid even if stopping or starting an
    // action changes the child list.
    std::vector<eng::RefPtr<eng::Node>> held(getChildren().begin(), getChildren().end());
    for (const auto& c : held) {
        if (KzBase* kz = convertToKzBase(c.get())) {
            kz->runActionFadeIn(duration, delay, deeper, depth - 1, stopFirst);
        } else if (c->isVisible() || deeper) {
            c->setOpacity(0);
            // Plain nodes carry no stored opacity, so they fade to fully opaque.
            c->runAction(kzfade::fadeIn(duration, delay, 255));
        }
    }
}

void KzLayer::runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) {
    if (!isVisible()) return;
    if (stopFirst) stopHostActivity();
    std::vector<eng::RefPtr<eng::Node>> held(getChildren().begin(), getChildren().end());
    for (const auto& c : held) {
        // Toolkit children hide themselves only while depth is above 0; plain children below
        // follow hideAtEnd whatever the depth.
        if (KzBase* kz = convertToKzBase(c.get()))
            kz->runActionFadeOut(duration, delay, hideAtEnd && depth > 0, depth - 1, stopFirst);
        else if (c->isVisible())
            c->runAction(kzfade::fadeOut(duration, delay, hideAtEnd));
    }
    // The layer runs no fade of its own, so it waits delay plus duration, as long as the children
    // take, and then hides: a 0.5 delay and a duration of 1 hide it after 1.5.
    if (hideAtEnd) runAction(eng::Sequence::create(eng::DelayTime::create(duration + delay), eng::Hide::create()));
}

void KzLayer::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopFirst) {
    // Plain engine children are left as they are, unlike in the other two fades.
    forEachKzChild(this, [=](KzBase* kz) { kz->runActionFadeTo(duration, opacity, delay, stopFirst); });
}

// ---- cloning ----------------------------------------------------------------------------------------

KzBase* KzLayer::clone(bool copyEvents, bool cloneSprites) {
    KzLayer* copy = create();
    if (!copy) return nullptr;
    copy->setContentSize(getContentSize());
    copy->ignoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyEvents);
    for (eng::Node* c : getChildren()) {
        if (KzBase* kz = convertToKzBase(c)) {
            // A child whose clone fails is left out and the rest are still copied.
            if (KzBase* childCopy = kz->clone(copyEvents, cloneSprites))
                copy->addChild2(childCopy, c->getLocalZOrder(), c->getTag());
            continue;
        }
        auto* sprite = dynamic_cast<eng::Sprite*>(c);
        // Among plain engine children only sprites with a texture are copied, and only when
        // cloneSprites is set; other node kinds are skipped.
        if (!cloneSprites || !sprite || !sprite->getTexture()) continue;
        // What the sprite shows: its whole texture for a loose picture, its frame
        // for a picture from a sheet.
        eng::Sprite* s = eng::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
        if (!s) continue;
        s->setPosition(sprite->getPosition());
        s->setScale(sprite->getScale());
        s->setRotation(sprite->getRotation());
        s->setVisible(sprite->isVisible());
        s->setAnchorPoint(sprite->getAnchorPoint());
        s->setBlendFunc(sprite->getBlendFunc());
        copy->addChild(s, c->getLocalZOrder(), c->getTag());
    }
    return copy;
}

// ---- stage -------------------------------------------------------------------------------------------

void KzLayer::addTouchDelegate() {
    // The casts pick the two handler bases of this one object, one for targeted touches and one
    // for all touches.
    registerTouchHandlers(static_cast<eng::TargetedTouchHandler*>(this), static_cast<eng::AllTouchesHandler*>(this));
}

void KzLayer::onEnter() {
    enterStage();
    eng::Layer::onEnter();
}

void KzLayer::onExit() {
    exitStage();
    eng::Layer::onExit();
}
