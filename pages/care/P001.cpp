// P001: the story state, the room's set-up, the story card, the camera hooks,
// the idle chatter and the praise after a finished job.
#include "pages/care/P001.h"

#include <cstdio>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "pages/care/P001_Base.h"
#include "pages/care/P001_Model.h"
#include "pages/care/P001_Story.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollLayer.h"

// Runs one visit to the care room: init builds the scene and starts two timers, and after a short
// delay the story card opens. storyWndClose lifts the start cover and lets the idle time count;
// updateToSong then makes a pet left alone giggle, while subIsCure answers a finished tool with
// sound and animation and calls canNextEffect once the whole shelf is done. The plot step, pet
// number and sound counters are static and outlive the visit, whereas the scene pointers hold only
// until onExit clears them.
P001::PLOT P001::m_plot = P001::kNoPlot;
short P001::m_modelID = 0;
bool P001::m_toolScrollFirstRun = true;
// Separate counters let the idle giggles, the tool giggles and the praise each walk through their
// own cycle without skipping a sound when another one plays.
int P001::s_songCounter = 0;
int P001::s_toolM1Counter = 0;
int P001::s_toolM2Counter = 0;

namespace {

constexpr const char* kSongKey = "P001.updateToSong";
constexpr const char* kWiggleKey = "P001.checkNeedCleanBubble";
constexpr float kEnterDelay = 0.8f;
constexpr const char* kGiggles[] = {"hehe_01", "xixi_01", "xixi_02"};
constexpr const char* kGirlPraise[] = {"voice_so_comfortable_01", "voice_I_feel_good_01", "voice_wa_ao", "voice_ya"};
constexpr const char* kBoyPraise[] = {"voice1_so_comfortable_01", "voice1_I_feel_good_01", "voice1_nice",
                                      "voice1_amazing"};

// Returns the key for the current counter and moves the counter on: 0, 1, 2, 0. For a girl with
// counter 2 that is "voice_xixi_02", and the counter goes back to 0. The 3 must match the length
// of kGiggles, or entries are missed or the index runs past the table.
std::string giggle(bool boy, int& counter) {
    std::string key = std::string(boy ? "voice1_" : "voice_") + kGiggles[counter];
    counter = (counter + 1) % 3;
    return key;
}

}  // namespace

void P001::clearPlot() {
    switch (m_plot) {
        case kPlot0: m_plot = kPlot1; break;
        case kPlot1: m_plot = kPlot2; break;
        case kPlot2: m_plot = kPlot3; break;
        default: m_plot = kPlot0; break;  // after plot 3, and the first choice after launch
    }
}

// Puts the static state back to its launch values. init does not call this, which is why plot and
// sound cycles go on from one visit to the next.
void P001::resetState() {
    m_plot = kNoPlot;
    m_modelID = 0;
    m_toolScrollFirstRun = true;
    s_songCounter = s_toolM1Counter = s_toolM2Counter = 0;
}

P001* P001::create() { return eng::createAutoreleased<P001>(); }

eng::Scene* P001::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (P001* page = create()) scene->addChild(page);
    return scene;
}

bool P001::init() {
    // Set before anything can fail, because the destructor stops whatever sprinklerSoundId names
    // unless it is kNoSound.
    sprinklerSoundId = KzUtils::kNoSound;
    songSoundId = KzUtils::kNoSound;
    KzUtils::randomize();
    P001_Base::clearRubbishVec();
    P001_Base::clearBubblesVec();
    P001_Base::clearTime();
    P001_Base::clearMID();
    if (!PBase::init()) return false;
    KzUtils::stopAllEffect();
    initSceneWithJson(kSceneFile);
    // The set-up steps below use jsonScene without checking it. When the scene file cannot be
    // loaded, init still succeeds and leaves a bare base page with no pet, timers or story.
    if (!jsonScene) return true;
    initWithPublisJason();
    initModel();
    initSprinkler();
    initClothes();
    initToolScrollWnd();
    initToolCover();
    initBeginCorver();
    setbeginPos();
    schedule([this](float dt) { checkNeedCleanBubble(dt); }, kWiggleKey, kWiggleInterval);
    schedule([this](float dt) { updateToSong(dt); }, kSongKey);
    jsonScene->runAction(eng::Sequence::create(eng::DelayTime::create(kEnterDelay),
                                               eng::CallFunc::create(eng::guarded(this, [this] { enterAction(); }))));
    return true;
}

