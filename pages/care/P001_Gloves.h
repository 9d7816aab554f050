// P001_Gloves: shelf tool 0. The rubber glove picks the litter up off the pet
// and the bathroom; a bin slides in from the right while something is carried,
// an item let go over the bin falls in, and one let go anywhere else jumps back
// where it lay. The last item in the bin makes the bin bounce and slide away.
// Depends on P001_Direct, KzSprite, the director (the visible area). Main thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "pages/care/P001_Direct.h"

class P001_Gloves : public P001_Direct {
public:
    static const DirectStyle kStyle;
    static constexpr float kFallPerSecond = 150;
    static constexpr float kPickSquare = 50;
    static constexpr float kBinSlideSeconds = 0.3f;
    static constexpr float kBinWaitSeconds = 0.5f;

    static P001_Gloves* create() { return eng::createAutoreleased<P001_Gloves>(); }
    bool init() override { return true; }
    void initTool(KzSprite* sprite, P001* room, short tag, P001::PLOT plot) override;

    virtual void initTrash();
    virtual void trashFinshAction();
    virtual void afterTrashAction();
    virtual void rubbishIn(const float& duration);

    KzSprite* getBin() const { return bin; }
    KzSprite* getCarried() const { return carried; }
    eng::Vec2 getBinInPos() const { return binInPos; }
    bool isBinFinishing() const { return binFinishing; }
    // The drop area over the bin (world), while the bin stands in.
    eng::Rect dropRect() const;
    // Where the glove's fingers are for a finger at `world`, in the tool scene.
    eng::Vec2 handPoint(const eng::Vec2& world) const;

protected:
    ENG_CREATABLE
    P001_Gloves() : P001_Direct(kStyle) {}
    void setUpTarget(KzSprite* target) override;
    void work(const eng::Vec2& finger) override;
    void onPickUp() override;
    void onLetGo() override;
    void handBack() override;

private:
    void drop(KzSprite* item, const eng::Vec2& finger);

    eng::Vec2 binInPos;
    KzSprite* carried = nullptr;
    KzSprite* bin = nullptr;
    bool binFinishing = false;
};
