// P001_Base: the behaviour behind one tool of the care room's shelf. It owns
// the tool's scene (its targets laid over the pet), the picture the child holds,
// the hint arrows and the done flag, and gives every tool the shared parts: the
// soap-bubble and mud-spot lists the washing tools fill and the shower rinses,
// the spray cone, the pet's reactions and voices, the pointer picks, the
// finishing hand-back and the mini-game window protocol.
// Depends on P001 (the room, reached weakly), KzLayerJson, KzSprite, the
// particle system, QmModalDialog and KzUtils. Never added to the scene graph (the room's tool
// list owns it). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "pages/care/P001.h"
#include "toolkit/nodes/KzSprite.h"     // held by the shared lists
#include "toolkit/scene/KzLayerJson.h"  // held by the tool

class QmModalDialog;
namespace eng {
class Touch;
}

class P001_Base : public eng::Node {
public:
    static constexpr int64_t kCleanGapMs = 6000;
    static constexpr int64_t kEnjoyGapMs = 3000;
    static constexpr int kInHandZOrder = 26;
    static constexpr int kParticleZOrder = 100;

    virtual void initTool(KzSprite* sprite, P001* page, short petTag, P001::PLOT plot);
    virtual void initUsedTool() {}
    virtual void onTouchAble(eng::Node* node, void* data);
    virtual void touchInScrollWnd(eng::Node* node, void* data);
    virtual void onMoving(eng::Node*, void*) {}
    virtual void onTouchEnd(eng::Node*, void*) {}
    virtual void initWithJson(const char* file);
    virtual void checkRubbishIsClean() {}
    virtual void tellCureOK();
    virtual void gameWndShow(bool open);
    virtual void setJsonZoder(short z);
    virtual bool playSkAnimation(const char* name, bool loop, int track);
    virtual void setJsonPos(const eng::Vec2& p);
    virtual eng::Vec2 getJsonPos();
    virtual void saveJsonPos();
    virtual void restoreJsonSavePos(float duration);
    virtual void cleanBubbles();
    virtual bool getIsCure() { return isCure; }
    virtual void addLock();
    virtual void playEnjoySK();
    virtual void playCleanSK();
    virtual bool bubblesInRange(const eng::Vec2& point);
    // The same for a point of the page scene.
    bool sprayReaches(const eng::Vec2& scenePoint);
    virtual void addPointerToRubbish(KzSprite* target, bool useOwnArrow);
    virtual void showNextPointer(short n, bool fromFront);
    virtual void showPointer();
    virtual void hidePointer();
    virtual void hideOnePointer(KzSprite* target);
    virtual void resumeScrollWnd();
    virtual void addParticle(const eng::Vec2& point, short z);

    // Makes the in-hand picture from `picture`: hidden, its rotation saved, in
    // the page scene above the tool scenes.
    void makeInHandSprite(const char* picture);
    // The in-hand picture, shown where the shelf sprite is, flies in `seconds`
    // to the finger plus `grip`; the finger's first move stops the flight.
    void takeInHand(const eng::Touch* touch, const eng::Vec2& grip, float seconds);
    // The in-hand picture follows a finger at `world` plus `grip`.
    void holdInHandAt(const eng::Vec2& world, const eng::Vec2& grip);
    // The in-hand picture flies back to the shelf sprite in `seconds`, waits
    // `thenWait` there, then `arrived` runs (at once without the picture);
    // nothing runs once the tool is gone.
    void flyInHandHome(float seconds, std::function<void()> arrived, float thenWait = 0);
    // Where the shelf sprite shows, in the page scene's space.
    eng::Vec2 shelfHomeInScene() const;

    // A tool whose last target is done during a drag: the in-hand picture flies
    // back to the shelf, untouchable meanwhile, and on arrival the tool reports
    // (with `tellCure`), the shelf scrolls again and both take touches again.
    // `seconds` is the flight; a tool that waits before flying holds the touches first.
    void handBackAfterFinish(bool tellCure, float seconds = 0.1f);
    // The shelf sprite and the shelf drop the touch they hold and refuse new ones.
    void holdShelfTouches();
    // The mini-game window: the room learns it is open, and `game` (its content)
    // zooms up in a modal dialog over the room. Null without room or content.
    QmModalDialog* openGameWindow(KzBase* game);
    // The game ended or was closed: the room learns it, the window closes.
    void closeGameWindow(QmModalDialog* dialog);
    // A scene laid over the whole design area that lets touches through to
    // what is below (a tool's targets, a game window's content); null when the
    // file cannot be built.
    static KzLayerJson* createOverlayJson(const char* file);

