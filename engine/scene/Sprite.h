// A textured quad: a texture (or a sprite frame of one), the rectangle shown,
// flips, colour and opacity (premultiplied into the vertex colour when the texture
// is), and the blend function. Sprites inside a SpriteBatchNode hand their quad to
// the batch instead of drawing (main thread only, like all drawing). Depends on Node, SpriteFrame, Texture2D, the
// renderer, PictureSheets and the director's texture cache (for create(file)).
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();  // no texture; draws nothing until it gets one
    // The picture's frame in its sheet (PictureSheets), else the file through the
    // director's texture cache; null (with a log line) when missing.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);  // always the loose file
    // The file's own texture, never a sheet's.
    bool initWithLooseFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Keeps the rectangle; use setTextureRect for a new one.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Also sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    void setSpriteFrame(SpriteFrame* frame);
    // A new frame describing what is shown now (autoreleased); null without a texture.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Premultiplied textures get colour times opacity in the vertices.
    bool isOpacityModifyRGB() const { return texture_ && texture_->hasPremultipliedAlpha(); }

    // The quad in world space for the given node-to-world transform and opacity.
    Quad makeQuad(const AffineTransform& toWorld, uint8_t displayedOpacity) const;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) override;

    // While a batch node draws its subtree, sprites of its texture hand their quads
    // to it instead of drawing. Returns the previous sink, for nesting.
    struct QuadSink {
        const Texture2D* texture;
        std::vector<Quad>* quads;
    };
    static QuadSink* setQuadSink(QuadSink* sink);

    // While a clipping layer draws, sprites whose quad lies wholly outside its clip
    // rectangle (world space) are skipped: the scissor would drop every pixel, and a
    // scrolled list would otherwise pay a draw call for each item out of its window.
    // Null for none. Returns the previous area, for nesting.
    static const Rect* setCullArea(const Rect* worldArea);

protected:
    ENG_CREATABLE
    Sprite() = default;

private:
    // Texture coordinates of the four corners (bl, br, tl, tr), flips applied.
    void cornerUVs(float u[4], float v[4]) const;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;  // bottom-left of the shown piece inside the content size
    Vec2 trimOffset_;   // the frame's offset from the centre, as given
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace eng
