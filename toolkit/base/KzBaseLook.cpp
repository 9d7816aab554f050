// KzBase, how a node shows that it is held or selected: the texture suffix, the
// four corner marks, the tint and the opacity; toggle selection with one selected
// node under exclusive selection; and copying the settings into a clone.
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "toolkit/base/KzBase.h"

namespace {

constexpr const char* kFrameMarkFile = "base/frameleft.png";

}  // namespace

// Tint and opacity have their own switches, the corner marks follow selectedFrameEnabled, and the
// texture part is on whenever a suffix is set. Release writes plain white and 255; no earlier tint
// or opacity is remembered here.
void KzBase::setEffect(bool pressed) {
    if (selectedSuffix_) {
        if (pressed) loadSpriteTextureAddSuffix(selectedSuffix_, selectedSuffixParam_.c_str(), selectedSuffixAsync_);
        else
            loadSpriteTextureRemoveSuffix(selectedSuffix_, selectedSuffixAsync_);
    }
    if (selectedFrameEnabled) showSelectedFrame(pressed);
    if (effectColorEnabled) setColor2(pressed ? effectColor : eng::Color3B::white());
    if (effectOpacityEnabled) setOpacity2(pressed ? effectOpacity : 255);
}

// Puts on the look first and reports last. The event goes out on every call, even when the flag
// keeps its value, so a handler should not take it as proof of a change.
void KzBase::setIsSelected(bool selected) {
    isSelected_ = selected;
    setEffect(selected);
    if (selected && selectAble && exclusiveSelect) {
        // With A selected, B.setIsSelected(true) gives B its look, then releases A and sends A's
        // event, then records B and sends B's event. The nested call passes false, so it skips
        // this block and the recursion stops after one level.
        if (toggleSelectedObj_ && toggleSelectedObj_ != this) toggleSelectedObj_->setIsSelected(false);
        toggleSelectedObj_ = this;
    }
    doEventSelected(nodeInstance());
}

void KzBase::showSelectedFrame(bool show) {
    eng::Node* host = nodeInstance();
    // Marks the owner took off the node (removing all children) are made again.
    if (!frameMarks_.empty() && frameMarks_[0]->getParent() != host) {
        // Only the first mark was tested, so others may still hang on a parent. Detaching all of
        // them before the references go keeps stray marks off the screen.
        for (auto& m : frameMarks_) m->removeFromParent();
        frameMarks_.clear();
    }
    // Built on the first call even when show is false; later calls reuse the same marks and change
    // only visibility and place.
    if (frameMarks_.empty()) {
        // Unflipped, flipped horizontally, both ways, vertically: one per corner.
        const bool flips[4][2] = {{false, false}, {true, false}, {true, true}, {false, true}};
        for (const auto& f : flips) {
            eng::Sprite* mark = eng::Sprite::create(kFrameMarkFile);
            if (!mark) {
                ENG_LOGW("KzBase", "showSelectedFrame: '%s' is missing; no corner marks", kFrameMarkFile);
                // All four or none: marks already added are taken off again, and the empty list
                // makes the next call try once more.
                for (auto& m : frameMarks_) m->removeFromParent();
                frameMarks_.clear();
                return;
            }
            mark->setFlipX(f[0]);
            mark->setFlipY(f[1]);
            host->addChild(mark);
            frameMarks_.emplace_back(mark);
        }
    }
    for (auto& m : frameMarks_) m->setVisible(show);
    // Must follow setVisible, because placing skips hidden marks.
    resetSelectedFramePos();
}

void KzBase::resetSelectedFramePos() {
    // The first mark stands for all of them here. Hidden marks keep an outdated place until
    // showSelectedFrame shows them again.
    if (frameMarks_.empty() || !frameMarks_[0]->isVisible() || frameMarks_[0]->getParent() != nodeInstance()) return;
    eng::Rect r = getContentRectNotTransform();
    // Same order as the flips in showSelectedFrame, in the host's own space. A content rectangle
    // of 100 by 40 at the origin puts the marks at (0,40), (100,40), (100,0) and (0,0).
    const eng::Vec2 corners[4] = {
        {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}, {r.maxX(), r.minY()}, {r.minX(), r.minY()}};
    for (size_t i = 0; i < frameMarks_.size(); ++i) {
        frameMarks_[i]->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        frameMarks_[i]->setPosition(corners[i]);
    }
}

