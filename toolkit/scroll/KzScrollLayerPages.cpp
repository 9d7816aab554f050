// KzScrollLayer, pages: which page a position shows, which items a page holds,
// showing a page (animated or at once, wrapping or clamping at the ends), lazy
// loading of the pages near the current one, and the track bar link.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "toolkit/scroll/KzScrollLayer.h"
#include "toolkit/scroll/KzTrackBar.h"

// Counts whole view lengths from the home position and drops the fraction: with home_.x = 0 and a
// view of 400, x = -900 gives 2.25, so page 2. Positions before the start come out as page 0 and
// those past the end as the last page.
int KzScrollLayer::getPageFromPosition(float position) const {
    float view = viewLength();
    if (view <= 0 || pageCount_ <= 0) return 0;
    float pages = isHScrollbox() ? (home_.x - position) / view : (position - home_.y) / view;
    int page = static_cast<int>(pages);
    if (page >= pageCount_) page = pageCount_ - 1;
    return std::max(0, page);
}

// Finds the items of a page by walking the list with two running sums: plain adds up the item
// lengths alone and picks the first item, spaced includes the gaps and gives its real offset. With
// a view of 300, items of 100 and gaps of 10, page 1 holds items 3 to 5 and starts at 330. An
// empty list returns false with both indices at -1.
bool KzScrollLayer::getPageItems(int page, int& first, int& last, float& pagePosition) {
    first = last = -1;
    pagePosition = 0;
    int count = getItemCount();
    if (count == 0) return false;
    float view = viewLength();
    float plain = 0, spaced = 0;
    for (int i = 0; i < count; ++i) {
        float length = itemLength(i);
        plain += length;
        // An item opens the page when more than half of it lies beyond the page's start, measured
        // without gaps.
        if (first < 0 && plain - static_cast<float>(page) * view > length / 2) {
            first = i;
            pagePosition = spaced;
        }
        spaced += length + spacing_;
        // One point of slack keeps a sum that falls a fraction short from pulling an extra item
        // into the page.
        if (first >= 0 && spaced >= static_cast<float>(page + 1) * view - 1) {
            last = i;
            break;
        }
    }
    if (first < 0) {
        // A page past the end holds the last item.
        first = count - 1;
        // spaced now covers the whole list with a trailing gap. For three items of 100 with gaps
        // of 10 it is 330, and the last item starts at 330 - 100 - 10 = 220.
        pagePosition = spaced - itemLength(first) - spacing_;
    }
    if (last < 0) last = count - 1;
    return true;
}

void KzScrollLayer::showPage(int page, bool lazyParam, bool animate) {
    if (pageCount_ <= 0) return;
    // Without page animation the ends wrap even when cyclePages_ is off. Of five pages, -1 becomes
    // 4 when wrapping and 0 when clamping.
    bool wrap = !pageScrollAni_ || cyclePages_;
    if (page < 0) page = wrap ? pageCount_ - 1 : 0;
    else if (page >= pageCount_)
        page = wrap ? 0 : pageCount_ - 1;
    currentPage_ = page;
    // Done before the move, so that the items coming into view have already been made visible.
    if (lazyLoad_) lazyLoadPage(page, lazyParam);
    int first = 0, last = 0;
    float start = 0;
    getPageItems(page, first, last, start);
    float target = isHScrollbox() ? home_.x - start : home_.y + start;
    stopScrollMoves();
    if (pageScrollAni_ && animate) {
        // Linear, like the spring back.
        runScrollMove(eng::MoveTo::create(0.3f, withAlong(getPosition(), target)), false);
    } else {
        setPosition(withAlong(getPosition(), target));
        // A jump reports its stop here, before the page change callback below; an animated move
        // reports it after the 0.3 s run, and so after that callback.
        doEventScrollStoped(this);
    }
    // The target is passed in because an animated move has not reached it yet.
    if (isVisible()) updateScrollButtons(target);
    // Snapping back to the same page moves the list but reports no page change.
    if (currentPage_ != previousPage_) {
        if (KzTrackBar* bar = trackBar_.get()) bar->setSelectIndex(currentPage_);
        callPageChange(currentPage_, previousPage_);
    }
    previousPage_ = currentPage_;
    firstPageLoaded_ = true;
}

void KzScrollLayer::showPrevPage() { showPage(currentPage_ - 1, true, true); }

void KzScrollLayer::showNextPage() { showPage(currentPage_ + 1, true, true); }

void KzScrollLayer::showCurrPage(bool animate) { showPage(currentPage_, true, animate); }

void KzScrollLayer::showLast(bool lazyParam, bool animate) {
    if (pageMode_) {
        showPage(pageCount_ - 1, lazyParam, animate);
        return;
    }
    // The end of a horizontal list is at its smallest position, that of a vertical one at its
    // largest.
    setPosition(withAlong(getPosition(), isHScrollbox() ? getMinPosition() : getMaxPosition()));
    updateScrollPosition(0, 0);
}

void KzScrollLayer::showPageAndHideOther(int page) {
    showPage(page, lazyLoad_, false);
    int first = 0, last = 0;
    float start = 0;
    // Uses currentPage_ rather than the argument, which showPage may have wrapped or clamped.
    if (!getPageItems(currentPage_, first, last, start)) return;
    for (int i = 0; i < getItemCount(); ++i)
        if (i < first || i > last) getItem(i)->getContentNode()->setVisible(false);
}

void KzScrollLayer::loadFirstPageOnce(bool lazyParam, bool animate) {
    if (!firstPageLoaded_) showPage(currentPage_, lazyParam, animate);
}

void KzScrollLayer::lazyLoadPage(int page, bool async) {
    int first = 0, last = 0, unused = 0;
    float start = 0;
    // The visible stretch runs from the first item of the previous page to the last item of the
    // next: page 2 of five covers pages 1 to 3. At either end the page itself stands in for the
    // missing neighbour.
    if (!getPageItems(page > 0 ? page - 1 : page, first, unused, start)) return;
    getPageItems(page + 1 < pageCount_ ? page + 1 : page, unused, last, start);
    for (int i = 0; i < getItemCount(); ++i) {
        KzScrollItem* item = getItem(i);
        if (i >= first && i <= last) {
            item->getContentKzBase()->loadSpriteTexture(async);
            item->getContentNode()->setVisible(true);
        } else {
            // Items outside the stretch are only hidden; their textures are not released here.
            item->getContentNode()->setVisible(false);
        }
    }
}

int KzScrollLayer::getCurrentPage() { return pageMode_ ? currentPage_ : getPageFromPosition(getScrollPosition()); }

// Gives -1 for an empty list.
int KzScrollLayer::getCurrentPageFirstItem() {
    int first = 0, last = 0;
    float start = 0;
    getPageItems(getCurrentPage(), first, last, start);
    return first;
}

void KzScrollLayer::setPageChangedTrackbar(KzTrackBar* bar) {
    trackBar_ = bar ? eng::WeakRef<KzTrackBar>(bar) : eng::WeakRef<KzTrackBar>();
    if (!bar) return;
    if (pageCount_ > 0) bar->setCount(pageCount_);
    // Has to follow setCount, which selects mark 1 on its own.
    bar->setSelectIndex(currentPage_);
    bar->setVisible(pageCount_ > 1);
}

KzTrackBar* KzScrollLayer::getPageChangedTrackbar() const { return trackBar_.get(); }
