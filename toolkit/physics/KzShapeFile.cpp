// KzShapeFile: the shape editor's export read and checked, lengths in metres.
#include "toolkit/physics/KzShapeFile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include <box2d/b2_common.h>  // b2_linearSlop

#include "engine/core/Log.h"

namespace {

// Turns a parsed property list into shape bodies, all or nothing. read checks the metadata first,
// because every length is divided by its ratio, then walks the bodies and hands each fixture to
// readFixture. That helper uses parsePoint for coordinates and polygonIsUsable for the geometry,
// and passes the reason for a failure up as text, which read puts into a single log line.
// polygonIsUsable works on metres, so it can also test shapes that were scaled after loading.
constexpr const char* kTag = "KzShapeFile";
// Box2D welds points closer than half a slop; ours must stay apart by more.
constexpr float kMinPointGap = b2_linearSlop;
// Box2D's centroid asserts on a polygon of no area.
constexpr float kMinArea = 1e-5f;

// The limit itself is allowed, and NaN and infinity fail the first test.
bool finiteWithin(float v) { return std::isfinite(v) && std::fabs(v) <= KzShapeFile::kMaxMetres; }

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a. For (0, 0), (1, 0), (0, 1) it is 1.
float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A number of the list: an <integer>/<real>, or its text form; false for anything else.
bool readNumber(const eng::Value& v, double& out) {
    if (v.isNumber()) {
        out = v.asDouble();
        return std::isfinite(out);
    }
    if (!v.isString()) return false;
    const std::string& s = v.asString();
    // Without this test an empty text would pass as 0, since strtod would stop at once on the
    // terminator.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text has to be used up: "12" passes and "12px" does not.
    return end && *end == '\0' && std::isfinite(out);
}

// Fills `f` from one entry of "fixtures"; `why` says what is wrong otherwise.
bool readFixture(const eng::Value& entry, float ptm, KzShapeFixture& f, std::string& why) {
    if (!entry.isDictionary()) {
        why = "is not a dictionary";
        return false;
    }
    // These values stay when a key is absent, and match the defaults in KzShapeFixture.
    double category = 1, mask = 0xFFFF, group = 0;
    const struct {
        const char* key;
        double* out;
        double lo, hi;
    } filters[] = {{"filter_categoryBits", &category, 0, 0xFFFF},
                   {"filter_maskBits", &mask, 0, 0xFFFF},
                   {"filter_groupIndex", &group, -32768, 32767}};
    for (const auto& fl : filters) {
        const eng::Value* v = entry.find(fl.key);
        if (!v) continue;
        // readNumber runs first, so the range tests see a freshly read value. The range and
        // whole-number tests make the casts below exact: 65535 passes as category bits, while
        // 65536 and 1.5 are refused.
        if (!readNumber(*v, *fl.out) || *fl.out < fl.lo || *fl.out > fl.hi || std::floor(*fl.out) != *fl.out) {
            why = std::string("has a bad ") + fl.key;
            return false;
        }
    }
    f.categoryBits = static_cast<uint16_t>(category);
    f.maskBits = static_cast<uint16_t>(mask);
    f.groupIndex = static_cast<int16_t>(group);

    const struct {
        const char* key;
        float* out;
    } materials[] = {{"friction", &f.friction}, {"density", &f.density}, {"restitution", &f.restitution}};
    for (const auto& m : materials) {
        const eng::Value* v = entry.find(m.key);
        // An absent key leaves the default of KzShapeFixture in place.
        if (!v) continue;
        double d = 0;
        if (!readNumber(*v, d) || d < 0 || d > 1e6) {
            why = std::string("has a bad ") + m.key;
            return false;
        }
        *m.out = static_cast<float>(d);
    }
    f.isSensor = entry["isSensor"].asBool(false);

    const std::string type = entry["fixture_type"].asString();
    if (type == "POLYGON") {
        f.type = KzShapeFixture::Type::Polygon;
        const eng::Value& polygons = entry["polygons"];
        if (!polygons.isArray() || polygons.empty()) {
            why = "is a POLYGON without polygons";
            return false;
        }
        for (size_t p = 0; p < polygons.size(); ++p) {
            const eng::Value& list = polygons.at(p);
            if (!list.isArray()) {
                why = "has a polygon that is not a list";
                return false;
            }
            std::vector<b2Vec2> points;
            for (const eng::Value& pt : list.items()) {
                b2Vec2 v;
                if (!KzShapeFile::parsePoint(pt.asString(), v)) {
                    why = "has a point that is not \"{x, y}\"";
                    return false;
                }
                // Converted before the check, because the limits in polygonIsUsable are metres:
                // with a ratio of 32, "{64, 16}" becomes (2, 0.5).
                points.emplace_back(v.x / ptm, v.y / ptm);
                // One point too many is enough for polygonIsUsable to refuse the list, so the rest
                // of an overlong list is not parsed.
                if (points.size() > b2_maxPolygonVertices) break;
            }
            std::string bad;
            if (!KzShapeFile::polygonIsUsable(points, &bad)) {
                why = "has polygon " + std::to_string(p) + " " + bad;
                return false;
            }
            f.polygons.push_back(std::move(points));
        }
        return true;
    }
    if (type == "CIRCLE") {
        f.type = KzShapeFixture::Type::Circle;
        const eng::Value& circle = entry["circle"];
        double radius = 0;
        if (!circle.isDictionary() || !readNumber(circle["radius"], radius)) {
            why = "is a CIRCLE without a radius";
            return false;
        }
        // A circle without a position sits at the body's origin.
        b2Vec2 centre(0, 0);
        if (const eng::Value* pos = circle.find("position")) {
            if (!KzShapeFile::parsePoint(pos->asString(), centre)) {
                why = "has a circle position that is not \"{x, y}\"";
                return false;
            }
        }
        f.circleRadius = static_cast<float>(radius / ptm);
        f.circleCentre = b2Vec2(centre.x / ptm, centre.y / ptm);
        // The negated comparison also catches NaN. The lower limit is the one addFixturesToBody
        // applies after scaling, so an accepted circle passes there at scale 1.
        if (!(f.circleRadius > b2_linearSlop) || !finiteWithin(f.circleRadius) || !finiteWithin(f.circleCentre.x) ||
            !finiteWithin(f.circleCentre.y)) {
            why = "has a zero, negative or huge radius or position";
            return false;
        }
        return true;
    }
    why = "has an unknown fixture_type \"" + type + "\"";
    return false;
}

}  // namespace

