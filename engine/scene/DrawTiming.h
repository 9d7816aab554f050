// The frame's batching time: how long the nodes' own drawing takes (turning a node
// into world-space vertices and handing them to the renderer's batcher), summed over
// every node drawn, less the GL submission that runs inside it. Off by default, as it
// reads the clock twice per node drawn; the frame-budget benchmarks turn it on.
// Depends on the renderer's submission counter; used by Node::visit and the director.
#pragma once

#include <cstdint>

#include "engine/core/Stopwatch.h"
#include "engine/render/Renderer.h"

namespace eng {

class DrawTiming {
public:
    static void setEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }
    // Nanoseconds since the program started; never reset, read it by difference.
    static int64_t totalNanos() { return total_; }

    // Runs `drawing`, which submits to `renderer`, timing it when enabled.
    template <typename Fn>
    static void run(Renderer& renderer, Fn&& drawing) {
        if (!enabled_) {
            drawing();
            return;
        }
        const int64_t submitted = renderer.submitNanos();
        const int64_t start = monotonicNanos();
        drawing();
        total_ += monotonicNanos() - start - (renderer.submitNanos() - submitted);
    }

private:
    static inline bool enabled_ = false;
    static inline int64_t total_ = 0;
};

}  // namespace eng
