// The fixed tables of the dressed pet: the six pets (name, voice prefix), the hat,
// clothes and accessory slots (skeleton slot names that are also the names of
// their settings keys), the folders their pictures live in and the empty picture
// that stands for nothing worn.
// Depends on nothing but the standard library. Never indexes a table with an
// unchecked number: out-of-range numbers give an empty text.
#pragma once

#include <string>

namespace modeltables {

constexpr int kFirstPet = 1;
constexpr int kLastPet = 6;
constexpr int kClothesSlotCount = 10;
constexpr int kAccessorySlotCount = 8;

constexpr const char* kHatSlot = "clothes_maozi";
constexpr const char* kHatFolder = "game/P003/choosePage/clothes/maozi/";
// The picture of an empty slot, in every slot folder.
constexpr const char* kEmptyPicture = "000tihuan.png";

bool isPet(int petNo);
// "dog", "cat", ... for pets 1 to 6; empty otherwise.
const char* petName(int petNo);
// "DUB_Jackie_", ... for pets 1 to 6; empty otherwise.
const char* voicePrefix(int petNo);

// Slot names by index ("clothes_shangyi_arml1" ...); empty outside the table.
std::string clothesSlot(int index);
std::string accessorySlot(int index);
// The skeleton slot that shows a slot's picture: the accessory body piece is drawn
// at the neck; every other slot is drawn in the slot of its own name.
std::string skeletonSlotFor(const std::string& slotName);

// "game/P003/choosePage/" + the slot name with its first two "_" made "/", so
// "clothes_shangyi_body_b" lives in "game/P003/choosePage/clothes/shangyi/body_b".
std::string slotFolder(const std::string& slotName);
// The empty picture of a clothes or accessory slot, and of the hat slot.
std::string emptyPictureOf(const std::string& slotName);
std::string emptyHatPicture();

}  // namespace modeltables
