// Builds small shape-editor property lists for the physics tests: one body per
// call, fixtures as point lists or circles, written as real XML.
#pragma once

#include <string>
#include <vector>

#include "engine/io/PList.h"
#include "engine/io/Value.h"

// Assembles a shape list as nested eng::Value dictionaries and turns it into text in one last
// step. The static makers return plain fixture values that a test can still alter before handing
// them to body(), whose calls can be chained. Nothing is checked on the way, so a broken list is
// built just as readily as a good one.
struct ShapeListBuilder {
    eng::Value root = eng::Value::dictionary();
    eng::Value bodies = eng::Value::dictionary();

    // ptm and format are Values, not numbers, so a test can write an unusable ratio such as 0 or
    // the text "many".
    explicit ShapeListBuilder(eng::Value ptm = 32, eng::Value format = 1) {
        eng::Value meta = eng::Value::dictionary();
        meta.set("format", format);
        meta.set("ptm_ratio", ptm);
        root.set("metadata", meta);
    }
    static eng::Value fixture(const char* type) {
        eng::Value f = eng::Value::dictionary();
        f.set("filter_categoryBits", 1);
        f.set("filter_maskBits", 65535);
        f.set("filter_groupIndex", 0);
        f.set("friction", 0.2);
        f.set("density", 2.0);
        f.set("restitution", 0.0);
        f.set("isSensor", false);
        f.set("fixture_type", type);
        return f;
    }
    // One fixture can hold several polygons, each a list of point texts. The texts are stored
    // unparsed, so a malformed "40,0" reaches the reader as written.
    static eng::Value polygonFixture(const std::vector<std::vector<std::string>>& polygons) {
        eng::Value f = fixture("POLYGON");
        eng::Value list = eng::Value::array();
        for (const auto& poly : polygons) {
            eng::Value pts = eng::Value::array();
            for (const auto& p : poly) pts.push(p);
            list.push(pts);
        }
        f.set("polygons", list);
        return f;
    }
    static eng::Value circleFixture(eng::Value radius, const char* position = "{0,0}") {
        eng::Value f = fixture("CIRCLE");
        eng::Value c = eng::Value::dictionary();
        c.set("radius", radius);
        c.set("position", position);
        f.set("circle", c);
        return f;
    }
    ShapeListBuilder& body(const std::string& name, std::vector<eng::Value> fixtures,
                           const char* anchor = "{0.5,0.5}") {
        eng::Value b = eng::Value::dictionary();
        b.set("anchorpoint", anchor);
        eng::Value list = eng::Value::array();
        for (auto& f : fixtures) list.push(f);
        b.set("fixtures", list);
        bodies.set(name, b);
        return *this;
    }
    // Bodies join root only here, so a body() call must come before the xml() call whose text
    // should hold it.
    std::string xml() {
        root.set("bodies", bodies);
        return eng::PList::toXml(root);
    }
};

// A 64 x 32 pixel box around the origin.
inline std::vector<std::string> boxPoints() { return {"{-32,-16}", "{32,-16}", "{32,16}", "{-32,16}"}; }
