// KzShapeCache: named shapes from the editor's export, made into Box2D fixtures.
#include "toolkit/physics/KzShapeCache.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"

namespace {
// Keeps parsed shapes in one map by name and builds Box2D fixtures from them on request. A file
// goes through addShapesWithFile to addShapesWithData, where KzShapeFile checks the list and
// converts it to metres before the map changes. addFixturesToBody then handles a stored shape in
// two passes, checking first and creating second. Shapes have to be loaded before they are asked
// for, and reset empties the shared state.
constexpr const char* kTag = "KzShapeCache";
}  // namespace

KzShapeCache& KzShapeCache::sharedShapeCache() {
    static KzShapeCache cache;
    return cache;
}

bool KzShapeCache::addShapesWithFile(const std::string& plist) {
    if (loadedFiles_.count(plist)) return true;
    bool ok = false;
    const std::string text = eng::FileUtils::instance().getStringFromFile(plist, &ok);
    if (!ok) {
        ENG_LOGW(kTag, "%s: cannot be read", plist.c_str());
        return false;
    }
    // The name is recorded only after a successful load, so a file that failed is read again on
    // the next call.
    if (!addShapesWithData(text.data(), text.size(), plist)) return false;
    loadedFiles_.insert(plist);
    return true;
}

bool KzShapeCache::addShapesWithData(const char* data, size_t size, const std::string& nameForLog) {
    eng::Value root;
    std::string error;
    if (!data || !eng::PList::parse(data, size, root, &error)) {
        ENG_LOGW(kTag, "%s: not a property list (%s)", nameForLog.c_str(), error.c_str());
        return false;
    }
    // Reads into a local list, so a refused file leaves bodies_ and ptmRatio_ as they were.
    std::vector<KzShapeBody> bodies;
    float ptm = 0;
    if (!KzShapeFile::read(root, nameForLog, bodies, &ptm)) return false;
    // A body whose name is already known is overwritten in place, so a pointer got earlier from
    // find then shows the new shape.
    for (KzShapeBody& body : bodies) bodies_[body.name] = std::move(body);
    ptmRatio_ = ptm;
    return true;
}

const KzShapeBody* KzShapeCache::find(const std::string& shape) const {
    auto it = bodies_.find(shape);
    return it == bodies_.end() ? nullptr : &it->second;
}

b2Vec2 KzShapeCache::anchorPointForShape(const std::string& shape) const {
    const KzShapeBody* body = find(shape);
    return body ? body->anchorPoint : b2Vec2(0, 0);
}

bool KzShapeCache::addFixturesToBody(b2Body* body, const std::string& shape, float scale) const {
    const KzShapeBody* def = find(shape);
    if (!body || !def) {
        ENG_LOGW(kTag, "no shape \"%s\"%s", shape.c_str(), body ? "" : " (and no body)");
        return false;
    }
    // Written as !(scale > 0) so that NaN is refused along with zero and negatives; infinity needs
    // the second test.
    if (!(scale > 0) || !std::isfinite(scale)) {
        ENG_LOGW(kTag, "shape \"%s\": bad scale %g", shape.c_str(), static_cast<double>(scale));
        return false;
    }
    // Scaled shapes are checked again before the first fixture is made, so a
    // scale that flattens a polygon adds nothing rather than half a body.
    std::vector<std::vector<b2Vec2>> scaled;
    for (const KzShapeFixture& f : def->fixtures) {
        if (f.type == KzShapeFixture::Type::Circle) {
            // With Box2D's default slop of 0.005, a radius of 0.02 at scale 0.2 gives 0.004 and is
            // refused.
            if (!(f.circleRadius * scale > b2_linearSlop)) {
                ENG_LOGW(kTag, "shape \"%s\": circle too small at scale %g", shape.c_str(), static_cast<double>(scale));
                return false;
            }
            continue;
        }
        for (const auto& polygon : f.polygons) {
            std::vector<b2Vec2> pts;
            pts.reserve(polygon.size());
            for (const b2Vec2& p : polygon) pts.push_back(scale * p);
            std::string why;
            if (!KzShapeFile::polygonIsUsable(pts, &why)) {
                ENG_LOGW(kTag, "shape \"%s\" at scale %g %s", shape.c_str(), static_cast<double>(scale), why.c_str());
                return false;
            }
            scaled.push_back(std::move(pts));
        }
    }
    // Walks scaled in the order the first pass filled it, so both loops must skip circles alike:
    // two polygons, a circle and one more polygon use slots 0, 1 and 2.
    size_t next = 0;
    for (const KzShapeFixture& f : def->fixtures) {
        b2FixtureDef fd;
        fd.friction = f.friction;
        fd.density = f.density;
        fd.restitution = f.restitution;
        fd.isSensor = f.isSensor;
        fd.filter.categoryBits = f.categoryBits;
        fd.filter.maskBits = f.maskBits;
        fd.filter.groupIndex = f.groupIndex;
        if (f.type == KzShapeFixture::Type::Circle) {
            b2CircleShape circle;
            circle.m_radius = f.circleRadius * scale;
            circle.m_p = scale * f.circleCentre;
            fd.shape = &circle;
            // CreateFixture clones the shape, so the local circle may go out of scope. Box2D
            // forbids this call while the world is locked, as in a contact callback.
            body->CreateFixture(&fd);
            continue;
        }
        for (size_t i = 0; i < f.polygons.size(); ++i) {
            const std::vector<b2Vec2>& pts = scaled[next++];
            b2PolygonShape polygon;
            polygon.Set(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &polygon;
            body->CreateFixture(&fd);
        }
    }
    return true;
}

// Pointers got from find dangle after this; fixtures already made keep their own copies.
void KzShapeCache::reset() {
    bodies_.clear();
    loadedFiles_.clear();
    ptmRatio_ = 32.0f;
}
