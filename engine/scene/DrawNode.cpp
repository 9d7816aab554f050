// DrawNode: shapes tessellated into triangles once, transformed at draw time.
#include "engine/scene/DrawNode.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/QuadMath.h"

namespace eng {

namespace {
// Builds dots, segments and polygons out of coloured triangles and replays them whenever the node
// is drawn. The shape calls all end in addTriangle, which appends to vertices_ in node space; draw
// then transforms that list into the world and submits it in pieces. Shapes pile up in call order
// until clear, and moving the node needs no rebuilding.
constexpr int kCircleSegments = 24;
// The renderer takes 16-bit indices; one submission is at most this many vertices.
constexpr size_t kMaxVerticesPerDraw = 65535 / 3 * 3;
}  // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    vertices_.push_back({a, color});
    vertices_.push_back({b, color});
    vertices_.push_back({c, color});
}

void DrawNode::addFan(const Vec2& center, float radius, float fromRad, float toRad, const Color4F& color) {
    // A full turn gets 24 triangles and a half-circle cap about 12, whatever the radius; the
    // minimum of 2 applies to very short arcs.
    int steps = std::max(2, static_cast<int>(std::ceil(kCircleSegments * std::fabs(toRad - fromRad) / (2 * kPi))));
    Vec2 prev = center + Vec2(std::cos(fromRad), std::sin(fromRad)) * radius;
    for (int i = 1; i <= steps; ++i) {
        float a = fromRad + (toRad - fromRad) * i / steps;
        Vec2 next = center + Vec2(std::cos(a), std::sin(a)) * radius;
        addTriangle(center, prev, next, color);
        prev = next;
    }
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    // Written as a negation so that NaN is turned away along with zero and negative radii.
    if (!(radius > 0)) {
        ENG_LOGW("DrawNode", "drawDot: radius %f ignored", radius);
        return;
    }
    addFan(center, radius, 0, 2 * kPi, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (!(radius > 0)) {
        ENG_LOGW("DrawNode", "drawSegment: radius %f ignored", radius);
        return;
    }
    Vec2 dir = (to - from).normalized();
    // Coinciding ends leave no direction to offset the sides from, so the two round caps become
    // one dot.
    if (dir.lengthSquared() == 0) {
        drawDot(from, radius, color);
        return;
    }
    // The direction turned a quarter left: from (0,0) to (10,0) with radius 2, off is (0,2), the
    // body spans y from -2 to 2, and the start cap sweeps from 90 to 270 degrees.
    Vec2 n(-dir.y, dir.x);
    Vec2 off = n * radius;
    addTriangle(from + off, from - off, to - off, color);
    addTriangle(from + off, to - off, to + off, color);
    float a = std::atan2(n.y, n.x);
    addFan(from, radius, a, a + kPi, color);  // cap behind the start
    addFan(to, radius, a - kPi, a, color);    // cap beyond the end
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (points.size() < 3) {
        ENG_LOGW("DrawNode", "drawPolygon: %zu points is not a polygon", points.size());
        return;
    }
    if (fill.a > 0)
        for (size_t i = 1; i + 1 < points.size(); ++i) addTriangle(points[0], points[i], points[i + 1], fill);
    if (borderWidth > 0 && borderColor.a > 0)
        for (size_t i = 0; i < points.size(); ++i)
            drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, borderColor);
}

void DrawNode::clear() { vertices_.clear(); }

void DrawNode::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    if (vertices_.empty() || displayedOpacity == 0) return;
    // The piece size is a multiple of three, so no triangle is split between submissions, and
    // indices restart at 0 in each piece, reaching 65534 at most.
    for (size_t start = 0; start < vertices_.size(); start += kMaxVerticesPerDraw) {
        size_t n = std::min(kMaxVerticesPerDraw, vertices_.size() - start);
        scratch_.clear();
        indices_.clear();
        for (size_t i = 0; i < n; ++i) {
            const Point& pt = vertices_[start + i];
            scratch_.push_back(worldVertex(toWorld, pt.p, vertexColor(pt.c.toColor4B(), displayedOpacity), 0, 0));
            indices_.push_back(static_cast<uint16_t>(i));
        }
        renderer.drawTriangles(scratch_.data(), static_cast<int>(n), indices_.data(), static_cast<int>(n), nullptr,
                               blend_, ShaderProgram::Color);
    }
}

}  // namespace eng
