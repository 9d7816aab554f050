// What a preload request needs, found by reading its files: the pictures of a JSON
// scene (sprite-sheet pictures, or the image, button and bitmap-font pictures when
// the scene uses no sheets), its skeleton widgets' JSON and atlas files, and the
// page pictures an atlas names. Runs on the preloader's worker thread.
// Depends on qm::Json, the engine's file utilities and PreloadInfo. Never creates a
// texture or any GL object, never touches a cache; a missing or broken file is a
// log line and adds nothing.
#pragma once

#include <string>

#include "engine/json/Json.h"
#include "toolkit/preload/PreloadInfo.h"

namespace kzpreload {

// Scene request: sheets first, then every widget of "widgetTree".
void parseJson(const std::string& jsonFile, PreloadJsonResourceInfo& resource);
// One widget and, depth first, its "children".
void parseJsonNode(const qm::Json* widget, PreloadJsonResourceInfo& resource, bool usesSheets);
// Skeleton request: the atlas pages, then the (jsonFile -> atlasFile) pair.
void parseSpineJson(const std::string& jsonFile, const std::string& atlasFile, PreloadJsonResourceInfo& resource);
// Adds folder + name for every page the atlas names: a non-empty line directly after
// an empty one (the first line never names a page; text after the last line feed is
// not examined). Always reports success.
bool parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& resource);

}  // namespace kzpreload
