// P001_Finger_Game: the nail trimming window for one paw. A close-up of the paw
// with long nails; the child drags the clipper over each nail, the nail is
// snipped and falls away, and when the last one is cut the paw on the pet is
// done and the window closes 2 s later. The tortoise has a scene of its own
// with its foot drawn in; every other pet shares one scene and gets its own
// paw picture. The close button closes the window early (the paw stays open);
// a scene that cannot be read (or has no close button) opens no window.
// Depends on KzLayer, KzLayerJson, KzSprite, QmModalDialog (its parent),
// P001 (the pet of the visit), P001_Finger (told when the window closes, reached
// weakly), KzUtils. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "toolkit/nodes/KzLayer.h"

class KzLayerJson;
class KzSprite;
class P001_Finger;

class P001_Finger_Game : public KzLayer {
public:
    static constexpr short kTortoiseTag = 5;
    static constexpr float kCloseDelaySeconds = 2;
    static constexpr float kKnifeHomeSeconds = 0.3f;
    static constexpr float kCutPictureSeconds = 0.2f;
    static constexpr float kNailFallSeconds = 0.8f;
    static const char* const g_json[2];
    static constexpr const char* kCutPicture = "game/P001/goods/p1/nailclippers/nailclippers02.png";
    static constexpr const char* kOpenPicture = "game/P001/goods/p1/nailclippers/nailclippers03.png";

    static P001_Finger_Game* create();
    bool init() override;

    virtual void initHands();
    virtual void initFingernail();
    virtual void initCloseBtn();
    virtual void initKnife();
    virtual void closeWnd();
    virtual void setParentWnd(P001_Finger* tool, KzSprite* paw);
    virtual void onBtnCloseClicked(eng::Node* node, void* data);
    virtual void onKnifeTouchAble(eng::Node* node, void* data);
    virtual void onKnifeTouchMoved(eng::Node* node, void* data);
    virtual void onKnifeTouchEnd(eng::Node* node, void* data);
    virtual void loadCutImage(eng::Node* node);
    virtual void loadNotCutImage(eng::Node* node);
    virtual void initWithJson(const char* file);

    // The paw picture of a pet (tag 1..6), "" for the tortoise or another tag.
    static std::string pawPicture(short tag);
    // Where the clipper cuts (world) for a finger at `world`.
    eng::Vec2 bladePoint(const eng::Vec2& world) const;

    KzLayerJson* getJson() const { return json; }
    KzSprite* getKnife() const { return knife; }
    const std::vector<KzSprite*>& getNails() const { return nails; }
    bool isFinished() const { return finished; }

protected:
    ENG_CREATABLE
    P001_Finger_Game() = default;

private:
    void cut(KzSprite* nail);
    void allCut(KzSprite* lastNail);

    eng::WeakRef<P001_Finger> parentTool;
    eng::WeakRef<KzSprite> pawTarget;
    KzLayerJson* json = nullptr;
    KzSprite* knife = nullptr;
    std::vector<KzSprite*> nails;
    bool finished = false;
    bool closed = false;
};
