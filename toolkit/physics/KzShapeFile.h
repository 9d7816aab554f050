// KzShapeFile: reads the physics-shape editor's property-list export into plain
// shape descriptions ("metadata" with "format" and "ptm_ratio"; "bodies", one
// per shape name, each with "anchorpoint" and "fixtures" of type POLYGON or
// CIRCLE). Every length is divided by "ptm_ratio" here, so what comes out is in
// metres. The reader checks everything Box2D would otherwise assert on or
// silently replace (a polygon of too few or too many points, concave, crossing
// or flat, a zero or negative radius, filter bits out of range): one bad entry
// refuses the whole file with a log line naming it, so a half-loaded maze can
// never let a body through a wall.
// Depends on eng::Value/PList and Box2D's limits only; never touches a world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>  // b2_maxPolygonVertices

#include "engine/io/Value.h"

struct KzShapeFixture {
    enum class Type { Polygon, Circle };
    Type type = Type::Polygon;
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;
    int16_t groupIndex = 0;
    float friction = 0.2f;
    float density = 0.0f;
    float restitution = 0.0f;
    bool isSensor = false;
    std::vector<std::vector<b2Vec2>> polygons;  // Polygon: convex, 3..8 points each, metres
    b2Vec2 circleCentre{0, 0};                  // Circle, metres
    float circleRadius = 0;
};

struct KzShapeBody {
    std::string name;
    b2Vec2 anchorPoint{0, 0};  // relative to the picture's size, as the editor writes it
    std::vector<KzShapeFixture> fixtures;
};

class KzShapeFile {
public:
    // The bodies of a parsed property list; false (with one log line saying
    // which body, fixture and value is wrong) and nothing in `out` when any
    // part is broken. `nameForLog` says where the list came from.
    static bool read(const eng::Value& root, const std::string& nameForLog, std::vector<KzShapeBody>& out,
                     float* ptmRatio = nullptr);

    // Whether `points` (metres) make a polygon Box2D keeps as given: 3..8
    // finite points, pairwise apart, strictly convex in either winding, with
    // an area. `why` gets the reason when not.
    static bool polygonIsUsable(const std::vector<b2Vec2>& points, std::string* why = nullptr);

    // "{x, y}" as the editor writes points; false for anything else.
    static bool parsePoint(const std::string& text, b2Vec2& out);

    // Largest coordinate, in metres, a shape may reach: far past any screen,
    // well inside what the broad phase handles.
    static constexpr float kMaxMetres = 10000.0f;
};
