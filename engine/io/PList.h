// XML property lists: reading them into an eng::Value tree (sprite sheets, particle
// and menu files, node layouts, physics shapes, the settings file) and writing one
// back (tools, tests, the settings store). Dates and data blobs stay as their text.
// Depends on tinyxml2, Value and FileUtils. Never throws and never crashes on a bad
// file: the reading helpers log one line and hand back an empty dictionary.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/io/Value.h"

namespace eng {

class PList {
public:
    // The root dictionary of a file found through the asset search paths.
    // Missing, broken or not a dictionary: a log line and an empty dictionary.
    static Value readFile(const std::string& file);
    // The same for text already in memory; `nameForLog` says where it came from.
    static Value readBuffer(const char* data, size_t size, const std::string& nameForLog = "<buffer>");

    // Strict form for callers that must tell a bad file from an empty one (the
    // settings store), logging nothing. False, with the reason in `error`, when the
    // text is not XML or its root is not a dictionary. Entries that make no sense
    // (a key without a value, an unknown element) are skipped and described in
    // `warnings`; an <integer> or <real> that is not a number is kept as its text.
    static bool parse(const char* data, size_t size, Value& root, std::string* error = nullptr,
                      std::vector<std::string>* warnings = nullptr);

    // A complete document with the XML declaration and the property-list doctype.
    // Null values have no property-list form and are left out.
    static std::string toXml(const Value& root);
    // toXml written through FileUtils::writeFileAtomically; false (logged) on failure.
    static bool writeFile(const Value& root, const std::string& path);
};

}  // namespace eng
