// Model: the dressed pet of the dress-up page and the show stage. A layer built
// from the scene "game/json/model.json" whose placeholder "chooseAnimal" gives way
// to the pet's skeleton; on top of it one hat, up to ten clothes pieces and up to
// eight accessory pieces, each shown by replacing the picture of a skeleton slot
// and each remembered per pet in the settings store (so the outfit survives page
// changes and restarts); the pet's three voice lines and its idle life (replaying
// "animation" and saying a line every few seconds); and a burst of fireworks when
// the outfit changes, at most once per 200 ms.
// Depends on KzLayerJson, KzSkeletonAnimation, KzSprite (the tapped item icons),
// KzUtils (sound, clock, random numbers), GameManager (the selected pet and the
// slot picture tables), the settings store and the particle system.
// Keeps no outfit in the node: every change is written and flushed at once. Never
// indexes its tables with an unchecked pet number or slot index. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "toolkit/scene/KzLayerJson.h"

namespace eng {
class Node;
}
class KzSkeletonAnimation;

class Model : public KzLayerJson {
public:
    static constexpr const char* kSceneFile = "game/json/model.json";
    static constexpr const char* kPlaceholderKey = "chooseAnimal";
    static constexpr const char* kIdleAnimation = "animation";
    static constexpr const char* kChangeEffect = "player_makeup";
    static constexpr const char* kChangeParticles = "particles/fireworks.plist";
    static constexpr int64_t kChangeEffectGapMs = 200;
    static constexpr int kSkeletonZOrder = 110;
    static constexpr int kParticleZOrder = 1000;

    // Pet `petNo` (also stored as the selected pet) or, for petNo <= 0, the selected
    // pet; idles every `interval` seconds. Autoreleased; returned even when the
    // scene could not be loaded. A number that is not a pet shows pet 1 (and is
    // not stored as the selected pet).
    static Model* create(int petNo, float interval);

    using KzLayerJson::initFromJsonFile;
    // Loads the scene, puts the pet in and starts the idle schedule.
    virtual bool initFromJsonFile(const std::string& file, float interval);

    // ---- building -----------------------------------------------------------------
    void loadModel();
    void loadHat();
    void loadClothes();
    void loadParts();
    // Shows `file` in the skeleton slot of `slotName` (the accessory body piece goes
    // to the neck slot). An unknown slot or missing picture changes nothing.
    void setSlotTexture(const std::string& slotName, const std::string& file);

    // ---- life and voice -------------------------------------------------------------
    // Replays the idle animation once; with dt > 0 (a scheduled call) also talks.
    void play(float dt);
    // One of the pet's three lines, never the index said last by this model.
    void talk();
    // One of the pet's three lines, never the line any model greeted with last.
    void speak();
    void stopModelEffect();
    void reSetModelEffect(float interval);

    // ---- wearing (the item is the tapped icon: tag = item number, sprite picture
    // "NNN.png") ------------------------------------------------------------------------
    void wearHat(eng::Node* item);
    void wearClothes(eng::Node* item);
    void wearTool(eng::Node* item);
    // Wears the hat when `item` covers the point 50 units above the face; true then.
    bool dragToWearHat(eng::Node* item);
    void onPlayChangeClothesParticle();

    // ---- the stored outfit (slot index i) ---------------------------------------------
    std::string getHatSlotPath() const;
    void setHatSlotPath(const std::string& path);
    std::string getClothesSlotPath(int i) const;
    void setClothesSlotPath(const std::string& path, int i);
    std::string getPartsSlotPath(int i) const;
    void setPartsSlotPath(const std::string& path, int i);
    int getHatItemSelect() const;
    void setHatItemSelect(int item);
    int getClothesItemSelect(int i) const;
    void setClothesItemSelect(int i, int item);
    int getPartsItemSelect(int i) const;
    void setPartsItemSelect(int i, int item);

    // ---- voice counter: name + ":voiceId", 1 to 3 --------------------------------------
    int getVoiceId() const;
    int getNextVoiceId();
    void setVoiceId(int n);

    // ---- the pet ------------------------------------------------------------------------
    int getModelNo() const { return modelNo; }
    // Also stores the number as the selected pet. Not a pet: a log line, no change.
    void setModelNo(int n);
    std::string getModelName() const;
    static std::string getModelName(int n);
    KzSkeletonAnimation* getSkeleton() const { return skeleton.get(); }
    void setRunSpeed(float speed);
    void cleanModel();

    unsigned getSpeakEffectId() const { return speakEffectId; }
    unsigned getTalkEffectId() const { return talkEffectId; }
    int getLastTalkIndex() const { return lastTalkIndex; }
    static const std::string& getLastSpokenVoice();
    // Back to launch state: no line spoken, no burst shown yet.
    static void resetSharedState();

protected:
    ENG_CREATABLE
    Model() = default;

private:
    // The item of a tapped icon: its number and its picture's base name ("005").
    struct Item {
        int number = 0;
        std::string picture;  // "005.png"
        std::string base;     // "005"
    };
    bool itemOf(eng::Node* node, const char* operation, Item& out) const;
    // The clothes (accessory = false) or accessory scan over every slot.
    void wearPieces(const Item& item, bool accessory);
    void putOn(const std::string& slotName, const std::string& path, int item);
    void takeOff(const std::string& slotName);
    void loadSlot(const std::string& slotName);

    // Records by slot name: name + ":" + slot, and + "_SELECTED".
    std::string slotKey(const std::string& slotName) const;
    std::string slotPath(const std::string& slotName) const;
    void setSlotPath(const std::string& slotName, const std::string& path);
    int slotSelection(const std::string& slotName) const;
    void setSlotSelection(const std::string& slotName, int item);
    // The same by clothes / accessory slot index; a log line and no change (or an
    // empty answer) for an index outside the table.
    std::string pathAt(bool accessory, int i, const char* operation) const;
    void setPathAt(bool accessory, int i, const std::string& path, const char* operation);
    int selectionAt(bool accessory, int i, const char* operation) const;
    void setSelectionAt(bool accessory, int i, int item, const char* operation);
    void scheduleIdle(float interval);

    // Shared by every model: the line speak() chose last, and when the last
    // outfit-change burst was shown (set by the first burst).
    static std::string lastSpokenVoice;
    static int64_t lastParticleTime;
    static bool particleTimeSet;

    int32_t modelNo = 0;
    eng::WeakRef<KzSkeletonAnimation> skeleton;
    unsigned speakEffectId = 0;
    unsigned talkEffectId = 0;
    int32_t lastTalkIndex = 0;
};
