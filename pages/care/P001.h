// P001: the care room (page 103). The chosen pet stands in a bathroom wearing a
// story costume; a story card opens the visit. The child drags the costume into
// the basket, the basket slides away and a shelf of ten tools slides in; each
// tool is dragged onto the pet and does one job, and the shower head rinses soap
// bubbles away. When every tool is done the pet loops its happy animation and
// the next button pulses. The room also owns the pet's idle chatter and its
// praise after a finished job.
// The process-wide story state (plot cycle, pet of the visit, the shelf's
// one-time demonstration) lives here too, because the pet choice advances it.
// Depends on PBase, KzLayerJson, KzSprite, KzVScrollLayer, QmModalDialog,
// P001_Model, P001_Story, P001_Base and KzUtils. Never stores progress: a new
// visit starts with every tool undone. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "pages/base/PBase.h"

namespace eng {
class ParticleSystem;
}
class KzLayerJson;
class KzScrollLayer;
class KzSprite;
class P001_Base;
class P001_Model;

class P001 : public PBase {
public:
    // The story plots; kNoPlot until the first pet is confirmed.
    enum PLOT : int { kPlot0 = 0, kPlot1 = 1, kPlot2 = 2, kPlot3 = 3, kNoPlot = 4 };

    static constexpr const char* kSceneFile = "game/json/P001.json";
    static constexpr const char* kPublicFile = "game/json/P001_Public.json";
    static constexpr const char* kBubbleFile = "game/json/P001_Bubble.json";
    static constexpr int kToolCount = 10;
    static constexpr int kDialogZOrder = 202;
    static constexpr float kIdleSeconds = 5;
    static constexpr float kRinseInterval = 0.2f;
    static constexpr float kWiggleInterval = 8;
    static constexpr float kSprinklerLeftMargin = 200;
    static constexpr float kShelfHidden = 300;
    static constexpr float kStartShift = 100;
    // Our pets stand on their feet at their origin and are drawn at this scale;
    // the eye line lands 30 above the "animal" mark.
    static constexpr float kPetScale = 1.5f;
    static constexpr float kPetFeetBelowMark = 438;

    // ---- the process-wide story state ------------------------------------------------------
    // The next plot: 0 -> 1 -> 2 -> 3 -> 0, and from kNoPlot (or anything odd) to 0.
    static void clearPlot();
    static PLOT getPlot() { return m_plot; }
    static short getModelID() { return m_modelID; }
    static void setModelID(short tag) { m_modelID = tag; }
    static bool isToolScrollFirstRun() { return m_toolScrollFirstRun; }
    static void setToolScrollFirstRun(bool on) { m_toolScrollFirstRun = on; }
    // Back to the launch values (tests, and a host that restarts the game).
    static void resetState();

    // ---- the page ------------------------------------------------------------------------------
    static P001* create();
    static eng::Scene* scene();
    bool init() override;
    ~P001() override;
    int getPageNumber() override { return 103; }
    void onClickCamera() override;
    void onCloseCamera() override;
    void onExit() override;

    virtual void enterAction();
    virtual void initModel();
    virtual void initSprinkler();
    virtual void initClothes();
    virtual void initWithPublisJason();
    virtual void showStoryWnd();
    virtual void initToolScrollWnd();
    virtual void initScrollItem(KzSprite* sprite, short index);
    virtual void initToolCover();
    virtual void initBeginCorver();
    virtual void storyWndClose();
    virtual void setbeginPos();
    virtual void setEndPos(float duration);
    virtual void clothesBoxOut(const float& duration);
    virtual void P001Song();
    virtual void clearSongTime();
    virtual void updateToSong(float dt);
    virtual void nextSongAction();
    virtual void scrollWndMoveAction();
    virtual void onScrollItemTouchAble(eng::Node* node, void* data);
    virtual void onScrollItemMoving(eng::Node* node, void* data);
    virtual void onScrollItemTouchEnd(eng::Node* node, void* data);
    virtual void onSprinklerTouchAble(eng::Node* node, void* data);
    virtual void onSprinklerMoving(eng::Node* node, void* data);
    virtual void onSprinklerTouchEnd(eng::Node* node, void* data);
    virtual void waitCleanBubble();
    virtual void cleanSubLayerBubbles(float dt);
    virtual void checkNeedCleanBubble(float dt);
    virtual void onClothesTouchAble(eng::Node* node, void* data);
    virtual void onClothesMoving(eng::Node* node, void* data);
    virtual void onClothesTouchEnd(eng::Node* node, void* data);
    virtual void afterClothesTouchEnd();
    virtual void afterScrollItemIn();
    virtual void addEmitter();
    virtual void removeEmitter();

    // ---- what tools, the story card and tests use ------------------------------------------------
    KzLayerJson* getJson() const { return jsonScene; }
    KzLayerJson* getPublicJson() const { return publicJson; }
    KzLayerJson* getPublicBubbleJson() const { return publicBubbleJson; }
    P001_Model* getSk() const { return sk; }
    eng::Node* getModel() const;
    KzScrollLayer* getScrollWnd() const { return scrollWnd; }
    bool scrollWndPause() const;
    eng::Vec2 getSprinklerWorldPos() const;
    void subGameWndShow(bool open);
    void subIsCure();
    const std::vector<eng::RefPtr<P001_Base>>& getTools() const { return tools; }
    KzSprite* getSprinkler() const { return sprinkler; }
    KzSprite* getClothes() const { return clothes; }
    KzSprite* getClothesArrow() const;
    bool isStoryClosed() const { return storyClosed; }
    bool isClothesOff() const { return clothesOff; }
    bool hasToolCover() const { return toolCover != nullptr; }
    bool hasBeginCover() const { return beginCover != nullptr; }
    eng::ParticleSystem* getShowerEmitter() const { return showerEmitter; }
    bool isGameWndOpen() const { return gameWndOpen; }
    unsigned getSongSoundId() const { return songSoundId; }
    float getIdleTime() const { return idleTime; }

protected:
    ENG_CREATABLE
    P001() = default;

private:
    static PLOT m_plot;
    static short m_modelID;
    static bool m_toolScrollFirstRun;
    static int s_songCounter, s_toolM1Counter, s_toolM2Counter;

    void playToolM1();
    void playToolM2();
    // The named node of the page scene, or null.
    KzSprite* sceneSprite(const char* key) const;

    bool storyClosed = false;
    bool clothesOff = false;
    KzScrollLayer* scrollWnd = nullptr;
    bool shelfAutoScrolled = false;
    std::vector<eng::RefPtr<P001_Base>> tools;
    KzSprite* animalSprite = nullptr;
    P001_Model* sk = nullptr;
    KzSprite* sprinkler = nullptr;
    KzSprite* clothes = nullptr;
    KzSprite* toolCover = nullptr;
    KzLayer* beginCover = nullptr;
    eng::ParticleSystem* showerEmitter = nullptr;
    bool showerOn = false;  // the spray runs (with its water picture or without)
    KzLayerJson* publicJson = nullptr;
    KzLayerJson* publicBubbleJson = nullptr;
    bool gameWndOpen = false;
    unsigned sprinklerSoundId;
    unsigned songSoundId;
    float idleTime = 0;
};
