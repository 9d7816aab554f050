// Shared by the toolkit's touch and node tests: the headless harness at a screen of
// exactly the design size (one pixel per design point, so a 15-point move is 15
// points after the round trip through window pixels), a running scene, and an
// event recorder registered as a real handler target through the real dispatcher.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzSprite.h"

namespace kztest {

// Records every event it hears as "<node name>:<event>".
class EventLog : public eng::Ref {
public:
    static eng::RefPtr<EventLog> make() {
        eng::RefPtr<EventLog> p(new EventLog());
        p->release();  // the RefPtr holds the only reference
        return p;
    }

    std::vector<std::string> events;
    std::vector<eng::Vec2> movingLocations;  // the event location of each moving report
    std::vector<bool> selectedStates;        // isSelected at each selected report
    std::vector<KzTouchEvent> ended;         // copies of touch-ended records
    bool beforeMovingAnswer = true;
    std::function<bool(KzTouchEvent*)> willMoveTo;  // none: answer true

    void onTouchAble(eng::Node* n, void*) { note(n, "touchable"); }
    void onClick(eng::Node* n, void*) { note(n, "click"); }
    void onDblClick(eng::Node* n, void*) { note(n, "dblclick"); }
    bool onBeforeMoving(eng::Node* n, void*) {
        note(n, "beforemoving");
        return beforeMovingAnswer;
    }
    bool onWillMoveTo(eng::Node* n, void* data) {
        note(n, "willmoveto");
        return willMoveTo ? willMoveTo(static_cast<KzTouchEvent*>(data)) : true;
    }
    void onMoving(eng::Node* n, void* data) {
        note(n, "moving");
        movingLocations.push_back(static_cast<KzTouchEvent*>(data)->location);
    }
    void onMoveEnded(eng::Node* n, void*) { note(n, "moveended"); }
    void onSelected(eng::Node* n) {
        note(n, "selected");
        selectedStates.push_back(KzBase::convertToKzBase(n)->getIsSelected());
    }
    void onTouchEnded(eng::Node* n, void* data) {
        note(n, "touchended");
        ended.push_back(*static_cast<KzTouchEvent*>(data));
    }
    void onTouchCancelled(eng::Node* n, void*) { note(n, "touchcancelled"); }

    // The handlers that switch no setting on; listenToClicks and listenToMoves add
    // the ones that make the node clickable or draggable.
    void listenTo(KzBase* kz) {
        kz->setOnTouchAble(this, &EventLog::onTouchAble);
        kz->setOnBeforeMoving(this, &EventLog::onBeforeMoving);
        kz->setOnWillMoveTo(this, &EventLog::onWillMoveTo);
        kz->setOnSelected(this, &EventLog::onSelected);
        kz->setOnTouchEnded(this, &EventLog::onTouchEnded);
        kz->setOnTouchCancelled(this, &EventLog::onTouchCancelled);
    }
    void listenToClicks(KzBase* kz, bool withDoubleClick = false) {
        listenTo(kz);
        kz->setOnClick(this, &EventLog::onClick);
        if (withDoubleClick) kz->setOnDblClick(this, &EventLog::onDblClick);
    }
    void listenToMoves(KzBase* kz) {
        listenTo(kz);
        kz->setOnMoving(this, &EventLog::onMoving);
        kz->setOnMoveEnded(this, &EventLog::onMoveEnded);
    }

    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : events) n += e == entry ? 1 : 0;
        return n;
    }

private:
    EventLog() = default;
    void note(eng::Node* n, const char* what) { events.push_back(n->getName() + ":" + what); }
};

class KzTouchTest : public eng::test::HeadlessTest {
protected:
    eng::Size screenSize() const override { return eng::Size(768, 1363); }

    void SetUp() override {
        HeadlessTest::SetUp();
        if (HasFatalFailure()) return;
        KzBase::globalMovingTouchId = -1;
        scene_ = eng::Scene::create();
        runScene(scene_);
        log_ = EventLog::make();
    }

    void TearDown() override {
        log_ = eng::RefPtr<EventLog>();
        HeadlessTest::TearDown();
    }

    static std::string dataFile(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

    // A 40 x 40 sprite named `name`, centred on `at`, not yet on stage: touch
    // settings are read when a node enters, so configure it, then put() it.
    KzSprite* makeSprite(const std::string& name, const eng::Vec2& at, const std::string& file) {
        KzSprite* s = KzSprite::create(dataFile(file));
        if (!s) return nullptr;
        s->setName(name);
        s->setPosition(at);
        return s;
    }
    // Adds `node` to `parent` (the scene by default); returns it.
    template <typename T>
    T* put(T* node, eng::Node* parent = nullptr, int zOrder = 0) {
        if (node) (parent ? parent : scene_)->addChild(node, zOrder);
        return node;
    }
    KzSprite* addSprite(const std::string& name, const eng::Vec2& at, const std::string& file,
                        eng::Node* parent = nullptr) {
        return put(makeSprite(name, at, file), parent);
    }

    // Press, `frames` frames, release, one frame; moving to each point on its own frame.
    void pressMoveRelease(const std::vector<eng::Vec2>& points, int finger = 0) {
        press(finger, points.front());
        frames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            move(finger, points[i]);
            frames(1);
        }
        release(finger, points.back());
        frames(1);
    }

    eng::Scene* scene_ = nullptr;
    eng::RefPtr<EventLog> log_;
};

}  // namespace kztest
