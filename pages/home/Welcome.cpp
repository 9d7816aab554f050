// Welcome: building the home page, its toolbar, information window and animals,
// and the clicks of its buttons. The bubbles are in WelcomeBubbles.cpp.
#include "pages/home/Welcome.h"

#include <string>

#include "services/Common.h"
#include "services/PageFlow.h"
#include "services/ScreenScale.h"
#include "chrome/QmModalDialog.h"
#include "chrome/QmToolbar.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/AppConstants.h"  // the build's store, feedback and parents links
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/plist/KzSpritePList.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"
#include "toolkit/widgets/KzButton.h"

namespace {

constexpr int kItemTouchPriority = -128;
constexpr float kStartPulseScale = 1.15f;
constexpr float kStartPulseSeconds = 0.6f;
constexpr float kInfoWindowScale = 1.3f;
constexpr float kMoreGamesDelaySeconds = 1.0f;
constexpr int kMoreGamesButtonSize = 74;
constexpr int kAnimalZOrder = 7;

const char* const kInfoButtons[] = {"btnClose", "btnLikeUs", "btnContactUs", "btnRateForUs"};

constexpr const char* kRatingMessage = "If you like this game please rate it to keep free updates coming. Thanks!";
constexpr const char* kFeedbackSubject = "Feedback about Pawdorable!(Android) V";

// The three animals of the title scene: which placeholder they replace, how far
// from it they stand, their skeleton and the animation they loop.
struct TitleAnimal {
    const char* placeholder;
    float dx, dy;
    const char* json;
    const char* atlas;
    const char* animation;
};
const TitleAnimal kAnimals[] = {
    {"pet_1", 0, -50, "game/skeleton/zhujiemian/tortoise.json", "game/skeleton/zhujiemian/tortoise.atlas", "aniIdle"},
    {"pet_2", 0, 0, "game/skeleton/zhujiemian/rabbit.json", "game/skeleton/zhujiemian/rabbit.atlas", "aniIdle1"},
    {"pet_3", -170, 30, "game/skeleton/zhujiemian/cat.json", "game/skeleton/zhujiemian/cat.atlas", "animation"},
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
    visibleSize = eng::Director::instance().getVisibleSize();
    initSceneWithJson(kSceneFile);
    // Without its scene the page still has its toolbar, so the child can leave.
    if (!jsonScene) ENG_LOGW("Welcome", "no scene from %s; the home page stays empty", kSceneFile);
    initToolBar();
    if (KzSprite* forParents = subSprite("forParents")) forParents->setOnClick(this, &Welcome::onForParentsClick);
    initAnimation();
    runAction(eng::Sequence::create(eng::DelayTime::create(kMoreGamesDelaySeconds),
                                    eng::CallFunc::create([this] { showMoreGameButton(); })));
    addPaoPao(0);
    return true;
}

void Welcome::initToolBar() {
    const eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    const float s = TO_SCALE_HEIGHT;

    if (KzSprite* start = subSprite("start")) {
        start->clickAble = true;
        start->setOnClick(this, &Welcome::stratGame);
        start->runAction(
            eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(kStartPulseSeconds, kStartPulseScale),
                                                             eng::ScaleTo::create(kStartPulseSeconds, 1.0f))));
    }

    bottomBar = KzSprite::create("button/uiButton012.png");
    if (bottomBar) {
        bottomBar->setAnchorPoint(eng::Vec2(0.5f, 0));
        // Centred on what the screen shows: on a tall phone the visible area starts
        // right of x = 0, and half the visible width alone would shift the bar left.
        bottomBar->setPosition(o.x + visibleSize.width * 0.5f, o.y);
        bottomBar->saveCurrentPosition();
        bottomBar->setScale(s);
        addChild(bottomBar, kBottomBarZOrder);
    }

    toolbar = QmToolbar::toolbar(this, QM_CLICK(&Welcome::onButtonClick));
    if (!toolbar) {
        ENG_LOGW("Welcome", "no toolbar; the page goes on without it");
    } else {
        toolbar->setScale(TO_SCALE_WIDTH);
        // The page takes the Android keys and hands the back key on (keyBackClicked),
        // so the page menu is closed first whichever handler the engine asks.
        toolbar->setKeypadEnabled(false);
        addChild(toolbar, kToolbarZOrder);
        if (KzSprite* quit = toolbar->addSpriteMenuItem("base/none.png", 0, 0, kTagQuitItem, 1.0f, nullptr, nullptr, 0,
                                                        kItemTouchPriority))
            quit->setVisible(false);
        if (KzSprite* info = toolbar->addSpriteMenuItem("button/uiButton014.png", o.x + 20, o.y + 7, kTagInfo, s,
                                                        nullptr, nullptr, 0, kItemTouchPriority))
            info->setAnchorPoint(eng::Vec2(0, 0));
        const bool small = KzUtils::isSmallScreen();
        // Measured from the visible right edge (o.x + width), the mirror of the
        // information button's o.x + 20, so a tall phone does not pull it inward.
        const float x = o.x + visibleSize.width - s * (small ? 160 : 115);
        const float y = s * 20 + o.y + (small ? 0 : 5);
        if (KzSprite* music = toolbar->addSpriteMenuItem("base/none.png", x, y, kTagMusicSwitch, s, nullptr, nullptr, 0,
                                                         kItemTouchPriority))
            music->setAnchorPoint(eng::Vec2(1, 0));
        toolbar->setMusicButtonFile("button/uiButton015.png", "button/uiButton016.png");
        // Its picture now, not only when it enters the stage: the first bubble is placed
        // above it before then.
        toolbar->musicButtonStatus();
    }
    initInfoDialog();
}

