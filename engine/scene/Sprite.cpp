// Sprite: texture rectangle, flips and colour turned into one world-space quad.
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureSheets.h"
#include "engine/scene/QuadMath.h"

namespace eng {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

// An override in a subclass runs before any texture is set, because the initWith functions below
// call this first. Running one of them again on a live sprite puts its anchor back to the centre.
bool Sprite::init() {
    anchor_ = Vec2(0.5f, 0.5f);
    markTransformDirty();
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // A null frame covers both a path that no sheet holds and a sheet that could not be loaded, so
    // either case falls through to the loose file.
    if (SpriteFrame* frame = PictureSheets::instance().frameFor(file)) return initWithSpriteFrame(frame);
    return initWithLooseFile(file);
}

bool Sprite::initWithLooseFile(const std::string& file) {
    TextureCache* cache = Director::instance().getTextureCache();
    if (!cache) {
        ENG_LOGW("Sprite", "'%s': no texture cache (director not initialised)", file.c_str());
        return false;
    }
    Texture2D* tex = cache->addImage(file);
    if (!tex) {
        ENG_LOGW("Sprite", "'%s': no such picture", file.c_str());
        return false;
    }
    return initWithTexture(tex);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    // The rectangle counts in the loose picture's pixels (and a tiled sprite
    // repeats its texture), so this one never comes from a sheet.
    if (!initWithLooseFile(file)) return false;
    // The loose-file init has already set the rectangle and content size to the whole picture;
    // this replaces both, so it has to come second.
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        ENG_LOGW("Sprite", "initWithTexture: null texture");
        return false;
    }
    Size s = texture->contentSize();
    return initWithTexture(texture, Rect(0, 0, s.width, s.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        ENG_LOGW("Sprite", "initWithTexture: null texture");
        return false;
    }
    init();
    setTexture(texture);
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        ENG_LOGW("Sprite", "initWithSpriteFrame: null frame");
        return false;
    }
    init();
    setSpriteFrame(frame);
    return true;
}

// Picks the blend function again from the texture's alpha kind, so a custom one must be set after
// this call. That holds for setSpriteFrame too, which comes through here.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    blend_ = (texture && !texture->hasPremultipliedAlpha()) ? BlendFunc::straight() : BlendFunc::premultiplied();
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) { setTextureRect(rect, rotated, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        ENG_LOGW("Sprite", "setSpriteFrame: null frame ignored");
        return;
    }
    setTexture(frame->getTexture());
    trimOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    // The content size goes in as the original size, mirroring setSpriteFrame, so a trimmed frame
    // keeps its untrimmed size when read back and set again.
    return SpriteFrame::create(texture_.get(), rect_, rectRotated_, trimOffset_, contentSize_);
}

// Trim offset and original size are not compared: two frames that share texture, rectangle and
// rotation count as the same. A null frame gives false.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_;
}

// Needs a texture, which draw() checks before it gets here; other callers of makeQuad must do the
// same.
void Sprite::cornerUVs(float u[4], float v[4]) const {
    float w = static_cast<float>(texture_->pixelsWide()), h = static_cast<float>(texture_->pixelsHigh());
    // Rows of the texture run top to bottom, so v = 0 is the top of the picture.
    float sw = rectRotated_ ? rect_.size.height : rect_.size.width;
    // The rectangle keeps the upright picture's size, so a turned piece covers height by width in
    // the texture. A 40 x 20 piece at (100, 50) in a 200 x 100 texture spans u 0.5 to 0.6 and v
    // 0.5 to 0.9.
    float sh = rectRotated_ ? rect_.size.width : rect_.size.height;
    float left = rect_.origin.x / w, right = (rect_.origin.x + sw) / w;
    float top = rect_.origin.y / h, bottom = (rect_.origin.y + sh) / h;
    // The same corner order as the Quad built in makeQuad, which reads these arrays by plain
    // index.
    enum { BL, BR, TL, TR };
    if (rectRotated_) {
        // Stored turned clockwise: the picture's left edge lies along the top.
        u[BL] = left;
        v[BL] = top;
        u[BR] = left;
        v[BR] = bottom;
        u[TL] = right;
        v[TL] = top;
        u[TR] = right;
        v[TR] = bottom;
    } else {
        u[BL] = left;
        v[BL] = bottom;
        u[BR] = right;
        v[BR] = bottom;
        u[TL] = left;
        v[TL] = top;
        u[TR] = right;
        v[TR] = top;
    }
    // Flips exchange texture coordinates and leave the corners in place. Both u and v are swapped
    // because in a turned piece the picture's horizontal runs along v.
    if (flipX_) {
        std::swap(u[BL], u[BR]);
        std::swap(v[BL], v[BR]);
        std::swap(u[TL], u[TR]);
        std::swap(v[TL], v[TR]);
    }
    if (flipY_) {
        std::swap(u[BL], u[TL]);
        std::swap(v[BL], v[TL]);
        std::swap(u[BR], u[TR]);
        std::swap(v[BR], v[TR]);
    }
}

