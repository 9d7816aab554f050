// P004_Select: the theme buttons' flights, their bounce, and the two ways out.
#include "pages/show/P004_Select.h"

#include <string>

#include "services/Common.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "pages/show/P004.h"
#include "pages/show/ShowWindowScene.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// Moves the theme buttons with timed actions and reports the outcome to the page. initBtnTheme
// saves each resting place and parks the button off screen, so it has to run after the scene is
// loaded and before enterAction, whose steps call themeIn to fly the buttons home. A tap beside
// them sets closing and sends them back to the parked points through themeOut, and button 2's
// flight ends in spaceCloseWnd. A tap on a theme skips the flight. Both ways out call the page
// first and then detach the chooser from its parent.
constexpr int kThemes = 3;
constexpr float kSpinStepSeconds = 0.01f;
constexpr float kCatcherSize = 2000;
constexpr int kCoverZOrder = -1;

// Flying in: the overshoot point as (k times dx, dy) or (dx, dy) and the two times.
struct Flight {
    float overshootX;  // times k for buttons 0 and 2, plain for button 1
    float overshootY;
    bool scaledByK;
    float toOvershoot;
    float back;
    float outSeconds;  // flying out
    float spinStep;    // degrees every kSpinStepSeconds while flying out
};
const Flight kFlights[kThemes] = {
    {-50, -50, true, 0.4f, 0.15f, 1.5f, 20},
    {100, 0, false, 0.3f, 0.05f, 0.6f, -20},
    {-50, 50, true, 0.3f, 0.08f, 1.0f, 20},
};
// Each gap is waited before its own button and so adds to the earlier ones: the flights in start
// at 0, 0.2 and 0.3 s, the flights out at 0, 0.1 and 0.15 s.
const float kEnterGaps[kThemes] = {0, 0.2f, 0.1f};
const float kLeaveGaps[kThemes] = {0, 0.1f, 0.05f};

}  // namespace

P004_Select* P004_Select::create() { return eng::createAutoreleased<P004_Select>(); }

bool P004_Select::init() {
    if (!KzLayer::init()) return false;
    initWithJson(kSceneFile);
    initBtnTheme();
    initWithCorver();
    if (!KzUtils::isAdsRemoved()) KzUtils::hideAds();
    enterAction();
    return true;
}

bool P004_Select::initWithJson(const char* file) {
    dialogLayer = showwindow::addScene(this, file);
    if (!dialogLayer) ENG_LOGW("P004_Select", "no chooser scene from %s", file);
    return dialogLayer != nullptr;
}

// An index out of range gives null, which is what themeIn and themeOut rely on when the scene
// failed to load or holds fewer buttons.
KzSprite* P004_Select::getThemeButton(int i) const {
    return i >= 0 && i < static_cast<int>(themeButtons.size()) ? themeButtons[static_cast<size_t>(i)] : nullptr;
}

void P004_Select::initBtnTheme() {
    if (!dialogLayer) return;
    const eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    const eng::Size v = eng::Director::instance().getVisibleSize();
    for (int n = 0; n < dialogLayer->getSubNodeCount(); ++n) {
        const std::string key = dialogLayer->getSubKeyByIndex(n);
        eng::Node* node = dialogLayer->getSubNodeByIndex(n);
        if (key.empty() || !node) continue;
        // This must come before the button is parked below: themeIn reads the saved position as
        // the place to land on.
        if (KzBase* base = dynamic_cast<KzBase*>(node)) base->saveCurrentPosition();
        auto* button = dynamic_cast<KzSprite*>(node);
        if (key.compare(0, 3, "btn") != 0 || !button) continue;
        // The index is the order in which the scene lists its "btn" sprites. It is also the tag
        // that a tap hands to selectBg, so reordering the scene file changes which theme a button
        // picks.
        const int i = static_cast<int>(themeButtons.size());
        button->setTag(i);
        const eng::Vec2 p = button->getPosition();
        const eng::Size& b = button->getContentSize();
        // The slope of the line from the origin to the button, used to aim the slanted flights; a
        // button at y 0 gets 0 and flies straight up or down.
        const float k = p.y != 0 ? p.x / p.y : 0;
        if (i < kThemes) {
            eng::Vec2 out;
            // Parks button 0 above the screen on its own slanted line. With home (300, 600), k
            // 0.5, origin 0, a view 1000 high and a button 200 high, this gives (600 + 0.5 * 600,
            // 600 + 1200) = (900, 1800), which is home plus 1200 * (0.5, 1).
            if (i == 0)
                out = eng::Vec2(2 * p.x + k * (o.y + v.height + b.height - p.y), p.y + o.y + v.height + b.height);
            else if (i == 1)
                out = eng::Vec2(o.x - b.width - 100, p.y);  // wholly left of the screen
            else
                out = eng::Vec2(p.x - k * (o.y - b.height - p.y), o.y - b.height);
            button->setPosition(out);
            // Pushed together with the button for the first three, so both vectors share an index
            // and themeOut can look up the target by i.
            outPositions.push_back(out);
        }
        button->clickAble = true;
        button->setNewTouchPriority(kButtonPriority);
        button->swallowTouches = true;
        button->setOnClick(this, &P004_Select::onBtnThemeClicked);
        button->setLocalZOrder(kButtonZOrder);
        themeButtons.push_back(button);
    }
}

