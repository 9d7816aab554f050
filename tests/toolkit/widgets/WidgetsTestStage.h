// The stage of the widget tests (and, through PListTestStage.h, of the
// property-list node tests): a phone whose screen is exactly the design area (one
// pixel per design point, so pixel checks land where the nodes are), a white
// backdrop, the test folder's pictures on the search path, KzUtils and the button's
// class-wide settings back at their launch state, and a recorder for click and
// menu handlers.
#pragma once

#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/widgets/KzButton.h"

namespace kzwidgets_test {

// Notes every click and menu activation it is handed.
class HandlerRecorder : public eng::Ref {
public:
    HandlerRecorder() = default;
    bool init() { return true; }
    void onClick(eng::Node* node, void*) { clicks.push_back(node); }
    void onMenu(eng::Ref* sender) { menuSenders.push_back(sender); }
    std::vector<eng::Node*> clicks;
    std::vector<eng::Ref*> menuSenders;
};

class WidgetsTest : public eng::test::HeadlessTest {
protected:
    static constexpr eng::Color4B kBackdrop = eng::Color4B(255, 255, 255, 255);

    eng::Size screenSize() const override { return eng::Size(768, 1363); }

    void SetUp() override {
        HeadlessTest::SetUp();
        KzUtils::resetState();
        KzButton::setClickEffectDefault(KzButton::kClickEffectNone);
        KzButton::setClickButtonSoundName("button");
        eng::FileUtils::instance().addSearchPath(PETCARE_TEST_DATA, true);
        recorder_ = eng::createAutoreleased<HandlerRecorder>();
        scene_ = eng::Scene::create();
        scene_->addChild(eng::LayerColor::create(kBackdrop));
        runScene(scene_);
    }

    void TearDown() override {
        KzButton::setClickEffectDefault(KzButton::kClickEffectNone);
        KzButton::setClickButtonSoundName("button");
        HeadlessTest::TearDown();
    }

    // How many times the click sound was started.
    int clickSoundsPlayed() {
        int n = 0;
        for (const auto& c : audio().calls())
            if (c.op == "playEffect" && c.path.find("button.mp3") != std::string::npos) ++n;
        return n;
    }

    eng::Scene* scene_ = nullptr;
    eng::RefPtr<HandlerRecorder> recorder_;
};

}  // namespace kzwidgets_test