P001::~P001() {
    tools.clear();
    if (sprinklerSoundId != KzUtils::kNoSound) KzUtils::stopEffect(sprinklerSoundId);
}

// Leaves the page an empty shell: init is what builds the children, so a page that has left the
// stage is not fit to be entered again. The texture sweep has to come last, when the removed
// sprites no longer hold their pictures.
void P001::onExit() {
    PBase::onExit();
    // The spots and bubbles belong to this visit's scenes, which go now with every
    // other child; then the pictures only this room used are dropped.
    P001_Base::clearRubbishVec();
    P001_Base::clearBubblesVec();
    removeAllChildrenWithCleanup(true);
    // Nothing of the tree is left to point at.
    jsonScene = nullptr;
    popupMenu = nullptr;
    snapshotLayer = nullptr;
    nextButton = nullptr;
    scrollWnd = nullptr;
    animalSprite = nullptr;
    sk = nullptr;
    sprinkler = nullptr;
    clothes = nullptr;
    toolCover = nullptr;
    beginCover = nullptr;
    showerEmitter = nullptr;
    publicJson = nullptr;
    publicBubbleJson = nullptr;
    if (eng::TextureCache* cache = eng::Director::instance().getTextureCache()) cache->removeUnusedTextures();
}

KzSprite* P001::sceneSprite(const char* key) const { return jsonScene ? jsonScene->getSubSpriteByKey(key) : nullptr; }

eng::Node* P001::getModel() const { return animalSprite; }

void P001::initWithPublisJason() {
    // Both arrays are read with the same index, so a file and the member that receives its layer
    // must keep the same place. A layer that cannot be made is skipped and the other is still
    // tried.
    KzLayerJson** hosts[] = {&publicJson, &publicBubbleJson};
    const char* files[] = {kPublicFile, kBubbleFile};
    for (int i = 0; i < 2; ++i) {
        KzLayerJson* layer = KzLayerJson::create(files[i]);
        if (!layer) continue;
        layer->noClickMoveEffect();
        layer->setCustomizeTouchRect(eng::Rect(0, 0, 768, 1363), false);
        // The touch area set above is 768 by 1363, so swallowing here would keep touches from the
        // room beneath.
        layer->swallowTouches = false;
        jsonScene->addChild(layer, 9 + i);
        *hosts[i] = layer;
    }
}

void P001::initModel() {
    // The picture and m_modelID use the tag itself, the model the tag less one: tag 3 loads
    // "game/P001/animal/003.png" and creates model 2.
    const int tag = getProtagonistPetTag();
    m_modelID = static_cast<short>(tag);
    animalSprite = sceneSprite("animal");
    if (animalSprite) {
        char picture[40];
        std::snprintf(picture, sizeof picture, "game/P001/animal/%03d.png", tag);
        animalSprite->loadSpriteTexture(picture, false);
        // The sprite stays hidden and serves as the mark from which the model's position is worked
        // out; getModel also returns this sprite, not sk.
        animalSprite->setVisible(false);
    }
    sk = P001_Model::create(static_cast<short>(tag - 1));
    if (!sk) return;
    jsonScene->addChild(sk);
    sk->setModelScale(kPetScale);
    const eng::Vec2 mark = animalSprite ? animalSprite->getPosition() : eng::Vec2(384, 780);
    // From the fallback mark the pet is placed at x 384 and y 780 - 50 = 730, less
    // kPetFeetBelowMark.
    sk->setModelPos(mark + eng::Vec2(0, -50 - kPetFeetBelowMark));
    sk->saveCurrentPosition();
}

void P001::enterAction() {
    showStoryWnd();
    KzUtils::playEffect("sfx_general_03");
}

void P001::showStoryWnd() {
    P001_Story* story = P001_Story::create();
    if (!story) return;
    story->setShowScene(this);
    QmModalDialog* dialog = QmModalDialog::create(story);
    if (!dialog) return;
    addChild(dialog, kDialogZOrder);
    dialog->show(1);
}

void P001::storyWndClose() {
    // Until this is set, updateToSong throws the idle time back to 0 on each call.
    storyClosed = true;
    if (beginCover) {
        beginCover->resetVariable();                   // the touch it held ends without events
        beginCover->removeFromParentAndCleanup(true);  // leaving the stage unregisters it
        beginCover = nullptr;
    }
    afterClothesTouchEnd();
}

