// RenderTexture: an empty texture, a render-target bracket and a sprite to show it.
#include "engine/scene/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

// Draws nodes into a texture of its own and shows the result through a child sprite. A caller
// opens the bracket with begin() or beginWithClear(), passes nodes to visitNode(), and closes it
// with end(). The flag drawing_ ties these together: it is set only once a target has been pushed,
// and the other calls test it before they touch the renderer. Brackets of several objects must
// close in reverse order, since each puts back the cull area it found.
RenderTexture* RenderTexture::create(int width, int height) {
    return createWith<RenderTexture>([&](RenderTexture* rt) { return rt->initWithSize(width, height); });
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        ENG_LOGW("RenderTexture", "size %d x %d refused", width, height);
        return false;
    }
    Texture2D* tex = Texture2D::createEmpty(width, height);
    if (!tex) {
        ENG_LOGW("RenderTexture", "could not make a %d x %d texture", width, height);
        return false;
    }
    texture_ = tex;
    // Made when there is a GL context: without one the texture could not be made either.
    framebuffer_ = Framebuffer::create(tex);
    if (!framebuffer_) return false;
    sprite_ = Sprite::createWithTexture(tex);
    if (!sprite_) return false;
    // The renderer draws targets upside down, so the texture's rows run top to
    // bottom like a picture's and the sprite needs no flip.
    anchor_ = Vec2(0.5f, 0.5f);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    sprite_->setPosition(Vec2(width / 2.0f, height / 2.0f));
    addChild(sprite_);
    return true;
}

RenderTexture::~RenderTexture() {
    // The members are still alive in the destructor's body, so texture_ is held until its target
    // has been popped.
    if (drawing_) {
        ENG_LOGW("RenderTexture", "destroyed between begin() and end(); closing");
        end();
    }
}

Renderer* RenderTexture::renderer() const { return Director::instance().getRenderer(); }

void RenderTexture::begin() {
    Renderer* r = renderer();
    if (!r) {
        ENG_LOGW("RenderTexture", "begin: no renderer (director not initialised)");
        return;
    }
    if (drawing_) {
        ENG_LOGW("RenderTexture", "begin: already drawing");
        return;
    }
    r->pushRenderTarget(*framebuffer_, Rect(0, 0, getContentSize().width, getContentSize().height));
    // A clipping layer's area is in screen space, which means nothing inside the texture.
    outerCull_ = Sprite::setCullArea(nullptr);
    drawing_ = true;
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    begin();
    if (drawing_) renderer()->clear(Color4F(red, green, blue, alpha));
}

void RenderTexture::end() {
    if (!drawing_) {
        ENG_LOGW("RenderTexture", "end: begin() was not called");
        return;
    }
    renderer()->popRenderTarget();
    Sprite::setCullArea(outerCull_);
    outerCull_ = nullptr;
    drawing_ = false;
}

void RenderTexture::clear(float red, float green, float blue, float alpha) {
    if (drawing_) {
        renderer()->clear(Color4F(red, green, blue, alpha));
        return;
    }
    beginWithClear(red, green, blue, alpha);
    // Here drawing_ was false on entry, so it is true only if the begin() just made succeeded; a
    // refused begin() needs no end().
    if (drawing_) end();
}

void RenderTexture::visitNode(Node* node) {
    if (!node) {
        ENG_LOGW("RenderTexture", "visitNode: null node");
        return;
    }
    if (!drawing_) {
        ENG_LOGW("RenderTexture", "visitNode: call begin() first");
        return;
    }
    node->visit(*renderer(), AffineTransform::identity(), 255);
}

Image RenderTexture::newImage() {
    // Drawing still queued in the renderer has to reach the texture before its pixels are read.
    if (Renderer* r = renderer()) r->flush();
    return texture_->readImage();
}

bool RenderTexture::saveToFile(const std::string& path) {
    Image img = newImage();
    if (img.empty()) {
        ENG_LOGW("RenderTexture", "saveToFile '%s': nothing to save", path.c_str());
        return false;
    }
    return img.saveToFile(path);
}

}  // namespace eng
