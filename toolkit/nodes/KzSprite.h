// KzSprite: the toolkit's everyday picture node, an engine sprite carrying KzBase.
// It remembers the file (or sprite-frame name) its texture came from, so the
// texture can be swapped by suffix (pressed, disabled), unloaded to the placeholder
// "base/none.png" and loaded again later, at once or in the background; and it
// keeps its own copy of opacity and colour, re-applied after every load.
// Depends on the engine sprite, texture and sprite-frame caches, the picture sheets, the touch
// dispatcher, KzBase and KzUtils' file-suffix helpers. Main thread only; a
// background load that finishes after the sprite died, or after another load was
// asked for, is dropped.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/TouchHandlers.h"
#include "toolkit/base/KzBase.h"

class KzSprite : public eng::Sprite, public eng::TargetedTouchHandler, public eng::AllTouchesHandler, public KzBase {
public:
    static constexpr const char* kPlaceholderFile = "base/none.png";

    static KzSprite* create();
    static KzSprite* create(const std::string& file);
    static KzSprite* spriteWithFile(const std::string& file) { return create(file); }
    static KzSprite* createWithSpriteFrame(eng::SpriteFrame* frame);
    static KzSprite* createWithSpriteFrameName(const std::string& name);
    // Empty, in frame mode: for a texture loaded later by frame name.
    static KzSprite* createWithSpriteFrame();
    // Shows the placeholder; the real texture comes with loadSpriteTexture.
    static KzSprite* spriteWithoutLoad(const std::string& file);

    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const eng::Rect& rect);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(eng::SpriteFrame* frame);

    const std::string& getSpriteFileName() const { return fileName_; }
    void setSpriteFileName(const std::string& file) { fileName_ = file; }
    bool isSpriteLoaded() const { return loaded_; }
    bool isFrameMode() const { return frameMode_; }
    uint8_t getStoredOpacity() const { return storedOpacity_; }

    // ---- textures ----------------------------------------------------------------------
    virtual void loadLazySpriteTexture();
    void loadSpriteTexture(bool async) override;
    virtual void loadSpriteTexture(const std::string& file, bool async);
    void loadSpriteTextureAddSuffix(const char* suffix, const char* param, bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;
    void unloadSpriteTexture() override;

    // ---- KzBase host part ---------------------------------------------------------------
    void addTouchDelegate() override;
    KZ_FORWARD_TOUCH_REPORTS()
    eng::Node* nodeInstance() override { return this; }
    int getKzInstanceType() const override { return 1; }
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectNotTransform() override;
    void setOpacity2(uint8_t opacity) override;
    void setColor2(const eng::Color3B& color) override;
    eng::Color3B getColor2() override { return storedColor_; }
    void runActionFadeIn(float duration, float delay, bool showIfHidden, int depth, bool stopFirst) override;
    void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) override;
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopFirst) override;
    void setEnabled(bool enabled, bool recursive) override;
    KzBase* clone(bool copyEvents, bool cloneChildren) override;

    void onEnter() override;
    void onExit() override;
    // Skips a wholly clear stand-in picture (see KzClearPicture) under a blend that
    // leaves the target as it was; draws everything else as an engine sprite.
    void draw(eng::Renderer& renderer, const eng::AffineTransform& toWorld, uint8_t displayedOpacity) override;

protected:
    ENG_CREATABLE
    KzSprite() = default;
    ~KzSprite() override;

private:
    // Shows `texture`, keeping the anchor point, and re-applies opacity and colour.
    void showTexture(eng::Texture2D* texture);
    // The same for the picture's frame in its sheet (PictureSheets).
    void showFrame(eng::SpriteFrame* frame);
    void finishShowing(const eng::Vec2& anchor);
    void applyStoredLook();
    // Remembers the texture now shown when `file` is a clear picture.
    void noteClearPicture(const std::string& file);

    std::string fileName_;
    bool loaded_ = true;
    bool frameMode_ = false;
    uint8_t storedOpacity_ = 255;
    eng::Color3B storedColor_ = eng::Color3B::white();
    // Bumped by every load and unload, so a late background load knows it is stale.
    unsigned loadGeneration_ = 0;
    // The clear picture's texture while it is the one shown; held, so its address
    // cannot come back as another texture.
    eng::RefPtr<eng::Texture2D> clearTexture_;
    eng::Rect clearRect_;
};