// Spaces are allowed around every part, so " { 1.5 , -2 } " gives (1.5, -2). On failure out may
// already hold a new x, so callers must not use it.
bool KzShapeFile::parsePoint(const std::string& text, b2Vec2& out) {
    const char* p = text.c_str();
    auto skip = [&p] {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    };
    auto number = [&p](float& v) {
        char* end = nullptr;
        const double d = std::strtod(p, &end);
        if (end == p || !std::isfinite(d)) return false;
        v = static_cast<float>(d);
        p = end;
        // Checked again as a float, because a number such as 1e300 is finite only as a double.
        return std::isfinite(v);
    };
    skip();
    // Stepping past the terminator does no harm here, since a mismatch returns before p is read
    // again.
    if (*p++ != '{') return false;
    skip();
    if (!number(out.x)) return false;
    skip();
    if (*p++ != ',') return false;
    skip();
    if (!number(out.y)) return false;
    skip();
    if (*p++ != '}') return false;
    skip();
    return *p == '\0';
}

bool KzShapeFile::polygonIsUsable(const std::vector<b2Vec2>& pts, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    const size_t n = pts.size();
    // The count is checked first because the sign below reads the first three points.
    if (n < 3) return fail("has fewer than 3 points");
    if (n > b2_maxPolygonVertices) return fail("has more than 8 points");
    for (const b2Vec2& p : pts)
        if (!finiteWithin(p.x) || !finiteWithin(p.y)) return fail("has a point out of range");
    // Compares every pair, not just neighbours, so a path that returns to an earlier point is
    // caught too.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (b2Distance(pts[i], pts[j]) <= kMinPointGap) return fail("has two points on top of each other");
    // Strictly convex: every turn the same way, and every point on the inner
    // side of every edge it is not on (a star turns one way yet crosses itself).
    const float sign = cross(pts[0], pts[1], pts[2]) > 0 ? 1.0f : -1.0f;
    // Sums twice the signed area edge by edge; the unit square, counter-clockwise from the origin,
    // gives 0 + 1 + 1 + 0 = 2, so an area of 1.
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2& a = pts[i];
        const b2Vec2& b = pts[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        for (size_t k = 0; k < n; ++k) {
            // The edge's own end points lie on its line and would fail the test below.
            if (k == i || k == (i + 1) % n) continue;
            const float side = sign * cross(a, b, pts[k]);
            const float edge = b2Distance(a, b);
            // The cross product is the edge length times the point's distance from the line, so
            // this asks for a distance above kMinPointGap. A point 0.5 from an edge of length 2
            // gives 1 against 0.01 with the default slop; a point in line with the edge gives 0
            // and fails.
            if (!(side > kMinPointGap * edge)) return fail("is concave, crossing or flat");
        }
    }
    // The sum is negative for clockwise points, hence fabs.
    if (std::fabs(area) * 0.5 <= kMinArea) return fail("has no area");
    return true;
}

