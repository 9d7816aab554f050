// The director: services, screen fitting, touch conversion, scene switching and
// the one-frame game loop.
#include "engine/scene/Director.h"

#include <climits>

#include "engine/actions/ActionManager.h"
#include "engine/core/Clock.h"
#include "engine/core/HeapTrim.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawTiming.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionScene.h"
#include "engine/touch/KeypadDispatcher.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director() { createServices(); }
Director::~Director() = default;

void Director::createServices() {
    scheduler_ = std::make_unique<Scheduler>();
    actionManager_ = std::make_unique<ActionManager>();
    touchDispatcher_ = std::make_unique<TouchDispatcher>();
    keypadDispatcher_ = std::make_unique<KeypadDispatcher>();
    ActionManager* actions = actionManager_.get();
    // Actions move nodes before any game timer looks at them.
    scheduler_->scheduleUpdate(actions, INT_MIN, [actions](float dt) { actions->update(dt); });
}

bool Director::init(const Size& framePixels) {
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->init()) {
        ENG_LOGE("Director", "init: the renderer could not start (no current GL context?)");
        return false;
    }
    renderer_ = std::move(renderer);
    if (!textureCache_) textureCache_ = std::make_unique<TextureCache>(*scheduler_);
    fit_ = DesignResolution::compute(framePixels, framePixels, ResolutionPolicy::ExactFit);
    restartClock();
    ended_ = false;
    return true;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    fit_ = DesignResolution::compute(fit_.framePixels, Size(width, height), policy);
}

void Director::setFrameSize(const Size& framePixels) {
    fit_ = DesignResolution::compute(framePixels, fit_.designSize, fit_.policy);
}

// ---- touches -------------------------------------------------------------------------

void Director::forwardTouches(void (TouchDispatcher::*fn)(const std::vector<std::pair<int, Vec2>>&),
                              const std::vector<int>& ids, const std::vector<Vec2>& pixels, const char* what) {
    if (ids.size() != pixels.size()) {
        ENG_LOGW("Director", "%s: %zu ids but %zu points, ignored", what, ids.size(), pixels.size());
        return;
    }
    std::vector<std::pair<int, Vec2>> points;
    points.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) points.emplace_back(ids[i], convertToGL(pixels[i]));
    ((*touchDispatcher_).*fn)(points);
}

void Director::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    forwardTouches(&TouchDispatcher::touchesBegan, ids, pixels, "handleTouchesBegin");
}
void Director::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    forwardTouches(&TouchDispatcher::touchesMoved, ids, pixels, "handleTouchesMove");
}
void Director::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    forwardTouches(&TouchDispatcher::touchesEnded, ids, pixels, "handleTouchesEnd");
}
void Director::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    forwardTouches(&TouchDispatcher::touchesCancelled, ids, pixels, "handleTouchesCancel");
}

// ---- scenes ------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENG_LOGW("Director", "runWithScene: null scene ignored");
        return;
    }
    if (running_) {
        ENG_LOGW("Director", "runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    ended_ = false;
    next_ = scene;
    swapToNextScene();
    // Entering the first scene may build a whole page (the splash builds the home
    // page behind it). Timers scheduled meanwhile already allow for that time, so
    // the first frame's step counts from here, not from the director's start.
    restartClock();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENG_LOGW("Director", "replaceScene: null scene ignored");
        return;
    }
    if (scene == running_.get()) {
        ENG_LOGW("Director", "replaceScene: that scene is already running");
        return;
    }
    RefPtr<Scene> dropped = next_;
    next_ = scene;
    if (dropped) dropUnentered(dropped.get(), scene);
}

namespace {
Scene* incomingOf(Scene* s) {
    auto* fade = dynamic_cast<TransitionScene*>(s);
    return fade ? fade->getInScene() : nullptr;
}
}  // namespace

// A page starts its actions while it is built, before it enters, and the action
// manager holds every node with actions. A scene dropped by a newer switch before it
// ever entered would keep those nodes, paused, for the rest of the session: clean it
// up unless the switch that replaced it shows it after all.
void Director::dropUnentered(Scene* dropped, Scene* replacement) {
    Scene* keep[] = {replacement, incomingOf(replacement)};
    for (Scene* s : {dropped, incomingOf(dropped)}) {
        if (!s || s->isRunning() || s == keep[0] || s == keep[1]) continue;
        s->cleanup();
    }
}

