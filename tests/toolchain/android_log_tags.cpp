// Built by scripts/check-phone-toolchain.sh with the log's Android branch and linked
// with -Wl,--wrap=__android_log_write against Android's log library: every line,
// tagged or not, must reach that library with a real tag, since it does not guard
// against a null one. Exits non-zero when one does not.
#include <android/log.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

extern "C" int __real___android_log_write(int prio, const char* tag, const char* text);

namespace {
int g_lines = 0;
int g_nullTags = 0;
}  // namespace

extern "C" int __wrap___android_log_write(int prio, const char* tag, const char* text) {
    ++g_lines;
    if (!tag) {
        ++g_nullTags;
        return 0;  // the real library is not handed what would crash it on a phone
    }
    return __real___android_log_write(prio, tag, text);
}

int main() {
    eng::setLogLevel(eng::LogLevel::Debug);
    eng::logLine(eng::LogLevel::Info, "Check", "a tagged line");
    eng::logLine(eng::LogLevel::Warn, nullptr, "a line without a tag");
    eng::logLine(eng::LogLevel::Error, nullptr, "%s", "another");
    if (g_lines != 3 || g_nullTags != 0) {
        std::fprintf(stderr, "android log: %d lines reached the log library, %d with a null tag\n", g_lines,
                     g_nullTags);
        return 1;
    }
    return 0;
}
