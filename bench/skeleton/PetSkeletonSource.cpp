// Text for the generated pet skeleton. Values vary per bone so no two bones pose
// alike (a benchmark of identical work would flatter caches).
#include "PetSkeletonSource.h"

#include <cstdio>
#include <sstream>

namespace petbench {

// Builds the JSON by hand, so each list writes its comma before every element but the first. Names
// tie the parts together: slot sN sits on a bone bM, shows attachment aN, and that attachment's
// path names an atlas region rK from petAtlasText.
std::string petSkeletonJson() {
    std::ostringstream j;
    j << R"({"skeleton":{"width":300,"height":400,"hash":"bench-pet"},"bones":[{"name":"b0"})";
    // Parent (i - 1) / 2 makes a binary tree and puts each parent before its children: b1 and b2
    // hang from b0, b29 from b14.
    for (int i = 1; i < kBones; ++i)
        j << R"(,{"name":"b)" << i << R"(","parent":"b)" << (i - 1) / 2 << R"(","length":20,"x":)" << 10 + i % 7
          << R"(,"y":)" << (i % 5) - 2 << R"(,"rotation":)" << (i * 37) % 360 - 180 << "}";
    j << R"(],"slots":[)";
    // With 40 slots on 30 bones the modulo wraps, so s30 to s39 go back to b0 to b9.
    for (int i = 0; i < kSlots; ++i)
        j << (i ? "," : "") << R"({"name":"s)" << i << R"(","bone":"b)" << i % kBones << R"(","attachment":"a)" << i
          << R"(","blend":")" << (i == kSlots - 1 ? "additive" : "normal") << R"("})";
    j << R"(],"skins":[{"name":"default","attachments":{)";
    // Attachments share the 16 regions, so s16 shows r0 again, turned by 16 * 11 % 90 = 86
    // degrees.
    for (int i = 0; i < kSlots; ++i)
        j << (i ? "," : "") << R"("s)" << i << R"(":{"a)" << i << R"(":{"path":"r)" << i % kRegions
          << R"(","x":10,"y":0,"rotation":)" << i * 11 % 90 << R"(,"width":40,"height":40}})";
    j << R"(}}],"events":{"step":{"int":1}},"animations":{"idle":{"bones":{)";
    for (int i = 0; i < kBones; ++i) {
        j << (i ? "," : "") << R"("b)" << i << R"(":{"rotate":[{"time":0,"angle":0,"curve":[0.25,0,0.75,1]},)"
          << R"({"time":0.5,"angle":)" << 5 + i % 20 << R"(},{"time":1,"angle":0}])";
        if (i % 3 == 0) j << R"(,"translate":[{"time":0,"x":0,"y":0},{"time":1,"x":2,"y":3}])";
        if (i % 4 == 0) j << R"(,"scale":[{"time":0,"x":1,"y":1},{"time":0.5,"x":1.1,"y":0.9},{"time":1,"x":1,"y":1}])";
        j << "}";
    }
    j << R"(},"slots":{"s1":{"color":[{"time":0,"color":"ffffffff"},{"time":1,"color":"ff8080ff"}]}},)"
      << R"("events":[{"time":0.25,"name":"step"},{"time":0.75,"name":"step"}]}}})";
    return j.str();
}

std::string petAtlasText(const std::string& pageName) {
    std::ostringstream a;
    a << "\n" << pageName << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // Regions fill the page row by row: r6 lands at (6 % 4) * 64 = 128, (6 / 4) * 64 = 64. A size
    // of 60 leaves 4 pixels free in each cell.
    for (int i = 0; i < kRegions; ++i) {
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "r%d\n  rotate: %s\n  xy: %d, %d\n  size: %f, %f\n  orig: %f, %f\n  offset: 0, 0\n  index: -1\n",
                      i, i % 5 == 0 ? "true" : "false", (i % 4) * 64, (i / 4) * 64, 60.0, 60.0, 60.0, 60.0);
        a << buf;
    }
    return a.str();
}

}  // namespace petbench
