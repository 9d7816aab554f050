// Shared by the scroll, track bar and wheel tests: the toolkit touch fixture (a
// screen of exactly the design size, a running scene, the real dispatcher), lists
// of coloured 100 x 100 tiles built through the real item factories, and a
// recorder that the lists call back as a real handler target.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/toolkit/base/KzTouchTestSupport.h"
#include "toolkit/scroll/KzHScrollLayer.h"
#include "toolkit/scroll/KzVScrollLayer.h"

namespace kztest {

// Hears what a scroll layer reports.
class ScrollLog : public eng::Ref {
public:
    static eng::RefPtr<ScrollLog> make() {
        eng::RefPtr<ScrollLog> p(new ScrollLog());
        p->release();
        return p;
    }

    std::vector<std::pair<int, int>> pages;  // (new, old)
    int stops = 0;
    std::vector<int> clicks;       // item tags
    std::vector<int> arrowClicks;  // arrow tags
    bool dragBeganAnswer = true;
    int dragBegan = 0, dragMoving = 0, dragEnded = 0;

    void onPage(eng::Node*, int newPage, int oldPage) { pages.emplace_back(newPage, oldPage); }
    void onStop(eng::Node*) { ++stops; }
    void onClick(eng::Node* item, void*) { clicks.push_back(item->getTag()); }
    void onArrow(eng::Node* arrow, void*) { arrowClicks.push_back(arrow->getTag()); }
    bool onDragBegan(eng::Node*, void*) {
        ++dragBegan;
        return dragBeganAnswer;
    }
    void onDragMoving(eng::Node*, void*) { ++dragMoving; }
    void onDragEnded(eng::Node*, void*) { ++dragEnded; }

    void listenTo(KzScrollLayer* list) {
        list->setOnPageChange(this, &ScrollLog::onPage);
        list->setOnScrollStoped(this, &ScrollLog::onStop);
        list->setOnClick(this, &ScrollLog::onClick);
        list->setOnDragBegan(this, &ScrollLog::onDragBegan);
        list->setOnDragMoving(this, &ScrollLog::onDragMoving);
        list->setOnDragEnded(this, &ScrollLog::onDragEnded);
    }

private:
    ScrollLog() = default;
};

// Options for ScrollTest::makeList; the defaults are a plain clipped list.
struct ListShape {
    bool horizontal = true;
    std::vector<float> lengths;            // one slot length per item
    eng::Rect window{100, 500, 300, 100};  // the scroll rectangle
    float spacing = 0;
    bool lazy = false;
    bool clip = true;
    const eng::Rect* touchRect = nullptr;
};

class ScrollTest : public KzTouchTest {
protected:
    void SetUp() override {
        KzTouchTest::SetUp();
        scrollLog_ = ScrollLog::make();
    }
    void TearDown() override {
        scrollLog_ = eng::RefPtr<ScrollLog>();
        KzTouchTest::TearDown();
    }

    static std::vector<std::string> tileFiles(size_t count) {
        static const char* colours[] = {"red", "green", "blue", "yellow"};
        std::vector<std::string> files;
        for (size_t i = 0; i < count; ++i) files.push_back(dataFile(std::string("tile_") + colours[i % 4] + ".png"));
        return files;
    }

    static std::vector<float> lengths(size_t count, float each) { return std::vector<float>(count, each); }

    // The usual window for either axis: x 100..400 at y 500..600 across, or
    // y 400..700 at x 100..200.
    static ListShape shapeFor(bool horizontal, std::vector<float> slots) {
        ListShape shape;
        shape.horizontal = horizontal;
        shape.lengths = std::move(slots);
        shape.window = horizontal ? eng::Rect(100, 500, 300, 100) : eng::Rect(100, 400, 100, 300);
        return shape;
    }

    // A list of tiles (red, green, blue, yellow, ...) centred across the window,
    // clickable, listened to by scrollLog_, not yet on stage.
    KzScrollLayer* makeList(const ListShape& shape) {
        const eng::Rect& w = shape.window;
        // Across the axis every tile sits in the middle of the window.
        eng::Vec2 at = shape.horizontal ? eng::Vec2(0, w.midY()) : eng::Vec2(w.midX(), 0);
        KzScrollItems items = KzScrollItem::itemsSpriteWithFileVector(tileFiles(shape.lengths.size()), shape.lazy, at.x,
                                                                      at.y, 1, 100, 100);
        for (size_t i = 0; i < items.size(); ++i) {
            if (shape.horizontal) items[i]->setWidth(shape.lengths[i]);
            else
                items[i]->setHeight(shape.lengths[i]);
        }
        KzScrollLayer* list = shape.horizontal ? static_cast<KzScrollLayer*>(KzHScrollLayer::create())
                                               : static_cast<KzScrollLayer*>(KzVScrollLayer::create());
        if (!list) return nullptr;
        if (!list->initWithItems(items, w, shape.touchRect, shape.lazy, nullptr, nullptr, 255, eng::Color3B::white(),
                                 true, false, shape.clip, shape.spacing, false))
            return nullptr;
        scrollLog_->listenTo(list);
        return list;
    }

    // On stage; what entering reported (the first page shown) is forgotten.
    KzScrollLayer* putList(const ListShape& shape) {
        KzScrollLayer* list = put(makeList(shape));
        scrollLog_->stops = 0;
        scrollLog_->pages.clear();
        return list;
    }

    eng::RefPtr<ScrollLog> scrollLog_;
};

}  // namespace kztest
