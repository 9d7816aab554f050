// How long an MP3 file should play, judged from its bytes before any decoding: the
// first frame header's bit rate, sample rate and layer, and the frame count of a
// Xing, Info or VBRI header when the encoder wrote one (variable bit rates), else
// the file's size past its tags at the header's constant bit rate. The audio
// backend sets this against what the decoder gave, so a file damaged after a good
// header (which the decoder accepts and turns into silence) is noticed.
// Depends on nothing but the standard library; never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// Seconds the MP3 in `data` should play, or a negative value when no MPEG audio
// frame header is found near its start (not an MP3, or not one this can judge).
double mp3ExpectedSeconds(const uint8_t* data, size_t size);
// The same for a file; negative when it cannot be read either.
double mp3ExpectedSecondsOfFile(const std::string& path);

}  // namespace eng
