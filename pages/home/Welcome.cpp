// Welcome: the stand-in home page.
#include "pages/home/Welcome.h"

#include "app/Common.h"
#include "app/PageFlow.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

constexpr int kStartButtonTag = 1;
constexpr float kPulseSeconds = 0.6f;

// Bubbles drifting up the screen: picture, start x (share of the width), seconds per trip.
struct Bubble {
    const char* file;
    float x;
    float seconds;
};
const Bubble kBubbles[] = {
    {"game/homepage/bubble_01.png", 0.15f, 7.0f},
    {"game/homepage/bubble_02.png", 0.82f, 9.0f},
    {"game/homepage/bubble_03.png", 0.55f, 11.0f},
};

}  // namespace

eng::Scene* Welcome::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (Welcome* page = create()) scene->addChild(page);
    return scene;
}

Welcome* Welcome::create() { return eng::createAutoreleased<Welcome>(); }

bool Welcome::init() {
    if (!PBase::init()) return false;
    addBackground();
    addBubbles();
    addPicture();
    addTitle();
    addStartButton();
    return true;
}

void Welcome::addBackground() {
    eng::LayerGradient* sky = eng::LayerGradient::create(eng::Color4B(120, 200, 255, 255),
                                                         eng::Color4B(255, 236, 170, 255));
    if (sky) addChild(sky, -10);
}

void Welcome::addBubbles() {
    for (const Bubble& b : kBubbles) {
        eng::Sprite* bubble = eng::Sprite::create(b.file);
        if (!bubble) continue;  // the sprite has logged the missing picture
        float x = pageSize.width * b.x;
        bubble->setPosition(x, -60);
        bubble->setOpacity(200);
        auto* rise = eng::MoveTo::create(b.seconds, eng::Vec2(x, pageSize.height + 60));
        auto* back = eng::Place::create(eng::Vec2(x, -60));
        bubble->runAction(eng::RepeatForever::create(eng::Sequence::create(rise, back)));
        addChild(bubble, -5);
    }
}

void Welcome::addPicture() {
    // The puppy greets the child; without its skeleton files the paw picture stands in.
    if (KzSkeletonAnimation* pet =
            KzSkeletonAnimation::createWithFile("game/skeleton/pet/dog.json", "game/skeleton/pet/dog.atlas")) {
        pet->setPosition(pageSize.width / 2, pageSize.height * 0.33f);
        pet->playAnimation("aniIdle", true);
        addChild(pet);
        picture_ = pet;
        return;
    }
    eng::Sprite* paw = eng::Sprite::create("appIcon.png");
    if (!paw) return;
    paw->setPosition(pageSize.width / 2, pageSize.height * 0.55f);
    paw->setScale(2.6f);
    paw->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::RotateTo::create(1.2f, -6), eng::RotateTo::create(1.2f, 6))));
    addChild(paw);
    picture_ = paw;
}

void Welcome::addTitle() {
    // A dark copy a little lower gives the bright title the thick outline of the art.
    const eng::Vec2 at(pageSize.width / 2, pageSize.height * 0.84f);
    eng::LabelTTF* shadow = eng::LabelTTF::create(kTitle, "Arial Black", 120);
    eng::LabelTTF* title = eng::LabelTTF::create(kTitle, "Arial Black", 120);
    if (!shadow || !title) {
        ENG_LOGW("Welcome", "no font for the title; the page goes on without it");
        return;
    }
    shadow->setColor(eng::Color3B(60, 40, 90));
    shadow->setPosition(at.x + 5, at.y - 7);
    title->setColor(eng::Color3B(255, 140, 60));
    title->setPosition(at);
    addChild(shadow, 2);
    addChild(title, 3);
    title_ = title;
}

void Welcome::addStartButton() {
    eng::MenuItemImage* button =
        eng::MenuItemImage::create("button/next.png", "", "", [this](eng::MenuItem*) { onStart(); });
    menu_ = button ? eng::Menu::createWithItems({button}) : nullptr;
    if (!menu_) return;  // the missing picture has been logged
    menu_->setPosition(0, 0);
    button->setPosition(pageSize.width / 2, pageSize.height * 0.22f);
    button->setScale(1.4f);
    button->setTag(kStartButtonTag);
    button->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(kPulseSeconds, 1.55f), eng::ScaleTo::create(kPulseSeconds, 1.4f))));
    addChild(menu_, 1);
    startButton_ = button;
}

void Welcome::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::playBgMusic(1);
}

void Welcome::onStart() {
    KzUtils::playEffect("button");
    // One start per visit, however fast the taps.
    if (PageFlow::startFromHome() && menu_) menu_->setEnabled(false);
}

void Welcome::keyBackClicked() {
    PBase::keyBackClicked();
    KzUtils::requestQuit();
}
