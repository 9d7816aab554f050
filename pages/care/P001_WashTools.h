// The three washing tools of the shelf: the shampoo for the head (done at the
// first let-go after any rubbing), the face wash (done when the face is clean;
// bubbles never touch the eyes) and the body soap (done when the body is clean;
// it also sends up music bubbles that play a note when tapped).
// Depends on P001_Wash, KzLayer and KzSprite. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "pages/care/P001_Wash.h"

class P001_HeadWash : public P001_Wash {
public:
    static const WashStyle kStyle;
    static P001_HeadWash* create() { return eng::createAutoreleased<P001_HeadWash>(); }
    bool init() override { return true; }

protected:
    ENG_CREATABLE
    P001_HeadWash() : P001_Wash(kStyle) {}
};

class P001_FaceWash : public P001_Wash {
public:
    static const WashStyle kStyle;
    static constexpr float kGuardSize = 15;
    static P001_FaceWash* create() { return eng::createAutoreleased<P001_FaceWash>(); }
    bool init() override { return true; }
    void initBubbleLayer() override;
    KzLayer* getLeftEyeGuard() const { return leftEyeGuard; }
    KzLayer* getRightEyeGuard() const { return rightEyeGuard; }

protected:
    ENG_CREATABLE
    P001_FaceWash() : P001_Wash(kStyle) {}
    bool acceptBubble(KzSprite* bubble) override;

private:
    KzLayer* leftEyeGuard = nullptr;
    KzLayer* rightEyeGuard = nullptr;
};

class P001_BodyWash : public P001_Wash {
public:
    static const WashStyle kStyle;
    static constexpr int kMusicBubbleCount = 12;
    static constexpr int64_t kMusicGapMs = 349;
    static constexpr int kMusicLayerZOrder = 150;
    static constexpr int kPlacementTries = 50;

    static P001_BodyWash* create() { return eng::createAutoreleased<P001_BodyWash>(); }
    bool init() override { return true; }
    void initTool(KzSprite* sprite, P001* room, short tag, P001::PLOT plot) override;

    virtual void initMusicLayer();
    virtual void initMusicBubble();
    virtual void onMusicBubbleClicked(eng::Node* node, void* data);
    virtual void afterMusicBubbleClicked(eng::Node* node);
    virtual void addBubbleParticles(eng::Node* node);
    virtual void addMusicBubble();
    virtual void afterBubbleShow(eng::Node* node);
    virtual eng::Vec2 getBubbleShowPos(KzSprite* bubble);

    // The note of a tap: -7..7 from two draws, -1 and below play nothing.
    static int pickNote();
    // The sound key of note 0..7 ("sfx_p001_14" .. "sfx_p001_21"), "" otherwise.
    static std::string noteKey(int note);

    KzLayer* getMusicLayer() const { return musicLayer; }
    const std::vector<KzSprite*>& getMusicBubbles() const { return musicBubbles; }
    int getLastNote() const { return lastNote; }

protected:
    ENG_CREATABLE
    P001_BodyWash() : P001_Wash(kStyle) {}
    void onRubbed() override;

private:
    KzLayer* musicLayer = nullptr;
    std::vector<KzSprite*> musicBubbles;
    eng::Vec2 musicSpawnPoint;
    int64_t lastMusicBubbleTime = 0;
    int lastNote = 0;
};
