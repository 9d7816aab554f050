// An off-screen picture to draw nodes into: begin() redirects the renderer to the
// texture (through Renderer::pushRenderTarget, with a framebuffer made with the
// texture and kept for the node's life), end() restores the screen. Its
// sprite (a child) shows the texture; newImage() reads the pixels back. Sizes are
// in pixels, one pixel per design point. Depends on Sprite, Texture2D, Image, the
// renderer and the director (for the renderer). Never leaves a target pushed:
// a begin() without end() is closed when the node dies.
#pragma once

#include <memory>

#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

namespace eng {

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // Clears the whole texture; works inside or outside begin/end.
    void clear(float r, float g, float b, float a);
    // Draws `node` (with its own transform) into the texture; needs begin().
    void visitNode(Node* node);
    // The texture's pixels, rows top to bottom, not premultiplied.
    Image newImage();
    bool saveToFile(const std::string& path);

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_.get(); }

protected:
    ENG_CREATABLE
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    Renderer* renderer() const;

    RefPtr<Texture2D> texture_;
    std::unique_ptr<Framebuffer> framebuffer_;
    Sprite* sprite_ = nullptr;  // a child
    bool drawing_ = false;
    const Rect* outerCull_ = nullptr;  // the sprites' cull area while drawing into the texture
};

}  // namespace eng
