// KzScrollLayer: construction, the two layouts (from items and from sub-nodes),
// geometry along the axis, the hit test, settings, selection, handler registration
// and stage entry and exit.
#include "toolkit/scroll/KzScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/touch/Touch.h"

namespace {

// A remainder beyond this share of a window makes one more page.
constexpr float kPageRemainder = 0.05f;

}  // namespace

// Lays nodes out along one axis and handles the list's geometry, selection and event forwarding.
// After init, either initWithItems places the given items from the window's starting edge, or
// initWithSubNodes cuts slots around children that already have positions. Both fill items_, the
// window and touch rectangles and the content size, from which page count and scroll limits
// follow. Scrolling moves the layer itself, so the scroll position is the layer's own coordinate
// and the limits are measured from home_. Item clicks pass through onItemClick, which filters,
// selects and then calls the handler on the one shared target.
bool KzScrollLayer::init() {
    if (!KzLayer::init()) return false;
    moveAble = true;
    clickAble = false;
    moveEffect = false;
    swallowTouches = true;
    return true;
}

KzScrollLayer::~KzScrollLayer() = default;

// Sets only which way the layer may be dragged. The geometry asks isHScrollbox instead, so a
// subclass must keep the two in agreement.
void KzScrollLayer::useAxis(bool horizontal) {
    moveAbleX = horizontal;
    moveAbleY = !horizontal;
}

// Any index outside the list gives null, including the -1 that stands for no selection;
// setSelectedItem relies on this.
KzScrollItem* KzScrollLayer::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

// ---- axis helpers ----------------------------------------------------------------------

eng::Vec2 KzScrollLayer::withAlong(eng::Vec2 v, float p) const {
    (isHScrollbox() ? v.x : v.y) = p;
    return v;
}

float KzScrollLayer::viewLength() const { return isHScrollbox() ? scrollRect_.size.width : scrollRect_.size.height; }

void KzScrollLayer::setContentLength(float length) {
    if (isHScrollbox()) contentWidth_ = length;
    else
        contentHeight_ = length;
}

float KzScrollLayer::itemLength(int index) const {
    const KzScrollItem* item = getItem(index);
    if (!item) return 0;
    return isHScrollbox() ? item->getWidth() : item->getHeight();
}

