// The first page: an empty layer that stays on screen at least 3000 ms from its
// creation while the home page is built behind it, then hands over to the home
// page without a transition and tells the Java side that the native splash is over
// (bridge action 14).
// Depends on KzUtils (the millisecond clock, the bridge), the page catalog and the
// engine scene graph. Never handles touches; never hands over twice.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

class Splash : public eng::Layer {
public:
    static constexpr int64_t kMinimumShowMs = 3000;

    static eng::Scene* scene();
    static Splash* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onGotoNextSceneTimer(float);

    int64_t getSplashStartTime() const { return splashStartTime; }
    bool hasHandedOver() const { return handedOver_; }
    bool isHandOverPending() const;

protected:
    ENG_CREATABLE
    Splash() = default;
    ~Splash() override;

private:
    int64_t splashStartTime = 0;
    eng::Scene* nextScene = nullptr;  // retained from entering until the hand-over
    bool handedOver_ = false;
};
