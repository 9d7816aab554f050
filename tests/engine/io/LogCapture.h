// Test helper: collects engine log lines while alive, so a test can assert the
// specific warning a bad input must produce. Restores the previous sink on exit.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng::test {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string tag;
        std::string message;
    };

    LogCapture() {
        previous_ = setLogSink([this](LogLevel l, const std::string& tag, const std::string& msg) {
            lines_.push_back({l, tag, msg});
        });
    }
    ~LogCapture() { setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // Warnings (or worse) from `tag` whose text contains every one of `parts`.
    int count(const std::string& tag, std::initializer_list<std::string> parts) const {
        int n = 0;
        for (auto& l : lines_) {
            if (l.level < LogLevel::Warn || l.tag != tag) continue;
            bool all = true;
            for (auto& p : parts) all = all && l.message.find(p) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    int warnings() const {
        int n = 0;
        for (auto& l : lines_) n += l.level >= LogLevel::Warn ? 1 : 0;
        return n;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogSink previous_;
};

}  // namespace eng::test
