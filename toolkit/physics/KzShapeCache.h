// KzShapeCache: the physics shapes of the game by name, loaded from the shape
// editor's property-list export (through KzShapeFile) and turned into Box2D
// fixtures on a body. A file is loaded once; a broken file adds nothing (one
// log line), and asking for a shape that is not there is a log line and no
// fixtures, never a crash.
// Depends on KzShapeFile, eng::PList and Box2D. Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "toolkit/physics/KzShapeFile.h"

class b2Body;

class KzShapeCache {
public:
    // The cache the pages share.
    static KzShapeCache& sharedShapeCache();

    // Loads every body of a file found through the asset search paths (once per
    // file). False, with a log line, when it is missing or broken.
    bool addShapesWithFile(const std::string& plist);
    // The same for a list already in memory.
    bool addShapesWithData(const char* data, size_t size, const std::string& nameForLog);

    // Adds the fixtures of `shape`, its lengths times `scale`, to `body`. False
    // (a log line, nothing added) without body, shape or a usable scale.
    bool addFixturesToBody(b2Body* body, const std::string& shape, float scale = 1.0f) const;
    // The shape's anchor point (relative to its picture), (0, 0) when unknown.
    b2Vec2 anchorPointForShape(const std::string& shape) const;
    const KzShapeBody* find(const std::string& shape) const;
    // The ptm_ratio of the last file loaded (32 before any).
    float getPtmRatio() const { return ptmRatio_; }

    void reset();

private:
    std::unordered_map<std::string, KzShapeBody> bodies_;
    std::unordered_set<std::string> loadedFiles_;
    float ptmRatio_ = 32.0f;
};