    static int getBubblesNumber() { return static_cast<int>(mg_vecBubbles.size()); }
    static void stopCleanMusic();
    static void stopEnjoyMusic();
    static void playFinishM();
    static void clearRubbishVec() { mg_vecRubbish.clear(); }
    static void clearBubblesVec() { mg_vecBubbles.clear(); }
    static void clearTime() {
        m_cleanLastTime = 0;
        m_enjoyLastEnjoyTime = 0;
    }
    static void clearMID();
    // Whether a point `below` under and `left` to the left of the nozzle is in the spray.
    static bool inSprayCone(float below, float left);

    // ---- what the room and tests look at ---------------------------------------------------
    KzLayerJson* getToolJson() const { return toolJson; }
    KzSprite* getShelfSprite() const { return shelfSprite; }
    KzSprite* getInHandSprite() const { return inHandSprite; }
    const std::vector<KzSprite*>& getRubbish() const { return rubbish; }
    bool isInUse() const { return inUse; }
    bool isTouchInShelf() const { return touchInShelf; }
    static const std::vector<eng::RefPtr<KzSprite>>& bubbles() { return mg_vecBubbles; }
    static const std::vector<eng::RefPtr<KzSprite>>& rubbishList() { return mg_vecRubbish; }
    static unsigned cleanVoiceId() { return m_cleanMID; }
    static unsigned enjoyVoiceId() { return m_enjoyMID; }

protected:
    P001_Base() = default;
    // The room, or null once it is gone.
    P001* room() const { return page.get(); }
    // One part of the room (`roomPart(&P001::getPublicJson)`), or null once the room is gone.
    template <typename T>
    T* roomPart(T* (P001::*part)() const) const {
        P001* r = room();
        return r ? (r->*part)() : nullptr;
    }
    // The page scene the tools add their scenes and in-hand pictures to.
    KzLayerJson* roomScene() const { return roomPart(&P001::getJson); }
    // The shelf's scroll window.
    KzScrollLayer* roomShelf() const { return roomPart(&P001::getScrollWnd); }
    // The tool scene's sprites whose key begins with `prefix`, in scene order;
    // the walk ends at a node without a key.
    std::vector<KzSprite*> sceneTargets(const char* prefix) const;
    // Shows a pointer and lets it pulse forever between `low` and full size,
    // `seconds` each way.
    static void pulsePointer(KzSprite* pointer, float low, float seconds = 0.3f);
    // Shows the pointer of one of `targets` (the n-th from the front or back, or
    // a random one for -1), pulsing `seconds` each way; nothing while one of them
    // shows already or once the tool is done.
    void showNextPointerAmong(const std::vector<KzSprite*>& targets, short n, bool fromFront, float seconds);
    // Rocks the shelf picture from its saved tilt, 30 degrees each way every 0.5 s,
    // while its tool is in the hand.
    void wobbleShelfSprite();

    KzSprite* shelfSprite = nullptr;
    eng::WeakRef<P001> page;
    KzLayerJson* toolJson = nullptr;
    P001::PLOT plot = P001::kPlot0;
    KzSprite* inHandSprite = nullptr;
    bool inUse = false;
    bool isCure = false;
    short petTag = -1;
    bool touchInShelf = false;
    std::vector<KzSprite*> rubbish;

    // Held: a bubble rinsed away or a spot whose scene went must not dangle here.
    static std::vector<eng::RefPtr<KzSprite>> mg_vecBubbles;
    static std::vector<eng::RefPtr<KzSprite>> mg_vecRubbish;
    static bool mg_bubblesLock;
    static int64_t m_cleanLastTime, m_enjoyLastEnjoyTime;
    static unsigned m_cleanMID, m_enjoyMID;
    static int s_cleanVoice, s_enjoyVoice;

private:
    eng::RefPtr<KzLayerJson> heldJson;
    eng::Vec2 savedJsonPos;
};

// The tool of shelf index 0..9, or null when this build has none for it.
P001_Base* createP001Base(int index);
