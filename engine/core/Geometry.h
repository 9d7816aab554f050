// Plane geometry in design points: points, sizes, rectangles and 2D affine
// transforms. Value types only; no dependencies beyond <cmath>.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// Float geometry held as plain values: points, sizes, origin-plus-size rectangles and affine
// matrices. Nearly every operation returns a new value; only the compound assignments of Vec2
// change their object. Rect derives its far edges from origin and size on each call, and its tests
// and combinations work on those edges. AffineTransform maps points, vectors, sizes and whole
// rectangles, and chains through concat. Degenerate input gets a defined result instead of a
// division by zero where a vector is normalized or a matrix inverted; operator/ has no such check.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact float comparison; values that went through arithmetic are better compared with
    // fuzzyEquals.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector with y up: (1,0) cross (0,1) is 1,
    // and swapping the two gives -1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
    Vec2 normalized() const {
        float l = length();
        // A zero vector stays zero, so callers need no check before normalizing.
        return l > 0 ? *this / l : Vec2();
    }
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // `t` is not clamped: 0 gives this point, 1 gives `to` up to rounding, and 1.5 goes half the
    // distance past it.
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    // Compares each axis on its own, so the tolerance is a square of half-side `eps`, edges
    // included, not a circle.
    bool fuzzyEquals(const Vec2& o, float eps) const { return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Sizes are expected to be non-negative and nothing here normalizes them: with a negative width
// maxX() falls below minX() and containsPoint fails for every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    // Edges count as inside, as touch hit tests expect.
    bool containsPoint(const Vec2& p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    bool intersects(const Rect& o) const {
        // Two rectangles miss only if one ends strictly before the other starts on some axis, so
        // shared edges count: (0,0,10,10) and (10,0,5,5) intersect.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    Rect intersection(const Rect& o) const {
        float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
        // Only a real gap gives the zero rectangle. Touching ones keep their place with no area:
        // (0,0,10,10) and (10,0,5,5) give (10,0,0,5).
        if (x1 < x0 || y1 < y0) return Rect();
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // Empty rectangles are not skipped: Rect() joined with (10,10,5,5) gives (0,0,15,15), so start
    // an accumulation from the first real rectangle.
    Rect unionWith(const Rect& o) const {
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // (a, b) is where the x unit vector lands and (c, d) where the y unit vector lands; the
    // defaults form the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a;
        t.b = b;
        t.c = c;
        t.d = d;
        t.tx = tx;
        t.ty = ty;
        return t;
    }
    static AffineTransform translation(float x, float y) { return make(1, 0, 0, 1, x, y); }
    static AffineTransform scale(float sx, float sy) { return make(sx, 0, 0, sy, 0, 0); }
    // Counter-clockwise rotation in radians.
    static AffineTransform rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return make(cs, sn, -sn, cs, 0, 0);
    }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, since a direction or a difference of two points does not change
    // when both ends move.
    Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Size applyToSize(const Size& s) const {
        // The absolute values keep a mirrored size positive: scale(-1, 1) leaves 10 by 5 as it is.
        return {std::fabs(a * s.width + c * s.height), std::fabs(b * s.width + d * s.height)};
    }
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const {
        Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())), apply(Vec2(r.minX(), r.maxY())),
                     apply(Vec2(r.maxX(), r.maxY()))};
        // After a rotation or flip any corner may be the extreme one, so all four are compared. A
        // quarter turn takes (0,0,4,2) to about (-2,0,2,4).
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // this applied after `first`: (this * first)(p) == this(first(p)).
    AffineTransform concat(const AffineTransform& first) const {
        // Order matters: translation(10,0).concat(scale(2,2)) sends (1,1) to (12,2), while
        // scale(2,2).concat(translation(10,0)) sends it to (22,2).
        return make(a * first.a + c * first.b, b * first.a + d * first.b, a * first.c + c * first.d,
                    b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty);
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A matrix that flattens the plane has no inverse; the caller gets the identity and no
        // other sign of it.
        if (det == 0) return identity();
        float id = 1.0f / det;
        // The last two terms undo the translation through the inverted matrix: for scale 2 with tx
        // 10, tx becomes -5 and (12,2) returns to (1,1).
        return make(d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id);
    }
    // Exact test, so a matrix multiplied by its own inverse may fail it through rounding.
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float deg) { return deg * kPi / 180.0f; }
inline float radiansToDegrees(float rad) { return rad * 180.0f / kPi; }
// Needs lo <= hi; the low bound is tested first, so clampf(5, 10, 0) gives 10.
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace eng
