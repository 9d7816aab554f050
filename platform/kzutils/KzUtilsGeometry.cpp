// KzUtils, geometry, dates and the device class: angles between points, world
// bounding boxes of nodes, anchor changes that keep a node in place, visibility
// through the ancestors, owned point and colour arrays, local-time stamps, and the
// device answers derived (once) from the Java side's device type.
#include <cstdarg>
#include <cstring>
#include <ctime>

#include "engine/scene/Node.h"
#include "platform/kzutils/KzUtils.h"

namespace {

// One answer about the device type, worked out the first time it is asked.
struct DeviceAnswer {
    // Tells "not asked yet" apart from a remembered false.
    bool known = false;
    bool value = false;
};
DeviceAnswer s_iPhone5, s_smallScreen, s_lowPerformance, s_iosLowPerformance;

// The test runs on the first call for a slot and is ignored afterwards, so a slot must not be
// shared between two different tests.
template <typename Test>
bool answerOnce(DeviceAnswer& slot, Test test) {
    if (!slot.known) {
        slot.value = test(KzUtils::getDeviceType());
        slot.known = true;
    }
    return slot.value;
}

// The date, and the time of day after it when asked; both formats stay literals so
// the compiler checks them.
std::string localTime(bool withTimeOfDay) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    // The longer format gives 14 characters for a four-digit year, which fits the buffer with its
    // terminator. strftime returns the length without the terminator.
    size_t n = std::strftime(buf, sizeof buf, withTimeOfDay ? "%Y%m%d%H%M%S" : "%Y%m%d", &local);
    return std::string(buf, n);
}

}  // namespace

float KzUtils::radianToDegree(float r) { return r * 57.295776f; }
float KzUtils::degreeToRadian(float d) { return d * 0.017453292f; }

// Gives the slope of the line, between -pi/2 and pi/2, and not its direction: (1,1) and (0,0) give
// pi/4 in either order. Level and upright lines are answered first, which also keeps the division
// away from zero; equal points give 0.
float KzUtils::twoPointRadian(const eng::Vec2& p1, const eng::Vec2& p2) {
    eng::Vec2 d = p1 - p2;
    if (d.y == 0) return 0;
    if (d.x == 0) return eng::kPi / 2;
    return std::atan(d.y / d.x);
}

// Gives the direction from p2 to p1, counted from 0 up to a full turn: a difference of (0,-1) is
// -pi/2 from atan2 and becomes 3pi/2. Equal points give pi.
float KzUtils::twoPointRadianNormal(const eng::Vec2& p1, const eng::Vec2& p2) {
    eng::Vec2 d = p1 - p2;
    if (d.x == 0 && d.y == 0) return eng::kPi;
    float a = std::atan2(d.y, d.x);
    return a < 0 ? a + 2 * eng::kPi : a;
}

// Takes the shorter way round: 350 and 10 differ by 340, so the answer is 20. The two angles must
// lie within 360 of each other, or the result turns negative.
float KzUtils::subDegree(float a, float b) {
    float d = std::fabs(a - b);
    return d > 180 ? 360 - d : d;
}

eng::Rect KzUtils::calculateAABBInWorld(const eng::Node* node) {
    if (!node) return eng::Rect();
    eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    // The bounding box is in the parent's space, so the parent's transform is the one to apply. A
    // node without a parent is taken to be in world space already.
    return parent ? parent->nodeToWorldTransform().apply(box) : box;
}

eng::Rect KzUtils::combineAABBInWorld(const eng::Rect& rect, const eng::Node* node) {
    return node ? rect.unionWith(calculateAABBInWorld(node)) : rect;
}

// The argument list must end with a null pointer, since nothing else stops the loop. A null first
// node gives an empty rectangle.
eng::Rect KzUtils::combineAABBInWorld(const eng::Node* first, ...) {
    if (!first) return eng::Rect();
    eng::Rect box = calculateAABBInWorld(first);
    va_list args;
    va_start(args, first);
    while (const eng::Node* n = va_arg(args, const eng::Node*)) box = combineAABBInWorld(box, n);
    va_end(args);
    return box;
}

