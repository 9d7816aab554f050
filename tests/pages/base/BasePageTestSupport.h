// Shared by the base-page tests: the headless harness at a screen of exactly the
// design size (one pixel per design point), KzUtils and the sound policy back at
// launch with a recording Java side, a test page that answers any page number,
// paints itself one flat colour and counts its hooks, stand-in pages behind every
// page number so "next", "back" and "home" really switch, and helpers to tap a
// node where a child would and to read which page is on screen.
// Depends on the harness, the game layer and the recording Java side.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/BuiltInPages.h"
#include "app/GameApplication.h"
#include "services/Common.h"
#include "services/PageCatalog.h"
#include "services/PageFlow.h"
#include "services/ScreenScale.h"
#include "chrome/QmPopupMenu.h"
#include "chrome/QmSnapshotLayer.h"
#include "chrome/QmToolbar.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "pages/base/PBase.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "tests/harness/GameGlobals.h"
#include "tests/platform/RecordingSides.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzSprite.h"

namespace pbasetest {

// The flat colour every test page paints (a green no picture of the menu uses).
const eng::Color4B kPageColour(40, 170, 90, 255);

// A page answering `number`, painted kPageColour, that counts its hooks.
class TestPage : public PBase {
public:
    static TestPage* create(int number) {
        TestPage* page = new TestPage();
        page->number_ = number;  // before init: the base page builds by number
        if (!page->init()) {
            page->release();
            return nullptr;
        }
        page->autorelease();
        return page;
    }
    static eng::Scene* scene(int number) {
        eng::Scene* s = eng::Scene::create();
        if (TestPage* p = create(number)) s->addChild(p);
        return s;
    }
    bool init() override {
        bool ok = PBase::init();
        addChild(eng::LayerColor::create(kPageColour), -100);
        return ok;
    }
    int getPageNumber() override { return number_; }
    void onBackClick() override { ++backClicks; }
    void onNextClick() override { ++nextClicks; }
    void onClickCamera() override { ++cameraClicks; }
    void onCloseCamera() override { ++cameraCloses; }
    void onNotifyGohome() override { ++goHomes; }
    void onNotifyOverToolRestored(eng::Node* node) override {
        ++restores;
        PBase::onNotifyOverToolRestored(node);
    }
    int backClicks = 0, nextClicks = 0, cameraClicks = 0, cameraCloses = 0, goHomes = 0, restores = 0;

protected:
    TestPage() = default;

private:
    int number_ = 107;
};

// Table cases print as their name.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os) {
    return os << c.name;
}

class BasePageFixture : public eng::test::HeadlessTest {
protected:
    eng::Size screenSize() const override { return eng::Size(768, 1363); }

    void SetUp() override {
        HeadlessTest::SetUp();
        if (HasFatalFailure()) return;
        eng::test::resetGameGlobals();
        java_ = kztest::RecordingSides::restartWithRecordingJavaSide();
        for (int n = 101; n <= 109; ++n) PageCatalog::setMaker(n, [n] { return TestPage::scene(n); });
    }

    void TearDown() override {
        eng::test::resetGameGlobals();  // while the test's settings file is still there
        HeadlessTest::TearDown();
        KzUtils::setJavaSide(nullptr);
        java_ = nullptr;
    }

    // Runs a new test page of `number` as the first scene and lets it enter.
    TestPage* openPage(int number) {
        runScene(TestPage::scene(number));
        frames(1);
        return page();
    }

    // The page on screen (the incoming one during a fade).
    TestPage* page() const {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        if (auto* fade = dynamic_cast<eng::TransitionScene*>(s)) s = fade->getInScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<TestPage*>(s->getChildren().front());
    }
    int pageNumber() const {
        TestPage* p = page();
        return p ? p->getPageNumber() : -1;
    }

    // Where a child taps a node: the middle of its picture, in design points.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size& s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }
    KzSprite* menuItem(int tag) const {
        QmPopupMenu* menu = page() ? page()->getPopupMenu() : nullptr;
        return menu ? dynamic_cast<KzSprite*>(menu->getItemByTag(tag)) : nullptr;
    }
    // Taps a menu item; the menu is opened first (and its fold-out waited for) when
    // the item lies in one of its lists.
    void tapMenuItem(int tag) {
        QmPopupMenu* menu = page()->getPopupMenu();
        if (tag != PBase::kTagMenu && tag != PBase::kTagNext && tag != PBase::kTagMoreGames && !menu->isOpened()) {
            tap(centreOf(menuItem(PBase::kTagMenu)));
            advance(0.5);
        }
        tap(centreOf(menuItem(tag)));
    }

    int actionCount(int action) const { return static_cast<int>(java_->callsOf(action).size()); }
    int effectPlays(const std::string& file) {
        int n = 0;
        for (const auto& c : audio().calls())
            if (c.op == "playEffect" && c.path == file) ++n;
        return n;
    }

    RecordingJavaSide* java_ = nullptr;
};

}  // namespace pbasetest
