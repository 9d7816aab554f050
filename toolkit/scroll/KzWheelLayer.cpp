// KzWheelLayer: layout of the spokes, turning by drag and flick, the clamp to the
// span, selection by click and which spokes are drawn.
#include "toolkit/scroll/KzWheelLayer.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "platform/kzutils/KzUtils.h"

namespace {

constexpr int64_t kFlickMaxMs = 300;
constexpr float kFlickMinDistance = 30.0f;
// Degrees added per point-per-millisecond of flick speed.
constexpr float kFlickGain = 20.0f;

// Into (-180, 180], so a finger crossing the 0/360 line keeps turning smoothly.
float shortestTurn(float degrees) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough. A finger
    // going from 350 to 10 degrees gives -340, which becomes a turn of 20.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

KzWheelLayer* KzWheelLayer::create() {
    return eng::createWith<KzWheelLayer>([](KzWheelLayer* w) { return w->init(); });
}

bool KzWheelLayer::init() {
    if (!KzLayer::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    moveAble = true;
    noClickMoveEffect();
    setContentSize(eng::Director::instance().getWinSize());
    return true;
}

KzWheelItem* KzWheelLayer::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

void KzWheelLayer::initWithItems(const std::vector<eng::RefPtr<KzWheelItem>>& items, float angleStep,
                                 uint8_t pressedOpacity, const eng::Color3B& pressedColor, float selectSlide) {
    // Built aside before items_ is replaced, so the list returned by getItems can itself be passed
    // in.
    std::vector<eng::RefPtr<KzWheelItem>> incoming;
    for (const auto& item : items) {
        if (item && item->getLayer() && item->getContent()) incoming.push_back(item);
        else
            ENG_LOGW("KzWheelLayer", "initWithItems: a spoke without its layer or content is left out");
    }
    items_ = incoming;
    angleStep_ = angleStep;
    selectSlide_ = selectSlide;
    // A spoke at -90 stands at the top. Spoke i is placed at -90 + i * angleStep_, which
    // setSelectedItem relies on to work out its turn.
    float angle = -90;
    angleSpan_ = 0;
    eng::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    for (int i = 0; i < getItemCount(); ++i) {
        KzLayer* spoke = items_[static_cast<size_t>(i)]->getLayer();
        KzBase* content = items_[static_cast<size_t>(i)]->getContent();
        spoke->ignoreAnchorPointForPosition(false);
        spoke->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        spoke->setPosition(centre);
        spoke->setRotation(angle);
        spoke->setTag(i);
        angle += angleStep_;
        angleSpan_ += angleStep_;
        // onItemClick reads this tag back as the item's index.
        content->nodeInstance()->setTag(i);
        content->effectOpacity = pressedOpacity;
        content->effectColor = pressedColor;
        // The selection slide starts from this saved position and returns to it.
        content->saveCurrentPosition();
        content->setOnClick(this, &KzWheelLayer::onItemClick);
        if (spoke->getParent() != this) addChild(spoke);
    }
    // The loop counted one step per spoke, but n spokes have n - 1 gaps: five spokes 30 degrees
    // apart span 150 - 30 = 120. An empty wheel would come out negative and is set to 0 below.
    angleSpan_ -= angleStep_;
    if (items_.empty()) angleSpan_ = 0;
    currentRotate_ = 0;
    resetItemsVisible(0);
}

void KzWheelLayer::setOnClick(eng::Ref* target, KzEventHandler fn) {
    if (target) clickTarget_.reset(target);
    onClick_ = fn;
}

eng::Vec2 KzWheelLayer::parentPoint(const eng::Vec2& world) const {
    const eng::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

float KzWheelLayer::getWheelLayerPointDegree(const eng::Vec2& point) const {
    // Subtracting from 360 reverses the sense of the angle, so that the difference of two readings
    // can be added directly to currentRotate_.
    return 360 - KzUtils::radianToDegree(KzUtils::twoPointRadianNormal(point, getPosition()));
}

void KzWheelLayer::resetItemsVisible(float rotation) {
    int r = static_cast<int>(rotation);
    // A spoke is drawn when its own rotation plus the wheel's lies between -270 and 90, which is
    // 180 degrees either side of the top. At a wheel rotation of -60 the limits are -210 and 150,
    // so a spoke at 120, hidden at rotation 0, now shows.
    float lo = static_cast<float>(-r - 270), hi = static_cast<float>(-r + 90);
    for (const auto& item : items_) {
        KzLayer* spoke = item->getLayer();
        KzBase* content = item->getContent();
        if (!spoke) continue;
        bool shown = spoke->getRotation() >= lo && spoke->getRotation() <= hi;
        spoke->setVisible(shown);
        if (content) content->nodeInstance()->setVisible(shown);
    }
}

void KzWheelLayer::rotateTo(float angle, bool animated, float duration) {
    stopAllActions();
    float wrapped = std::fmod(angle, 360.0f);
    if (animated) runAction(eng::EaseSineOut::create(eng::RotateTo::create(duration, wrapped)));
    else
        setRotation(wrapped);
    // The full angle is kept while the node gets the wrapped one, because the clamp in
    // doEventMoveEnded and the drawing limits compare it with spans that may exceed 360. It holds
    // the target from the start, even while the animation is still running.
    currentRotate_ = angle;
    resetItemsVisible(angle);
}

// ---- turning by drag ----------------------------------------------------------------------

void KzWheelLayer::doEventTouchAble(eng::Node* node, void* data) {
    KzLayer::doEventTouchAble(node, data);
    stopAllActions();
    rotateAtTouch_ = currentRotate_;
    // The starting angle for the first step of the drag; later steps are measured from the one
    // before.
    if (auto* touch = static_cast<eng::Touch*>(data))
        lastTouchAngle_ = getWheelLayerPointDegree(parentPoint(touch->getLocation()));
}

bool KzWheelLayer::doEventWillMoveTo(eng::Node* node, void* data) {
    KzLayer::doEventWillMoveTo(node, data);
    auto* event = static_cast<KzTouchEvent*>(data);
    if (!event || !event->touch) return false;
    // Summed step by step, so the turn stays continuous where the angle wraps.
    float angle = getWheelLayerPointDegree(parentPoint(event->touch->getLocation()));
    currentRotate_ += shortestTurn(angle - lastTouchAngle_);
    lastTouchAngle_ = angle;
    setRotation(std::fmod(currentRotate_, 360.0f));
    return false;  // the wheel turns; it never moves
}

void KzWheelLayer::doEventMoveEnded(eng::Node* node, void* data) {
    KzLayer::doEventMoveEnded(node, data);
    auto* event = static_cast<KzTouchEvent*>(data);
    float target = currentRotate_;
    float duration = 0.2f;
    if (event && event->duration > 0 && event->duration < kFlickMaxMs &&
        std::fabs(event->moveFromStart.x) > kFlickMinDistance) {
        // Only horizontal travel counts as a flick: 90 points in 100 ms add 90 / 100 * 20 = 18
        // degrees. The condition above rules out a zero duration.
        target = currentRotate_ + event->moveFromStart.x / static_cast<float>(event->duration) * kFlickGain;
        duration = 0.3f;
    }
    target = std::trunc(target);
    // The wheel may rest between -angleSpan_, where the last spoke is at the top, and 0, where
    // spoke 0 is. With five spokes 30 degrees apart the last stands at 30, and a turn of -120
    // brings it to -90.
    float lowest = std::trunc(-angleSpan_);
    if (target < lowest) target = lowest;
    if (target > 0) target = 0;
    // Runs without a flick too, to bring back a wheel dragged past its span and to refresh which
    // spokes are drawn.
    rotateTo(target, true, duration);
}

// ---- selection ------------------------------------------------------------------------------

void KzWheelLayer::setSelectedItem(int index) {
    prevSelectedItem_ = selectedItem_;
    if (KzWheelItem* old = getItem(prevSelectedItem_)) {
        if (KzBase* content = old->getContent()) {
            eng::Node* n = content->nodeInstance();
            // An unfinished slide would compete with the new move for the same position. The
            // shared tag also means that selecting the same item again replaces its way back with
            // the slide out.
            n->stopActionByTag(kSlideActionTag);
            eng::Action* back = eng::MoveTo::create(0.2f, content->getSavedPosition());
            back->setTag(kSlideActionTag);
            n->runAction(back);
        }
    }
    selectedItem_ = index;
    KzWheelItem* item = getItem(index);
    // An index outside the list, such as -1, clears the selection: the old item has been sent back
    // and the wheel does not turn.
    if (!item) return;
    if (KzBase* content = item->getContent()) {
        eng::Node* n = content->nodeInstance();
        n->stopActionByTag(kSlideActionTag);
        // Measured from the saved position, not the current one, so repeated clicks do not push
        // the item further out.
        eng::Vec2 out = content->getSavedPosition() + eng::Vec2(selectSlide_, 0);
        eng::Action* slide = eng::MoveTo::create(0.3f, out);
        slide->setTag(kSlideActionTag);
        n->runAction(slide);
    }
    // Cancels the spoke's offset from the top: item 2 at steps of 30 has a rotation of -30, so the
    // wheel turns to -90 + 30 = -60.
    if (KzLayer* spoke = item->getLayer()) rotateTo(-90 - spoke->getRotation(), true, 0.3f);
}

void KzWheelLayer::onItemClick(eng::Node* content, void* data) {
    if (!content) return;
    // Keeps the wheel alive until this method returns, even if the click handler drops the last
    // other reference to it.
    eng::RefPtr<eng::Node> keep(this);
    // Selected before the handler is called, so the handler already sees the new index in
    // getSelectedItem.
    setSelectedItem(content->getTag());
    eng::Ref* target = clickTarget_.get();
    if (target && onClick_) (target->*onClick_)(content, data);
}
