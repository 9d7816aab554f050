// The length an MP3 should play, from its bytes: tags around the frames do not
// count, a Xing or Info frame count wins over the size, and what is not an MP3
// has no length.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Mp3Length.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

double secondsOf(const std::string& bytes) {
    return mp3ExpectedSeconds(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string id3v2Tag(size_t body) {
    std::string tag = "ID3\x03";
    tag += std::string(2, '\0');  // revision, flags
    for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((body >> shift) & 0x7f);
    return tag + std::string(body, 'x');
}

TEST(Mp3Length, TagsDoNotCountAndAFrameCountWins) {
    const std::string tone = test::TempFolder::read(std::string(PETCARE_TEST_DATA) + "/tone.mp3");
    const double plain = secondsOf(tone);
    EXPECT_NEAR(plain, tone.size() * 8.0 / 32000, 1e-9);  // 32 kbit/s, no frame count
    EXPECT_DOUBLE_EQ(secondsOf(id3v2Tag(3000) + tone), plain);
    EXPECT_DOUBLE_EQ(secondsOf(tone + "TAG" + std::string(125, ' ')), plain);
    EXPECT_DOUBLE_EQ(secondsOf(std::string(100, '\0') + tone), plain);  // junk before the first frame

    // The game's music carries an Info frame: its frame count gives the length,
    // whatever the size says.
    const std::string music = test::TempFolder::read(std::string(PETCARE_SOURCE_DIR) + "/assets/sound/background1.mp3");
    const double counted = secondsOf(music);
    EXPECT_NEAR(counted, 17.2, 0.1);
    EXPECT_DOUBLE_EQ(secondsOf(music + std::string(64 * 1024, '\0')), counted);
}

TEST(Mp3Length, WhatIsNotAnMp3HasNoLength) {
    for (const std::string& bytes : {std::string(), std::string("\xff\xf3"), std::string(5000, '\x5a'),
                                     std::string("\xff\xff\xff\xff", 4), id3v2Tag(10)})
        EXPECT_LT(secondsOf(bytes), 0) << bytes.size() << " bytes";
    EXPECT_LT(mp3ExpectedSecondsOfFile("/no/such/file.mp3"), 0);
}

}  // namespace
}  // namespace eng
