// KzScrollLayer, decoration: the two arrow buttons (placement, clicks, visibility
// by position), the background node and colour band behind the items, the fades,
// and hiding the arrows with the layer.
#include "engine/core/Log.h"
#include "engine/scene/LayerGradient.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scroll/KzScrollLayer.h"

namespace {

constexpr int kArrowZOrder = 9999;
// Both are z orders inside the scroll layer, so these nodes move with the items. The colour band's
// lower value keeps it behind the background node when both are set.
constexpr int kBackgroundZOrder = -1000;
constexpr int kGradientZOrder = -999999;

}  // namespace

// ---- arrows -----------------------------------------------------------------------------

KzSprite* KzScrollLayer::getScrollButtonLeft() const { return leftButton_.get(); }
KzSprite* KzScrollLayer::getScrollButtonRight() const { return rightButton_.get(); }

// The target, selector and sound are stored before the host is looked up, so they take effect even
// when no arrows can be made. A null target keeps the shared one, but a null selector clears the
// previous arrow handler.
void KzScrollLayer::showScrollButton(const char* leftFile, const char* rightFile, float scale, const char* soundFile,
                                     eng::Node* parent, float leftX, float leftY, float rightX, float rightY,
                                     eng::Ref* target, KzEventHandler selector) {
    if (target) target_ = eng::WeakRef<eng::Ref>(target);
    onArrowClick_ = selector;
    buttonSound_ = soundFile ? soundFile : "";
    eng::Node* host = parent ? parent : getParent();
    if (!host) {
        ENG_LOGW("KzScrollLayer", "showScrollButton: no parent to put the arrows in; add the list first");
        return;
    }
    // Comes after the host check, so a call that fails there leaves the existing arrows in place.
    removeScrollButton();
    // Decided once, when the arrows are made: outside page mode an arrow without a selector gets
    // no click handler.
    bool clickable = pageMode_ || selector;
    bool h = isHScrollbox();
    const eng::Rect& r = scrollRect_;
    auto make = [&](const char* file, int tag, float x, float y) -> KzSprite* {
        KzSprite* arrow = file ? KzSprite::create(file) : nullptr;
        if (!arrow) {
            ENG_LOGW("KzScrollLayer", "showScrollButton: arrow picture '%s' cannot be loaded", file ? file : "");
            return nullptr;
        }
        arrow->setScale(scale);
        // Hidden until updateScrollButtons() at the end judges the scroll position.
        arrow->setVisible(false);
        arrow->setTag(tag);
        arrow->touchPriority = touchPriority - 2;
        arrow->swallowTouches = true;
        if (clickable) arrow->setOnClick(this, &KzScrollLayer::onScrollButtonClick);
        // For a horizontal window with minX 100 and width 400, an arrow 40 wide is centred at x
        // 120 on the left or 480 on the right, at mid height. In a vertical list the left arrow is
        // the top one and the right arrow the bottom one.
        if (x == 0 && y == 0) {
            eng::Size s = arrow->getContentScaleSize();
            bool left = tag == kLeftButtonTag;
            x = h ? (left ? r.minX() + s.width / 2 : r.maxX() - s.width / 2) : r.midX();
            y = h ? r.midY() : (left ? r.maxY() - s.height / 2 : r.minY() + s.height / 2);
        }
        arrow->setPosition(x, y);
        host->addChild(arrow, kArrowZOrder, tag);
        return arrow;
    };
    // The host owns the arrow through addChild(); only a weak reference is kept here. If one
    // picture fails to load, the other arrow still works.
    if (KzSprite* a = make(leftFile, kLeftButtonTag, leftX, leftY)) leftButton_.reset(a);
    if (KzSprite* a = make(rightFile, kRightButtonTag, rightX, rightY)) rightButton_.reset(a);
    updateScrollButtons();
}

void KzScrollLayer::removeScrollButton() {
    for (eng::WeakRef<KzSprite>* ref : {&leftButton_, &rightButton_}) {
        if (KzSprite* arrow = ref->get()) arrow->removeFromParentAndCleanup(true);
        ref->reset();
    }
}

// The two axes compare in opposite directions. With a horizontal range of -600 to 0, position 0 is
// the start: the left arrow hides (0 < 0 is false) and the right one shows. With a vertical range
// of 0 to 600, position 0 hides the top arrow and shows the bottom one. The strict comparisons
// also keep an arrow hidden while the list is pulled past that end.
bool KzScrollLayer::arrowShouldShow(int tag, float p) const {
    if (!pageScrollAni_ || cyclePages_) return true;
    bool first = tag == kLeftButtonTag;
    if (isHScrollbox()) return first ? p < getMaxPosition() : p > getMinPosition();
    return first ? p > getMinPosition() : p < getMaxPosition();
}

void KzScrollLayer::updateScrollButtons(float position) {
    if (KzSprite* a = leftButton_.get()) a->setVisible(isVisible() && arrowShouldShow(kLeftButtonTag, position));
    if (KzSprite* a = rightButton_.get()) a->setVisible(isVisible() && arrowShouldShow(kRightButtonTag, position));
}

