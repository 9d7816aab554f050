// PhoneActionCard: the card, its two lines and its going.
#include "host/game/PhoneActionCard.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TimingActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/TransitionScene.h"
#include "host/game/AdPlaceholder.h"

namespace {
// The card takes 84% of the window's width but a fixed height, and the margin is kept on both
// sides of the text.
constexpr float kCardWidthShare = 0.84f;
constexpr float kCardHeight = 300;
constexpr float kMargin = 28;
}  // namespace

PhoneActionCard* PhoneActionCard::create(const PhoneAnswer& answer) {
    return eng::createAutoreleased<PhoneActionCard>(answer);
}

bool PhoneActionCard::init(const PhoneAnswer& answer) {
    const eng::Size win = eng::Director::instance().getWinSize();
    // The layer itself is the dimmer: it fills the window, and its alpha of 150 lets the game show
    // through.
    if (!initWithColor(eng::Color4B(20, 20, 40, 150), win.width, win.height)) return false;
    answer_ = answer;
    const float width = win.width * kCardWidthShare;
    const float bottom = (win.height - kCardHeight) / 2;
    // In a 640 by 960 window the card is 537.6 wide, 51.2 from the left and 330 from the bottom.
    if (eng::LayerColor* card = eng::LayerColor::create(eng::Color4B(255, 250, 235, 255), width, kCardHeight)) {
        card->setPosition((win.width - width) / 2, bottom);
        addChild(card);
    }
    // The width is fixed so long text wraps; the zero height sets no limit on the number of lines.
    const eng::Size textArea(width - 2 * kMargin, 0);
    if (eng::LabelTTF* text = eng::LabelTTF::create(answer.text, "Arial", 40, textArea)) {
        text->setColor(eng::Color3B(60, 50, 120));
        // 192 above the card's bottom, leaving room for the detail line at 81.
        text->setPosition(win.width / 2, bottom + kCardHeight * 0.64f);
        addChild(text, 1);
    }
    if (!answer.detail.empty()) {
        if (eng::LabelTTF* detail = eng::LabelTTF::create(answer.detail, "Arial", 26, textArea)) {
            detail->setColor(eng::Color3B(40, 110, 170));
            detail->setPosition(win.width / 2, bottom + kCardHeight * 0.27f);
            addChild(detail, 1);
        }
    }
    // Over the page, its menus and dialogs, as the phone's own window would be.
    setTouchPriority(AdPlaceholder::kTouchPriority);
    // Together with onTouchBegan, which accepts each touch, this keeps touches from handlers that
    // come later in priority.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Removes the card if nobody taps it.
    runAction(eng::Sequence::create(eng::DelayTime::create(kSeconds), eng::RemoveSelf::create()));
    ENG_LOGI("PhoneActionCard", "%s%s%s", answer.text.c_str(), answer.detail.empty() ? "" : ": ",
             answer.detail.c_str());
    return true;
}

// Acts on the finger's lift, so the whole tap belongs to the card and its end does not reach the
// game.
void PhoneActionCard::onTouchEnded(eng::Touch*) {
    // A phone's page closes when it is done with; the card when it is tapped.
    stopAllActions();
    // This can release the last hold on the card, so it must stay the last statement.
    removeFromParent();
}

PhoneActionCard* PhoneActionCard::showOver(eng::Scene* running, const PhoneAnswer& answer) {
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(running)) running = fade->getInScene();
    if (!running) {
        ENG_LOGW("PhoneActionCard", "no scene to show '%s' over", answer.text.c_str());
        return nullptr;
    }
    PhoneActionCard* card = create(answer);
    // Below LaunchPicture::kZOrder (200000), so a launch picture still covers the card.
    if (card) running->addChild(card, 100000);
    return card;
}
