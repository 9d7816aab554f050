// KzScrollLayer: a layer that scrolls its children along one axis inside a fixed
// window. The layer itself is the moving content: a draggable toolkit node held to
// one axis, clipped to the scroll rectangle (in its parent's space), with its items
// laid out one after another. On lift-off it flings or snaps to pages; past either
// end it resists like a rubber band; it can show only the items near the current
// page, drive a page-mark track bar and two arrow buttons, and be paused while a
// page drags an item out of it. KzHScrollLayer and KzVScrollLayer pick the axis.
// Depends on KzLayer, KzSprite, KzTrackBar, KzUtils and the engine's actions,
// gradient layer and director. Never holds its handler target, its arrows or its
// track bar strongly (all are checked for life before use); main thread only.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/scroll/KzScrollItem.h"

class KzSprite;
class KzTrackBar;
namespace eng {
class FiniteTimeAction;
class LayerGradient;
}

// Page change: (layer, new page, old page). Scroll stopped: (layer).
using KzPageChangeHandler = void (eng::Ref::*)(eng::Node* node, int newPage, int oldPage);
using KzNodeHandler = void (eng::Ref::*)(eng::Node* node);
#define KZ_PAGE_CHANGE(fn) static_cast<KzPageChangeHandler>(fn)
#define KZ_NODE_EVENT(fn) static_cast<KzNodeHandler>(fn)

class KzScrollLayer : public KzLayer {
public:
    static constexpr int kLeftButtonTag = -10001;
    static constexpr int kRightButtonTag = -10002;
    static constexpr int kItemDragActionTag = 19123;
    static constexpr int kScrollActionTag = 19124;

    bool init() override;

    // ---- building the list -----------------------------------------------------------
    // A null `touchRect` means the scroll rectangle. Answers false (logged) for a
    // window without length along the axis.
    virtual bool initWithItems(const KzScrollItems& items, const eng::Rect& scrollRect, const eng::Rect* touchRect,
                               bool lazyLoad, eng::Ref* target, KzEventHandler clickSelector, uint8_t pressedOpacity,
                               const eng::Color3B& pressedColor, bool itemsClickAble, bool limitItemTouch, bool clip,
                               float spacing, bool itemDragAble);
    // Turns the present children (as a scene file left them) into items.
    virtual bool initWithSubNodes(bool clip);
    const KzScrollItems& getItems() const { return items_; }
    KzScrollItem* getItem(int index) const;
    int getItemCount() const { return static_cast<int>(items_.size()); }

    // ---- axis and geometry -------------------------------------------------------------
    virtual bool isHScrollbox() const = 0;
    float getContentWidth() const { return contentWidth_; }
    float getContentHeight() const { return contentHeight_; }
    const eng::Rect& getScrollRect() const { return scrollRect_; }
    const eng::Rect& getTouchRect() const { return touchRect_; }
    const eng::Vec2& getHomePosition() const { return home_; }
    void setHomePosition(const eng::Vec2& home) { home_ = home; }
    float getMinPosition() const;
    float getMaxPosition() const;
    // The layer's coordinate along its axis.
    float getScrollPosition() const;
    virtual float getItemScrollPosition(int index);
    bool containsTouchLocation(eng::Touch* touch) override;

    // ---- pages -------------------------------------------------------------------------------
    int getPageCount() const { return pageCount_; }
    int getCurrentPage();
    int getPreviousPage() const { return previousPage_; }
    int getCurrentPageFirstItem();
    int getPageFromPosition(float position) const;
    // False when the list has no items.
    virtual bool getPageItems(int page, int& first, int& last, float& pagePosition);
    void showPage(int page, bool lazyParam, bool animate);
    void showPrevPage();
    void showNextPage();
    void showCurrPage(bool animate);
    void showLast(bool lazyParam, bool animate);
    void showPageAndHideOther(int page);
    void loadFirstPageOnce(bool lazyParam, bool animate);
    void lazyLoadPage(int page, bool async);
    // Lift-off: snap to a page, fling, or spring back into range.
    void updateScrollPosition(float delta, int64_t durationMs);
    void refreshScrollContent();
    void setScrollContentLength(float length);

