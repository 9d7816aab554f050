// RunReport: gathering and writing the run's figures.
#include "host/headless/RunReport.h"

#include <fstream>
#include <sstream>

#include "engine/core/LiveCounts.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "host/headless/ProcessMemory.h"

namespace eng::host {

// Keeps the first arrival of each page and gathers a run's figures into a text report. observe()
// returns at once while the page stays the same, and a page seen before adds no second entry; with
// an origin of 1000, page 101 first seen at 3500 is stored as 2500. collect() copies those
// arrivals and the engine's current counts into a RunReport, which format() turns into text and
// writeTo() saves.
void PageLog::observe(int page, int64_t nowMs) {
    if (page == last_) return;
    last_ = page;
    if (page == 0) return;
    for (const auto& a : arrivals_)
        if (a.first == page) return;
    arrivals_.emplace_back(page, nowMs - originMs_);
}

RunReport RunReport::collect(const Runtime& runtime, const PageLog& pages) {
    RunReport r;
    Director& d = Director::instance();
    // Without an app the page is reported as 0.
    r.page = runtime.app() ? runtime.app()->pageNumber() : 0;
    r.pagesReached = pages.arrivals();
    r.frames = d.getTotalFrames();
    LiveCounts live = liveCounts();
    r.liveNodes = live.nodes;
    r.liveTextures = live.textures;
    r.textureBytes = live.textureBytes;
    r.drawCalls = d.drawCallsLastFrame();
    // Without a renderer the binds and state changes stay 0.
    if (const Renderer* renderer = d.getRenderer()) {
        r.textureBinds = renderer->lastFrameStats().textureBinds;
        r.stateChanges = renderer->lastFrameStats().stateChanges;
    }
    r.rssKb = residentKb();
    r.peakRssKb = peakResidentKb();
    r.warnings = logLinesAt(LogLevel::Warn);
    r.errors = logLinesAt(LogLevel::Error);
    return r;
}

std::string RunReport::format() const {
    std::ostringstream o;
    o << "page " << page << "\n";
    o << "pages_reached";
    // Gives "pages_reached 101@2500 102@9000"; with no arrivals the key stands alone on its line.
    for (const auto& [p, ms] : pagesReached) o << " " << p << "@" << ms;
    o << "\n";
    o << "frames " << frames << "\n";
    o << "live_nodes " << liveNodes << "\n";
    o << "live_textures " << liveTextures << "\n";
    o << "texture_bytes " << textureBytes << "\n";
    o << "draw_calls " << drawCalls << "\n";
    o << "texture_binds " << textureBinds << "\n";
    o << "state_changes " << stateChanges << "\n";
    o << "rss_kb " << rssKb << "\n";
    o << "peak_rss_kb " << peakRssKb << "\n";
    o << "warnings " << warnings << "\n";
    o << "errors " << errors << "\n";
    return o.str();
}

bool RunReport::writeTo(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << format();
    // Flushing before the test makes a failed write show in the result rather than go unnoticed
    // when the stream closes.
    f.flush();
    return static_cast<bool>(f);
}

}  // namespace eng::host