// With content 100 x 100, a 60 x 40 piece and offset (10, -5), the piece starts at (30, 25) and
// ends at (90, 65); flipped in x it starts at x = 10.
Quad Sprite::makeQuad(const AffineTransform& toWorld, uint8_t displayedOpacity) const {
    // A trimmed piece sits off the centre of the untrimmed content; flips mirror that.
    float ox = (contentSize_.width - rect_.size.width) / 2 + (flipX_ ? -trimOffset_.x : trimOffset_.x);
    float oy = (contentSize_.height - rect_.size.height) / 2 + (flipY_ ? -trimOffset_.y : trimOffset_.y);
    float x1 = ox + rect_.size.width, y1 = oy + rect_.size.height;
    float u[4], v[4];
    cornerUVs(u, v);
    Color4B c = vertexColor(color_, displayedOpacity, isOpacityModifyRGB());
    return Quad{worldVertex(toWorld, Vec2(ox, oy), c, u[0], v[0]), worldVertex(toWorld, Vec2(x1, oy), c, u[1], v[1]),
                worldVertex(toWorld, Vec2(ox, y1), c, u[2], v[2]), worldVertex(toWorld, Vec2(x1, y1), c, u[3], v[3])};
}

namespace {
// Both pointers are borrowed and shared by all sprites, so what they point to must outlive the
// drawing done until the previous value is put back.
Sprite::QuadSink* g_quadSink = nullptr;
const Rect* g_cullArea = nullptr;

// Tests the quad's bounding box, so a rotated sprite near a corner may be kept though none of it
// shows. Merely touching an edge counts as outside.
bool outside(const Quad& q, const Rect& area) {
    const float x0 = std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x));
    const float x1 = std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x));
    const float y0 = std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y));
    const float y1 = std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y));
    return x1 <= area.minX() || x0 >= area.maxX() || y1 <= area.minY() || y0 >= area.maxY();
}
}  // namespace

// After the swap the by-value parameter holds the old area, which the caller hands back here when
// done, as RenderTexture::end() does.
const Rect* Sprite::setCullArea(const Rect* worldArea) {
    std::swap(g_cullArea, worldArea);
    return worldArea;
}

Sprite::QuadSink* Sprite::setQuadSink(QuadSink* sink) {
    std::swap(g_quadSink, sink);
    return sink;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    if (!texture_) return;
    Quad q = makeQuad(toWorld, displayedOpacity);
    // Comes before the sink, so culled sprites are left out of a batch as well.
    if (g_cullArea && outside(q, *g_cullArea)) return;
    // A sprite with a different texture cannot join the batch and draws itself at once. A
    // collected quad carries no blend function; blend_ is used only in the direct draw below.
    if (g_quadSink && g_quadSink->texture == texture_.get()) {
        g_quadSink->quads->push_back(q);
        return;
    }
    renderer.drawQuads(&q, 1, texture_.get(), blend_);
}

}  // namespace eng
