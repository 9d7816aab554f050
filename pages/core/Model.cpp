// Model: creation, building the pet from its skeleton, idle life and voice. The
// wearing rules are in ModelWear.cpp, the stored outfit in ModelRecords.cpp.
#include "pages/core/Model.h"

#include "engine/core/Log.h"
#include "pages/core/GameManager.h"
#include "pages/core/ModelTables.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

// Builds the pet layer, keeps it moving and gives it its voice. create() fixes the pet number
// first, because loadModel() picks the skeleton by it and then shows the stored picture in each
// slot. A timer under kIdleKey calls play() with a positive dt, which replays the animation and
// talks; play(0) only animates. The skeleton is held by a weak reference, so the methods that use
// it test it first and do nothing when no pet was built. The last greeting is shared by all
// models, while the last idle line belongs to one model.
constexpr const char* kTag = "Model";
constexpr const char* kSkeletonFolder = "game/skeleton/pet/";
constexpr const char* kIdleKey = "modelPlay";
constexpr int kLineCount = 3;
// speak() redraws until the line differs from the last one; a generator that kept
// answering the same number must not hang the game.
constexpr int kMaxDraws = 32;

}  // namespace

std::string Model::lastSpokenVoice;
int64_t Model::lastParticleTime = 0;
bool Model::particleTimeSet = false;

void Model::resetSharedState() {
    lastSpokenVoice.clear();
    lastParticleTime = 0;
    particleTimeSet = false;
}

Model* Model::create(int petNo, float interval) {
    Model* model = new Model();
    model->autorelease();
    if (petNo > 0 && modeltables::isPet(petNo)) {
        model->setModelNo(petNo);
    } else {
        // A wrong number is shown as pet 1 but never replaces the player's choice.
        int number = petNo > 0 ? petNo : GameManager::sharedGameManager()->getSelectPetId();
        // A petNo of 9 arrives here as 9 and becomes 1. A petNo of 0 arrives as the stored
        // selection, which is checked as well because it may not be a pet either.
        if (!modeltables::isPet(number)) {
            ENG_LOGW(kTag, "create: %d is not a pet; showing pet 1", number);
            number = modeltables::kFirstPet;
        }
        model->modelNo = number;
    }
    // When the scene does not load, this returns before loadModel() and scheduleIdle(), so the
    // model handed out has neither a skeleton nor an idle timer.
    model->initFromJsonFile(kSceneFile, interval);
    return model;
}

bool Model::initFromJsonFile(const std::string& file, float interval) {
    if (!KzLayerJson::initFromJsonFile(file)) return false;
    // With the anchor in the middle and honoured, setPosition() places the model's centre; P003
    // relies on this when it puts the model at half its holder's size.
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    speakEffectId = 0;
    talkEffectId = 0;
    lastTalkIndex = 0;
    loadModel();
    scheduleIdle(interval);
    return true;
}

void Model::scheduleIdle(float interval) {
    // Written as a negation so that NaN, for which > is false, is refused along with zero and
    // negative values.
    if (!(interval > 0)) {
        ENG_LOGW(kTag, "idle interval %f is not a time; the pet does not idle", interval);
        return;
    }
    schedule([this](float dt) { play(dt); }, kIdleKey, interval);
}

void Model::loadModel() {
    const std::string name = getModelName();
    if (name.empty()) {
        ENG_LOGW(kTag, "loadModel: pet %d has no skeleton", modelNo);
        return;
    }
    // Slot pictures reach the skeleton through the toolkit's page hooks; the first
    // call installs them (later ones do nothing).
    KzAtlasPageHooks::install();
    const std::string base = kSkeletonFolder + name;
    KzSkeletonAnimation* pet = KzSkeletonAnimation::createWithFile(base + ".json", base + ".atlas", 1.0f);
    if (!pet) {
        ENG_LOGW(kTag, "loadModel: the skeleton '%s.json' cannot be loaded; no pet is shown", base.c_str());
        return;
    }
    const eng::Size& size = getContentSize();
    pet->setPosition(0.5f * size.width, 0.5f * size.height);
    pet->setVisible(true);
    eng::Node* parent = this;
    if (eng::Node* placeholder = getSubNodeByKey(kPlaceholderKey)) {
        pet->setScaleX(placeholder->getScaleX());
        pet->setScaleY(placeholder->getScaleY());
        placeholder->setVisible(false);
        if (placeholder->getParent()) parent = placeholder->getParent();
    } else {
        ENG_LOGW(kTag, "loadModel: '%s' has no '%s'; the pet stands in the middle of the model",
                 getJsonFileName().c_str(), kPlaceholderKey);
    }
    parent->addChild(pet, kSkeletonZOrder);
    // The parent's child list keeps the pet alive; this reference only observes it. It has to be
    // set before the calls below, because setSlotTexture() and play() leave the pet alone while it
    // is empty.
    skeleton.reset(pet);
    loadHat();
    loadClothes();
    loadParts();
    play(0);
}