// Passing true does not force the arrows on; position and the layer's own visibility still decide.
void KzScrollLayer::setScrollButtonVisible(bool visible) {
    if (visible) {
        updateScrollButtons();
        return;
    }
    if (KzSprite* a = leftButton_.get()) a->setVisible(false);
    if (KzSprite* a = rightButton_.get()) a->setVisible(false);
}

void KzScrollLayer::onScrollButtonClick(eng::Node* arrow, void* touch) {
    if (!arrow) return;
    // The page turn and the handler run outside code that may release this layer, so it is held
    // until the method returns.
    eng::RefPtr<eng::Node> keep(this);
    if (pageMode_) {
        if (arrow->getTag() == kLeftButtonTag) showPrevPage();
        else if (arrow->getTag() == kRightButtonTag)
            showNextPage();
    }
    if (!buttonSound_.empty()) KzUtils::playEffect(KzUtils::effectKeyForPath(buttonSound_).c_str());
    // Read after the page turn, so a target destroyed during it is seen as null.
    eng::Ref* target = target_.get();
    if (target && onArrowClick_) (target->*onArrowClick_)(arrow, touch);
}

void KzScrollLayer::setVisible(bool visible) {
    // Must run first, because updateScrollButtons() reads isVisible().
    KzLayer::setVisible(visible);
    setScrollButtonVisible(visible);
}

// ---- backgrounds -------------------------------------------------------------------------------

void KzScrollLayer::setBackground(KzBase* base, float x, float y) {
    // The old node goes before the null check, so passing a null base simply clears the
    // background.
    if (eng::Node* old = background_.get()) old->removeFromParentAndCleanup(true);
    background_.reset();
    if (!base) return;
    eng::Node* node = base->nodeInstance();
    node->setPosition(x, y);
    addChild(node, kBackgroundZOrder);
    background_.reset(node);
}

KzBase* KzScrollLayer::getBackground() const { return convertToKzBase(background_.get()); }

eng::LayerGradient* KzScrollLayer::getBackgroundGradient() const { return gradient_.get(); }

// The band is sized and placed only when first created; later calls reuse it and change just its
// colours, opacities and direction.
void KzScrollLayer::setBackgroundGradientColor(const eng::Color4B& start, const eng::Color4B& end,
                                               const eng::Vec2& vector) {
    eng::LayerGradient* band = gradient_.get();
    if (!band) {
        band = eng::LayerGradient::create(start, end, vector);
        if (!band) {
            ENG_LOGW("KzScrollLayer", "setBackgroundGradientColor: the colour band cannot be made");
            return;
        }
        // The content plus one window on either side, so a rubber-banded list
        // never shows a bare edge.
        const eng::Rect& r = scrollRect_;
        if (isHScrollbox()) {
            // With content 1000 wide and a window 300 wide at x 0, the band is 1600 wide and runs
            // from -300 to 1300.
            band->setContentSize(eng::Size(contentWidth_ + 2 * r.size.width, r.size.height));
            band->setPosition(r.minX() - r.size.width, r.minY());
        } else {
            band->setContentSize(eng::Size(r.size.width, contentHeight_ + 2 * r.size.height));
            // Vertical content hangs down from the window's top edge. With maxY 400, window height
            // 400 and content 1000, the band is 1800 high, from -1000 up to 800.
            band->setPosition(r.minX(), r.maxY() - contentHeight_ - r.size.height);
        }
        addChild(band, kGradientZOrder);
        gradient_.reset(band);
    }
    band->setStartColor(eng::Color3B(start.r, start.g, start.b));
    band->setEndColor(eng::Color3B(end.r, end.g, end.b));
    // The colour setters take no alpha, so it is passed on separately as opacity.
    band->setStartOpacity(start.a);
    band->setEndOpacity(end.a);
    band->setVector(vector);
}

void KzScrollLayer::setBackgroundColor(const eng::Color4B& color) {
    setBackgroundGradientColor(color, color, eng::Vec2(0, -1));
}

// ---- fades --------------------------------------------------------------------------------------

void KzScrollLayer::runActionFadeIn(float duration, float delay, bool showIfHidden) {
    // The layer's fade starts first, so the isVisible() test below sees any change it makes. The
    // arrows get their own fade because they normally sit beside the layer, not under it.
    KzLayer::runActionFadeIn(duration, delay, showIfHidden, 0, false);
    for (KzSprite* arrow : {leftButton_.get(), rightButton_.get()}) {
        // An arrow with no content beyond it stays out of the fade, so it does not appear at the
        // end of the list.
        if (!arrow || !isVisible() || !arrowShouldShow(arrow->getTag(), getScrollPosition())) continue;
        arrow->setVisible(true);
        arrow->runActionFadeIn(duration, delay, true, 0, false);
    }
}

void KzScrollLayer::runActionFadeOut(float duration, float delay) {
    KzLayer::runActionFadeOut(duration, delay, false, 0, false);
    for (KzSprite* arrow : {leftButton_.get(), rightButton_.get()})
        if (arrow && arrow->isVisible()) arrow->runActionFadeOut(duration, delay, false, 0, false);
}
