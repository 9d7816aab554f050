// KzTrackBar: building the marks and the indicator, selection and cloning.
#include "toolkit/scroll/KzTrackBar.h"

#include "engine/core/Log.h"
#include "toolkit/nodes/KzSprite.h"

namespace {

KzSprite* makeMark(const std::string& file, float scale) {
    KzSprite* s = KzSprite::create(file);
    if (!s) return nullptr;
    s->setScale(scale);
    // With the anchor in the corner, positions are left edges, and the indicator can take over a
    // mark's position unchanged.
    s->setAnchorPoint(eng::Vec2(0, 0));
    return s;
}

}  // namespace

KzTrackBar* KzTrackBar::create() {
    return eng::createWith<KzTrackBar>([](KzTrackBar* t) { return t->init(); });
}

bool KzTrackBar::init() {
    if (!KzLayer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

void KzTrackBar::setSpriteFile(const char* markFile, const char* selectedFile, float scale, float spacing) {
    // A null name is stored as an empty one, and an empty mark name makes recreateSprites leave
    // the bar without children.
    markFile_ = markFile ? markFile : "";
    selectedFile_ = selectedFile ? selectedFile : "";
    scale_ = scale;
    spacing_ = spacing;
    recreateSprites();
}

void KzTrackBar::setCount(int n) {
    if (n <= 0) {
        ENG_LOGW("KzTrackBar", "setCount(%d): a track bar needs at least one mark", n);
        return;
    }
    count_ = n;
    recreateSprites();
    // Callers that want another page selected must do so after this call, as
    // setPageChangedTrackbar does.
    setSelectIndex(1);
}

KzSprite* KzTrackBar::getMark(int index) const {
    // Marks carry their index as tag and the indicator carries -1. Refusing negative indices keeps
    // the indicator from being returned when nothing is selected.
    if (index < 0 || index >= count_) return nullptr;
    return dynamic_cast<KzSprite*>(getChildByTag(index));
}

void KzTrackBar::recreateSprites() {
    int keep = selectedIndex_;
    removeAllChildrenWithCleanup(true);
    // The indicator went with the other children, so the pointer and the selection are cleared
    // before any of the early returns below.
    indicator_ = nullptr;
    selectedIndex_ = -1;
    if (count_ < 1 || markFile_.empty()) return;
    indicator_ = makeMark(selectedFile_, scale_);
    if (!indicator_) {
        ENG_LOGW("KzTrackBar", "the current-page picture '%s' cannot be loaded; no marks", selectedFile_.c_str());
        return;
    }
    indicator_->setVisible(false);
    addChild(indicator_, 1, kIndicatorTag);
    // The step between marks comes from the indicator, which is meant to match them.
    eng::Rect box = indicator_->getBoundingBox();
    float w = box.size.width, h = box.size.height;
    // Gaps lie only between marks: four marks of width 20 with a spacing of 10 take 80 + 30 = 110
    // points and stand at 0, 30, 60 and 90.
    setContentSize(eng::Size(w * static_cast<float>(count_) + spacing_ * static_cast<float>(count_ - 1), h));
    for (int i = 0; i < count_; ++i) {
        KzSprite* mark = makeMark(markFile_, scale_);
        if (!mark) {
            ENG_LOGW("KzTrackBar", "the mark picture '%s' cannot be loaded", markFile_.c_str());
            return;
        }
        mark->setPosition(static_cast<float>(i) * (w + spacing_), 0);
        addChild(mark, 0, i);
    }
    // A rebuild keeps the page that was shown, when it still exists.
    if (keep >= 0 && keep < count_) setSelectIndex(keep);
}

void KzTrackBar::setSelectIndex(int index) {
    if (index < 0 || index >= count_ || !indicator_) return;
    // The old mark is shown before the new one is hidden, so selecting the same index again still
    // ends with that mark hidden.
    if (KzSprite* old = getMark(selectedIndex_)) old->setVisible(true);
    KzSprite* mark = getMark(index);
    if (!mark) return;
    indicator_->setPosition(mark->getPosition());
    indicator_->setVisible(true);
    selectedIndex_ = index;
    mark->setVisible(false);
}

KzBase* KzTrackBar::clone(bool, bool) {
    KzTrackBar* copy = create();
    if (!copy) return nullptr;
    copyProperties(this, copy, true);
    copy->markFile_ = markFile_;
    copy->selectedFile_ = selectedFile_;
    copy->scale_ = scale_;
    copy->spacing_ = spacing_;
    copy->count_ = count_;
    // Needs the file names, scale, spacing and count copied above. The selection follows last,
    // since it needs the marks to exist, and an index of -1 leaves nothing selected.
    copy->recreateSprites();
    copy->setSelectIndex(selectedIndex_);
    return copy;
}
