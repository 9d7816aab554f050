// Small helpers shared by the nodes that draw: vertex colours (premultiplied when
// the texture is) and node-space points taken to world vertices. Header only;
// depends on the renderer's vertex types and nothing else.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace eng {

inline Color4B vertexColor(const Color3B& c, uint8_t opacity, bool premultiply) {
    if (!premultiply) return Color4B(c, opacity);
    auto m = [opacity](uint8_t v) { return static_cast<uint8_t>((v * unsigned(opacity) + 127) / 255); };
    return Color4B(m(c.r), m(c.g), m(c.b), opacity);
}

// A colour with its own alpha, scaled by a displayed opacity, premultiplied.
inline Color4B vertexColor(const Color4B& c, uint8_t displayedOpacity) {
    uint8_t a = static_cast<uint8_t>((c.a * unsigned(displayedOpacity) + 127) / 255);
    return vertexColor(Color3B(c.r, c.g, c.b), a, true);
}

inline Vertex worldVertex(const AffineTransform& toWorld, const Vec2& p, const Color4B& color, float u, float v) {
    Vec2 w = toWorld.apply(p);
    return Vertex{w.x, w.y, color, u, v};
}

// An untextured quad over `r` (node space) with one colour per corner: bl, br, tl, tr.
inline Quad colorQuad(const AffineTransform& toWorld, const Rect& r, const Color4B corners[4]) {
    return Quad{worldVertex(toWorld, Vec2(r.minX(), r.minY()), corners[0], 0, 0),
                worldVertex(toWorld, Vec2(r.maxX(), r.minY()), corners[1], 0, 0),
                worldVertex(toWorld, Vec2(r.minX(), r.maxY()), corners[2], 0, 0),
                worldVertex(toWorld, Vec2(r.maxX(), r.maxY()), corners[3], 0, 0)};
}

}  // namespace eng