eng::Vec2 KzScrollLayer::parentPoint(const eng::Vec2& world) const {
    const eng::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

float KzScrollLayer::getScrollPosition() const { return along(getPosition()); }

// A horizontal list moves left to show later items. With home 0, content 900 and window 300 the
// minimum is -600; with content 200 the formula gives 100, and std::min keeps it at home, so short
// content does not scroll.
float KzScrollLayer::getMinPosition() const {
    if (isHScrollbox()) return std::min(home_.x, home_.x - (contentWidth_ - scrollRect_.size.width));
    return home_.y;
}

// A vertical list moves up to show later items, so its range lies above home: content 900 in a
// window of 300 allows 0 to 600 from home 0.
float KzScrollLayer::getMaxPosition() const {
    if (isHScrollbox()) return home_.x;
    return std::max(home_.y, home_.y + contentHeight_ - scrollRect_.size.height);
}

float KzScrollLayer::getItemScrollPosition(int index) {
    float s = 0;
    for (int i = 0; i <= index && i < getItemCount(); ++i) s += itemLength(i) + spacing_;
    if (isHScrollbox()) return -std::max(s, getMinPosition());
    return std::min(s, getMaxPosition());
}

// The list's own touch rectangle is kept "in node space" but read in the parent's
// space: that keeps the touch area still while the layer moves. A rectangle a page
// marks as world space is read against the world point.
bool KzScrollLayer::containsTouchLocation(eng::Touch* touch) {
    if (!touch) return false;
    if (hasCustomizeTouchRect()) {
        const eng::Vec2 world = touch->getLocation();
        return getCustomizeTouchRect().containsPoint(isCustomizeTouchRectInNodeSpace() ? parentPoint(world) : world);
    }
    return KzLayer::containsTouchLocation(touch);
}

// ---- layout --------------------------------------------------------------------------------

void KzScrollLayer::resetListState() {
    // The two start values differ, so nothing looks selected twice in a row before the first
    // selection.
    selectedItem_ = -1;
    preSelectedItem_ = -2;
    currentPage_ = previousPage_ = 0;
    firstPageLoaded_ = false;
}

// For a window of 300 the tolerance is 15: a length of 910 leaves 10 and stays at 3 pages, while
// 920 leaves 20 and makes 4. A window without length gives 0 pages and avoids the division by
// zero.
void KzScrollLayer::computePageCount() {
    float view = viewLength();
    if (view <= 0) {
        pageCount_ = 0;
        return;
    }
    float length = contentLength();
    pageCount_ = static_cast<int>(std::floor(length / view));
    if (length - static_cast<float>(pageCount_) * view > kPageRemainder * view) ++pageCount_;
}

// `cursor` is the starting edge of the next slot, moving right or down from call to call, so items
// must be placed in index order. The coordinate across the axis is kept. Spacing is added after
// the last item too: three slots of 100 with spacing 10 make a content length of 330.
void KzScrollLayer::placeItem(int index, float& cursor) {
    KzScrollItem* item = items_[static_cast<size_t>(index)].get();
    eng::Node* node = item->getContentNode();
    // onItemClick reads this tag back as the item's index.
    node->setTag(index);
    eng::Vec2 anchor = node->getAnchorPoint();
    if (isHScrollbox()) {
        float offset = 0;
        // With spacing the anchor is forced to the slot's left edge, so the node sits right at the
        // cursor. Without it the anchor stays and is offset within the slot: cursor 200, width 100
        // and anchor 0.5 give x 250, and the cursor moves on to 300.
        if (spacing_ > 0) node->setAnchorPoint(eng::Vec2(0, anchor.y));
        else
            offset = item->getWidth() * anchor.x;
        node->setPosition(cursor + offset, node->getPositionY());
        cursor += item->getWidth() + spacing_;
        contentWidth_ += item->getWidth() + spacing_;
    } else {
        if (spacing_ > 0) node->setAnchorPoint(eng::Vec2(anchor.x, 1));
        // The anchor is read again because the line above may have set it to 1, which makes the
        // offset 0. With anchor 0.5, height 100 and cursor 300, y is 250 and the next slot starts
        // at 200.
        float offset = item->getHeight() * (1 - node->getAnchorPoint().y);
        node->setPosition(node->getPositionX(), cursor - offset);
        cursor -= item->getHeight() + spacing_;
        contentHeight_ += item->getHeight() + spacing_;
    }
}

void KzScrollLayer::configureItem(KzScrollItem* item, uint8_t pressedOpacity, const eng::Color3B& pressedColor,
                                  bool itemsClickAble, bool limitItemTouch) {
    KzBase* kz = item->getContentKzBase();
    eng::Node* node = item->getContentNode();
    kz->clickAble = itemsClickAble;
    // Items do not swallow touches, so a drag that begins on an item can still reach the list.
    kz->swallowTouches = false;
    kz->touchPriority = touchPriority - 1;
    // Full opacity with white would change nothing visible, so this pair is taken to mean no press
    // effect.
    if (pressedOpacity == 255 && pressedColor == eng::Color3B::white()) {
        kz->noClickMoveEffect();
    } else {
        kz->effectOpacity = pressedOpacity;
        kz->effectColor = pressedColor;
    }
    // Covers a suffix set before the items existed; setSpriteItemSelectedSuffix itself updates
    // those already in the list.
    if (itemSuffix_) kz->setSelectedSpriteSuffix(itemSuffix_, itemSuffixParam_.c_str(), false);
    if (limitItemTouch && kz->getKzInstanceType() == 2) {
        // The item's slot along the axis, the touch rectangle across it, in the
        // item's own space (the layer's parent space mapped through both nodes).
        eng::Rect across = parentToNodeTransform().apply(touchRect_);
        // placeItem must have run already, since the slot is worked back from the node's position.
        // Position 250, width 100 and anchor 0.5 give a slot starting at 200.
        eng::Vec2 origin = node->getPosition();
        eng::Rect slot = isHScrollbox()
                             ? eng::Rect(origin.x - item->getWidth() * node->getAnchorPoint().x, across.minY(),
                                         item->getWidth(), across.size.height)
                             : eng::Rect(across.minX(), origin.y - item->getHeight() * (node->getAnchorPoint().y),
                                         across.size.width, item->getHeight());
        kz->setCustomizeTouchRect(node->parentToNodeTransform().apply(slot), true);
    }
    // The item reports to the list rather than to the page, so onItemClick can check the touch and
    // update the selection before the page hears of it.
    if (itemsClickAble) kz->setOnClick(this, &KzScrollLayer::onItemClick);
}

bool KzScrollLayer::initWithItems(const KzScrollItems& items, const eng::Rect& scrollRect, const eng::Rect* touchRect,
                                  bool lazyLoad, eng::Ref* target, KzEventHandler clickSelector, uint8_t pressedOpacity,
                                  const eng::Color3B& pressedColor, bool itemsClickAble, bool limitItemTouch, bool clip,
                                  float spacing, bool itemDragAble) {
    // Checked before anything is changed, so a refused call leaves the previous list as it was.
    if ((isHScrollbox() ? scrollRect.size.width : scrollRect.size.height) <= 0) {
        ENG_LOGW("KzScrollLayer", "initWithItems: the scroll window %.1f x %.1f has no length along the axis",
                 scrollRect.size.width, scrollRect.size.height);
        return false;
    }
    scrollRect_ = scrollRect;
    touchRect_ = touchRect ? *touchRect : scrollRect;
    lazyLoad_ = lazyLoad;
    setOnClick(target, clickSelector);
    itemDragAble_ = itemDragAble;
    // A negative spacing counts as 0, so slots never overlap through it.
    spacing_ = std::max(0.0f, spacing);
    resetListState();
    setCustomizeTouchRect(touchRect_, true);
    // Held while the old ones go, in case the caller passes the same nodes again.
    KzScrollItems incoming;
    for (const auto& item : items)
        if (item && item->getContentKzBase()) incoming.push_back(item);
    // The old items and children go before the new ones are added, since a node that is passed in
    // again must lose its old parent first.
    items_.clear();
    removeAllChildrenWithCleanup(true);
    if (clip) setClipArea(scrollRect_, true);
    items_ = incoming;
    // A horizontal list fills from the window's left edge, a vertical one from its top edge
    // downwards.
    float cursor = isHScrollbox() ? scrollRect_.minX() : scrollRect_.maxY();
    // Across the axis the content is as large as the window; along it the length starts at 0 and
    // placeItem adds each slot.
    contentWidth_ = isHScrollbox() ? 0 : scrollRect_.size.width;
    contentHeight_ = isHScrollbox() ? scrollRect_.size.height : 0;
    // The order matters: configureItem derives touch slots from the position and anchor that
    // placeItem has just set.
    for (int i = 0; i < getItemCount(); ++i) {
        placeItem(i, cursor);
        configureItem(items_[static_cast<size_t>(i)].get(), pressedOpacity, pressedColor, itemsClickAble,
                      limitItemTouch);
        addChild2(items_[static_cast<size_t>(i)]->getContentKzBase());
    }
    computePageCount();
    return true;
}

bool KzScrollLayer::initWithSubNodes(bool clip) {
    // The bounding box is in the parent's space, so the layer's position, size and scale must be
    // final before this call.
    scrollRect_ = touchRect_ = getBoundingBox();
    if (clip) setClipArea(scrollRect_, true);
    setCustomizeTouchRect(touchRect_, true);
    resetListState();
    items_.clear();
    std::vector<eng::Node*> children;
    // Children that are not toolkit nodes stay in the tree but get no item, slot or index.
    for (eng::Node* c : getChildren())
        if (convertToKzBase(c)) children.push_back(c);
    bool h = isHScrollbox();
    // Items run left to right or top to bottom, whatever the child order. The sort is stable, so
    // children at equal positions keep their order.
    std::stable_sort(children.begin(), children.end(), [h](eng::Node* a, eng::Node* b) {
        return h ? a->getPositionX() < b->getPositionX() : a->getPositionY() > b->getPositionY();
    });
    const eng::Size& size = getContentSize();
    float farEdge = 0;  // right edge (horizontal) or lowest bottom (vertical)
    // Neighbouring slots meet halfway across the gap. Boxes spanning 10 to 110 and 130 to 230 get
    // slots 0 to 120 and 120 to 230. The first slot starts at the layer's edge and the last ends
    // at its own box, so here the slots add up to the far edge, 230.
    for (size_t i = 0; i < children.size(); ++i) {
        eng::Rect box = children[i]->getBoundingBox();
        float start, end;
        if (h) {
            start = i == 0 ? 0 : (children[i - 1]->getBoundingBox().maxX() + box.minX()) / 2;
            end = i + 1 < children.size() ? (box.maxX() + children[i + 1]->getBoundingBox().minX()) / 2 : box.maxX();
            farEdge = std::max(farEdge, box.maxX());
        } else {
            start = i == 0 ? size.height : (children[i - 1]->getBoundingBox().minY() + box.maxY()) / 2;
            end = i + 1 < children.size() ? (box.minY() + children[i + 1]->getBoundingBox().maxY()) / 2 : box.minY();
            farEdge = std::min(farEdge, box.minY());
        }
        // Child boxes are in the layer's own space while the window is in the parent's, so the
        // slot is scaled to match.
        float slot = std::fabs(end - start) * (h ? getScaleX() : getScaleY());
        children[i]->setTag(static_cast<int>(i));
        KzScrollItem* item =
            KzScrollItem::create(convertToKzBase(children[i]), h ? slot : size.width, h ? size.height : slot);
        if (item) items_.emplace_back(item);
    }
    if (h) {
        contentWidth_ = farEdge * getScaleX();
        contentHeight_ = scrollRect_.size.height;
        // Only the coordinate along the axis is recorded, as the scroll limits use no other.
        home_.x = getPositionX();
    } else {
        contentWidth_ = scrollRect_.size.width;
        // farEdge is 0 or below, so the content is at least as high as the window. A lowest bottom
        // of -200 at scale 1 under a window of 300 gives 500, which lets the list move up by 200.
        contentHeight_ = scrollRect_.size.height + (-farEdge) * getScaleY();
        home_.y = getPositionY();
    }
    computePageCount();
    return true;
}

// For use after an item's width or height was changed. Only the length is summed again; the nodes
// stay where they are.
void KzScrollLayer::refreshScrollContent() {
    float length = 0;
    for (int i = 0; i < getItemCount(); ++i) length += itemLength(i) + spacing_;
    setContentLength(length);
    updateScrollPosition(0, 0);
}

void KzScrollLayer::setScrollContentLength(float length) { setContentLength(length); }

// ---- settings ------------------------------------------------------------------------------

void KzScrollLayer::setScrollRect(const eng::Rect& rect) {
    scrollRect_ = rect;
    setClipArea(rect, true);
    updateScrollPosition(0, 0);
}

void KzScrollLayer::setTouchRect(const eng::Rect& rect) {
    touchRect_ = rect;
    setCustomizeTouchRect(rect, true);
}

void KzScrollLayer::setLimitScroll(bool limit, float extraAtMax, float extraAtMin) {
    limitScroll_ = limit;
    if (!limit) {
        setCustomizeMoveAbleRect(eng::Rect());
        return;
    }
    // The range is taken from the limits at the time of the call. With limits -600 and 0 and 50
    // extra at both ends, a horizontal list gets x -650 and width 700. The other axis gets a span
    // wide enough not to matter.
    float lo = getMinPosition() - extraAtMin, hi = getMaxPosition() + extraAtMax;
    if (isHScrollbox()) setCustomizeMoveAbleRect(eng::Rect(lo, -10000, hi - lo, 20000));
    else
        setCustomizeMoveAbleRect(eng::Rect(-10000, lo, 20000, hi - lo));
}

// This also writes moveAble, so it overrides whatever drag setting was made before.
void KzScrollLayer::setIsPageScrollAni(bool on) {
    pageScrollAni_ = on;
    moveAble = on;
}

void KzScrollLayer::setSpriteItemSelectedSuffix(const char* suffix, const char* param) {
    // The suffix is kept as a bare pointer, so the caller's string must stay valid as long as the
    // list may configure items. The parameter is copied, with null becoming an empty string.
    itemSuffix_ = suffix;
    itemSuffixParam_ = param ? param : "";
    for (const auto& item : items_) item->getContentKzBase()->setSelectedSpriteSuffix(suffix, param, false);
}

void KzScrollLayer::setSelectedItem(int index) {
    preSelectedItem_ = selectedItem_;
    // The old item is cleared before the new one is set, so selecting the same index again leaves
    // it selected. An index outside the list just clears the selection, though selectedItem_ still
    // stores that number.
    if (KzScrollItem* old = getItem(selectedItem_)) old->getContentKzBase()->setIsSelected(false);
    selectedItem_ = index;
    if (KzScrollItem* item = getItem(index)) item->getContentKzBase()->setIsSelected(true);
}

void KzScrollLayer::onItemClick(eng::Node* item, void* touch) {
    auto* t = static_cast<eng::Touch*>(touch);
    // An item can stick out of the touch area while scrolling; clicks on that part are dropped
    // here.
    if (!item || !t || !touchRect_.containsPoint(parentPoint(t->getLocation()))) return;
    // Selection comes before the page's handler, so the handler already sees the new selection.
    if (selectOnClick_) setSelectedItem(item->getTag());
    eng::Ref* target = target_.get();
    if (target && onClick_) (target->*onClick_)(item, touch);
}

// ---- handlers ------------------------------------------------------------------------------------

namespace {

// All handlers share one target, so a new target given with one handler also receives the others'
// calls and must be an object of their class too. A null target keeps the current one, and a null
// handler switches that event off.
template <typename Fn>
void store(eng::WeakRef<eng::Ref>& target, eng::Ref* newTarget, Fn& slot, Fn fn) {
    if (newTarget) target = eng::WeakRef<eng::Ref>(newTarget);
    slot = fn;
}

}  // namespace

void KzScrollLayer::setOnClick(eng::Ref* target, KzEventHandler fn) { store(target_, target, onClick_, fn); }
void KzScrollLayer::setOnPageChange(eng::Ref* target, KzPageChangeHandler fn) {
    store(target_, target, onPageChange_, fn);
}
void KzScrollLayer::setOnDragBegan(eng::Ref* target, KzEventBoolHandler fn) {
    store(target_, target, onDragBegan_, fn);
}
void KzScrollLayer::setOnDragMoving(eng::Ref* target, KzEventHandler fn) { store(target_, target, onDragMoving_, fn); }
void KzScrollLayer::setOnDragEnded(eng::Ref* target, KzEventHandler fn) { store(target_, target, onDragEnded_, fn); }
void KzScrollLayer::setOnScrollStoped(eng::Ref* target, KzNodeHandler fn) {
    store(target_, target, onScrollStoped_, fn);
}

// The target is held weakly: once it has died, events are dropped without a call.
void KzScrollLayer::doEventScrollStoped(eng::Node* node) {
    eng::Ref* target = target_.get();
    if (target && onScrollStoped_) (target->*onScrollStoped_)(node);
}

// The handler gets the new page first, then the old one.
void KzScrollLayer::callPageChange(int newPage, int oldPage) {
    eng::Ref* target = target_.get();
    if (target && onPageChange_) (target->*onPageChange_)(this, newPage, oldPage);
}

// ---- stage ---------------------------------------------------------------------------------------------

void KzScrollLayer::onEnter() {
    // The base class enters first, so the layer's own entry work is done before the first page is
    // loaded.
    KzLayer::onEnter();
    loadFirstPageOnce(true, false);
}