void Director::leaveRunningScene() {
    if (!running_) return;
    RefPtr<Scene> old = running_;
    running_ = RefPtr<Scene>();
    if (old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    old->cleanup();
    sceneLeft_ = true;
}

void Director::dropNextScene() {
    RefPtr<Scene> dropped = next_;
    next_ = RefPtr<Scene>();
    if (dropped) dropUnentered(dropped.get(), nullptr);
}

// The fade's incoming scene may not have entered yet, and then it never will. One
// that has entered is cleaned up by the fade itself as it leaves.
void Director::leaveCutShortFade(Scene* replacement) {
    RefPtr<Scene> incoming = incomingOf(running_.get());
    const bool entered = incoming && incoming->isRunning();
    leaveRunningScene();
    if (incoming && !entered) dropUnentered(incoming.get(), replacement);
}

void Director::swapToNextScene() {
    RefPtr<Scene> next = next_;
    next_ = RefPtr<Scene>();
    auto* endingFade = dynamic_cast<TransitionScene*>(running_.get());
    if (endingFade && endingFade->isFinished() && next.get() == endingFade->getInScene()) {
        // The incoming scene entered half-way through; only its arrival is left.
        endingFade->handOver();
        leaveRunningScene();
        running_ = next;
        next->onEnterTransitionDidFinish();
        return;
    }
    if (auto* fade = dynamic_cast<TransitionScene*>(next.get())) {
        if (endingFade) leaveCutShortFade(next.get());  // a fade cut short by a newer switch
        fade->setOutScene(running_.get());
        running_ = next;
        fade->onEnter();
        fade->onEnterTransitionDidFinish();
        return;
    }
    if (endingFade) leaveCutShortFade(next.get());
    else
        leaveRunningScene();
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// ---- the loop -------------------------------------------------------------------------------

// The next frame measures its time from now.
void Director::restartClock() {
    lastFrameUs_ = Clock::instance().nowUs();
    restartClock_ = false;
}

void Director::pause() { paused_ = true; }

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    restartClock_ = true;
}

void Director::startAnimation() {
    animating_ = true;
    restartClock_ = true;
}

void Director::end() {
    dropNextScene();
    leaveRunningScene();
    ended_ = true;
    purgeCachedData();
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0) || seconds > 1) {
        ENG_LOGW("Director", "setAnimationInterval: %f s is out of range, kept %f", seconds, animationInterval_);
        return;
    }
    animationInterval_ = seconds;
}

Director::PhaseMark Director::markPhase() const {
    return {monotonicNanos(), DrawTiming::totalNanos(), renderer_->submitNanos()};
}

void Director::mainLoop() {
    if (ended_ || !animating_) return;
    if (!renderer_) {
        ENG_LOGW("Director", "mainLoop: init() has not run");
        return;
    }
    int64_t now = Clock::instance().nowUs();
    if (restartClock_ || now < lastFrameUs_) {
        deltaTime_ = 0;
        restartClock_ = false;
    } else {
        deltaTime_ = static_cast<float>((now - lastFrameUs_) / 1e6);
    }
    lastFrameUs_ = now;

    const PhaseMark started = markPhase();
    if (!paused_) scheduler_->update(deltaTime_);
    if (next_) swapToNextScene();
    // Render textures an update drew into: the renderer counts them in the frame before.
    const Renderer::Stats offScreen = renderer_->currentStats();
    const Renderer::Stats shownBefore = renderer_->lastFrameStats();
    const PhaseMark updated = markPhase();

    drawRunningScene();
    const PhaseMark drawn = markPhase();
    ++totalFrames_;

    frameStats_.updateNanos = updated.exclusiveSince(started);
    frameStats_.traverseNanos = drawn.exclusiveSince(updated);
    frameStats_.batchNanos = drawn.batch - started.batch;
    frameStats_.submitNanos = drawn.submit - started.submit;
    const Renderer::Stats& shown = renderer_->lastFrameStats();
    frameStats_.drawCalls = shown.drawCalls + offScreen.drawCalls - shownBefore.drawCalls;
    frameStats_.vertices = shown.vertices + offScreen.vertices - shownBefore.vertices;
    AutoreleasePool::current().drain();
    if (sceneLeft_) {
        // The page that left and whatever it alone held are gone by now.
        sceneLeft_ = false;
        returnFreeHeapToSystem();
    }
}

void Director::drawRunningScene() {
    renderer_->beginFrame(fit_.clippedViewport(), fit_.clippedWorldRect());
    renderer_->clear(clearColor());
    if (running_) {
        // Sprites wholly off the screen (a list's other pages, pieces slid away) are skipped.
        const Rect shown = fit_.clippedWorldRect();
        const Rect* outerCull = Sprite::setCullArea(&shown);
        running_->visit(*renderer_, AffineTransform::identity(), 255);
        Sprite::setCullArea(outerCull);
    }
    renderer_->endFrame();
}

void Director::redrawScreen() {
    if (!renderer_) {
        ENG_LOGW("Director", "redrawScreen: init() has not run");
        return;
    }
    drawRunningScene();
}

int Director::drawCallsLastFrame() const { return renderer_ ? renderer_->lastFrameStats().drawCalls : 0; }

void Director::purgeCachedData() {
    // Frames hold their sheets' textures; drop them first so those count as unused.
    SpriteFrameCache::instance().removeSpriteFrames();
    if (textureCache_) textureCache_->removeUnusedTextures();
}

void Director::reset() {
    dropNextScene();
    leaveRunningScene();
    AutoreleasePool::current().drain();
    touchDispatcher_->removeAllHandlers();
    touchDispatcher_->setDispatchEnabled(true);
    SpriteFrameCache::instance().removeSpriteFrames();
    if (textureCache_) textureCache_->removeAllTextures();
    // Fresh services: nothing scheduled or queued survives into the next test.
    textureCache_.reset();
    // Build the new services before the old ones go: nodes the old action manager
    // releases reach the director from their destructors.
    auto oldActions = std::move(actionManager_);
    auto oldScheduler = std::move(scheduler_);
    createServices();
    oldActions.reset();
    oldScheduler.reset();
    if (renderer_) textureCache_ = std::make_unique<TextureCache>(*scheduler_);
    paused_ = false;
    animating_ = true;
    ended_ = false;
    restartClock();
    totalFrames_ = 0;
    fit_ = DesignResolution::compute(fit_.framePixels, fit_.framePixels, ResolutionPolicy::ExactFit);
}

}  // namespace eng
