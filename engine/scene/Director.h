// The director: the one object that runs the game loop. It owns the scheduler,
// the action manager (updated first in every frame), the touch and keypad
// dispatchers, the renderer and the texture cache; it fits the design area onto
// the screen, turns window-pixel touches into design points, and runs, replaces
// and fades scenes. Depends on core, render, actions, touch and the scene graph.
// Must never block or sleep: the host decides when the next frame runs.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/DesignResolution.h"

namespace eng {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TouchDispatcher;

class Director {
public:
    static Director& instance();

    // Needs a current GL context: builds the renderer and the texture cache.
    // The design size starts equal to the frame. False (with a log line) on failure.
    bool init(const Size& framePixels);
    bool isInitialized() const { return renderer_ != nullptr; }

    // ---- screen fitting -----------------------------------------------------------
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    void setFrameSize(const Size& framePixels);  // window resized or rotated
    const Size& getFrameSize() const { return fit_.framePixels; }
    Size getWinSize() const { return fit_.designSize; }
    Size getVisibleSize() const { return fit_.visibleSize; }
    Vec2 getVisibleOrigin() const { return fit_.visibleOrigin; }
    Rect getViewportRect() const { return fit_.viewport; }
    float getScaleX() const { return fit_.scaleX; }
    float getScaleY() const { return fit_.scaleY; }
    const DesignResolution& designResolution() const { return fit_; }
    // Window pixels (top-left origin) to design points and back.
    Vec2 convertToGL(const Vec2& windowPixelsTopLeft) const { return fit_.pixelsToPoints(windowPixelsTopLeft); }
    Vec2 convertToUI(const Vec2& worldPoint) const { return fit_.pointsToPixels(worldPoint); }

    // ---- touch input, in window pixels -----------------------------------------------
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& pixels);

    // ---- scenes ---------------------------------------------------------------------
    // The first scene starts at once (the first frame's time step counts from the end
    // of its entering); later ones replace the running one.
    void runWithScene(Scene* scene);
    // Takes effect at the next frame, so it is safe from any callback.
    void replaceScene(Scene* scene);
    // During a fade this is the transition scene itself; it hands over at the end.
    Scene* getRunningScene() const { return running_.get(); }

    // ---- the loop -------------------------------------------------------------------
    // What each frame is cleared to: it shows wherever no node draws.
    static Color4F clearColor() { return Color4F(0, 0, 0, 1); }
    void pause();   // timers and actions stop; drawing goes on
    void resume();  // the first frame after it advances by zero, however long the pause
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }  // mainLoop does nothing until started
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void end();  // leaves the running scene and stops the loop
    bool isEnded() const { return ended_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // One frame: time step, scheduler (actions first), scene switch, drawing, pool drain.
    void mainLoop();
    // Draws the running scene as it stands, without a tick of time: the frame the
    // last mainLoop drew, for a read-back of a screen that was left undrawn.
    void redrawScreen();
    float getDeltaTime() const { return deltaTime_; }
    unsigned getTotalFrames() const { return totalFrames_; }
    int drawCallsLastFrame() const;

    // Where the last frame's CPU time went, each phase without the others nested in it:
    // update (timers and actions, the scene switch), traversal (walking and sorting the
    // scene), batching (the nodes' own drawing, measured only while DrawTiming is
    // enabled, else part of the traversal) and GL submission (the renderer's flushes
    // and frame end). Drawing into render textures from an update counts in the phases
    // and in the draw calls and vertices, which the renderer's frame stats leave out.
    struct FrameStats {
        int64_t updateNanos = 0;
        int64_t traverseNanos = 0;
        int64_t batchNanos = 0;
        int64_t submitNanos = 0;
        int drawCalls = 0;
        int vertices = 0;
    };
    const FrameStats& lastFrameStats() const { return frameStats_; }

    void purgeCachedData();
    // For tests: drops the scenes, every timer, action and handler, and the caches.
    void reset();

    // ---- owned services ---------------------------------------------------------------
    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return *keypadDispatcher_; }
    Renderer* getRenderer() { return renderer_.get(); }
    TextureCache* getTextureCache() { return textureCache_.get(); }

private:
    void drawRunningScene();  // the frame's drawing: clear, visit, flush
    // The clocks at a point of the frame: wall time and the batching and submission totals.
    struct PhaseMark {
        int64_t wall, batch, submit;
        // Wall time since `earlier` less the batching and submission inside it.
        int64_t exclusiveSince(const PhaseMark& earlier) const {
            return (wall - earlier.wall) - (batch - earlier.batch) - (submit - earlier.submit);
        }
    };
    PhaseMark markPhase() const;

    Director();
    ~Director();
    void createServices();
    void swapToNextScene();
    void restartClock();
    void leaveRunningScene();
    void leaveCutShortFade(Scene* replacement);
    void dropUnentered(Scene* dropped, Scene* replacement);
    void dropNextScene();
    void forwardTouches(void (TouchDispatcher::*fn)(const std::vector<std::pair<int, Vec2>>&),
                        const std::vector<int>& ids, const std::vector<Vec2>& pixels, const char* what);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextureCache> textureCache_;

    DesignResolution fit_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool restartClock_ = false;  // the next frame advances by zero
    bool sceneLeft_ = false;     // a scene left the stage this frame: its memory goes back at the frame's end
    double animationInterval_ = 1.0 / 60.0;
    int64_t lastFrameUs_ = 0;
    float deltaTime_ = 0;
    unsigned totalFrames_ = 0;
    FrameStats frameStats_;
};

}  // namespace eng
