// Finger bookkeeping and drag sampling.
#include "host/common/TouchInput.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace eng::host {

// Keeps a map from finger id to last window position and passes each accepted report on to the
// director in pixels. Presses, moves, releases and cancels check the map first and update it
// before calling the director, so code reached from a touch handler already sees the new finger
// state. Sampling a drag path is separate and keeps no state.
Vec2 TouchInput::toPixels(const Vec2& designPoint) { return Director::instance().convertToUI(designPoint); }
Vec2 TouchInput::toPoints(const Vec2& windowPixels) { return Director::instance().convertToGL(windowPixels); }

bool TouchInput::downPixels(int id, const Vec2& pixels) {
    if (isDown(id)) {
        ENG_LOGW("Touch", "finger %d is already down; press ignored", id);
        return false;
    }
    fingers_[id] = pixels;
    Director::instance().handleTouchesBegin({id}, {pixels});
    return true;
}

bool TouchInput::movePixels(int id, const Vec2& pixels) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) {
        ENG_LOGW("Touch", "finger %d is not down; move ignored", id);
        return false;
    }
    it->second = pixels;
    Director::instance().handleTouchesMove({id}, {pixels});
    return true;
}

bool TouchInput::upPixels(int id, const Vec2& pixels) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) {
        ENG_LOGW("Touch", "finger %d is not down; release ignored", id);
        return false;
    }
    fingers_.erase(it);
    Director::instance().handleTouchesEnd({id}, {pixels});
    return true;
}

bool TouchInput::cancel(int id) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) {
        ENG_LOGW("Touch", "finger %d is not down; cancel ignored", id);
        return false;
    }
    // The position is copied out first because erasing the entry invalidates the iterator.
    Vec2 pixels = it->second;
    fingers_.erase(it);
    Director::instance().handleTouchesCancel({id}, {pixels});
    return true;
}

void TouchInput::cancelAll() {
    if (fingers_.empty()) return;
    std::vector<int> ids;
    std::vector<Vec2> where;
    for (const auto& [id, p] : fingers_) {
        ids.push_back(id);
        where.push_back(p);
    }
    // Both lists are filled before the map is emptied, so entry n of one belongs to entry n of the
    // other.
    fingers_.clear();
    Director::instance().handleTouchesCancel(ids, where);
}

// Measures the whole path, then walks it again using up the wanted length. For (0,0), (10,0),
// (10,30) at 0.5 the total is 40 and the target 20; the first segment uses 10, and 10 of the next
// 30 gives (10,10).
Vec2 pointAlongPath(const std::vector<Vec2>& path, float fraction) {
    if (path.empty()) return Vec2();
    if (path.size() == 1 || fraction <= 0) return path.front();
    if (fraction >= 1) return path.back();
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += path[i].distance(path[i - 1]);
    // All points coincide, so there is no length to divide.
    if (total <= 0) return path.back();
    float want = total * fraction;
    for (size_t i = 1; i < path.size(); ++i) {
        float seg = path[i].distance(path[i - 1]);
        // Zero-length segments from repeated points are passed over, which avoids dividing by
        // zero.
        if (want <= seg && seg > 0) return path[i - 1].lerp(path[i], want / seg);
        want -= seg;
    }
    // Reached when float rounding leaves a sliver of length after the last segment.
    return path.back();
}

}  // namespace eng::host
