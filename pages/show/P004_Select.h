// The show stage's theme chooser: three round theme buttons fly in from outside
// the screen over a dimmed stage, one after another, overshoot and settle, then
// bounce now and then to invite a tap. A tap on a theme starts the stage's theme
// change and removes the chooser at once; a tap beside the buttons, once the
// last one has arrived, sends them spinning out and removes the chooser when the
// last has left. The banner is hidden while the chooser is up and asked for
// again when it goes.
// Depends on KzLayer, KzLayerJson, KzSprite, P004 (the page it calls back),
// Common (adverts) and KzUtils. Ignores taps on a button while it flies, and
// every tap once the fly-out has begun.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "toolkit/nodes/KzLayer.h"

class KzLayerJson;
class KzSprite;
class P004;

class P004_Select : public KzLayer {
public:
    static constexpr const char* kSceneFile = "game/json/P004_Select.json";
    static constexpr int kButtonPriority = -999;
    static constexpr int kCatcherPriority = -900;
    static constexpr int kButtonZOrder = 100;
    static constexpr uint8_t kDimOpacity = 150;

    static P004_Select* create();
    bool init() override;

    virtual bool initWithJson(const char* file);
    virtual void initBtnTheme();
    virtual void initWithCorver();
    virtual void enterAction();
    virtual void afterEnterAction(eng::Node* button);
    // i = 0, 1, 2: the theme buttons flying in and out.
    void themeIn(int i);
    void themeOut(int i);
    virtual void touchDisable(eng::Node* button);
    virtual void touchEnable(eng::Node* button);
    virtual void onSpaceTouchabel(eng::Node* node, void* data);
    virtual void spaceCloseWnd();
    virtual void setParentWnd(P004* page) { parentWnd = page; }
    virtual void onBtnThemeClicked(eng::Node* button, void* data);

    // ---- what tests look at --------------------------------------------------------------
    KzSprite* getThemeButton(int i) const;
    const eng::Vec2& getOutPosition(int i) const { return outPositions[static_cast<size_t>(i)]; }
    bool hasAllArrived() const { return allArrived; }
    bool isClosing() const { return closing; }
    KzLayerJson* getDialogLayer() const { return dialogLayer; }

protected:
    ENG_CREATABLE
    P004_Select() = default;

private:
    KzLayerJson* dialogLayer = nullptr;  // a child
    P004* parentWnd = nullptr;           // not owned: the page holds the chooser
    std::vector<KzSprite*> themeButtons;
    std::vector<eng::Vec2> outPositions;
    bool allArrived = false;
    bool closing = false;
};
