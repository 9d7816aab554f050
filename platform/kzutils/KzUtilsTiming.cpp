// KzUtils, timing and screen: the millisecond clock (the engine clock, so tests run
// on virtual time), per-key click debouncing, the 48-bit random generator, scene
// switching and the design-to-screen conversions used in bridge payloads.
#include <ctime>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "platform/kzutils/KzFormat.h"
#include "platform/kzutils/KzUtils.h"

namespace {

std::map<std::string, int64_t> s_lastClicks;

// x(n+1) = (a x(n) + c) mod 2^48, the classic 48-bit generator; a draw is the top 31 bits.
struct Rand48 {
    static constexpr uint64_t kA = 0x5DEECE66DULL, kC = 0xB, kMask = (1ULL << 48) - 1;
    uint64_t state = 0x1234ABCD330EULL;
    void seed(long s) { state = ((static_cast<uint64_t>(static_cast<uint32_t>(s)) << 16) | 0x330E) & kMask; }
    long next() {
        state = (kA * state + kC) & kMask;
        return static_cast<long>(state >> 17);
    }
};
Rand48 s_random;

eng::Director& director() { return eng::Director::instance(); }

int convertPosition(int v, int alignment, float scale, float origin) {
    float r = v * scale + origin;
    if (alignment == 2) r += origin;
    else if (alignment == 1)
        r -= origin;
    return static_cast<int>(r);
}

int divided(int v, float scale) {
    if (scale == 0) {
        ENG_LOGW("KzUtils", "runtime to design: the view scale is 0");
        return 0;
    }
    return static_cast<int>(v / scale);
}

}  // namespace

void KzUtils::resetUtilityState() {
    s_lastClicks.clear();
    s_random = Rand48();
}

int64_t KzUtils::millisecond() { return eng::Clock::instance().nowMs(); }

bool KzUtils::canClick(const char* key, long intervalMs) {
    int64_t now = millisecond();
    auto [it, first] = s_lastClicks.emplace(kzText(key), now);
    if (first) return true;
    if (now - it->second <= intervalMs) return false;
    it->second = now;
    return true;
}

bool KzUtils::canClick(long intervalMs) { return canClick("_default_", intervalMs); }

void KzUtils::randomize() {
    // Calendar seconds on wall time, as usual; on virtual time the engine clock, so
    // a test run is repeatable.
    bool virtualTime = eng::Clock::instance().mode() == eng::Clock::Mode::Virtual;
    s_random.seed(virtualTime ? static_cast<long>(millisecond() / 1000) : static_cast<long>(std::time(nullptr)));
}
void KzUtils::randomSeed(long seed) { s_random.seed(seed); }

int KzUtils::randomInt(int n) {
    if (n == 0) return 0;
    return static_cast<int>(s_random.next() % n);
}

void KzUtils::showScene(eng::Scene* scene) {
    if (!scene) {
        ENG_LOGW("KzUtils", "showScene: no scene");
        return;
    }
    if (director().getRunningScene()) director().replaceScene(scene);
    else
        director().runWithScene(scene);
}

void KzUtils::showScene(eng::Scene* scene, float duration) {
    if (scene && duration != 0) {
        if (eng::Scene* fade = eng::TransitionFade::create(duration, scene, eng::Color3B::black())) scene = fade;
    }
    showScene(scene);
}

int KzUtils::design2RuntimeX(int x, int alignment) {
    return convertPosition(x, alignment, director().getScaleX(), director().getViewportRect().origin.x);
}
int KzUtils::design2RuntimeY(int y, int alignment) {
    return convertPosition(y, alignment, director().getScaleY(), director().getViewportRect().origin.y);
}
int KzUtils::design2RuntimeW(int w) { return static_cast<int>(w * director().getScaleX()); }
int KzUtils::design2RuntimeH(int h) { return static_cast<int>(h * director().getScaleY()); }
int KzUtils::runtime2DesignW(int w) { return divided(w, director().getScaleX()); }
int KzUtils::runtime2DesignH(int h) { return divided(h, director().getScaleY()); }
