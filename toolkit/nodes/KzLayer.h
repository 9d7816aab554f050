// KzLayer: an engine layer carrying KzBase. It has no picture of its own, so it
// forwards the look (opacity, colour, fades, texture suffixes, loading, enabling)
// to its toolkit children and takes its hit area from them; and it can clip its
// drawing to a rectangle that follows its transform (or its parent's), through
// the renderer's scissor, which nests with any outer one.
// Depends on the engine layer, the renderer, KzBase and the fade sequences.
// Main thread only; never draws anything itself.
#pragma once

#include "engine/scene/Layer.h"
#include "toolkit/base/KzBase.h"

class KzLayer : public eng::Layer, public KzBase {
public:
    static KzLayer* create();
    bool init() override;

    void addChild2(KzBase* child);
    void addChild2(KzBase* child, int zOrder);
    void addChild2(KzBase* child, int zOrder, int tag);

    // ---- clipping ----------------------------------------------------------------------
    void setClipArea(const eng::Rect& rect, bool inParentSpace = false);
    void setClipEnabled(bool on) { clipEnabled_ = on; }
    bool isClipAreaEnabled() const { return clipEnabled_; }
    const eng::Rect& getClipArea() const { return clipRect_; }
    // The world rectangle the last clipped drawing used.
    const eng::Rect& getLastScissorRect() const { return scissorRect_; }
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld, uint8_t parentOpacity) override;

    // ---- KzBase host part ---------------------------------------------------------------
    void addTouchDelegate() override;
    KZ_FORWARD_TOUCH_REPORTS()
    eng::Node* nodeInstance() override { return this; }
    int getKzInstanceType() const override { return 2; }
    void loadSpriteTexture(bool async) override;
    void unloadSpriteTexture() override;
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectNotTransform() override;
    void setOpacity2(uint8_t opacity) override;
    void setColor2(const eng::Color3B& color) override;
    eng::Color3B getColor2() override;
    void runActionFadeIn(float duration, float delay, bool showIfHidden, int depth, bool stopFirst) override;
    void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) override;
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopFirst) override;
    KzBase* clone(bool copyEvents, bool cloneSprites) override;
    void setEnabled(bool enabled, bool recursive) override;
    void loadSpriteTextureAddSuffix(const char* suffix, const char* param, bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;

    void onEnter() override;
    void onExit() override;

protected:
    ENG_CREATABLE
    KzLayer() = default;
    ~KzLayer() override;

private:
    bool clipEnabled_ = false;
    eng::Rect clipRect_;
    bool clipInParentSpace_ = false;
    eng::Rect scissorRect_;
};
