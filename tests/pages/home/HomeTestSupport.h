// Shared by the home page and pet choice tests: the headless harness at a phone of
// half the design size (so screenshots stay small), a recording Java side, the
// game's process-wide state back at its launch values, and helpers that find
// where a node really is on screen, tap it there, and list what was sent to the
// Java side and which effects were started.
// Depends on the harness, the game layer and the recording Java side; builds no
// page itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BuiltInPages.h"
#include "app/GameApplication.h"
#include "services/Common.h"
#include "services/PageCatalog.h"
#include "services/PageFlow.h"
#include "services/ScreenScale.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "pages/base/PBase.h"
#include "pages/care/P001.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "tests/harness/GameGlobals.h"
#include "tests/platform/RecordingSides.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/base/KzBase.h"

namespace hometest {

class HomePagesTest : public eng::test::HeadlessTest {
protected:
    eng::Size screenSize() const override { return eng::Size(384, 682); }

    void SetUp() override {
        HeadlessTest::SetUp();
        if (HasFatalFailure()) return;
        eng::test::resetGameGlobals();
        java_ = kztest::RecordingSides::restartWithRecordingJavaSide();
    }

    void TearDown() override {
        eng::test::resetGameGlobals();  // while the test's settings file is still there
        HeadlessTest::TearDown();
        KzUtils::setJavaSide(nullptr);
    }

    // The centre of a node's content, in design points (the scene's space).
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size& s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }
    void tapNode(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
    }

    // The page of the scene on screen (the incoming one during a fade).
    PBase* currentPage() const {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        if (auto* fade = dynamic_cast<eng::TransitionScene*>(s)) s = fade->getInScene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* page = dynamic_cast<PBase*>(child)) return page;
        return nullptr;
    }
    template <typename P>
    P* pageAs() const {
        return dynamic_cast<P*>(currentPage());
    }
    bool fading() const {
        return dynamic_cast<eng::TransitionScene*>(eng::Director::instance().getRunningScene()) != nullptr;
    }

    // Bridge actions sent (queries left out), oldest first.
    std::vector<int> actionsSent() const {
        std::vector<int> out;
        for (const auto& c : java_->calls())
            if (c.kind != RecordingJavaSide::Kind::ReturnsString) out.push_back(c.action);
        return out;
    }
    // Sound files of the effects started, oldest first.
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

    // Puts the test's broken copies of some assets in front of the real ones.
    static void shadowAssetsWithBrokenFiles() {
        eng::FileUtils::instance().addSearchPath(std::string(PETCARE_TEST_DATA) + "/broken", true);
    }

    RecordingJavaSide* java_ = nullptr;
};

}  // namespace hometest
