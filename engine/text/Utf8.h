// UTF-8 to code points for text layout. Malformed bytes become U+FFFD one byte at a
// time, so broken text still lays out and never reads past its end. No dependencies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

constexpr char32_t kReplacementChar = 0xFFFD;

std::u32string decodeUtf8(const std::string& text);

}  // namespace eng
