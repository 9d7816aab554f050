// Small text helpers shared by the KzUtils files: printf into a std::string sized
// to fit (never a fixed buffer), a null C string read as "", and "0"/"1" flags.
// Depends on the standard library only.
#pragma once

#include <string>

std::string kzFormat(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

inline std::string kzText(const char* s) { return s ? s : ""; }
inline const char* kzFlag(bool b) { return b ? "1" : "0"; }
// The digits format "%0<width>d" for a zero-padded number; a width below 0 or
// above 64 is a log line and is treated as 0 (or 64).
std::string kzPadded(int n, int width);
