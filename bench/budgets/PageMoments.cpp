// The moments, page by page. Every page is built by the page catalog, as a page
// switch builds it, and run as the first scene; the settling time covers its
// entering animations (shelves sliding in, lists gliding, windows zooming).
#include "bench/budgets/PageMoments.h"

#include <memory>

#include "services/Common.h"
#include "app/BuiltInPages.h"
#include "app/GameApplication.h"
#include "services/PageCatalog.h"
#include "services/PageFlow.h"
#include "services/PageNumbers.h"
#include "chrome/QmModalDialog.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Gestures.h"
#include "pages/base/PBase.h"
#include "pages/care/P001.h"
#include "pages/care/P001_Story.h"
#include "pages/care/P001_WashTools.h"
#include "pages/choose/SelectScene.h"
#include "pages/core/Model.h"
#include "pages/dressup/P003.h"
#include "pages/show/P004.h"
#include "pages/spa/P002.h"
#include "pages/spa/P002_page2.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace budgets {
namespace {

using eng::Vec2;
using eng::host::framesToMicros;
using eng::host::Runtime;

void settle(Runtime& runtime, double seconds) { runtime.runVirtual(static_cast<int64_t>(seconds * 1e6)); }

Vec2 centreOf(const eng::Node* n) {
    const eng::Size s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// A finger down and up on `node`, a frame apart.
void tap(Runtime& runtime, const eng::Node* node) {
    const Vec2 at = centreOf(node);
    runtime.touches().down(0, at);
    runtime.runVirtual(framesToMicros(1));
    runtime.touches().up(0, at);
    runtime.runVirtual(framesToMicros(1));
}

template <typename P>
P* pageOf(eng::Scene* scene) {
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* page = dynamic_cast<P*>(child)) return page;
    return nullptr;
}

// The page `number` on screen, for pet `petTag`; null when it could not be built.
template <typename P>
P* openPage(Runtime& runtime, int number, int petTag, double settleSeconds) {
    PBase::setProtagonistPetTag(petTag);
    eng::Scene* scene = PageCatalog::makeScene(number);
    P* page = pageOf<P>(scene);
    if (!page) return nullptr;
    eng::Director::instance().runWithScene(scene);
    settle(runtime, settleSeconds);
    return page;
}

std::string homePage(Runtime& runtime) {
    // Three animals idling, the start button pulsing, a bubble or two rising.
    return openPage<PBase>(runtime, kPageHome, 1, 5.0) ? "" : "the home page could not be built";
}

std::string petChoice(Runtime& runtime) {
    auto* page = openPage<SelectScene>(runtime, kPagePetChoice, 1, 1.5);
    if (!page) return "the pet choice could not be built";
    // A pet tapped: it wobbles and the confirmation window zooms in over the page.
    eng::Node* pet = page->getJsonScene()->getSubSpriteByKey("pet_3");
    if (!pet) return "the pet choice has no pet_3";
    tap(runtime, pet);
    settle(runtime, 1.5);
    if (!page->getChooseDialog() || !page->getChooseDialog()->isShowing()) return "the pet's window did not open";
    return "";
}

// The close button of the room's story card, or null.
KzSprite* storyCloseButton(P001* room) {
    for (eng::Node* child : room->getChildren())
        if (auto* dialog = dynamic_cast<QmModalDialog*>(child))
            for (eng::Node* inner : dialog->getChildren())
                if (auto* story = dynamic_cast<P001_Story*>(inner))
                    return story->getJson() ? story->getJson()->getSubSpriteByKey("btnClose") : nullptr;
    return nullptr;
}

// The room as the child first plays in it: the story card closed and the costume
// dragged into the basket, so the shelf of tools has slid in.
P001* careRoomReady(Runtime& runtime) {
    P001::resetState();
    P001::clearPlot();
    P001* room = openPage<P001>(runtime, kPageCareRoom, 2, 1.0);
    if (!room || room->getTools().size() < 3) return nullptr;
    KzSprite* close = storyCloseButton(room);
    if (!close) return nullptr;
    tap(runtime, close);
    settle(runtime, 0.8);
    eng::Node* basket = room->getJson() ? room->getJson()->getSubSpriteByKey("basket1") : nullptr;
    if (!room->getClothes() || !basket) return nullptr;
    eng::host::dragAlong(runtime, 0, {room->getClothes()->worldPosition(), basket->worldPosition()}, 0.5);
    settle(runtime, 2.6);  // the shelf slides in and rolls back once
    return room;
}

std::string careRoom(Runtime& runtime) {
    return careRoomReady(runtime) ? "" : "the care room did not get ready to play";
}

std::string careRoomWith200Bubbles(Runtime& runtime) {
    P001* room = careRoomReady(runtime);
    if (!room) return "the care room did not get ready to play";
    P001_BodyWash* soap = nullptr;
    for (const auto& t : room->getTools())
        if (auto* s = dynamic_cast<P001_BodyWash*>(t.get())) soap = s;
    if (!soap || !soap->getBubbleLayer()) return "the care room has no soap";
    // The soap's trail over the pet's body, as its finger-move leaves it.
    KzLayer* layer = soap->getBubbleLayer();
    const Vec2 centre = layer->worldPosition();
    for (int i = 0; i < P001_Wash::kMaxBubbles; ++i)
        soap->addBubble(centre + Vec2(float(i % 20) * 12 - 120, float(i / 20) * 24 - 120));
    settle(runtime, 0.5);  // grown and faded in
    if (static_cast<int>(layer->getChildren().size()) < P001_Wash::kMaxBubbles)
        return "the pet did not take 200 bubbles";
    return "";
}

P002* spaWithShelf(Runtime& runtime) { return openPage<P002>(runtime, kPageSpa, 1, 1.2); }

std::string spa(Runtime& runtime) { return spaWithShelf(runtime) ? "" : "the spa could not be built"; }

std::string spaWith290Foam(Runtime& runtime) {
    P002* spa = spaWithShelf(runtime);
    if (!spa || !spa->getNpcLayer()) return "the spa could not be built";
    P002_page2* foam = P002_page2::sharedP002_page2();
    foam->forgetFoamLayers();
    KzSprite* faceRect = spa->getNpcLayer()->getSubSpriteByKey("faceRect");
    if (!faceRect) return "the spa's face has no faceRect";
    const Vec2 face = centreOf(faceRect);
    // The mask painted on the face a piece at a time, at the pieces' own pace.
    for (int i = 0; foam->getMianMoNum() < P002_page2::kMaxFoam && i < 1000; ++i) {
        eng::Clock::instance().advanceUs(31000);
        foam->addMianMoFoam(spa->getJsonScene(), face + Vec2(float(i % 29) * 9 - 130, float(i / 29) * 20 - 100), 1);
    }
    if (foam->getMianMoNum() != P002_page2::kMaxFoam) return "the face did not take 290 pieces";
    settle(runtime, 0.5);  // the pieces have faded in
    return "";
}

std::string dressUp(Runtime& runtime) {
    Model::resetSharedState();
    auto* page = openPage<P003>(runtime, kPageDressUp, 3, 1.0);
    if (!page) return "the dress-up page could not be built";
    // A hat and clothes on, the clothes list open.
    for (int category : {P003::kHats, P003::kClothes}) {
        KzSprite* tab = page->getTab(category);
        if (!tab) return "the dress-up page has no tab " + std::to_string(category);
        tap(runtime, tab);
        settle(runtime, 1.1);
        if (page->getItemFrames().empty()) return "the dress-up list is empty";
        settle(runtime, 0.15);
        tap(runtime, page->getItemFrames().front()->getChildren().front());
    }
    settle(runtime, 1.0);
    return "";
}

std::string showStage(Runtime& runtime) {
    P004::g_theme = 0;
    return openPage<P004>(runtime, kPageShowStage, 1, 1.0) ? "" : "the stage could not be built";
}

}  // namespace

