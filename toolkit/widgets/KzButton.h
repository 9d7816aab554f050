// KzButton: the button of every scene file, a KzSprite with an optional centred
// title label, an optional click effect (the click sound, and a scale pulse that
// drops clicks while it runs) and an optional endless idle animation started on
// every stage entry. Effect and sound come from class-wide settings read when a
// button is made, so changing them later leaves existing buttons alone.
// Depends on KzSprite, the engine's label and scale actions, and KzUtils' sound.
// Never plays a sound or pulses for effect 0, and never runs two idle animations
// at once (a re-entry replaces the running one).
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "toolkit/nodes/KzSprite.h"

namespace eng {
class Action;
class LabelTTF;
}  // namespace eng

class KzButton : public KzSprite {
public:
    // What a click adds: 0 nothing, 1 the sound and the scale pulse, any other value
    // the sound only.
    enum clickEffectType : int { kClickEffectNone = 0, kClickEffectSoundAndPulse = 1, kClickEffectSound = 2 };
    // Idle animations (`loopEffect`).
    static constexpr int kLoopNone = 0, kLoopAttentionPulse = 1, kLoopBreathing = 2;
    // The action tag of the scale pulse; a click is dropped while it runs.
    static constexpr int kScalePulseTag = 6387;

    static KzButton* create(const std::string& file);
    static KzButton* create();

    // The title: made on first use (system font "Arial", size 20, centred, hidden).
    // A null text hides it and keeps the old text.
    void setTitle(const char* text);
    void setTitleFont(const char* name);
    void setTitleColor(const eng::Color3B& color);
    void setTitleFontSize(float size);
    eng::LabelTTF* getTitleControl() const { return title_; }

    // Six 0.1 s absolute scale steps (1.2, 1.0, 1.15, 1.0, 1.1, 1.0), tagged 6387.
    void playEffectScale();

    // Class-wide: what buttons made from now on get. The sound name is kept as a
    // pointer, so pass a text that lives for the whole run (a literal); null: no sound.
    static void setClickEffectDefault(clickEffectType type);
    static void setClickButtonSoundName(const char* name);
    static clickEffectType getClickEffectDefault() { return s_defaultEffect; }
    static const char* getClickButtonSoundName() { return s_defaultSound; }

    const char* getClickSoundName() const { return clickSound_; }

    clickEffectType buttonClickEffect;
    int loopEffect = kLoopNone;

    void doEventClick(eng::Node* node, void* data) override;
    void onEnter() override;

protected:
    ENG_CREATABLE
    KzButton();

private:
    eng::LabelTTF* titleLabel();
    void startIdleAnimation();

    eng::LabelTTF* title_ = nullptr;  // a child; the tree owns it
    const char* clickSound_;
    eng::WeakRef<eng::Action> idle_;

    static clickEffectType s_defaultEffect;
    static const char* s_defaultSound;
};
