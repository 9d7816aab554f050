// ProgressTimer: the shown part of the sprite as a polygon in the sprite's unit
// square, mapped through the sprite's own quad so texture rectangle, rotation and
// flips carry over.
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        ENG_LOGW("ProgressTimer", "null sprite");
        return false;
    }
    anchor_ = Vec2(0.5f, 0.5f);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) {
        ENG_LOGW("ProgressTimer", "setSprite: null sprite ignored");
        return;
    }
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float p) { percentage_ = clampf(p, 0, 100); }

void ProgressTimer::setMidpoint(const Vec2& m) { midpoint_ = Vec2(clampf(m.x, 0, 1), clampf(m.y, 0, 1)); }

void ProgressTimer::setBarChangeRate(const Vec2& r) { barChangeRate_ = Vec2(clampf(r.x, 0, 1), clampf(r.y, 0, 1)); }

std::vector<Vec2> ProgressTimer::shownOutline() const { return type_ == Type::Bar ? barOutline() : radialOutline(); }

std::vector<Vec2> ProgressTimer::barOutline() const {
    float alpha = percentage_ / 100;
    auto span = [alpha](float mid, float rate) {
        float shown = 1 - rate + rate * alpha;
        return std::make_pair(mid - mid * shown, mid + (1 - mid) * shown);
    };
    auto [x0, x1] = span(midpoint_.x, barChangeRate_.x);
    auto [y0, y1] = span(midpoint_.y, barChangeRate_.y);
    if (x1 <= x0 || y1 <= y0) return {};
    return {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
}

namespace {
// Angle clockwise from straight up, 0..2pi.
float clockAngle(const Vec2& v) {
    float a = std::atan2(v.x, v.y);
    return a < 0 ? a + 2 * kPi : a;
}
// Where the ray from `c` at clockwise angle `a` leaves the unit square.
Vec2 rimPoint(const Vec2& c, float a) {
    Vec2 d(std::sin(a), std::cos(a));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}
}  // namespace

std::vector<Vec2> ProgressTimer::radialOutline() const {
    float sweep = 2 * kPi * percentage_ / 100;
    if (sweep <= 0) return {};
    const Vec2& c = midpoint_;
    // Counter-clockwise when reversed: mirror the angles.
    auto at = [this](float a) { return reverse_ ? 2 * kPi - a : a; };
    std::vector<std::pair<float, Vec2>> rim;
    const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    for (const Vec2& k : corners) {
        float a = at(clockAngle(k - c));
        if (a > 0 && a < sweep) rim.emplace_back(a, k);
    }
    std::sort(rim.begin(), rim.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<Vec2> out{c, rimPoint(c, 0)};
    for (auto& r : rim) out.push_back(r.second);
    out.push_back(rimPoint(c, at(sweep)));
    return out;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    if (!sprite_ || !sprite_->getTexture()) return;
    std::vector<Vec2> outline = shownOutline();
    if (outline.size() < 3) return;
    // The sprite's quad in this node's space: unit-square points map onto it
    // bilinearly (it is a parallelogram, so linearly), texture coordinates alike.
    Size cs = contentSize_;
    AffineTransform place = AffineTransform::translation((cs.width - sprite_->getContentSize().width) / 2,
                                                         (cs.height - sprite_->getContentSize().height) / 2);
    Quad q = sprite_->makeQuad(toWorld.concat(place), displayedOpacity);
    auto mapped = [&q](const Vec2& s) {
        Vertex v = q.bl;
        v.x = q.bl.x + (q.br.x - q.bl.x) * s.x + (q.tl.x - q.bl.x) * s.y;
        v.y = q.bl.y + (q.br.y - q.bl.y) * s.x + (q.tl.y - q.bl.y) * s.y;
        v.u = q.bl.u + (q.br.u - q.bl.u) * s.x + (q.tl.u - q.bl.u) * s.y;
        v.v = q.bl.v + (q.br.v - q.bl.v) * s.x + (q.tl.v - q.bl.v) * s.y;
        return v;
    };
    vertices_.clear();
    indices_.clear();
    for (const Vec2& p : outline) vertices_.push_back(mapped(p));
    // A fan from the first point covers both the bar's rectangle and the sweep.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        indices_.push_back(0);
        indices_.push_back(static_cast<uint16_t>(i));
        indices_.push_back(static_cast<uint16_t>(i + 1));
    }
    renderer.drawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), sprite_->getTexture(), sprite_->getBlendFunc());
}

}  // namespace eng