// A selected suffix and the corner marks are not touched: with a suffix set, wantsPressedLook
// still answers true for a click-able or move-able node.
void KzBase::noClickMoveEffect() {
    clickEffect = moveEffect = false;
    effectOpacity = 255;
    effectColor = eng::Color3B::white();
    effectColorEnabled = effectOpacityEnabled = false;
}

// Writes the same six fields as noClickMoveEffect with fixed values, so colours or opacity the
// owner chose earlier are not brought back.
void KzBase::defaultClickMoveEffect() {
    clickEffect = moveEffect = true;
    effectOpacity = 180;
    effectColor = eng::Color3B(166, 166, 166);
    effectColorEnabled = effectOpacityEnabled = true;
}

void KzBase::setSelectedSpriteSuffix(const char* suffix, const char* param, bool async) {
    selectedSuffix_ = suffix;
    // A null param keeps the previous one, while an empty string replaces it. A null suffix turns
    // the texture look off.
    if (param) selectedSuffixParam_ = param;
    selectedSuffixAsync_ = async;
}

void KzBase::setDisabledSpriteSuffix(const char* suffix, const char* param) {
    disabledSuffix_ = suffix;
    if (param) disabledSuffixParam_ = param;
}

void KzBase::copyProperties(KzBase* from, KzBase* to, bool copyEvents) {
    if (!from || !to) {
        ENG_LOGW("KzBase", "copyProperties: %s is missing", from ? "the copy" : "the original");
        return;
    }
    // Null once the target is destroyed; the setters below then leave the copy's own target in
    // place.
    eng::Ref* target = from->eventTarget_.get();
    if (copyEvents) {
        to->setOnTouchAble(target, from->onTouchAble_);
        // With a live target this switches clickAble on, as the move setters do with moveAble. The
        // flags must therefore be copied after the handlers, or a switched-off original would
        // yield a switched-on copy.
        to->setOnClick(target, from->onClick_);
        to->setOnDblClick(target, from->onDblClick_);
        to->setOnMoveEnded(target, from->onMoveEnded_);
        to->setOnTouchEnded(target, from->onTouchEnded_);
        to->setOnMoving(target, from->onMoving_);
        to->setOnBeforeMoving(target, from->onBeforeMoving_);
        to->setOnWillMoveTo(target, from->onWillMoveTo_);
    }
    eng::Node* src = from->nodeInstance();
    eng::Node* dst = to->nodeInstance();
    dst->setScaleX(src->getScaleX());
    dst->setScaleY(src->getScaleY());
    dst->setRotation(src->getRotation());
    dst->setAnchorPoint(src->getAnchorPoint());
    dst->setPosition(src->getPosition());
    dst->setVisible(src->isVisible());
    if (copyEvents) {
        to->moveAble = from->moveAble;
        to->moveAbleX = from->moveAbleX;
        to->moveAbleY = from->moveAbleY;
        to->clickAble = from->clickAble;
        to->touchPriority = from->touchPriority;
        to->swallowTouches = from->swallowTouches;
        to->moveEffect = from->moveEffect;
        to->clickEffect = from->clickEffect;
        to->effectColor = from->effectColor;
        to->effectOpacity = from->effectOpacity;
        to->effectColorEnabled = from->effectColorEnabled;
        to->effectOpacityEnabled = from->effectOpacityEnabled;
    }
    if (from->customTouchRectSet_) to->setCustomizeTouchRect(from->customTouchRect_, from->customTouchRectInNodeSpace_);
    to->selectAble = from->selectAble;
    to->exclusiveSelect = from->exclusiveSelect;
    to->selectedFrameEnabled = from->selectedFrameEnabled;
    // The suffix and the select settings have to be in place before setIsSelected, which uses them
    // to choose the copy's look and its part in exclusive selection.
    to->setSelectedSpriteSuffix(from->selectedSuffix_, from->selectedSuffixParam_.c_str(), false);
    to->setIsSelected(from->isSelected_);
    if (copyEvents) {
        to->multiTouchScale = from->multiTouchScale;
        to->minScale = from->minScale;
        to->maxScale = from->maxScale;
        to->multiTouchRotate = from->multiTouchRotate;
        // Registered after setIsSelected, so on a fresh copy this handler is not called for the
        // state being copied.
        to->setOnSelected(target, from->onSelected_);
    }
    // Written straight to the field, so the virtual setEnabled and whatever a host does there do
    // not run.
    to->enabled_ = from->enabled_;
    to->userData2_ = from->userData2_;
    to->invisibleTouchAble = from->invisibleTouchAble;
    to->relativeMove = from->relativeMove;
    to->userTag_ = from->userTag_;
}
