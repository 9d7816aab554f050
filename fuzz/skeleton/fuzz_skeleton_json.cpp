// libFuzzer target: the JSON skeleton reader on arbitrary bytes, with and without
// an atlas to resolve regions against. A reader must return data or null; the
// data it returns must pose without faults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static bool quiet = (eng::setLogLevel(eng::LogLevel::Error), true);
    (void)quiet;
    static auto atlas = eng::Atlas::createFromText("\np.png\nsize: 64, 64\na\n  xy: 0, 0\n  size: 8, 8\n", "", false);
    std::string text(reinterpret_cast<const char*>(bytes), size);
    auto data = eng::SkeletonJson(atlas.get(), 0.5f).readText(text, "fuzz");
    if (!data) return 0;
    eng::Skeleton skeleton(*data);
    eng::AnimationState state(*data);
    for (const auto& a : data->animations) {
        state.setAnimation(0, a->name(), true);
        state.update(0.37f);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        (void)skeleton.bounds();
    }
    return 0;
}
