// Test helper: collects engine log lines while alive, so a test can assert the
// specific warning a bad input must produce. It puts back whatever sink was there
// before it (another capture, or the default), so captures nest: an outer capture
// keeps seeing lines once an inner one has ended. A capture that ends out of order
// leaves no dangling sink behind: its sink outlives it and passes lines on to the
// sink before it. Lines may come from the texture worker, so they are kept under a
// lock and handed out as copies. Depends on the engine log only.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <mutex>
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
        // "tag: message", as the tests quote a line.
        std::string text() const { return tag + ": " + message; }
    };

    // Keeps the lines at `lowest` and above (every line by default); the others
    // are swallowed while the capture lives.
    explicit LogCapture(LogLevel lowest = LogLevel::Debug) : state_(std::make_shared<State>()) {
        state_->lowest = lowest;
        LogSink previous =
            setLogSink([state = state_](LogLevel level, const std::string& tag, const std::string& message) {
                state->take(level, tag, message);
            });
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->previous = std::move(previous);
    }
    ~LogCapture() { end(); }
    // Stops keeping lines and puts the sink before back; the kept lines stay
    // readable. Ending twice does nothing more.
    void end() {
        LogSink previous;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->ended) return;
            state_->ended = true;
            previous = state_->previous;
        }
        setLogSink(std::move(previous));
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->lines;
    }
    // Every kept line as "tag: message".
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Line& l : lines()) out.push_back(l.text());
        return out;
    }
    // The messages of the kept lines, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const Line& l : lines()) out.push_back(l.message);
        return out;
    }
    // The messages of the kept lines from `tag`, in order.
    std::vector<std::string> messagesFrom(const std::string& tag) const {
        std::vector<std::string> out;
        for (const Line& l : lines())
            if (l.tag == tag) out.push_back(l.message);
        return out;
    }
    // The last kept line as "tag: message", or "(no line)", for failure messages.
    std::string last() const {
        std::vector<Line> all = lines();
        return all.empty() ? "(no line)" : all.back().text();
    }
    bool empty() const { return lines().empty(); }

    // Whether some kept line's "tag: message" contains `part`.
    bool contains(const std::string& part) const {
        for (const Line& l : lines())
            if (l.text().find(part) != std::string::npos) return true;
        return false;
    }
    // Whether a line of exactly `level` from `tag` contains `part`.
    bool saw(LogLevel level, const std::string& tag, const std::string& part) const {
        for (const Line& l : lines())
            if (l.level == level && l.tag == tag && l.message.find(part) != std::string::npos) return true;
        return false;
    }
    // Warnings (or worse) from `tag` whose text contains every one of `parts`.
    int count(const std::string& tag, std::initializer_list<std::string> parts) const {
        int n = 0;
        for (const Line& l : lines()) {
            if (l.level < LogLevel::Warn || l.tag != tag) continue;
            bool all = true;
            for (const auto& p : parts) all = all && l.message.find(p) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    int warnings() const {
        int n = 0;
        for (const Line& l : lines()) n += l.level >= LogLevel::Warn ? 1 : 0;
        return n;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->lines.clear();
    }

private:
    // Shared with the sink, which may be called after the capture has ended.
    struct State {
        std::mutex mutex;
        std::vector<Line> lines;
        LogLevel lowest = LogLevel::Debug;
        LogSink previous;
        bool ended = false;

        // Called under the log's own lock: an ended capture passes the line on
        // without going through the log again.
        void take(LogLevel level, const std::string& tag, const std::string& message) {
            LogSink next;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!ended) {
                    if (level >= lowest) lines.push_back({level, tag, message});
                    return;
                }
                next = previous;
            }
            if (next) next(level, tag, message);
            else if (level >= logLevel())
                std::fprintf(stderr, "%s/%s: %s\n", logLevelLetter(level), tag.c_str(), message.c_str());
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace eng::test