bool KzShapeFile::read(const eng::Value& root, const std::string& nameForLog, std::vector<KzShapeBody>& out,
                       float* ptmRatio) {
    out.clear();
    // Clears the bodies collected so far, so a fault in the last body also drops the good ones
    // before it.
    auto refuse = [&nameForLog, &out](const std::string& what) {
        ENG_LOGW(kTag, "%s: refused, %s", nameForLog.c_str(), what.c_str());
        out.clear();
        return false;
    };
    const eng::Value& meta = root["metadata"];
    if (!meta.isDictionary()) return refuse("no metadata");
    double format = 0, ptm = 0;
    if (!readNumber(meta["format"], format) || format != 1) return refuse("unknown format");
    // The ratio is a divisor for every length, so zero, negatives and NaN must stop here.
    if (!readNumber(meta["ptm_ratio"], ptm) || !(ptm > 0) || ptm > 1e6) return refuse("bad ptm_ratio");
    const eng::Value& bodies = root["bodies"];
    if (!bodies.isDictionary() || bodies.empty()) return refuse("no bodies");
    for (const auto& [name, def] : bodies.entries()) {
        KzShapeBody body;
        body.name = name;
        if (!def.isDictionary()) return refuse("body \"" + name + "\" is not a dictionary");
        // Optional, (0, 0) when absent. It is relative to the picture, so it is not divided by the
        // ratio.
        if (const eng::Value* anchor = def.find("anchorpoint")) {
            if (!parsePoint(anchor->asString(), body.anchorPoint) || !finiteWithin(body.anchorPoint.x) ||
                !finiteWithin(body.anchorPoint.y))
                return refuse("body \"" + name + "\" has a bad anchorpoint");
        }
        const eng::Value& fixtures = def["fixtures"];
        if (!fixtures.isArray() || fixtures.empty()) return refuse("body \"" + name + "\" has no fixtures");
        for (size_t i = 0; i < fixtures.size(); ++i) {
            KzShapeFixture fixture;
            std::string why;
            if (!readFixture(fixtures.at(i), static_cast<float>(ptm), fixture, why))
                return refuse("body \"" + name + "\" fixture " + std::to_string(i) + " " + why);
            body.fixtures.push_back(std::move(fixture));
        }
        out.push_back(std::move(body));
    }
    // Written only on success, so a refused file leaves the caller's value alone.
    if (ptmRatio) *ptmRatio = static_cast<float>(ptm);
    return true;
}
