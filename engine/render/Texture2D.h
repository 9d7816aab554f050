// A GL texture made from an Image. Sizes are in pixels; one pixel is one design
// point (the engine has no content scale factor). Always premultiplied when made
// from a decoded picture.
#pragma once

#include <GLES2/gl2.h>

#include "engine/core/Geometry.h"
#include "engine/core/LiveCounts.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace eng {

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(const Image& image);  // autoreleased, null on failure
    // An empty texture for render targets (RGBA8, transparent).
    static Texture2D* createEmpty(int width, int height);

    bool initWithImage(const Image& image);
    bool initEmpty(int width, int height);
    // Replaces the pixels in place (same GL name), used by the canvas's undo.
    bool updateWithImage(const Image& image);

    GLuint name() const { return name_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    void setAntiAlias(bool linear);  // linear (default) or nearest filtering
    void setRepeat(bool repeat);     // wrap instead of clamp (needs power-of-two on GLES2)

    // Reads the pixels back (through a temporary framebuffer), rows top to bottom,
    // premultiplied, after what the renderer still holds has been drawn.
    Image readImage() const;

protected:
    Texture2D() = default;
    ~Texture2D() override;

private:
    GLuint name_ = 0;
    int width_ = 0, height_ = 0;
    bool premultiplied_ = true;
    LiveTextureMark live_;  // in the live-texture count while it holds storage
};

}  // namespace eng
