// The show stage's next-pet question: "yes" makes the next of the six pets the
// chosen one (6 wraps to 1) and goes back to the pet choice through white;
// "no" closes the question (it stays a hidden child of the page) and lets the
// page ask again.
// Depends on KzLayer, KzLayerJson, QmModalDialog (its wrapper), P004 (the page
// it calls back), PageFlow and KzUtils.
#pragma once

#include "toolkit/nodes/KzLayer.h"

class KzLayerJson;
class P004;

class P004_Next : public KzLayer {
public:
    static constexpr const char* kSceneFile = "game/json/P004_Next.json";
    static constexpr int kButtonPriority = -999;

    static P004_Next* create();
    bool init() override;

    virtual bool initWithJson(const char* file);
    virtual void initBtn();
    virtual void setParentWnd(P004* page) { parentWnd = page; }
    virtual void onBtnYesClicked(eng::Node* button, void* data);
    virtual void onBtnNoClicked(eng::Node* button, void* data);

    KzLayerJson* getDialogLayer() const { return dialogLayer; }

protected:
    ENG_CREATABLE
    P004_Next() = default;

private:
    KzLayerJson* dialogLayer = nullptr;  // a child
    P004* parentWnd = nullptr;           // not owned
};
