// KzWheelLayer: a selector whose items sit on the spokes of a wheel. Dragging
// around the centre turns it, a quick flick turns it further, and clicking an item
// turns the wheel until that item stands at the top and slides it outwards. Only
// spokes within half a turn of the top are drawn. Rotations are degrees, clockwise.
// Depends on KzLayer, KzWheelItem, KzUtils (angles) and the engine's rotate and
// move actions. Never lets the wheel itself be dragged away; main thread only.
#pragma once

#include "engine/core/Color.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/scroll/KzWheelItem.h"

class KzWheelLayer : public KzLayer {
public:
    static constexpr int kSlideActionTag = 3256;

    static KzWheelLayer* create();
    bool init() override;

    // Lays the spokes out `angleStep` degrees apart, spoke 0 pointing up.
    void initWithItems(const std::vector<eng::RefPtr<KzWheelItem>>& items, float angleStep, uint8_t pressedOpacity,
                       const eng::Color3B& pressedColor, float selectSlide = 50.0f);
    // A null target keeps the previous one.
    void setOnClick(eng::Ref* target, KzEventHandler fn);
    template <typename T>
    void setOnClick(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, void*)) {
        setOnClick(t, KZ_EVENT(fn));
    }

    void setSelectedItem(int index);
    void rotateTo(float angle, bool animated, float duration);

    const std::vector<eng::RefPtr<KzWheelItem>>& getItems() const { return items_; }
    int getItemCount() const { return static_cast<int>(items_.size()); }
    KzWheelItem* getItem(int index) const;
    int getSelectedItem() const { return selectedItem_; }
    int getPrevSelectedItem() const { return prevSelectedItem_; }
    float getCurrentRotate() const { return currentRotate_; }
    float getAngleStep() const { return angleStep_; }
    float getAngleSpan() const { return angleSpan_; }
    float getSelectSlide() const { return selectSlide_; }
    // The clockwise angle (degrees) of `point`, in the parent's space, seen from the
    // wheel's position.
    float getWheelLayerPointDegree(const eng::Vec2& point) const;

    void doEventTouchAble(eng::Node* node, void* data) override;
    bool doEventWillMoveTo(eng::Node* node, void* data) override;
    void doEventMoveEnded(eng::Node* node, void* data) override;

protected:
    ENG_CREATABLE
    KzWheelLayer() = default;

private:
    void onItemClick(eng::Node* content, void* data);
    void resetItemsVisible(float rotation);
    eng::Vec2 parentPoint(const eng::Vec2& world) const;

    std::vector<eng::RefPtr<KzWheelItem>> items_;
    int selectedItem_ = -1;
    int prevSelectedItem_ = -1;
    eng::WeakRef<eng::Ref> clickTarget_;
    KzEventHandler onClick_ = nullptr;
    float angleStep_ = 0;
    float angleSpan_ = 0;
    float selectSlide_ = 50.0f;
    float currentRotate_ = 0;
    float rotateAtTouch_ = 0;
    float lastTouchAngle_ = 0;
};