void P004_Select::initWithCorver() {
    if (!dialogLayer) return;
    // Both go under the scene's root panel, which holds the theme buttons.
    KzSprite* catcher = KzSprite::create();
    catcher->setContentSize(eng::Size(kCatcherSize, kCatcherSize));
    catcher->setAnchorPoint(eng::Vec2(0, 0));
    // Movable, yet barred on both axes below, so a drag on the space leaves the catcher where it
    // is.
    catcher->moveAble = true;
    catcher->clickAble = true;
    catcher->noClickMoveEffect();
    catcher->moveAbleX = false;
    catcher->moveAbleY = false;
    catcher->setNewTouchPriority(kCatcherPriority);
    catcher->swallowTouches = true;
    catcher->setOnClick(this, &P004_Select::onSpaceTouchabel);
    dialogLayer->addChild(catcher, kCoverZOrder);
    eng::LayerColor* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimOpacity), kCatcherSize, kCatcherSize);
    dialogLayer->addChild(dim, kCoverZOrder);
}

void P004_Select::enterAction() {
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < kThemes; ++i) {
        if (kEnterGaps[i] > 0) steps.push_back(eng::DelayTime::create(kEnterGaps[i]));
        steps.push_back(eng::CallFunc::create([this, i] { themeIn(i); }));
    }
    runAction(eng::Sequence::create(steps));
}

void P004_Select::themeIn(int i) {
    KzSprite* button = getThemeButton(i);
    if (!button || i >= kThemes) return;
    const Flight& f = kFlights[i];
    const eng::Vec2 home = button->getSavedPosition();
    const float k = home.y != 0 ? home.x / home.y : 0;
    // Passes home by a little along the line of flight. With home (300, 600), k is 0.5 and button
    // 0 aims at (275, 550), while button 2 aims at (275, 650), each then easing back to (300,
    // 600).
    const eng::Vec2 overshoot(home.x + f.overshootX * (f.scaledByK ? k : 1), home.y + f.overshootY);
    button->runAction(eng::Sequence::create(
        eng::CallFunc::create([this, button] { touchDisable(button); }), eng::MoveTo::create(f.toOvershoot, overshoot),
        eng::MoveTo::create(f.back, home), eng::CallFunc::create([this, button] { touchEnable(button); }),
        eng::CallFunc::create([this, button] { afterEnterAction(button); })));
    KzUtils::playEffect("sfx_p004_06");
}

void P004_Select::afterEnterAction(eng::Node* button) {
    // Called from the last step of the flight's own sequence, which is dropped here before the
    // endless bounce begins. One round lasts 2.6 s: two waits of 1 s around six scalings of 0.1 s.
    button->stopAllActions();
    std::vector<eng::FiniteTimeAction*> bounce{eng::DelayTime::create(1.0f)};
    for (float s : {1.2f, 1.0f, 1.15f, 1.0f, 1.1f, 1.0f}) bounce.push_back(eng::ScaleTo::create(0.1f, s));
    bounce.push_back(eng::DelayTime::create(1.0f));
    button->runAction(eng::RepeatForever::create(eng::Sequence::create(bounce)));
}

void P004_Select::touchDisable(eng::Node* button) {
    if (auto* b = dynamic_cast<KzBase*>(button)) b->clickAble = false;
}

void P004_Select::touchEnable(eng::Node* button) {
    if (auto* b = dynamic_cast<KzBase*>(button)) b->clickAble = true;
    // Button 2 lands last, at 0.3 + 0.38 = 0.68 s against 0.55 s for the other two, so its landing
    // stands for all three.
    if (button && button == getThemeButton(2)) allArrived = true;
}

void P004_Select::onSpaceTouchabel(eng::Node*, void*) {
    if (!allArrived || closing) return;
    // Set before anything moves, so a second tap cannot restart the flights and a theme tap is
    // refused from here on.
    closing = true;
    stopAllActions();
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < kThemes; ++i) {
        if (kLeaveGaps[i] > 0) steps.push_back(eng::DelayTime::create(kLeaveGaps[i]));
        steps.push_back(eng::CallFunc::create([this, i] { themeOut(i); }));
    }
    runAction(eng::Sequence::create(steps));
}

void P004_Select::themeOut(int i) {
    KzSprite* button = getThemeButton(i);
    if (!button || i >= kThemes) return;
    const Flight& f = kFlights[i];
    // The bounce repeats forever and would go on scaling the button during its flight out.
    button->stopAllActions();
    button->clickAble = false;
    eng::FiniteTimeAction* move = eng::MoveTo::create(f.outSeconds, outPositions[static_cast<size_t>(i)]);
    if (i == kThemes - 1) move = eng::Sequence::create(move, eng::CallFunc::create([this] { spaceCloseWnd(); }));
    button->runAction(move);
    const float step = f.spinStep;
    // The spin has no end of its own; it stops when the chooser is removed with cleanup.
    button->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kSpinStepSeconds),
        eng::CallFunc::create([button, step] { button->setRotation(button->getRotation() + step); }))));
    KzUtils::playEffect("sfx_p004_06");
}

void P004_Select::spaceCloseWnd() {
    eng::RefPtr<P004_Select> keep(this);  // removing the chooser may release it
    if (parentWnd) {
        if (!KzUtils::isAdsRemoved()) Common::showAds(parentWnd->getPageNum());
        parentWnd->selectWndClose();
    }
    removeFromParentAndCleanup(true);
}

void P004_Select::onBtnThemeClicked(eng::Node* button, void*) {
    if (!button || !parentWnd || closing) return;
    // Closing the window may drop the last reference to the chooser, and the lines below still
    // read its members. Taps are accepted before every button has landed, so the launches still
    // waiting on this layer are stopped as well.
    eng::RefPtr<P004_Select> keep(this);
    stopAllActions();
    parentWnd->selectBg(static_cast<short>(button->getTag()));
    parentWnd->selectWndClose();
    KzUtils::playEffect("sfx_general_01");
    if (!KzUtils::isAdsRemoved()) Common::showAds(parentWnd->getPageNum());
    removeFromParentAndCleanup(true);
}