void Welcome::initInfoDialog() {
    infoWindow = KzSpritePList::create(kInfoDialogFile, false);
    // A missing or broken file gives an empty window: no modal dialog around nothing.
    if (infoWindow && infoWindow->getSubNodeCount() == 0) infoWindow = nullptr;
    if (!infoWindow) {
        ENG_LOGW("Welcome", "no information window from %s; the button opens nothing", kInfoDialogFile);
        return;
    }
    for (const char* key : kInfoButtons)
        infoWindow->setSubSpriteOnClick(key, this, &Welcome::onInfoDialogClick, kItemTouchPriority, nullptr, nullptr);
    // Shrunk with the page on a tall phone, as the scene and the toolbar are, so the
    // window and its close button stay inside the visible width.
    infoWindow->setScale(kInfoWindowScale * TO_SCALE_WIDTH);
    infoWindow->setPosition(pageSize.width * 0.5f, pageSize.height * 0.5f * TO_SCALE_HEIGHT);
    infoDialog = QmModalDialog::create(infoWindow);
    if (infoDialog) addChild(infoDialog, kInfoDialogZOrder);
}

KzSprite* Welcome::subSprite(const char* key) const {
    KzSprite* sprite = jsonScene ? jsonScene->getSubSpriteByKey(key) : nullptr;
    if (!sprite) ENG_LOGW("Welcome", "the scene has no \"%s\"", key);
    return sprite;
}

void Welcome::initAnimation() {
    if (!jsonScene) return;
    for (const TitleAnimal& a : kAnimals) {
        eng::Node* place = jsonScene->getSubNodeByKey(a.placeholder);
        if (!place) {
            ENG_LOGW("Welcome", "the scene has no \"%s\"; that animal stays away", a.placeholder);
            continue;
        }
        place->setVisible(false);
        KzSprite* holder = KzSprite::create();
        KzSkeletonAnimation* animal = KzSkeletonAnimation::createWithFile(a.json, a.atlas, 1.0f);
        if (!holder || !animal) continue;  // the skeleton has logged what was missing
        const eng::Size size = place->getContentSize();
        holder->setContentSize(size);
        holder->setPosition(place->getPosition().x + a.dx, place->getPosition().y + a.dy);
        jsonScene->addChild(holder, kAnimalZOrder);
        if (eng::Skeleton* pose = animal->getSkeleton()) pose->setToSetupPose();
        animal->setPosition(size.width * 0.5f, size.height * 0.5f);
        animal->setScale(1.0f);
        animal->setTimeScale(1.0f);
        animal->playAnimation(a.animation, true, 0);
        holder->addChild(animal);
    }
}

eng::Node* Welcome::getStartButton() const { return jsonScene ? jsonScene->getSubSpriteByKey("start") : nullptr; }

void Welcome::stratGame(eng::Node*, void*) {
    // The route asks for the start-up interstitial, then fades into the pet choice;
    // when the pet choice cannot be built the child stays here with the bubbles.
    if (!PageFlow::startFromHome()) return;
    unschedule(kBubbleTimer);
    // One start per visit, however fast the taps come.
    if (KzSprite* start = subSprite("start")) start->clickAble = false;
}

void Welcome::onButtonClick(eng::Node* sender) {
    KzUtils::playEffect("button");
    if (!sender) return;
    switch (sender->getTag()) {
        case kTagInfo:
            if (infoDialog) {
                infoDialog->show(Bounce);
                setBubblesTouchable(false);  // a bubble behind the window would take its buttons' taps
            }
            break;
        case kTagQuitItem: KzUtils::requestQuit(); break;
        default: break;  // the music switch has already acted inside the toolbar
    }
}

void Welcome::onInfoDialogClick(eng::Node* sender, void*) {
    if (!sender) return;
    const int tag = sender->getTag();
    KzUtils::playEffect(tag == kInfoClose ? "close" : "button");
    switch (tag) {
        case kInfoClose:
            if (infoDialog) infoDialog->close(false);
            setBubblesTouchable(true);
            break;
        case kInfoLikeUs: KzUtils::openURL(AppConstants::likeUsLink); break;
        case kInfoContactUs: {
            const std::string subject = std::string(kFeedbackSubject) + KzUtils::getVersion();
            KzUtils::sendEMail(AppConstants::feedbackEmail, subject.c_str(), "", "");
            break;
        }
        case kInfoRateUs:
            KzUtils::promptForRating(nullptr, kRatingMessage, AppConstants::storeRatingLink, false);
            break;
        default: ENG_LOGW("Welcome", "information window: no button with tag %d", tag); break;
    }
}

void Welcome::onForParentsClick(eng::Node*, void*) {
    KzUtils::showForParentDialog(AppConstants::moreGamesAppKey, AppConstants::parentsLink);
}

void Welcome::showMoreGameButton() {
    KzUtils::showMoreGameButton(-1, -1, kMoreGamesButtonSize, kMoreGamesButtonSize, AppConstants::moreGamesAppKey,
                                AppConstants::moreGamesLink, 0, '1');
}

void Welcome::keyBackClicked() {
    PBase::keyBackClicked();
    // The hidden item 3103 turns the key into the quit request.
    if (toolbar) toolbar->keyBackClicked();
}

void Welcome::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::playBgMusic(1);
    ENG_LOGD("Welcome", "removeUnusedTextures...");
    if (eng::TextureCache* cache = eng::Director::instance().getTextureCache()) cache->removeUnusedTextures();
}