    // ---- settings ------------------------------------------------------------------------------
    void setScrollRect(const eng::Rect& rect);
    void setTouchRect(const eng::Rect& rect);
    void setLimitScroll(bool limit, float extraAtMax, float extraAtMin);
    bool isLimitScroll() const { return limitScroll_; }
    void setIsPageScrollAni(bool on);
    bool getIsPageScrollAni() const { return pageScrollAni_; }
    void setPageMode(bool on) { pageMode_ = on; }
    bool isPageMode() const { return pageMode_; }
    void setCyclePages(bool on) { cyclePages_ = on; }
    bool isCyclePages() const { return cyclePages_; }
    void setSelectOnClick(bool on) { selectOnClick_ = on; }
    bool isSelectOnClick() const { return selectOnClick_; }
    bool isLazyLoad() const { return lazyLoad_; }
    bool isItemDragAble() const { return itemDragAble_; }
    bool isDraggingItem() const { return draggingItem_; }
    float getItemSpacing() const { return spacing_; }
    void setFirstPageLoaded(bool loaded) { firstPageLoaded_ = loaded; }
    bool isFirstPageLoaded() const { return firstPageLoaded_; }
    // `suffix` is kept as given (pass a literal); `param` is copied.
    void setSpriteItemSelectedSuffix(const char* suffix, const char* param);
    void setSelectedItem(int index);
    int getSelectedItem() const { return selectedItem_; }
    int getPreSelectedItem() const { return preSelectedItem_; }
    void pauseScroll();
    // Takes effect 0.1 s later, counted while on stage: a list that leaves the stage
    // sooner finishes the wait when it comes back (it never stays frozen).
    void resumeScroll();
    bool isScrollPaused() const { return scrollPaused_; }

    // ---- page marks, arrows, backgrounds, fades ------------------------------------------------
    void setPageChangedTrackbar(KzTrackBar* bar);
    KzTrackBar* getPageChangedTrackbar() const;
    void setBackground(KzBase* base, float x, float y);
    KzBase* getBackground() const;
    void setBackgroundColor(const eng::Color4B& color);
    void setBackgroundGradientColor(const eng::Color4B& start, const eng::Color4B& end, const eng::Vec2& vector);
    eng::LayerGradient* getBackgroundGradient() const;
    // Arrows given at (0, 0) are placed at the window's edges. A null `parent`
    // means the layer's parent.
    void showScrollButton(const char* leftFile, const char* rightFile, float scale, const char* soundFile,
                          eng::Node* parent, float leftX, float leftY, float rightX, float rightY, eng::Ref* target,
                          KzEventHandler selector);
    void setScrollButtonVisible(bool visible);
    void removeScrollButton();
    KzSprite* getScrollButtonLeft() const;
    KzSprite* getScrollButtonRight() const;
    using KzLayer::runActionFadeIn;
    using KzLayer::runActionFadeOut;
    virtual void runActionFadeIn(float duration, float delay, bool showIfHidden);
    virtual void runActionFadeOut(float duration, float delay);
    void setVisible(bool visible) override;

    // ---- handlers (one shared target; a non-null target replaces it) ----------------------------
    void setOnClick(eng::Ref* target, KzEventHandler fn);
    void setOnPageChange(eng::Ref* target, KzPageChangeHandler fn);
    void setOnDragBegan(eng::Ref* target, KzEventBoolHandler fn);
    void setOnDragMoving(eng::Ref* target, KzEventHandler fn);
    void setOnDragEnded(eng::Ref* target, KzEventHandler fn);
    void setOnScrollStoped(eng::Ref* target, KzNodeHandler fn);
    template <typename T>
    void setOnClick(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnClick(t, KZ_EVENT(fn));
    }
    template <typename T>
    void setOnPageChange(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, int, int)) {
        setOnPageChange(t, KZ_PAGE_CHANGE(fn));
    }
    template <typename T>
    void setOnScrollStoped(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*)) {
        setOnScrollStoped(t, KZ_NODE_EVENT(fn));
    }
    template <typename T>
    void setOnDragBegan(typename KzSameType<T>::type* t, bool (T::*fn)(eng::Node*, void*)) {
        setOnDragBegan(t, KZ_EVENT_BOOL(fn));
    }
    template <typename T>
    void setOnDragMoving(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnDragMoving(t, KZ_EVENT(fn));
    }
    template <typename T>
    void setOnDragEnded(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnDragEnded(t, KZ_EVENT(fn));
    }

    // Item handlers a page may register on its items (target: this layer).
    void onItemClick(eng::Node* item, void* touch);
    void onItemTouchAble(eng::Node* item, void* touch);
    void onItemMoving(eng::Node* item, void* event);
    void onItemTouchEnded(eng::Node* item, void* event);

    // ---- overridden events of the layer's own drag -------------------------------------------
    void doEventTouchAble(eng::Node* node, void* data) override;
    bool doEventWillMoveTo(eng::Node* node, void* data) override;
    void doEventMoveEnded(eng::Node* node, void* data) override;
    virtual void doEventScrollStoped(eng::Node* node);

    void onEnter() override;

