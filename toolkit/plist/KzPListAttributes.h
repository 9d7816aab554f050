// The attribute keys of a property-list node dictionary, applied in their fixed
// order (position, scale, anchorPoint, newAnchorPoint, rotation, visible,
// contentSize, opacity), the sprite picture chosen by "filename" and the lazy flag,
// the "index" of an entry, and saving the resulting layout into the node's KzBase.
// Every scalar is read as text; an absent or empty value is skipped, and a value
// that is not a usable number is skipped with a log line, so a bad file can never
// put a NaN into a transform.
// Depends on Node, KzSprite, KzBase, Value and KzUtils' position parser. Never
// adds or removes nodes.
#pragma once

#include <string>

#include "engine/io/Value.h"

namespace eng {
class Node;
}
class KzBase;
class KzSprite;

namespace kzplist {

// The value of `key` as text; empty when absent, empty, or not a scalar.
std::string textOf(const eng::Value& dict, const char* key);

// The entry's "index", or `fallback` (its position) when absent or empty; -1 with a
// log line when it is not a whole number (written "1" or "1.0" alike).
int indexOf(const eng::Value& dict, int fallback, const std::string& entryKey);

// Applies the attribute keys; "opacity" only with `withOpacity` (toolkit sprites).
void applyAttributes(eng::Node* node, const eng::Value& dict, bool withOpacity);

// Position, rotation, scale and z-order as the restore operations will return to.
void saveLayout(KzBase* kz);

// The "filename" of the dictionary: a picture of the assets, so an absolute name or
// one that climbs out with ".." gives "" with a log line.
std::string pictureOf(const eng::Value& dict);

// "filename" and `lazy` decide what the sprite shows: the placeholder (not loaded,
// the file name stored when given) or the picture itself. A picture that cannot be
// loaded leaves the placeholder with the name stored, and a log line.
void settlePicture(KzSprite* sprite, const eng::Value& dict, bool lazy);

}  // namespace kzplist
