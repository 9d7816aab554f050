// Shared by the spa tests: the headless harness at half the design size, a
// recording Java side, the game's process-wide state back at launch values
// (chosen pet, brushing flag, fruit, the spa holders' foam), the spa page for a
// chosen pet with its shelf slid in, and helpers that press, drag and release a
// finger where a node really is on screen and list the effects started and stopped.
// Depends on the harness, the game layer and the recording Java side; builds
// only the spa page.
#pragma once

#include <string>
#include <vector>

#include "app/Common.h"
#include "app/PageCatalog.h"
#include "app/ScreenScale.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "pages/base/PageSounds.h"
#include "pages/spa/P002.h"
#include "pages/spa/P002_page1.h"
#include "pages/spa/P002_page2.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/HeadlessTest.h"
#include "tests/platform/RecordingSides.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzHScrollLayer.h"

namespace spatest {

// Table cases print as their name.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os) {
    return os << c.name;
}

class SpaTest : public eng::test::HeadlessTest {
protected:
    eng::Size screenSize() const override { return eng::Size(384, 682); }

    void SetUp() override {
        HeadlessTest::SetUp();
        if (HasFatalFailure()) return;
        java_ = kztest::RecordingSides::restartWithRecordingJavaSide();
        Common::resetState();
        PageCatalog::registerBuiltInPages();
        KzBase::globalMovingTouchId = -1;
        TO_SCALE_WIDTH = 1.0f;
        eng::Settings& s = eng::Settings::instance();
        for (const char* key : {PBase::kPetTagKey, PBase::kFruitTagKey, P002_page1::kFinishedKey}) s.remove(key);
        s.flush();
        P002_page2::sharedP002_page2()->forgetFoamLayers();
        KzUtils::randomSeed(7);
        // The giggles and comfort lines come with the home page, which a child always passes.
        for (const std::string& file : PageSounds::pageOnceFiles(101)) KzUtils::addEffectOnce(file.c_str());
    }

    void TearDown() override {
        HeadlessTest::TearDown();
        PageCatalog::registerBuiltInPages();
        KzUtils::resetState();
        KzUtils::setJavaSide(nullptr);
    }

    // The spa for `pet`, entered, with its shelf slid in.
    P002* openSpa(int pet = 1) {
        PBase::setProtagonistPetTag(pet);
        runScene(P002::scene());
        frames(1);
        advance(1.1);
        return page();
    }
    P002* page() const {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        if (auto* fade = dynamic_cast<eng::TransitionScene*>(s)) s = fade->getInScene();
        if (!s) return nullptr;
        for (eng::Node* c : s->getChildren())
            if (auto* p = dynamic_cast<P002*>(c)) return p;
        return nullptr;
    }
    KzSprite* npc(const std::string& key) const { return page()->getNpcLayer()->getSubSpriteByKey(key); }
    KzSprite* fixed(const std::string& key) const { return page()->getJsonScene()->getSubSpriteByKey(key); }

    // The centre of a node's content, in design points.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size& s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }

    // Shows shelf page `index` (0 to 2) by swiping, as a child does.
    void showShelfPage(int index) {
        const float y = 260;
        for (int i = page()->getToolShelf()->getCurrentPage(); i < index; ++i) {
            drag({{600, y}, {150, y}}, 0.3);
            advance(0.8);
        }
    }

    // Presses on a tool, lifts it off the shelf, moves it through `points` (one
    // frame each) and keeps the finger down.
    void takeOut(const eng::Node* tool, const std::vector<eng::Vec2>& points) { takeOutAt(centreOf(tool), points); }
    void takeOutAt(eng::Vec2 p, const std::vector<eng::Vec2>& points) {
        press(0, p);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            move(0, p + eng::Vec2(0, 10.0f * i));
            frames(1);
        }
        for (const eng::Vec2& q : points) {
            move(0, q);
            frames(1);
        }
    }

    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> out;
        for (const auto& c : audio().calls())
            if (c.op == "playEffect") out.push_back(c.path);
        return out;
    }
    int countEffect(const std::string& path) {
        int n = 0;
        for (const std::string& p : effectsPlayed()) n += p == path;
        return n;
    }

    RecordingJavaSide* java_ = nullptr;
};

}  // namespace spatest
