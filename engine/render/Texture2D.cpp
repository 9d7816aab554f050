// Texture2D: GL texture objects made from Images, kept premultiplied. Needs a current
// GL context for every call that touches GL; without one it fails with a log line.
// Never keeps a CPU copy of the pixels.
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Wraps one GL texture name with RGBA storage of four bytes a pixel, premultiplying the alpha
// before an image is uploaded. Creation from an image allocates cleared storage first and then
// sends the pixels through the same update path that later replaces them. Code that changes or
// reads an existing texture flushes the renderer's pending draws before it binds, so queued work
// still sees the earlier state. A name of zero means nothing has been made yet, and the methods
// that need storage check for it.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The size starts at 0, so a query that writes nothing yields 0, which callers take as "no known
// limit" instead of refusing every size.
int maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// Pixels ready for upload: premultiplied, as the renderer's blend functions expect.
const std::vector<uint8_t>& premultipliedPixels(const Image& image, std::vector<uint8_t>& scratch) {
    // The result refers either to the image's own bytes or to scratch, so both must outlive its
    // use.
    if (image.hasPremultipliedAlpha()) return image.data();
    // The caller's image is const, so the conversion works on a copy, whose buffer then moves into
    // scratch to survive the return.
    Image copy = image;
    copy.premultiplyAlpha();
    scratch = std::move(copy.data());
    return scratch;
}

}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
    auto* t = new Texture2D();
    if (!t->initWithImage(image)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createEmpty(int width, int height) {
    auto* t = new Texture2D();
    if (!t->initEmpty(width, height)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() {
    // Deleting the name is a GL call, so the last reference has to be dropped while the context is
    // current.
    if (name_) glDeleteTextures(1, &name_);
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.empty()) {
        ENG_LOGW("Texture", "cannot make a texture from an empty image");
        return false;
    }
    // This records the image's size, so updateWithImage finds a match and fills the storage in
    // place instead of allocating again.
    if (!initEmpty(image.width(), image.height())) return false;
    return updateWithImage(image);
}

bool Texture2D::initEmpty(int width, int height) {
    int limit = maxTextureSize();
    if (width <= 0 || height <= 0 || (limit > 0 && (width > limit || height > limit))) {
        ENG_LOGW("Texture", "unusable texture size %dx%d (limit %d)", width, height, limit);
        return false;
    }
    if (name_) Renderer::flushPending();  // new storage for a texture that may be waiting to be drawn
    // A repeated init keeps the existing name, so holders of that name see the new storage.
    if (!name_) glGenTextures(1, &name_);
    if (!name_) {
        ENG_LOGW("Texture", "glGenTextures gave no name; is a GL context current?");
        return false;
    }
    width_ = width;
    height_ = height;
    // Widened before multiplying: 32768 x 32768 x 4 is 4294967296, too large for a 32-bit int.
    live_.setBytes(int64_t{width} * height * 4);
    premultiplied_ = true;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // A fresh texture is transparent: GLES leaves undefined contents otherwise.
    std::vector<uint8_t> zeros(static_cast<size_t>(width) * height * 4, 0);
    // Rows are packed without padding. A width of 3 gives 12-byte rows, which an alignment of 8
    // left set elsewhere would make GL read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    // GL's default minifying filter expects mipmaps, and only level 0 is filled here, so without
    // this the texture would be incomplete. A repeated init also resets an earlier setAntiAlias
    // choice.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default wrap is repeat, which GLES2 does not support for sizes that are not powers of
    // two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

bool Texture2D::updateWithImage(const Image& image) {
    if (image.empty()) {
        ENG_LOGW("Texture", "cannot update a texture from an empty image");
        return false;
    }
    if (!name_) {
        ENG_LOGW("Texture", "update of a texture that was never made");
        return false;
    }
    std::vector<uint8_t> scratch;
    const std::vector<uint8_t>& pixels = premultipliedPixels(image, scratch);
    Renderer::flushPending();  // what was submitted before shows the old pixels
    // Bound after the flush, because drawing the pending work may bind other textures.
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image.width() == width_ && image.height() == height_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        // Checked before any field changes, so a refused image leaves the old size, storage and
        // pixels as they were.
        int limit = maxTextureSize();
        if (limit > 0 && (image.width() > limit || image.height() > limit)) {
            ENG_LOGW("Texture", "image %dx%d exceeds the texture limit %d", image.width(), image.height(), limit);
            return false;
        }
        // Same GL name, new storage: framebuffers are attached per use, so none goes stale.
        width_ = image.width();
        height_ = image.height();
        live_.setBytes(int64_t{width_} * height_ * 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // A repeating 256x256 texture that becomes 300x200 must go back to clamp. When both new
        // sides are powers of two the wrap mode stays as set, and the filter stays in either case.
        if (!isPowerOfTwo(width_) || !isPowerOfTwo(height_)) setRepeat(false);
    }
    premultiplied_ = true;
    return true;
}

void Texture2D::setAntiAlias(bool linear) {
    if (!name_) return;
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // Filtering belongs to the texture object, not to a draw, so pending draws must go out before
    // it changes.
    Renderer::flushPending();
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setRepeat(bool repeat) {
    if (!name_) return;
    // 256x128 may repeat; 256x100 may not, and the call then carries on and sets clamp explicitly.
    if (repeat && (!isPowerOfTwo(width_) || !isPowerOfTwo(height_))) {
        ENG_LOGW("Texture", "repeat needs a power-of-two size, not %dx%d; keeping clamp", width_, height_);
        repeat = false;
    }
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    Renderer::flushPending();
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

Image Texture2D::readImage() const {
    Image out;
    if (!name_) {
        ENG_LOGW("Texture", "read back of a texture that was never made");
        return out;
    }
    Renderer::flushPending();  // submissions into this texture land first
    // Remembered so that a read back in the middle of rendering to a target does not redirect the
    // drawing that follows.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Texture row 0 is the image's top row (uploads and render targets agree).
        out.initWithRawRGBA(width_, height_, std::move(pixels), premultiplied_);
    } else {
        ENG_LOGW("Texture", "cannot attach texture %u for read back", name_);
    }
    // Runs whether or not the attachment worked; on failure the caller gets the empty image.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return out;
}

}  // namespace eng
