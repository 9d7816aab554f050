// SelectScene: the six pets, their wobble and lines, and the confirmation window.
#include "pages/choose/SelectScene.h"

#include <cstdio>
#include <string>
#include <utility>

#include "services/PageFlow.h"
#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "pages/care/CarePlot.h"
#include "pages/core/ModelTables.h"  // the pets' line prefixes ("DUB_Jackie_")
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

constexpr float kChosenScale = 1.12f;
constexpr float kWobbleDegrees = 10.0f;
constexpr float kWobbleSeconds = 0.4f;
constexpr int kAnswerTouchPriority = -128;

constexpr const char* kLinePrefix = "DUB_";

bool validTag(int tag) { return modeltables::isPet(tag); }

std::string petButtonKey(int tag) { return "pet_" + std::to_string(tag); }

}  // namespace

SelectScene* SelectScene::create() { return eng::createAutoreleased<SelectScene>(); }

// For "DUB_Jackie_" the length is 11 and the line prefix takes 4, so 11 - 4 - 1 = 6 characters
// remain: "Jackie". A prefix of 5 characters or fewer has no room for a name and gives "", which
// also keeps the subtraction from wrapping around.
std::string SelectScene::petName(int tag) {
    // The name sits between the line prefix and the trailing "_" of the voice prefix.
    std::string prefix = modeltables::voicePrefix(tag);
    const size_t skip = std::char_traits<char>::length(kLinePrefix);
    if (prefix.size() <= skip + 1) return "";
    return prefix.substr(skip, prefix.size() - skip - 1);
}

// The array starts at 0 and the tags at 1, so the tag is checked before it is used as an index.
int SelectScene::getLastVoice(int tag) const { return validTag(tag) ? lastVoice[tag - 1] : -1; }

bool SelectScene::init() {
    if (!PBase::init()) return false;
    initSceneWithJson(kSceneFile);
    if (!jsonScene) {
        ENG_LOGW("SelectScene", "no scene from %s; no pet to choose", kSceneFile);
        // The page still counts as created, only without pets. selectEffect() checks for the
        // missing scene as well.
        return true;
    }
    for (int tag = 1; tag <= kPetCount; ++tag) {
        KzSprite* pet = jsonScene->getSubSpriteByKey(petButtonKey(tag));
        if (!pet) {
            ENG_LOGW("SelectScene", "the scene has no \"%s\"", petButtonKey(tag).c_str());
            continue;
        }
        // selectBtnClick() learns which pet was tapped from this tag alone.
        pet->setTag(tag);
        pet->setOnClick(this, &SelectScene::selectBtnClick);
    }
    KzUtils::randomize();
    return true;
}

// Handles a pet tap from the choice to the opening window. The busy flag is the lock: it is set
// before anything else happens and cleared by an answer, or by each early exit that leaves no
// window to answer.
void SelectScene::selectBtnClick(eng::Node* pet, void*) {
    if (busy || !pet) return;
    const int tag = pet->getTag();
    if (!validTag(tag)) {
        ENG_LOGW("SelectScene", "a pet button with tag %d; ignored", tag);
        return;
    }
    busy = true;
    // Stored before the question is answered, so "no" does not bring back the earlier pet.
    setProtagonistPetTag(tag);
    selectEffect(tag);
    playSelectEffect(tag);

    chooseDialogScene = KzLayerJson::create(kDialogFile);
    if (!chooseDialogScene) {
        ENG_LOGW("SelectScene", "no confirmation window from %s; the pet stays chosen", kDialogFile);
        busy = false;  // nothing could answer the window, so taps must go on working
        return;
    }
    KzSprite* yes = chooseDialogScene->getSubSpriteByKey("but_1");
    KzSprite* no = chooseDialogScene->getSubSpriteByKey("but_2");
    if (!yes || !no) {
        // A window nobody can answer would keep every pet locked.
        ENG_LOGW("SelectScene", "%s has no \"but_1\" and \"but_2\"; no window, the pet stays chosen", kDialogFile);
        chooseDialogScene = nullptr;  // autoreleased, never added
        busy = false;
        return;
    }
    char picture[48];
    // The name has room for one digit after "00", which the tag check above provides for. The
    // result is 26 characters, well within the buffer.
    std::snprintf(picture, sizeof picture, "game/choose/animal00%ds.png", tag);
    if (KzSprite* npc = chooseDialogScene->getSubSpriteByKey("chooseNPC")) npc->loadSpriteTexture(picture, false);
    const std::pair<KzSprite*, int> answers[] = {{yes, kTagYes}, {no, kTagNo}};
    for (const auto& [button, answerTag] : answers) {
        button->clickAble = true;
        button->setNewTouchPriority(kAnswerTouchPriority);
        // Both buttons share one handler, which tells them apart by this tag.
        button->setTag(answerTag);
        button->setOnClick(this, &SelectScene::butSelectBtnClick);
    }
    chooseDialog = QmModalDialog::create(chooseDialogScene);
    if (!chooseDialog) {
        busy = false;
        return;
    }
    addChild(chooseDialog, kDialogZOrder);
    // The wait gives the wobble and the spoken line a moment before the window covers them. Pet
    // taps are already locked during it.
    chooseDialogScene->runAction(eng::Sequence::create(eng::DelayTime::create(kDialogDelaySeconds),
                                                       eng::CallFunc::create([this] { showDialog(); })));
    KzUtils::playEffect("sfx_general_03");
}

void SelectScene::showDialog() {
    if (chooseDialog) chooseDialog->show(Zoom);
}

// Resets the other pets and starts the wobble of the chosen one. Stopping the actions first keeps
// a second tap on the same pet from stacking two wobbles.
void SelectScene::selectEffect(int tag) {
    if (!jsonScene) return;
    for (int other = 1; other <= kPetCount; ++other) {
        KzSprite* pet = jsonScene->getSubSpriteByKey(petButtonKey(other));
        if (!pet) continue;
        pet->stopAllActions();
        if (other != tag) {
            pet->setScale(1.0f);
            pet->setRotation(0);  // a pet that wobbled before stands straight again
            continue;
        }
        pet->setScale(kChosenScale);
        // Both turns go to absolute angles, 10 degrees and back to 0, so one round takes 0.8 s and
        // the tilt never adds up, even when it starts from a half-finished wobble.
        pet->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::RotateTo::create(kWobbleSeconds, kWobbleDegrees), eng::RotateTo::create(kWobbleSeconds, 0))));
    }
}

void SelectScene::playSelectEffect(int tag) {
    if (!validTag(tag)) return;
    int r = KzUtils::randomInt(kLinesPerPet);
    if (r == lastVoice[tag - 1]) r = (r + 1) % kLinesPerPet;
    lastVoice[tag - 1] = r;
    // The recorded lines count from 1, the index from 0: index 0 of "DUB_Jackie_" plays
    // "DUB_Jackie_1".
    const std::string key = modeltables::voicePrefix(tag) + std::to_string(r + 1);
    voiceId = KzUtils::playEffect(key.c_str());
}

void SelectScene::butSelectBtnClick(eng::Node* button, void*) {
    KzUtils::playEffect("button");
    // Unlocks the pets for either answer; after "no" another pet can be tapped.
    busy = false;
    // Anything but the "yes" tag, a null button included, counts as "no".
    if (button && button->getTag() == kTagYes) {
        // The plot is moved on before the page flow is told, so the care room is entered with the
        // new plot.
        CarePlot::advance();
        PageFlow::petConfirmed();
        return;
    }
    KzUtils::stopEffect(voiceId);
    if (chooseDialog) chooseDialog->close(false);
}
