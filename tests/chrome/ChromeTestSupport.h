// Shared by the chrome tests: the headless harness at a screen of exactly the design
// size (one pixel per design point), KzUtils back at its launch state with a
// recording Java side, a running scene with a white backdrop, and a receiver that
// records which buttons reached it. Depends on the harness, KzUtils and the
// recording Java side; builds nothing else.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "tests/platform/RecordingSides.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzSprite.h"

namespace chrometest {

// Records the tag of every node handed to it, in order.
class ClickLog : public eng::Ref {
public:
    static eng::RefPtr<ClickLog> make() {
        eng::RefPtr<ClickLog> p(new ClickLog());
        p->release();  // the RefPtr holds the only reference
        return p;
    }
    std::vector<int> tags;
    void onClick(eng::Node* sender) { tags.push_back(sender ? sender->getTag() : -1); }
    // The toolkit's (node, touch) handler form.
    void onTouchClick(eng::Node* sender, void*) { onClick(sender); }

private:
    ClickLog() = default;
};

// Parameterised cases print as their name in test output.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os) {
    return os << c.name;
}

class ChromeTest : public eng::test::HeadlessTest {
protected:
    eng::Size screenSize() const override { return eng::Size(768, 1363); }

    void SetUp() override {
        HeadlessTest::SetUp();
        if (HasFatalFailure()) return;
        java_ = kztest::RecordingSides::restartWithRecordingJavaSide();
        KzBase::globalMovingTouchId = -1;
        scene_ = eng::Scene::create();
        backdrop_ = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255));
        scene_->addChild(backdrop_, -1000);
        runScene(scene_);
        clicks_ = ClickLog::make();
    }

    void TearDown() override {
        clicks_ = eng::RefPtr<ClickLog>();
        HeadlessTest::TearDown();
        KzUtils::setJavaSide(nullptr);
        java_ = nullptr;
    }

    template <typename T>
    T* put(T* node, int zOrder = 0) {
        if (node) scene_->addChild(node, zOrder);
        return node;
    }

    // A clickable page button under the chrome, reporting to the click log.
    KzSprite* addPageButton(const eng::Vec2& at, int tag) {
        KzSprite* button = KzSprite::create("button/home.png");
        button->setTag(tag);
        button->setPosition(at);
        button->setOnClick(clicks_.get(), &ClickLog::onTouchClick);
        return put(button);
    }

    eng::Scene* scene_ = nullptr;
    eng::LayerColor* backdrop_ = nullptr;
    RecordingJavaSide* java_ = nullptr;
    eng::RefPtr<ClickLog> clicks_;
};

}  // namespace chrometest