void resetGameState() {
    KzUtils::resetState();
    KzUtils::setJavaSide(std::make_unique<RecordingJavaSide>());
    KzUtils::start();
    Common::resetState();
    BuiltInPages::registerAll();
    PageFlow::setSpaFoamReset(nullptr);
    P001::resetState();
    Model::resetSharedState();
    KzBase::globalMovingTouchId = -1;
    GameApplication::settleWidthScale();
    P004::g_theme = 0;
}

void forgetGameState() {
    P002_page2::sharedP002_page2()->forgetFoamLayers();
    eng::Director::instance().reset();
    P004::g_theme = 0;
    KzUtils::resetState();
    KzUtils::setJavaSide(nullptr);
}

std::vector<PageMoment> pageMoments() {
    std::vector<PageMoment> moments = {
        {"home", homePage, nullptr},
        {"petChoice_windowOpen", petChoice, nullptr},
        {"careRoom", careRoom, nullptr},
        {"careRoom_200bubbles", careRoomWith200Bubbles, nullptr},
        {"spa", spa, nullptr},
        {"spa_290foam", spaWith290Foam, nullptr},
        {"dressUp_dressed", dressUp, nullptr},
        {"showStage", showStage, nullptr},
    };
    // The theme change: the next theme chosen as soon as the last change has ended,
    // so every measured frame draws the change into its render texture.
    auto stage = std::make_shared<P004*>(nullptr);
    PageMoment change;
    change.name = "showStage_themeChange";
    change.enter = [stage](Runtime& runtime) -> std::string {
        const std::string failed = showStage(runtime);
        if (!failed.empty()) return failed;
        *stage = pageOf<P004>(eng::Director::instance().getRunningScene());
        return *stage ? "" : "the stage is not on screen";
    };
    change.beforeFrame = [stage] {
        P004* s = *stage;
        if (s && !s->isChangingTheme()) s->selectBg(static_cast<short>((P004::g_theme + 1) % P004::kThemeCount));
    };
    moments.push_back(change);
    return moments;
}

}  // namespace budgets
