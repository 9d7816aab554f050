// Benchmarks that need the whole engine start it the same way: one headless GL
// context for the binary, the virtual clock, the repo's assets and a scratch
// writable folder. Depends on host/common's Runtime; header only.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/render/GLContext.h"
#include "host/common/AssetPaths.h"
#include "host/common/Runtime.h"

namespace benchsupport {

// The scratch writable folder (remove it with host::removeTempFolder when done), or ""
// with the benchmark marked as skipped when there is no GL or the engine fails.
// `screen` is the phone's screen in pixels (the runtime's default when empty); it
// must fit the context, which the first call of the binary sizes.
inline std::string startHeadlessEngine(benchmark::State& state, eng::host::Runtime& runtime, int width, int height,
                                       eng::Size screen = eng::Size()) {
    static std::unique_ptr<eng::GLContext> context = eng::GLContext::createHeadless(width, height);
    if (!context) {
        state.SkipWithError("no headless GL context");
        return "";
    }
    eng::Clock::instance().useVirtualTime();
    eng::host::RuntimeConfig config;
    if (!screen.isEmpty()) config.screenPixels = screen;
    config.assetsFolder = eng::host::findAssetsFolder(PETCARE_SOURCE_DIR);
    config.writableFolder = eng::host::makeTempFolder("petcare-bench");
    if (config.writableFolder.empty() || !runtime.start(config)) {
        state.SkipWithError("the engine did not start");
        return "";
    }
    return config.writableFolder;
}

}  // namespace benchsupport
