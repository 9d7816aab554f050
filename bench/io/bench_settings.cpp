// Cost of one settings flush (serialise, write, two fsyncs, rename) for a store of
// the game's size and a larger one: the game flushes on every mute toggle.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/io/Settings.h"

namespace {

void BM_SettingsFlush(benchmark::State& state) {
    char folder[] = "/tmp/petcare-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/UserDefault.xml";
    {
        eng::Settings s(path);
        int n = 0;
        for (auto _ : state) {
            for (int k = 0; k < state.range(0); ++k) s.setInt("key_" + std::to_string(k), n);
            ++n;
            if (!s.flush()) state.SkipWithError("flush failed");
        }
    }
    ::unlink(path.c_str());
    ::rmdir(folder);
}
BENCHMARK(BM_SettingsFlush)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
