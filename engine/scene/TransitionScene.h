// A scene that stands in for two others while the screen changes from the
// outgoing one to the incoming one. It keeps the lifecycle straight: the outgoing
// scene hears onExitTransitionDidStart at the start and onExit half-way, the
// incoming one onEnter half-way and onEnterTransitionDidFinish when the director
// hands over at the end. Touch dispatch is off meanwhile. Subclasses only draw.
// Depends on Scene and the director; must never be a child of another node.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished_; }
    // True once the incoming scene has entered (the second half).
    bool isShowingInScene() const { return switched_; }

    // Called by the director.
    void setOutScene(Scene* outgoing) { out_ = outgoing; }
    void handOver() { handedOver_ = true; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

protected:
    TransitionScene() = default;
    // Draws on top of the scene currently shown.
    virtual void drawOverlay(Renderer& renderer) {}

private:
    void switchScenes();

    RefPtr<Scene> in_, out_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool switched_ = false;
    bool finished_ = false;
    bool handedOver_ = false;
};

}  // namespace eng
