// Reads our JSON skeleton format (FORMAT.md) into SkeletonData, resolving region
// attachments against an atlas and multiplying lengths, positions and sizes by a
// scale. Depends on the library's JSON reader (engine/json), io and the skeleton
// data types; never returns a half-built skeleton: any broken part is a log line
// and null.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Atlas;

class SkeletonJson {
public:
    // `atlas` may be null (attachments then have no picture); it must outlive the data.
    explicit SkeletonJson(const Atlas* atlas, float scale = 1.0f) : atlas_(atlas), scale_(scale) {}

    std::unique_ptr<SkeletonData> readFile(const std::string& path) const;
    // `source` names the text in log lines.
    std::unique_ptr<SkeletonData> readText(const std::string& text, const std::string& source = "text") const;

private:
    const Atlas* atlas_;
    float scale_;
};

}  // namespace eng
