// The six pets side by side, each posed by one animation at one moment and drawn
// through the engine's skeleton renderer into a picture: the art check of the
// asset pack, as the game itself would draw the pets. Every pet is scaled to the
// same height by its setup-pose bounds and stands on a common floor line.
// Depends on engine/skeleton and the GL renderer (a current GL context, the assets
// folder on the file search path). Never writes files itself.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng::host {

struct LineupOptions {
    std::vector<std::string> pets = {"dog", "cat", "monkey", "rabbit", "tortoise", "raccoon"};
    std::string animation = "aniHappy2";
    float time = 0.4f;    // seconds into the animation
    int cellWidth = 300;  // pixels per pet
    int height = 460;
};

// The picture (rows top to bottom), or an empty one with a log line when the
// renderer cannot start. A pet that does not load leaves its cell empty, logged;
// a pet without the animation is drawn in its setup pose, logged.
Image drawPetLineup(const LineupOptions& options);

}  // namespace eng::host
