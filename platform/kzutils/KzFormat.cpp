// kzFormat and kzPadded.
#include "platform/kzutils/KzFormat.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

// Formats in two passes, one to measure and one to write. The first pass uses up its argument
// list, hence the copy. An empty result or a formatting error gives "".
std::string kzFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

// The width is a minimum that includes the sign: 7 at width 3 gives "007", -7 gives "-07", and
// 1234 is not cut.
std::string kzPadded(int n, int width) {
    if (width < 0 || width > 64) {
        ENG_LOGW("KzUtils", "zero-padded number: width %d is out of range 0..64", width);
        width = width < 0 ? 0 : 64;
    }
    return kzFormat("%0*d", width, n);
}