// The arrow is kept as the user object of the clothes sprite. Callers must expect null, both
// without clothes and when the object is no KzSprite.
KzSprite* P001::getClothesArrow() const {
    return clothes ? dynamic_cast<KzSprite*>(clothes->getUserObject()) : nullptr;
}

// Called by onClickButton just before the capture, so the arrow is not in the photo; onCloseCamera
// brings it back when the photo view closes.
void P001::onClickCamera() {
    if (KzSprite* arrow = getClothesArrow()) arrow->setOpacity(0);
}

void P001::onCloseCamera() {
    if (KzSprite* arrow = getClothesArrow()) arrow->setOpacity(255);
}

// ---- idle chatter and praise -----------------------------------------------------------------

void P001::updateToSong(float dt) {
    idleTime += dt;
    // While the story card or a game window is up the time returns to 0 and the test below ends
    // the call, so only free play counts as idle.
    if (!storyClosed || gameWndOpen) clearSongTime();
    if (idleTime < kIdleSeconds) return;
    if (sk) sk->playAniByName("aniHappy2", false, 0, false);
    P001Song();
    idleTime = 0;
    // The watch is taken off for one idle period and put back by nextSongAction, which starts from
    // 0 again. Two idle giggles are therefore at least twice kIdleSeconds apart.
    unschedule(kSongKey);
    runAction(eng::Sequence::create(eng::DelayTime::create(kIdleSeconds),
                                    eng::CallFunc::create(eng::guarded(this, [this] { nextSongAction(); }))));
}

void P001::nextSongAction() {
    idleTime = 0;
    schedule([this](float dt) { updateToSong(dt); }, kSongKey);
}

// Restarts the idle count and cuts off a giggle still playing. Forgetting the id keeps a later
// call from stopping the same sound again.
void P001::clearSongTime() {
    idleTime = 0;
    if (songSoundId != KzUtils::kNoSound) {
        KzUtils::stopEffect(songSoundId);
        songSoundId = KzUtils::kNoSound;
    }
}

void P001::P001Song() {
    // The old id is about to be overwritten, and a giggle still running under it could then no
    // longer be stopped.
    if (songSoundId != KzUtils::kNoSound) KzUtils::stopEffect(songSoundId);
    songSoundId = KzUtils::playEffect(giggle(isBoyPet(), s_songCounter).c_str());
}

void P001::playToolM1() { KzUtils::playEffect(giggle(isBoyPet(), s_toolM1Counter).c_str()); }

void P001::playToolM2() {
    const char* const* keys = isBoyPet() ? kBoyPraise : kGirlPraise;
    KzUtils::playEffect(keys[s_toolM2Counter]);
    // One counter serves both praise tables, so each must keep exactly four keys to match the 4
    // here.
    s_toolM2Counter = (s_toolM2Counter + 1) % 4;
}

void P001::subIsCure() {
    // A shelf item this build has no tool for can never be finished, so the room
    // is finished only when every item of the shelf has a tool and each is done.
    const size_t shelfItems = scrollWnd ? static_cast<size_t>(scrollWnd->getItemCount()) : 0;
    // With 5 shelf items and 4 tools this starts false, and the loop cannot turn it true again
    // even if all four tools are done.
    bool allCured = tools.size() >= shelfItems;
    for (const auto& tool : tools) allCured = allCured && tool->getIsCure();
    if (!shelfAutoScrolled) scrollWndMoveAction();
    clearSongTime();
    if (sk) sk->playAniByName("aniHappy2", false, 0, true);
    P001_Base::stopCleanMusic();
    P001_Base::stopEnjoyMusic();
    // The giggle comes at once and the praise a second later, so the two voices do not start
    // together.
    if (jsonScene)
        jsonScene->runAction(eng::Sequence::create(
            eng::CallFunc::create(eng::guarded(this, [this] { playToolM1(); })), eng::DelayTime::create(1.0f),
            eng::CallFunc::create(eng::guarded(this, [this] { playToolM2(); }))));
    if (allCured) {
        if (sk) sk->playAniByName("aniHappy2", true, 0, false);
        canNextEffect();
    }
}

// Opening silences the idle giggle and stops the sprinkler's actions; gameWndOpen then holds the
// idle time at 0. Closing clears the time once more, so the child gets a full idle period before
// the next giggle.
void P001::subGameWndShow(bool open) {
    if (open) {
        gameWndOpen = true;
        if (sprinkler) sprinkler->stopAllActions();
        clearSongTime();
        return;
    }
    clearSongTime();
    gameWndOpen = false;
}
