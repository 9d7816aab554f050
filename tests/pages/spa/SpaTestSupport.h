// Shared by the spa tests: the headless harness at half the design size, a
// recording Java side, the game's process-wide state back at launch values
// (chosen pet, brushing flag, fruit, the spa holders' foam), the spa page for a
// chosen pet with its shelf slid in, and helpers that press, drag and release a
// finger where a node really is on screen (taking a tool out, brushing a spot,
// making a fruit mask and spreading it) and list the effects started and stopped.
// Depends on the harness, the game layer and the recording Java side; builds
// only the spa page.
#pragma once

#include <string>
#include <vector>

#include "app/BuiltInPages.h"
#include "services/Common.h"
#include "services/PageCatalog.h"
#include "services/ScreenScale.h"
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
#include "tests/harness/GameGlobals.h"
#include "tests/harness/HeadlessTest.h"
#include "tests/platform/RecordingSides.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzHScrollLayer.h"
#include "pages/spa/SpaGeometry.h"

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
        eng::test::resetGameGlobals();
        java_ = kztest::RecordingSides::restartWithRecordingJavaSide();
        TO_SCALE_WIDTH = 1.0f;
        KzUtils::randomSeed(7);
        // The giggles and comfort lines come with the home page, which a child always passes.
        for (const std::string& file : PageSounds::pageOnceFiles(101)) KzUtils::addEffectOnce(file.c_str());
    }

    void TearDown() override {
        eng::test::resetGameGlobals();  // while the test's settings file is still there
        HeadlessTest::TearDown();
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
    // The page on screen (the incoming one during a fade), of whatever kind.
    PBase* currentPage() const {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        if (auto* fade = dynamic_cast<eng::TransitionScene*>(s)) s = fade->getInScene();
        if (!s) return nullptr;
        for (eng::Node* c : s->getChildren())
            if (auto* p = dynamic_cast<PBase*>(c)) return p;
        return nullptr;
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

    // ---- the brushing window ----------------------------------------------------------------
    // Takes the toothbrush to the mouth; the window opens and has risen.
    P002_page1* openBrushing(int pet = 1) {
        P002* spa = openSpa(pet);
        KzSprite* brush = spa->getTool(P002::kToothbrush);
        const eng::Vec2 mouth = centreOf(npc("zuiba"));
        takeOut(brush, {mouth, mouth + eng::Vec2(3, 0)});
        release(0, mouth);
        advance(0.8);
        return P002_page1::sharedP002_page1();
    }
    KzSprite* spot(int i) {
        return P002_page1::sharedP002_page1()->getMouthLayer()->getSubSpriteByKey("yaban_" + std::to_string(i));
    }
    KzSprite* brush() { return P002_page1::sharedP002_page1()->getDialogLayer()->getSubSpriteByKey("yushua"); }
    KzSprite* brushHead() { return P002_page1::sharedP002_page1()->getDialogLayer()->getSubSpriteByKey("yushuatou"); }

    // Holds the brush, puts its head on spot i and makes `passes` passes over it.
    void scrub(int i, int passes) {
        eng::Vec2 finger = centreOf(brush());
        press(0, finger);
        frames(1);
        finger = finger + (centreOf(spot(i)) - centreOf(brushHead()));
        for (int n = 0; n < passes; ++n) {
            move(0, finger + eng::Vec2(n % 2 ? 2.0f : -2.0f, 0));
            frames(1);
        }
        release(0, finger);
        frames(1);
    }

    // ---- the fruit mask -----------------------------------------------------------------------
    P002_page2* kitchen() { return P002_page2::sharedP002_page2(); }
    KzSprite* fruit(int k) { return kitchen()->getDialogLayer()->getSubSpriteByKey("shuiguo_" + std::to_string(k)); }
    KzSprite* bowl() { return kitchen()->getDialogLayer()->getSubSpriteByKey("pinziCollider"); }

    // Opens the spa on its second shelf page and holds the mask bowl until the kitchen opens.
    void openKitchen(int pet = 1) {
        P002* spa = openSpa(pet);
        showShelfPage(1);
        KzSprite* tool = spa->getTool(P002::kMaskBowl);
        press(0, centreOf(tool));
        advance(0.3);
        release(0, centreOf(tool));
        advance(0.5);
        ASSERT_TRUE(spa->state().maskDialogOpen);
    }
    void dropFruit(int k, const eng::Vec2& where) {
        advance(0.6);  // fruits answer at most every 500 ms
        drag({centreOf(fruit(k)), where}, 0.3);
        advance(0.4);
    }
    // Holds the stirrer (with small turns) for `seconds`, then lets go.
    void stir(double seconds) {
        const eng::Vec2 at = centreOf(kitchen()->getStirHandle());
        press(0, at);
        frames(1);
        for (int f = 0; f < int(seconds * 60); ++f) {
            move(0, at + eng::Vec2(f % 20 < 10 ? 12.0f : -12.0f, 0));
            frames(1);
        }
        release(0, at);
        frames(1);
    }
    // A finished mask of fruit k on the spa's bowl.
    void makeMask(int k) {
        openKitchen();
        dropFruit(k, centreOf(bowl()));
        stir(8.2);
        advance(1.7);
        ASSERT_TRUE(page()->state().maskReady);
    }
    // With the finished mask: the hand spreads foam over the face for `frameCount` frames.
    void spreadFoam(int frameCount, bool lift = true) {
        KzSprite* tool = page()->getTool(P002::kMaskBowl);
        const eng::Rect face = spageo::worldBox(npc("faceRect"));
        press(0, centreOf(tool));
        frames(1);
        for (int f = 0; f < frameCount; ++f) {
            // Row by row over the face; the page itself keeps the foam off the eyes.
            const float t = float(f % 60) / 60.0f;
            const float y = face.maxY() - 20 - float((f / 60) % 6) * (face.size.height - 40) / 5;
            move(0, eng::Vec2(face.minX() + 20 + t * (face.size.width - 40), y));
            frames(1);
        }
        if (lift) {
            release(0, centreOf(npc("faceRect")));
            advance(0.4);  // the bowl flies home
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
