// Vector shapes kept as triangles in the node's space: round dots, segments with
// a radius (round ends), filled polygons with a border. Everything is drawn in one
// submission; clear() forgets it all. Depends on Node and the renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Convex polygons fill exactly; the border is centred on the outline.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void clear();

    size_t vertexCount() const { return vertices_.size(); }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) override;

protected:
    ENG_CREATABLE
    DrawNode() = default;

private:
    struct Point {
        Vec2 p;
        Color4F c;
    };
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addFan(const Vec2& center, float radius, float fromRad, float toRad, const Color4F& color);

    std::vector<Point> vertices_;  // three per triangle
    std::vector<Vertex> scratch_;
    std::vector<uint16_t> indices_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace eng
