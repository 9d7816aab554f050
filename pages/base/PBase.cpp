// PBase: initialisation, the JSON scene, effects and music, navigation, the keys,
// tool restores, the pet and fruit settings and the next-button pulse. The menu
// and the camera live in PBaseMenu.cpp and PBaseCamera.cpp.
#include "pages/base/PBase.h"

#include "services/Common.h"
#include "services/PageFlow.h"
#include "services/PageNumbers.h"
#include "services/ScreenScale.h"
#include "chrome/QmPopupMenu.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "pages/base/PageSounds.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// Gives every page its shared behaviour, much of it chosen by getPageNumber, which a derived page
// overrides: the sounds to preload, the music, and where next and back lead. init prepares the
// sounds, menu and snapshot layer, while the scene comes from a separate call to
// initSceneWithJson. restoreToolStatus locks the page, sends a tool home and unlocks through
// onNotifyOverToolRestored. The pet and fruit choices belong to no single page: they live in the
// settings store and are range checked on both reading and writing.
constexpr int kFirstPet = 1, kLastPet = 6;
constexpr int kFirstFruit = 1, kLastFruit = 4;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.3f;

}  // namespace

PBase* PBase::create() { return eng::createAutoreleased<PBase>(); }

bool PBase::init() {
    bool ok = KzLayer::init();
    // The remaining steps run even when the layer part failed, as every page expects.
    pageSize = eng::Director::instance().getWinSize();
    // Called from init and not from the constructor, so getPageNumber already reaches the derived
    // page's override.
    autoAddEffectSound();
    autoInitPopupMenu();
    autoInitSnapShotLayer();
    setKeypadEnabled(true);
    return ok;
}

// ---- scene, sound, music ---------------------------------------------------------------

void PBase::initSceneWithJson(const char* path) {
    if (!path || !*path) {
        ENG_LOGW("PBase", "initSceneWithJson: no scene file given; the page has no scene");
        return;
    }
    if (jsonScene) {
        ENG_LOGW("PBase", "initSceneWithJson: the page already has a scene; \"%s\" replaces it", path);
        jsonScene->removeFromParentAndCleanup(true);
        // Cleared at once because create below may answer null, and the page must not keep a
        // pointer to the scene it removed.
        jsonScene = nullptr;
    }
    // A missing or broken file gives an empty layer (with the loader's log line).
    KzLayerJson* scene = KzLayerJson::create(path);
    if (!scene) return;
    scene->setScale(TO_SCALE_WIDTH);
    scene->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // With the anchor in the middle and no longer ignored, the position set next is the scene's
    // centre, and scaling works evenly about that point.
    scene->ignoreAnchorPointForPosition(false);
    scene->setPosition(pageSize.width / 2, pageSize.height / 2);
    scene->noClickMoveEffect();
    scene->setCustomizeTouchRect(eng::Rect(0, 0, kDesignWidth, kDesignHeight), false);
    scene->swallowTouches = false;
    addChild(scene, kSceneZOrder);
    jsonScene = scene;
}

void PBase::autoAddEffectSound() {
    for (const std::string& f : PageSounds::generalOnceFiles()) KzUtils::addEffectOnce(f.c_str());
    for (const std::string& f : PageSounds::alwaysFiles()) KzUtils::addEffect(f.c_str());
    for (const std::string& f : PageSounds::pageOnceFiles(getPageNumber())) KzUtils::addEffectOnce(f.c_str());
}

void PBase::autoPlayBackgroundMusic() {
    switch (getPageNumber()) {
        case kPageCareRoom:
        case kPageSpa: Common::playBgMusic(2); break;
        case kPageDressUp: Common::playBgMusic(3); break;
        // Other pages ask for nothing, so this method leaves whatever music is playing alone.
        default: break;
    }
}

void PBase::onEnterTransitionDidFinish() {
    KzLayer::onEnterTransitionDidFinish();
    autoPlayBackgroundMusic();
}

void PBase::onExit() {
    KzLayer::onExit();
    if (eng::TextureCache* cache = eng::Director::instance().getTextureCache()) cache->removeUnusedTextures();
}

// ---- navigation and keys --------------------------------------------------------------------

void PBase::onClickGoNext(eng::Node*, void*) { PageFlow::goNext(getPageNumber()); }
void PBase::onClickGoBack(eng::Node*, void*) { PageFlow::goBack(getPageNumber()); }
void PBase::onClickGoHome(eng::Node*, void*) { PageFlow::goHome(); }

void PBase::keyBackClicked() {
    ENG_LOGD("PBase", "-----------  BcakClicked");
    // Comes before the home page test, so the back key closes the menu there too, though it does
    // nothing more.
    if (popupMenu) popupMenu->closeMenu(true, false);
    if (getPageNumber() == kPageHome) return;
    eng::RefPtr<PBase> keep(this);  // the switch may release the page's scene
    onClickGoBack(nullptr, nullptr);
    // Runs on this page after the flow was asked to leave it, so an override must not count on the
    // page still being on stage.
    onBackClick();
}

void PBase::keyMenuClicked() {
    if (popupMenu) popupMenu->keyMenuClicked();
}

void PBase::raiseKeypadHandler() {
    if (!isRunning()) return;  // entering the stage registers the page after its children
    // Switching off first makes the next call register the page anew, and so above handlers added
    // since.
    setKeypadEnabled(false);
    setKeypadEnabled(true);
}

// ---- tool status ------------------------------------------------------------------------------

