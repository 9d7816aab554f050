// What a computer shows where a phone would answer a tap with a page or dialog of
// its own (the parents' page, a rating prompt, a web link, sharing, an e-mail, the
// more-games page): a dimmed screen with a card saying what the phone would do and,
// beneath, the link or address. Like the advert stand-ins it holds the touches over
// the game while it is up; a tap on it, or its few seconds running out, takes it
// away, and then it holds nothing.
// Depends on the engine's colour layer, labels and actions, AdPlaceholder (for the
// touch priority the stand-ins share) and PhoneAnswers. Desktop and headless runs
// only; never part of the game's pages.
#pragma once

#include "engine/scene/LayerColor.h"
#include "platform/bridge/PhoneAnswers.h"

namespace eng {
class Scene;
}

class PhoneActionCard : public eng::LayerColor {
public:
    static constexpr float kSeconds = 3.0f;

    static PhoneActionCard* create(const PhoneAnswer& answer);
    bool init(const PhoneAnswer& answer);
    // Shows one over the scene on screen (the incoming one during a fade); null
    // (with a log line) when there is no scene.
    static PhoneActionCard* showOver(eng::Scene* running, const PhoneAnswer& answer);

    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchEnded(eng::Touch*) override;
    const PhoneAnswer& getAnswer() const { return answer_; }

protected:
    ENG_CREATABLE
    PhoneActionCard() = default;

private:
    using eng::LayerColor::init;
    PhoneAnswer answer_;
};
