// P001_Wash: the mechanic the three washing tools share. Rubbing the tool over
// its washing area (a layer over the pet) lays soap bubbles there, in batches
// at most every 100 ms and never more than 200 at once; the room's shower
// rinses them off and washes the mud spots under them. What differs between
// shampoo, face wash and body soap is a table of settings (WashStyle) and two
// hooks (a bubble may be refused; rubbing may do more).
// Depends on P001_Base, P001, KzLayer, KzSprite, KzUtils. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "pages/care/P001_Base.h"

class KzLayer;

struct WashStyle {
    const char* scene;  // tool scene; "%d" takes the plot
    int sceneZOrder;
    eng::Vec2 areaScale;  // area size = (w, h) * areaScale + areaExtra
    eng::Vec2 areaExtra;
    eng::Vec2 areaCentre;  // from the mark; y also + h * areaCentreHeight
    float areaCentreHeight;
    eng::Vec2 arrowOffset;  // from the area centre
    const char* inHandPicture;
    float inHandRotation;
    eng::Vec2 grip;
    bool shelfWobbles;  // else the shelf shows busyPicture while in use
    const char* busyPicture;
    const char* idlePicture;
    bool arrowEveryPickUp;  // else on the first pick-up only
    int batch;
    const char* bubblePicture;
    int scatterY;  // bubbles land r(50)-r(50) across, r(n)-r(n) up
    const char* debugLine;
    bool doneAtLetGo;  // else when every spot is washed off
    eng::Vec2 burst;   // from the mark
    bool seedsRandom;
    bool spotsCallBack;  // rinsing a spot asks the tool whether it is done
};

class P001_Wash : public P001_Base {
public:
    static constexpr int64_t kBatchGapMs = 100;
    static constexpr int kMaxBubbles = 200;
    static constexpr int64_t kSoundGapMs = 499;
    static constexpr float kFlyBackSeconds = 0.1f;
    static constexpr float kAfterLetGoSeconds = 0.3f;

    void initTool(KzSprite* sprite, P001* room, short tag, P001::PLOT plot) override;
    void initUsedTool() override;
    void onTouchAble(eng::Node* node, void* data) override;
    void onMoving(eng::Node* node, void* data) override;
    void onTouchEnd(eng::Node* node, void* data) override;
    void checkRubbishIsClean() override;

    virtual void initBubbleLayer();
    virtual void initRubbish();
    virtual void initPointer();
    virtual void addBubbleToLayer(short count, const eng::Vec2& finger);
    virtual void addBubble(const eng::Vec2& finger);
    virtual void afterTouchEnd();

    KzLayer* getBubbleLayer() const { return bubbleLayer; }
    KzSprite* getWashPointer() const { return washPointer; }
    const WashStyle& style() const { return style_; }

protected:
    explicit P001_Wash(const WashStyle& s) : style_(s) {}
    // False drops the new bubble (the face wash keeps bubbles off the eyes).
    virtual bool acceptBubble(KzSprite*) { return true; }
    // Called for every rubbing report inside the area (the body soap's music).
    virtual void onRubbed() {}
    // The mark's place and size in the page scene; false without a mark.
    bool markGeometry(eng::Vec2& pos, eng::Size& size) const;
    void finish();

    KzLayer* bubbleLayer = nullptr;
    KzSprite* washPointer = nullptr;
    int64_t lastBubbleTime = 0;
    int64_t lastSoundTime = 0;
    bool firstPickUp = true;
    bool washed = false;

private:
    bool fingerInArea(const eng::Vec2& world) const;

    WashStyle style_;
};
