// The dressed pet's fixed tables.
#include "pages/core/ModelTables.h"

namespace modeltables {
namespace {

// Answers lookups about the dressed pet from constant arrays and builds the picture paths of its
// slots. Pet numbers start at 1 and pass isPet before they index, while slot indexes start at 0; a
// number outside its range gives an empty text. Folder and empty-picture paths are derived from
// the slot name, so renaming a slot also moves where its pictures are looked for.
struct Pet {
    const char* name;
    const char* voice;
};

constexpr Pet kPets[] = {
    {"dog", "DUB_Jackie_"},    {"cat", "DUB_Vickie_"},      {"monkey", "DUB_Jeffie_"},
    {"rabbit", "DUB_Teenie_"}, {"tortoise", "DUB_Robbie_"}, {"raccoon", "DUB_Andie_"},
};

constexpr const char* kClothesSlots[kClothesSlotCount] = {
    "clothes_shangyi_arml1",   "clothes_shangyi_arml2",     "clothes_shangyi_arml3", "clothes_shangyi_armr1",
    "clothes_shangyi_armr2",   "clothes_shangyi_armr3",     "clothes_shangyi_body",  "clothes_shangyi_body_b",
    "clothes_shangyi_Bottoms", "clothes_shangyi_Bottoms_b",
};

constexpr const char* kAccessorySlots[kAccessorySlotCount] = {
    "clothes_peijian_arml1", "clothes_peijian_arml2", "clothes_peijian_arml3", "clothes_peijian_armr1",
    "clothes_peijian_armr2", "clothes_peijian_armr3", "clothes_peijian_body",  "clothes_peijian_face",
};

constexpr const char* kPictureRoot = "game/P003/choosePage/";

}  // namespace

bool isPet(int petNo) { return petNo >= kFirstPet && petNo <= kLastPet; }

// Pet 1 is row 0, so pet 3 reads row 2, "monkey".
const char* petName(int petNo) { return isPet(petNo) ? kPets[petNo - 1].name : ""; }

const char* voicePrefix(int petNo) { return isPet(petNo) ? kPets[petNo - 1].voice : ""; }

std::string clothesSlot(int index) { return index >= 0 && index < kClothesSlotCount ? kClothesSlots[index] : ""; }

std::string accessorySlot(int index) { return index >= 0 && index < kAccessorySlotCount ? kAccessorySlots[index] : ""; }

std::string skeletonSlotFor(const std::string& slotName) {
    return slotName == "clothes_peijian_body" ? "clothes_peijian_neck" : slotName;
}

std::string slotFolder(const std::string& slotName) {
    std::string path = slotName;
    size_t from = 0;
    for (int n = 0; n < 2; ++n) {
        size_t at = path.find('_', from);
        if (at == std::string::npos) break;
        path[at] = '/';
        // The search goes on behind the replaced character: two passes turn "clothes_peijian_face"
        // into "clothes/peijian/face", and a name with fewer underscores ends the loop early.
        from = at + 1;
    }
    return kPictureRoot + path;
}

std::string emptyPictureOf(const std::string& slotName) { return slotFolder(slotName) + "/" + kEmptyPicture; }

std::string emptyHatPicture() { return std::string(kHatFolder) + kEmptyPicture; }

}  // namespace modeltables
