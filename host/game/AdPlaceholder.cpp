// AdPlaceholder: the advert stand-in card.
#include "host/game/AdPlaceholder.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TimingActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/TransitionScene.h"
#include "engine/touch/Touch.h"

namespace {
// Covers a scene with a dimmed layer, a text card and a close button, and removes itself after a
// set time. showOver picks the scene and adds the layer; init builds the contents, claims touches
// and starts the timed removal. A tap on the close button removes it sooner. Both the button's
// picture and its hit test take their place from closeArea, so they stay together.
constexpr float kShortestSeconds = 0.5f;
constexpr float kLongestSeconds = 30.0f;
// The close button: a square this big, this far in from the visible area's top corner.
constexpr float kCloseSide = 90.0f;
constexpr float kCloseInset = 20.0f;
}  // namespace

AdPlaceholder* AdPlaceholder::create(const std::string& text, float seconds) {
    return eng::createAutoreleased<AdPlaceholder>(text, seconds);
}

bool AdPlaceholder::init(const std::string& text, float seconds) {
    const eng::Size win = eng::Director::instance().getWinSize();
    if (!initWithColor(eng::Color4B(20, 20, 40, 170), win.width, win.height)) return false;
    // NaN fails both tests and gets the shortest showing too.
    if (!(seconds >= kShortestSeconds && seconds <= kLongestSeconds)) {
        // A time outside the range is replaced, not clamped to the nearer end: 45 s also shows for
        // 0.5 s.
        ENG_LOGW("AdPlaceholder", "%g s is not a usable time; showing %g s", seconds, kShortestSeconds);
        seconds = kShortestSeconds;
    }
    text_ = text;
    const eng::Size area = getContentSize();
    eng::LayerColor* card = eng::LayerColor::create(eng::Color4B(255, 255, 255, 235), area.width * 0.8f, 260);
    if (card) {
        // Centres the card: in an area 640 wide it is 512 wide and starts at x = 64.
        card->setPosition((area.width - card->getContentSize().width) / 2, (area.height - 260) / 2);
        addChild(card);
    }
    if (eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", 48)) {
        label->setColor(eng::Color3B(80, 60, 140));
        label->setPosition(area.width / 2, area.height / 2);
        addChild(label, 1);
    }
    const eng::Rect close = closeArea();
    if (eng::LayerColor* button =
            eng::LayerColor::create(eng::Color4B(255, 255, 255, 235), close.size.width, close.size.height)) {
        // closeArea is in world points, while a child's position is relative to this layer, so the
        // origin is converted.
        button->setPosition(convertToNodeSpace(close.origin));
        addChild(button, 2);
        if (eng::LabelTTF* cross = eng::LabelTTF::create("X", "Arial", 56)) {
            cross->setColor(eng::Color3B(80, 60, 140));
            cross->setPosition(close.size.width / 2, close.size.height / 2);
            button->addChild(cross);
        }
    }
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create()));
    return true;
}

eng::Rect AdPlaceholder::closeArea() const {
    const eng::Director& d = eng::Director::instance();
    const eng::Vec2 o = d.getVisibleOrigin();
    const eng::Size v = d.getVisibleSize();
    // With a visible area of 640 by 960 at the origin, the button's lower left corner is at (530,
    // 850).
    return eng::Rect(o.x + v.width - kCloseInset - kCloseSide, o.y + v.height - kCloseInset - kCloseSide, kCloseSide,
                     kCloseSide);
}

// Every touch is the advert's; one that begins and ends on the close button ends it.
bool AdPlaceholder::onTouchBegan(eng::Touch* touch) {
    // Remembers where the touch began, so a finger that slides onto the button from elsewhere
    // doesn't close the card.
    closePressed_ = touch && closeArea().containsPoint(touch->getLocation());
    return true;
}

void AdPlaceholder::onTouchEnded(eng::Touch* touch) {
    const bool close = closePressed_ && touch && closeArea().containsPoint(touch->getLocation());
    closePressed_ = false;
    // Removal comes last because it may drop the final reference to this layer; no member is
    // touched after it.
    if (close) removeFromParent();
}

AdPlaceholder* AdPlaceholder::showOver(eng::Scene* running, const std::string& text, float seconds) {
    // During a transition the card goes on the incoming scene, since the transition itself is only
    // temporary.
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(running)) running = fade->getInScene();
    if (!running) {
        ENG_LOGW("AdPlaceholder", "no scene to show '%s' over", text.c_str());
        return nullptr;
    }
    AdPlaceholder* card = create(text, seconds);
    if (card) running->addChild(card, 100000);
    return card;
}