// Scales about the centre: (0, 0, 100, 50) by 2 becomes (-50, -25, 200, 100).
eng::Rect KzUtils::zoomRect(const eng::Rect& rect, float f) {
    float w = rect.size.width * f, h = rect.size.height * f;
    return eng::Rect(rect.midX() - w / 2, rect.midY() - h / 2, w, h);
}

void KzUtils::ccpAdd(eng::Vec2& a, const eng::Vec2& b) { a += b; }

void KzUtils::setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor) {
    if (!node) return;
    eng::Vec2 old = node->getAnchorPoint();
    const eng::Size& size = node->getContentSize();
    eng::Vec2 p = node->getPosition();
    // Moves the position by as much as the anchor moves inside the scaled node. Going from anchor
    // x 0 to 0.5 at width 100 and scale 2 adds 100 to x. The shift counts size and scale only.
    p.x -= (old.x - anchor.x) * size.width * node->getScaleX();
    p.y -= (old.y - anchor.y) * size.height * node->getScaleY();
    node->setAnchorPoint(anchor);
    node->setPosition(p);
}

bool KzUtils::isVisibleInParent(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // Reached when no hidden node was met on the way up; a null node counts as not visible.
    return node != nullptr;
}

// The caller owns the copy and frees it with releaseCcpArray. A null source or a count of zero or
// less gives null.
eng::Vec2* KzUtils::cloneCcpArray(const eng::Vec2* points, int n) {
    if (!points || n <= 0) return nullptr;
    auto* out = new eng::Vec2[static_cast<size_t>(n)];
    std::copy(points, points + n, out);
    return out;
}

// Resets the points but keeps the array allocated; n must not exceed its length.
void KzUtils::clearCcpArray(eng::Vec2* points, int n) {
    if (points) std::fill(points, points + (n > 0 ? n : 0), eng::Vec2());
}

void KzUtils::releaseCcpArray(eng::Vec2* points) { delete[] points; }

// Same ownership as cloneCcpArray, with deleteColorArray as the matching release.
eng::Color3B* KzUtils::cloneColorArray(const eng::Color3B* colors, int n) {
    if (!colors || n <= 0) return nullptr;
    auto* out = new eng::Color3B[static_cast<size_t>(n)];
    std::copy(colors, colors + n, out);
    return out;
}

void KzUtils::deleteColorArray(eng::Color3B* colors) { delete[] colors; }

std::string KzUtils::getSystemYMDHMS() { return localTime(true); }
std::string KzUtils::getSystemYMD() { return localTime(false); }

bool KzUtils::isIPhone5() {
    return answerOnce(s_iPhone5, [](const std::string& t) { return t == "iPhone5"; });
}
bool KzUtils::isSmallScreen() {
    return answerOnce(s_smallScreen, [](const std::string& t) { return startWith(t, "iPhone"); });
}
bool KzUtils::isLowPerformanceDevice() {
    // Plain "iPhone" is an exact match here but a prefix in isSmallScreen, so "iPhone5" has a
    // small screen without counting as low performance.
    return answerOnce(s_lowPerformance, [](const std::string& t) { return t == "iPhone" || startWith(t, "Android"); });
}
bool KzUtils::isIosLowPerformanceDevice() {
    return answerOnce(s_iosLowPerformance, [](const std::string& t) { return t == "iPad1" || t == "iPhone"; });
}

void KzUtils::resetState() {
    resetBridgeState();
    resetSoundState();
    resetUtilityState();
    resetDeviceCache();
    // These answers come from the device type, so they must go together with its cache, or the old
    // answers would outlive it.
    s_iPhone5 = s_smallScreen = s_lowPerformance = s_iosLowPerformance = DeviceAnswer();
    releaseLastScreenShot();
}
