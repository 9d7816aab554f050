// The engine demo's play scene: scenery, a title, three skeleton pets that cheer
// (with a sound and fireworks) when tapped, bubbles that float up and fade, a row
// of bouncing, spinning and blinking buttons, fireflies, a paw badge the finger can
// drag around (sparkles when dropped), and a sheet to paint on. One touch layer
// routes each finger to whatever it landed on; a finger may paint while another
// drags. Depends on the scene graph, actions, audio, particles, labels and the
// demo's own nodes. Owns nothing outside its scene.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/demo/PaintCanvas.h"
#include "host/demo/PetView.h"

namespace eng::host {

class DemoLayer : public Layer {
public:
    static Scene* scene();
    bool init() override;

    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override { onTouchEnded(t); }

    // For tests and scripts: what the demo holds.
    Sprite* badge() const { return badge_; }
    PaintCanvas* canvas() const { return canvas_; }
    const std::vector<PetView*>& pets() const { return pets_; }
    int cheers() const { return cheers_; }

protected:
    ENG_CREATABLE
    DemoLayer() = default;

private:
    enum class Grip { Paint, Drag };
    void addPets(const Rect& visible);
    void addBubbles(const Rect& visible);
    void addButtons(const Rect& visible);
    void addBadge(const Rect& visible);
    void addCanvas(const Rect& visible);
    void addTexts(const Rect& visible);
    void addSparkles(const Rect& visible);
    PetView* petAt(const Vec2& world) const;

    std::vector<PetView*> pets_;
    Sprite* badge_ = nullptr;
    PaintCanvas* canvas_ = nullptr;
    std::map<int, Grip> grips_;  // finger id -> what it holds
    Vec2 badgeGrabOffset_;
    int cheers_ = 0;
};

}  // namespace eng::host