void PBase::saveToolStatus(eng::Node* node) {
    KzBase* tool = KzBase::convertToKzBase(node);
    if (!tool) return;  // only toolkit nodes keep a saved state
    tool->saveCurrentPosition();
    tool->saveCurrentRotate();
    tool->saveCurrentScale();
    tool->saveCurrentZOrder();
}

// Expects saveToolStatus to have stored the place, rotation, scale and z-order beforehand. The
// first three are restored over the duration, the z-order only at the end.
void PBase::restoreToolStatus(eng::Node* node, float duration, bool stopActions) {
    KzBase* tool = KzBase::convertToKzBase(node);
    if (!tool) {
        ENG_LOGW("PBase", "restoreToolStatus: %s; the page stays as it is",
                 node ? "the node is not a toolkit node" : "no node");
        return;
    }
    if (duration < 0) {
        ENG_LOGW("PBase", "restoreToolStatus: duration %.3f is negative; using 0", duration);
        duration = 0;
    }
    // The page stays disabled until onNotifyOverToolRestored runs. That call hangs on an action of
    // the node, so stopping the node's actions during the restore would stop the unlocking too.
    setEnabled(false, true);
    // Must come before the restores and the sequence below, or it would cancel them as well.
    if (stopActions) node->stopAllActions();
    tool->moveAble = false;
    tool->restoreSavedPosition(duration);
    tool->restoreSavedRotate(duration);
    tool->restoreSavedScale(duration);
    // The page is reached weakly: a page replaced during the restore is not called.
    eng::WeakRef<PBase> self(this);
    // Waits as long as the restores take, so the notification comes when the tool is due back. A
    // duration of 0 still goes through the action.
    node->runAction(
        eng::Sequence::create(eng::DelayTime::create(duration), eng::CallFuncN::create([self](eng::Node* n) {
                                  if (PBase* page = self.get()) page->onNotifyOverToolRestored(n);
                              })));
}

// An override has to call this version as well, or the page stays disabled and the tool cannot be
// moved.
void PBase::onNotifyOverToolRestored(eng::Node* node) {
    // Done before the node is checked, so the page is unlocked whatever the node turns out to be.
    setEnabled(true, true);
    KzBase* tool = KzBase::convertToKzBase(node);
    if (!tool) return;
    // Left until the move is over, so the tool keeps its dragged order on the way back.
    tool->restoreSavedZOrder();
    tool->moveAble = true;
}

// ---- pet and fruit --------------------------------------------------------------------------------

namespace {

// One stored choice: a settings key and the range of values that mean something.
struct StoredChoice {
    const char* key;
    int first, last;
    const char* setter;  // names the operation and the thing in log lines
    const char* getter;
    const char* thing;
};

const StoredChoice kPetChoice{PBase::kPetTagKey,      kFirstPet, kLastPet, "setProtagonistPetTag",
                              "getProtagonistPetTag", "pet"};
const StoredChoice kFruitChoice{PBase::kFruitTagKey, kFirstFruit,     kLastFruit,
                                "setShuiGuoTag",     "getShuiGuoTag", "fruit"};

// A missing key gives c.first through the default, without a log line. A stored value out of
// range, such as pet 9, is logged and read as 1, but the store is not corrected.
int readChoice(const StoredChoice& c) {
    int tag = eng::Settings::instance().getInt(c.key, c.first);
    if (tag >= c.first && tag <= c.last) return tag;
    ENG_LOGW("PBase", "%s: the stored %d is not a %s; using %d", c.getter, tag, c.thing, c.first);
    return c.first;
}

void writeChoice(const StoredChoice& c, int tag) {
    // For fruit the range is 1 to 4, so a tag of 5 is logged and the store stays untouched. The
    // log line reads the current choice, which may log a warning of its own.
    if (tag < c.first || tag > c.last) {
        ENG_LOGW("PBase", "%s: %d is not a %s (%d to %d); the choice stays %d", c.setter, tag, c.thing, c.first, c.last,
                 readChoice(c));
        return;
    }
    eng::Settings& s = eng::Settings::instance();
    s.setInt(c.key, tag);
    if (!s.flush()) ENG_LOGW("PBase", "%s %d is kept in memory but could not be saved", c.key, tag);
}

}  // namespace

void PBase::setProtagonistPetTag(int tag) { writeChoice(kPetChoice, tag); }
int PBase::getProtagonistPetTag() { return readChoice(kPetChoice); }
// Odd tags count as boys: 1, 3 and 5 answer true, 2, 4 and 6 false. readChoice keeps the tag
// within 1 to 6, so a bad stored value answers as pet 1, true.
bool PBase::isBoyPet() { return getProtagonistPetTag() % 2 == 1; }
void PBase::setShuiGuoTag(int tag) { writeChoice(kFruitChoice, tag); }
int PBase::getShuiGuoTag() { return readChoice(kFruitChoice); }

// ---- next-button pulse -------------------------------------------------------------------------------

void PBase::canNextEffect() {
    if (!nextButton) return;
    // Without this a second call would leave two endless pulses scaling the same button. It stops
    // the button's other actions too.
    nextButton->stopAllActions();
    // One beat lasts 0.6 s: 0.3 s up to 1.1 and 0.3 s back to 1.0.
    nextButton->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(kPulseSeconds, kPulseScale), eng::ScaleTo::create(kPulseSeconds, 1.0f))));
}

void PBase::stopNextEffect() {
    if (nextButton) nextButton->stopAllActions();
}
