// P001_Direct: the shared life of the shelf tools that are dragged straight
// over the pet (gloves, tissue, scissors, and the clipper and magnifier that
// open their mini-games from there): the tool's scene with its targets, the
// picture in the hand that follows the finger with a grip offset, the let-go
// that flies it home, and the finish (a sparkle, the finish tune and the
// hand-back). What differs is a table (DirectStyle) and the hooks each tool
// fills in: setting a target up and working on the targets under the finger.
// Depends on P001_Base, P001, KzLayerJson, KzSprite, KzUtils. Main thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "pages/care/P001_Base.h"

struct DirectStyle {
    const char* scene;  // "%d" takes the scene number
    bool sceneByPet;    // the number is pet tag - 1 (0..5), else the plot (0..3); others 0
    int sceneZOrder;
    const char* prefix;  // the targets' key prefix
    const char* inHandPicture;
    bool shelfWobbles;     // else the shelf sprite hides while in use
    eng::Vec2 grip;        // the in-hand picture's place from the finger
    short firstPointer;    // the pointer shown on pick-up: 1 the first open target, -1 a random one
    float flyBackSeconds;  // on let-go
};

class P001_Direct : public P001_Base {
public:
    static constexpr float kPickUpSeconds = 0.1f;
    static constexpr short kBurstZ = 20;

    void initTool(KzSprite* sprite, P001* room, short tag, P001::PLOT plot) override;
    void initUsedTool() override;
    void onTouchAble(eng::Node* node, void* data) override;
    void onMoving(eng::Node* node, void* data) override;
    void onTouchEnd(eng::Node* node, void* data) override;
    virtual void afterTouchEnd();

    // The scene file of this tool for a pet and a plot.
    std::string sceneFile(short tag, P001::PLOT plot) const;
    const DirectStyle& style() const { return style_; }

protected:
    explicit P001_Direct(const DirectStyle& s) : style_(s) {}

    // One target of the scene, as the walk finds it (it is in `rubbish` already).
    virtual void setUpTarget(KzSprite* target) = 0;
    // The finger (world) moved while the tool is held and not done.
    virtual void work(const eng::Vec2& finger) = 0;
    virtual void onPickUp() {}
    // Let go: before the in-hand picture flies home.
    virtual void onLetGo() {}
    // The last target is done: by default the picture flies home at once and
    // reports; a tool may wait or do more first.
    virtual void handBack();

    // A target is done: the tool finishes with its last one, else points at another.
    void targetDone(const eng::Vec2& finger);
    bool allTargetsDone() const;
    // Where the in-hand picture stands on screen, and the scene's own space.
    eng::Vec2 inHandWorld() const;
    void stopWobble();

private:
    DirectStyle style_;
};