protected:
    KzScrollLayer() = default;
    ~KzScrollLayer() override;
    // The axis the subclass moves along: locks the other one.
    void useAxis(bool horizontal);

private:
    // Along-axis helpers.
    float along(const eng::Vec2& v) const { return isHScrollbox() ? v.x : v.y; }
    eng::Vec2 withAlong(eng::Vec2 v, float p) const;
    float viewLength() const;
    float contentLength() const { return isHScrollbox() ? contentWidth_ : contentHeight_; }
    void setContentLength(float length);
    float itemLength(int index) const;
    eng::Vec2 parentPoint(const eng::Vec2& world) const;
    void resetListState();
    void computePageCount();
    void placeItem(int index, float& cursor);
    void configureItem(KzScrollItem* item, uint8_t pressedOpacity, const eng::Color3B& pressedColor, bool clickAble,
                       bool limitItemTouch);
    void enableAxisMovement();
    void stopScrollMoves();
    // Runs `move` and reports the stop when it ends (after the lazy load and the
    // arrows for a fling).
    void runScrollMove(eng::FiniteTimeAction* move, bool afterFling);
    void finishFling();
    void flingTo(float target, float lo, float hi);
    // Shows each arrow that has content beyond it, judged at `position` (a page
    // move judges by where it is going, not where it starts).
    void updateScrollButtons(float position);
    void updateScrollButtons() { updateScrollButtons(getScrollPosition()); }
    bool arrowShouldShow(int tag, float position) const;
    void onScrollButtonClick(eng::Node* arrow, void* touch);
    void doItemDragBegan(eng::Node* item);
    void doItemDragEnd(eng::Node* item, void* event);
    void callPageChange(int newPage, int oldPage);

    KzScrollItems items_;
    float contentWidth_ = 0, contentHeight_ = 0;
    int pageCount_ = 0;
    int currentPage_ = 0, previousPage_ = 0;
    eng::Rect scrollRect_, touchRect_;
    int selectedItem_ = -1, preSelectedItem_ = -2;
    float spacing_ = 0;
    eng::WeakRef<KzSprite> leftButton_, rightButton_;
    std::string buttonSound_;
    eng::WeakRef<KzTrackBar> trackBar_;
    eng::WeakRef<eng::Node> background_;
    eng::WeakRef<eng::LayerGradient> gradient_;
    eng::Vec2 home_;
    eng::Vec2 lastTouch_;
    bool pageMode_ = true;
    bool pageScrollAni_ = true;
    bool cyclePages_ = false;
    bool selectOnClick_ = false;
    bool lazyLoad_ = false;
    bool itemDragAble_ = false;
    bool draggingItem_ = false;
    bool scrollPaused_ = false;
    bool limitScroll_ = false;
    bool firstPageLoaded_ = false;
    const char* itemSuffix_ = nullptr;
    std::string itemSuffixParam_;

    eng::WeakRef<eng::Ref> target_;
    KzEventHandler onClick_ = nullptr, onArrowClick_ = nullptr;
    KzPageChangeHandler onPageChange_ = nullptr;
    KzEventBoolHandler onDragBegan_ = nullptr;
    KzEventHandler onDragMoving_ = nullptr, onDragEnded_ = nullptr;
    KzNodeHandler onScrollStoped_ = nullptr;
};
