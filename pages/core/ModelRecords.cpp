// Model: the outfit and voice counter as kept per pet in the settings store. Keys
// are the pet's name + ":" + the slot name (the picture shown) and + "_SELECTED"
// (the item worn there: 0 never chosen, -1 taken off). Every write is flushed at
// once so a change is never lost when the app is killed.
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "pages/core/Model.h"
#include "pages/core/ModelTables.h"

namespace {

// Turns slot names and indexes into settings keys and reads or writes the pet's outfit under them.
// The hat functions name their slot directly, while the indexed ones go through pathAt() and its
// siblings, so that slotAt() can reject a bad index first. Both kinds end in the slot-name
// functions, which build the key with slotKey(). The key contains the current pet's name, so
// changing the model's number switches to another outfit without copying anything.
constexpr const char* kTag = "Model";
constexpr const char* kSelectedSuffix = "_SELECTED";
constexpr int kVoiceCount = 3;

eng::Settings& store() { return eng::Settings::instance(); }

void flush() {
    if (!eng::Settings::instance().flush())
        ENG_LOGW(kTag, "the outfit could not be written to the settings store; it stays in memory");
}

// The slot of index i, or empty (with a log line) when there is none.
std::string slotAt(bool accessory, int i, const char* operation) {
    std::string slot = accessory ? modeltables::accessorySlot(i) : modeltables::clothesSlot(i);
    if (slot.empty()) ENG_LOGW(kTag, "%s: there is no slot %d", operation, i);
    return slot;
}

}  // namespace

// For pet 1 and the hat slot the key is "dog:clothes_maozi". The voice counter uses the same form
// with "voiceId" in place of a slot, so no slot may take that name.
std::string Model::slotKey(const std::string& slotName) const { return getModelName() + ":" + slotName; }

std::string Model::slotPath(const std::string& slotName) const {
    const std::string empty =
        slotName == modeltables::kHatSlot ? modeltables::emptyHatPicture() : modeltables::emptyPictureOf(slotName);
    // A slot without a record answers with its empty picture rather than an empty text, so
    // loadSlot() has a picture to show and the worn tests have a path to compare.
    return store().getString(slotKey(slotName), empty);
}

// The path and the selection are separate records, each flushed by itself; putOn() and takeOff()
// write both to keep them in step.
void Model::setSlotPath(const std::string& slotName, const std::string& path) {
    store().setString(slotKey(slotName), path);
    flush();
}

// Neither 0 nor -1 can match an item number on the page, because those start at 1.
int Model::slotSelection(const std::string& slotName) const {
    return store().getInt(slotKey(slotName) + kSelectedSuffix, 0);
}

void Model::setSlotSelection(const std::string& slotName, int item) {
    store().setInt(slotKey(slotName) + kSelectedSuffix, item);
    flush();
}

// ---- by slot index -----------------------------------------------------------------------

std::string Model::getHatSlotPath() const { return slotPath(modeltables::kHatSlot); }
void Model::setHatSlotPath(const std::string& path) { setSlotPath(modeltables::kHatSlot, path); }
int Model::getHatItemSelect() const { return slotSelection(modeltables::kHatSlot); }
void Model::setHatItemSelect(int item) { setSlotSelection(modeltables::kHatSlot, item); }

std::string Model::pathAt(bool accessory, int i, const char* operation) const {
    std::string slot = slotAt(accessory, i, operation);
    return slot.empty() ? "" : slotPath(slot);
}

void Model::setPathAt(bool accessory, int i, const std::string& path, const char* operation) {
    std::string slot = slotAt(accessory, i, operation);
    if (!slot.empty()) setSlotPath(slot, path);
}

int Model::selectionAt(bool accessory, int i, const char* operation) const {
    std::string slot = slotAt(accessory, i, operation);
    // A bad index answers 0, the same as a slot where nothing was ever chosen; only the log line
    // tells the two apart.
    return slot.empty() ? 0 : slotSelection(slot);
}

void Model::setSelectionAt(bool accessory, int i, int item, const char* operation) {
    std::string slot = slotAt(accessory, i, operation);
    if (!slot.empty()) setSlotSelection(slot, item);
}

std::string Model::getClothesSlotPath(int i) const { return pathAt(false, i, "getClothesSlotPath"); }
void Model::setClothesSlotPath(const std::string& path, int i) { setPathAt(false, i, path, "setClothesSlotPath"); }
std::string Model::getPartsSlotPath(int i) const { return pathAt(true, i, "getPartsSlotPath"); }
void Model::setPartsSlotPath(const std::string& path, int i) { setPathAt(true, i, path, "setPartsSlotPath"); }
int Model::getClothesItemSelect(int i) const { return selectionAt(false, i, "getClothesItemSelect"); }
void Model::setClothesItemSelect(int i, int item) { setSelectionAt(false, i, item, "setClothesItemSelect"); }
int Model::getPartsItemSelect(int i) const { return selectionAt(true, i, "getPartsItemSelect"); }
void Model::setPartsItemSelect(int i, int item) { setSelectionAt(true, i, item, "setPartsItemSelect"); }

// ---- voice counter ---------------------------------------------------------------------------

int Model::getVoiceId() const { return store().getInt(slotKey("voiceId"), 1); }

int Model::getNextVoiceId() {
    const int stored = getVoiceId();
    // A stored 1 gives 2, 2 gives 3, and 3 or a number outside the range gives 1. Without a record
    // getVoiceId() answers 1, so the first call gives 2.
    const int next = stored >= 1 && stored < kVoiceCount ? stored + 1 : 1;
    setVoiceId(next);
    return next;
}

// Stores n unchecked; a value outside the range lasts until getNextVoiceId() goes back to 1.
void Model::setVoiceId(int n) {
    store().setInt(slotKey("voiceId"), n);
    flush();
}
