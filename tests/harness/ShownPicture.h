// Whether a sprite shows a given picture file. The game names pictures by path and
// the engine draws most of them from sprite sheets, so a test asks this instead of
// comparing the sprite's texture with the loose file's. Depends on the engine's
// sprite, picture sheets and texture cache; main thread, director running.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Sprite.h"

namespace eng::test {

// True when the sprite shows `file`: its frame in the picture's sheet, or the
// loose file's whole texture when no sheet holds the picture.
::testing::AssertionResult showsPicture(const Sprite* sprite, const std::string& file);

}  // namespace eng::test
