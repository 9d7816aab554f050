// The option rules of scene-file widgets: what a widget's "options" object sets on
// the node made for it. The kind-specific rules are chosen by the options' own
// "classname" (pictures, button pictures and title, panel size and clipping, label
// text and style, skeleton skin and animation, bitmap-font text, scroll size);
// the common rules (z-order, position, scale, anchor, rotation, tag, visibility)
// follow for every widget. Also reads a skeleton widget's "customProperty".
// Depends on qm::Json, the toolkit nodes and the engine labels. Never adds a node
// to the tree or registers it; a rule that does not fit the node it is given is a
// log line and is left out.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "toolkit/preload/JsonNodeType.h"

namespace qm {
struct Json;
}
namespace eng {
class Node;
}

// What a skeleton widget's "customProperty" text holds.
struct KzSpineProperty {
    bool valid = false;  // both file names present
    std::string jsonFile, atlasFile;
    std::string skin, animation;  // empty: none
    bool loop = false;
};
KzSpineProperty kzReadSpineProperty(const qm::Json* options);

// The "path" of an options member such as "fileNameData"; empty when absent.
std::string kzOptionPath(const qm::Json* options, const char* member);

// Applies the rules of the options' kind `ruleKind` to `node`. `spriteFrames`:
// pictures are sprite-frame names rather than files. `widgetName` is for log lines.
void kzApplyKindOptions(eng::Node* node, JsonNodeType ruleKind, const qm::Json* options, bool spriteFrames,
                        const char* widgetName);

// The common rules, in the file's order, then the skeleton touch size; a toolkit
// node then saves its position, rotation, scale and z-order.
void kzApplyCommonOptions(eng::Node* node, const qm::Json* options);

// Where `node`'s anchor point lies in its own space: positions in the file (of
// widgets and of key frames) are offsets from the parent's.
eng::Vec2 kzAnchorInPoints(const eng::Node* node);

// Saves the current position of a toolkit node (after the loader moved it).
void kzSavePosition(eng::Node* node);
