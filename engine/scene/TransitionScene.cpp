// TransitionScene: timing and lifecycle of a scene change.
#include "engine/scene/TransitionScene.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        ENG_LOGW("Transition", "no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration > 0 ? duration : 0;
    in_ = incoming;
    return true;
}

namespace {
// Frame times summed in floats fall a hair short of round numbers; a fade of one
// second must still end on the frame that reaches one second.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

float TransitionScene::getProgress() const {
    if (duration_ <= 0) return 1.0f;
    if (elapsed_ >= duration_ - kTimeSlack) return 1.0f;
    float t = elapsed_ / duration_;
    return std::fabs(t - 0.5f) * duration_ < kTimeSlack ? 0.5f : t;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Switching dispatch off also cancels the fingers that are down.
    Director::instance().getTouchDispatcher().setDispatchEnabled(false);
    if (out_) out_->onExitTransitionDidStart();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    float t = getProgress();
    if (t >= 0.5f && !switched_) switchScenes();
    if (t >= 1.0f) {
        finished_ = true;
        Director::instance().replaceScene(in_.get());
    }
}

void TransitionScene::switchScenes() {
    switched_ = true;
    if (out_ && out_->isRunning()) out_->onExit();
    if (out_) out_->cleanup();
    in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::instance().getTouchDispatcher().setDispatchEnabled(true);
    // Cut short by another switch: neither scene may stay on stage.
    if (out_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    if (!handedOver_ && in_->isRunning()) {
        in_->onExit();
        in_->cleanup();
    }
    out_ = RefPtr<Scene>();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    Scene* shown = switched_ ? in_.get() : out_.get();
    if (shown) shown->visit(renderer, parentToWorld, parentOpacity);
    drawOverlay(renderer);
}

}  // namespace eng
