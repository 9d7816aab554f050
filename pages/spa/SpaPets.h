// The spa's pet table: for each pet number (1 dog, 2 cat, 3 monkey, 4 rabbit,
// 5 tortoise, 6 raccoon) its skeleton files, where it stands in its holder, and
// how far the cream and toothpaste-foam pictures move to sit on its face.
// Depends on geometry only. Never answers a pet outside 1 to 6 (null instead).
#pragma once

#include "engine/core/Geometry.h"

struct SpaPet {
    static constexpr float kScale = 1.2f;
    const char* json;
    const char* atlas;
    float dx;  // the skeleton stands at (holder width / 2 + dx, holder height / heightDivisor)
    float heightDivisor;
    eng::Vec2 creamOffset;  // "mianmo" moves by this
    eng::Vec2 foamOffset;   // "paomo" moves by this
    eng::Vec2 spitOffset;   // the spit splash from the mouth
};

namespace spapets {

inline const SpaPet* pet(int petNo) {
    static const SpaPet kPets[6] = {
        {"game/skeleton/dog2/dog.json", "game/skeleton/dog2/dog.atlas", 0, 4.7f, {-10, 0}, {0, -25}, {-5, -38}},
        {"game/skeleton/cat2/cat.json", "game/skeleton/cat2/cat.atlas", 5, 4.7f, {0, 0}, {0, 0}, {-5, -38}},
        {"game/skeleton/monkey2/monkey.json",
         "game/skeleton/monkey2/monkey.atlas",
         30,
         4.7f,
         {0, 0},
         {8, -9},
         {-5, -38}},
        {"game/skeleton/rabbit2/rabbit2.json",
         "game/skeleton/rabbit2/rabbit2.atlas",
         -10,
         2.9f,
         {15, 8},
         {24, 0},
         {12, -38}},
        {"game/skeleton/tortoise2/tortoise.json",
         "game/skeleton/tortoise2/tortoise.atlas",
         12,
         4.2f,
         {0, 0},
         {0, 0},
         {-5, -38}},
        {"game/skeleton/palm2/palm.json", "game/skeleton/palm2/palm.atlas", 12, 4.5f, {5, 0}, {15, 0}, {-5, -38}},
    };
    return petNo >= 1 && petNo <= 6 ? &kPets[petNo - 1] : nullptr;
}

// Pets 1, 3 and 5 speak with the boy's voice ("voice1_" lines).
inline bool isBoy(int petNo) { return petNo % 2 == 1; }

}  // namespace spapets
