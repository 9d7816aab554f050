// Monkey: the random player.
#include "host/headless/Monkey.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/LiveCounts.h"
#include "engine/scene/Director.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Gestures.h"
#include "host/headless/ProcessMemory.h"

namespace eng::host {
namespace {

// splitmix64: tiny, fast and the same everywhere.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }            // 0..n-1
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)

private:
    uint64_t state_;
};

constexpr int kFinger = 0;
constexpr int kKeyOneIn = 25;    // one key for about every 25 touches
constexpr int kTripOneIn = 200;  // one trip to the background for about every 200 touches

Vec2 somewhereOnScreen(Dice& dice) {
    Director& d = Director::instance();
    Vec2 o = d.getVisibleOrigin();
    Size s = d.getVisibleSize();
    return Vec2(o.x + dice.unit() * s.width, o.y + dice.unit() * s.height);
}

void notePage(MonkeyRun& run, const Runtime& runtime) {
    int page = runtime.app() ? runtime.app()->pageNumber() : 0;
    if (page != 0 && std::find(run.pages.begin(), run.pages.end(), page) == run.pages.end()) run.pages.push_back(page);
}

void pressKey(MonkeyRun& run, Runtime& runtime, Dice& dice) {
    if (dice.below(5) < 3) {
        runtime.keyBack();
        ++run.backKeys;
    } else {
        runtime.keyMenu();
        ++run.menuKeys;
    }
    run.frames += runtime.run(framesToMicros(1));
}

// Home pressed, a short while away (the app draws nothing), back in the game.
void leaveAndReturn(MonkeyRun& run, Runtime& runtime, Dice& dice) {
    runtime.enterBackground();
    run.frames += runtime.run(framesToMicros(1 + dice.below(30)));
    runtime.enterForeground();
    run.frames += runtime.run(framesToMicros(1));
    ++run.backgroundTrips;
}

// One touch of a random kind; false when it could not start (the finger was down).
bool touch(MonkeyRun& run, Runtime& runtime, Dice& dice) {
    int kind = dice.below(100);
    Vec2 at = somewhereOnScreen(dice);
    unsigned before = Director::instance().getTotalFrames();
    bool made = false;
    if (kind < 60) {
        made = tapAt(runtime, kFinger, at);
        run.taps += made;
    } else if (kind < 93) {
        // Mostly short strokes, as a tool dragged onto the pet; now and then across the screen.
        Vec2 to = dice.below(4) == 0 ? somewhereOnScreen(dice)
                                     : at + Vec2((dice.unit() - 0.5f) * 400, (dice.unit() - 0.5f) * 400);
        made = dragAlong(runtime, kFinger, {at, to}, 0.05 + dice.unit() * 0.45) > 0;
        run.drags += made;
    } else {
        made = runtime.touches().down(kFinger, at);
        if (made) {
            runtime.run(secondsToMicros(0.3 + dice.unit() * 0.6));
            runtime.touches().up(kFinger, at);
            runtime.run(framesToMicros(1));
        }
        run.presses += made;
    }
    run.frames += static_cast<int>(Director::instance().getTotalFrames() - before);
    return made;
}

}  // namespace

std::string MonkeyRun::summary() const {
    char head[256];
    std::snprintf(head, sizeof head,
                  "monkey: %d touches (%d taps, %d drags, %d presses), %d back and %d menu keys, %d background trips, "
                  "%d frames; pages",
                  touches, taps, drags, presses, backKeys, menuKeys, backgroundTrips, frames);
    std::string s = head;
    for (int p : pages) s += " " + std::to_string(p);
    if (pages.empty()) s += " none";
    s += "; RSS " + std::to_string(startRssKb) + " KB -> " + std::to_string(endRssKb) + " KB";
    s += "; nodes " + std::to_string(startNodes) + " -> " + std::to_string(endNodes);
    s += "; textures " + std::to_string(startTextures) + " -> " + std::to_string(endTextures);
    if (appQuit) s += "; the app quit";
    return s;
}

MonkeyRun runMonkey(Runtime& runtime, int touches, uint64_t seed, int progressEvery) {
    MonkeyRun run;
    Dice dice(seed);
    // Trips draw from dice of their own, so a seed makes the same touches as before trips existed.
    Dice tripDice(seed ^ 0xA5A5A5A5DEADBEEFull);
    App* app = runtime.app();
    if (app) app->setDeclineQuit(true);
    run.startRssKb = residentKb();
    run.startNodes = liveCounts().nodes;
    run.startTextures = liveCounts().textures;
    notePage(run, runtime);
    if (progressEvery > 0) {
        std::printf("monkey: 0/%d touches, page %d, RSS %ld KB\n", touches, app ? app->pageNumber() : 0,
                    run.startRssKb);
        std::fflush(stdout);
    }
    // A finger a script left down would turn every tap into a refusal.
    runtime.touches().cancelAll();
    while (run.touches < touches && !runtime.finished()) {
        if (dice.below(kKeyOneIn) == 0) pressKey(run, runtime, dice);
        if (tripDice.below(kTripOneIn) == 0) leaveAndReturn(run, runtime, tripDice);
        if (!touch(run, runtime, dice)) break;
        ++run.touches;
        int pause = dice.below(7);
        if (pause > 0) run.frames += runtime.run(framesToMicros(pause));
        notePage(run, runtime);
        if (progressEvery > 0 && run.touches % progressEvery == 0) {
            int page = app ? app->pageNumber() : 0;
            std::printf("monkey: %d/%d touches, page %d, RSS %ld KB\n", run.touches, touches, page, residentKb());
            std::fflush(stdout);
        }
    }
    run.appQuit = runtime.finished();
    run.endRssKb = residentKb();
    run.endNodes = liveCounts().nodes;
    run.endTextures = liveCounts().textures;
    if (app) app->setDeclineQuit(false);
    return run;
}

}  // namespace eng::host