void Model::loadSlot(const std::string& slotName) { setSlotTexture(slotName, slotPath(slotName)); }

void Model::loadHat() { loadSlot(modeltables::kHatSlot); }

void Model::loadClothes() {
    for (int i = 0; i < modeltables::kClothesSlotCount; ++i) loadSlot(modeltables::clothesSlot(i));
}

void Model::loadParts() {
    for (int i = 0; i < modeltables::kAccessorySlotCount; ++i) loadSlot(modeltables::accessorySlot(i));
}

void Model::setSlotTexture(const std::string& slotName, const std::string& file) {
    if (KzSkeletonAnimation* pet = skeleton.get())
        pet->setSlotTexture(modeltables::skeletonSlotFor(slotName), file, "RGBA8888");
}

// ---- life and voice --------------------------------------------------------------------

void Model::play(float dt) {
    KzSkeletonAnimation* pet = skeleton.get();
    if (modelNo > 0 && pet) pet->playAnimation(kIdleAnimation, false, 0);
    // Zero comes from loadModel(), wearPieces() and the page, where an idle line would run over
    // the greeting or the reaction.
    if (dt > 0) talk();
}

void Model::talk() {
    KzUtils::stopEffect(talkEffectId);
    int r = KzUtils::randomInt(kLineCount);
    // Stepping on needs no second draw: with three lines, a 2 drawn after a 2 becomes 0. The index
    // starts at 0, so a new model's first idle line is number 2 or 3.
    if (r == lastTalkIndex) r = (r + 1) % kLineCount;
    lastTalkIndex = r;
    const std::string line = modeltables::voicePrefix(modelNo) + std::to_string(r + 1);
    talkEffectId = KzUtils::playEffect(line.c_str());
}

void Model::speak() {
    const std::string prefix = modeltables::voicePrefix(modelNo);
    std::string line;
    // If all 32 draws repeat the old line, the step after the loop moves its last digit on: "1"
    // becomes "2", and "3" becomes 3 % 3 + 1, which is "1". That arithmetic needs line numbers of
    // a single digit.
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        line = prefix + std::to_string(KzUtils::randomInt(kLineCount) + 1);
        if (line != lastSpokenVoice) break;
    }
    // A generator stuck on one number: the next line in turn.
    if (line == lastSpokenVoice) line.back() = static_cast<char>('0' + (line.back() - '0') % kLineCount + 1);
    lastSpokenVoice = line;
    speakEffectId = KzUtils::playEffect(line.c_str());
}

// Takes the idle timer away too, so the pet does not idle again until reSetModelEffect() schedules
// it.
void Model::stopModelEffect() {
    KzUtils::stopEffect(speakEffectId);
    KzUtils::stopEffect(talkEffectId);
    unschedule(kIdleKey);
}

void Model::reSetModelEffect(float interval) { scheduleIdle(interval); }

const std::string& Model::getLastSpokenVoice() { return lastSpokenVoice; }

// ---- the pet ------------------------------------------------------------------------------

void Model::setModelNo(int n) {
    if (!modeltables::isPet(n)) {
        ENG_LOGW(kTag, "setModelNo: %d is not a pet; the model stays pet %d", n, modelNo);
        return;
    }
    // Changes the number only: a skeleton already on screen stays until loadModel() runs, while
    // record keys and voice lines follow the new number at once.
    modelNo = n;
    GameManager::sharedGameManager()->setSelectPetId(n);
}

std::string Model::getModelName() const { return modeltables::petName(modelNo); }

std::string Model::getModelName(int n) {
    if (!modeltables::isPet(n)) ENG_LOGW(kTag, "getModelName: %d is not a pet", n);
    return modeltables::petName(n);
}

void Model::setRunSpeed(float speed) {
    if (KzSkeletonAnimation* pet = skeleton.get()) pet->setTimeScale(speed);
}

void Model::cleanModel() {
    if (KzSkeletonAnimation* pet = skeleton.get()) pet->clearAllAnimation();
}
