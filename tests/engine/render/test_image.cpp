// Image: PNG and JPEG round trips, alpha conversions, flipping, rejection of
// truncated, garbage and mislabelled data with the decoder's log line, and a
// PNG's size read from its header.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/Image.h"
#include "tests/engine/render/GLTestSupport.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

using test::LogCapture;

// Makes pictures in memory, sends them through the encoders, files and alpha conversions, and
// compares the bytes that return. gradient() supplies the patterned ones: its values change with x
// and y, so swapped rows, columns or channels show up. badInputs() damages good encodings of the
// same gradient to feed the rejection tests, and a failed decode or size read must leave its
// target as it was. Width and height must be at least 2, because the ramps divide by w - 1 and h -
// 1.
Image gradient(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.data().data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x + y) & 0xFF);
            // Alpha falls by 3 a column, so the widest picture here, 40 pixels, ends at 255 - 39 *
            // 3 = 138. That stays above 128, where premultiplying still round-trips within one;
            // from x = 86 on the value would wrap.
            p[3] = static_cast<uint8_t>(255 - x * 3);
        }
    return img;
}

TEST(ImagePNG, RoundTripKeepsEveryPixel) {
    Image src = gradient(37, 21);  // odd width: rows are not 8-byte multiples
    std::vector<uint8_t> png = src.encodePNG();
    ASSERT_FALSE(png.empty());
    Image back;
    ASSERT_TRUE(back.initWithFileData(png.data(), png.size()));
    EXPECT_EQ(back.width(), 37);
    EXPECT_EQ(back.height(), 21);
    EXPECT_FALSE(back.hasPremultipliedAlpha());
    EXPECT_EQ(back.data(), src.data());
}

TEST(ImagePNG, PremultipliedImageIsSavedStraightWithinOne) {
    Image src = gradient(40, 8);
    Image pre = src;
    pre.premultiplyAlpha();
    std::vector<uint8_t> png = pre.encodePNG(true);
    Image back;
    ASSERT_TRUE(back.initWithFileData(png.data(), png.size()));
    ASSERT_EQ(back.data().size(), src.data().size());
    for (size_t i = 0; i < src.data().size(); ++i) {
        // Premultiplying leaves alpha alone, so it must come back exactly; only colour may be off
        // by one.
        if (i % 4 == 3) {
            ASSERT_EQ(back.data()[i], src.data()[i]) << "alpha changed at byte " << i;
        } else {
            // i | 3 is the alpha byte of the same pixel: byte 5 maps to 7.
            ASSERT_NEAR(back.data()[i], src.data()[i], 1) << "at byte " << i << " alpha " << int(src.data()[i | 3]);
        }
    }
}

// Rounding to 8 bits loses up to half a step, and dividing by alpha enlarges that by 255 / alpha:
// about 1.99 times at 128, so just under one step, but nearly 4 times at 64.
TEST(ImageAlpha, PremultiplyThenUnpremultiplyWithinOneForVisibleAlpha) {
    // Below half opacity colour precision is lost by design; these are the alphas
    // where a round trip must hold.
    for (int a : {128, 160, 200, 254, 255}) {
        std::vector<uint8_t> raw;
        for (int c = 0; c < 256; ++c) raw.insert(raw.end(), {uint8_t(c), uint8_t(255 - c), uint8_t(c / 2), uint8_t(a)});
        Image img;
        img.initWithRawRGBA(256, 1, raw, false);
        img.premultiplyAlpha();
        EXPECT_TRUE(img.hasPremultipliedAlpha());
        img.unpremultiplyAlpha();
        for (size_t i = 0; i < raw.size(); ++i) ASSERT_NEAR(img.data()[i], raw[i], 1) << "alpha " << a << " byte " << i;
    }
}

TEST(ImageAlpha, PremultiplyScalesColourAndIsIdempotent) {
    Image img;
    img.initWithRawRGBA(1, 1, {200, 100, 50, 128}, false);
    img.premultiplyAlpha();
    img.premultiplyAlpha();  // already premultiplied: no second scaling
    // 200 * 128 / 255 is about 100.4 and becomes 100; a second scaling would have given 50.
    EXPECT_EQ(img.data(), (std::vector<uint8_t>{100, 50, 25, 128}));
}

TEST(ImageFlip, FlipSwapsRowsAndTwiceRestores) {
    Image src = gradient(5, 4);
    Image img = src;
    img.flipVertically();
    for (int y = 0; y < 4; ++y) EXPECT_EQ(0, std::memcmp(img.pixel(0, y), src.pixel(0, 3 - y), 5 * 4));
    img.flipVertically();
    EXPECT_EQ(img.data(), src.data());
}

TEST(ImageJPEG, EncodeDecodeKeepsSizeAndApproximateColour) {
    // JPEG is lossy, and a flat colour keeps its error small enough for the tolerance of 6.
    Image src = test::solidImage(48, 30, Color4B(200, 60, 30, 255));
    std::vector<uint8_t> jpg = src.encodeJPEG(90);
    ASSERT_GT(jpg.size(), 3u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    Image back;
    ASSERT_TRUE(back.initWithFileData(jpg.data(), jpg.size()));
    EXPECT_EQ(back.width(), 48);
    EXPECT_EQ(back.height(), 30);
    const uint8_t* p = back.pixel(24, 15);
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 60, 6);
    EXPECT_NEAR(p[2], 30, 6);
    EXPECT_EQ(p[3], 255);
}

TEST(ImageFile, SaveAndLoadByExtension) {
    test::TempFolder scratch("petcare-image");
    ASSERT_FALSE(scratch.empty());
    const std::string dir = scratch.path();
    Image src = gradient(16, 16);
    // The upper-case extension checks that the format is chosen without regard to case.
    std::string png = dir + "/a.png", jpg = dir + "/b.JPG";
    ASSERT_TRUE(src.saveToFile(png));
    ASSERT_TRUE(src.saveToFile(jpg));
    Image a, b;
    ASSERT_TRUE(a.initWithFile(png));
    ASSERT_TRUE(b.initWithFile(jpg));
    EXPECT_EQ(a.data(), src.data());
    EXPECT_EQ(b.width(), 16);
    EXPECT_EQ(b.pixel(3, 3)[3], 255);  // JPEG has no alpha: opaque
    LogCapture log;
    EXPECT_FALSE(src.saveToFile(dir + "/c.bmp"));
    EXPECT_EQ(log.count("Image", {"unknown extension"}), 1);
}

struct BadData {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expectedLog;
};

std::vector<BadData> badInputs() {
    Image src = gradient(32, 32);
    std::vector<uint8_t> png = src.encodePNG();
    std::vector<uint8_t> jpg = src.encodeJPEG();
    std::vector<uint8_t> pngHalf(png.begin(), png.begin() + png.size() / 2);
    // Eight bytes are just the PNG signature: enough to be taken for a PNG, so the PNG decoder
    // reports the failure and not the format check.
    std::vector<uint8_t> pngHeaderOnly(png.begin(), png.begin() + 8);
    // Keeps 40 bytes, not half, which ends inside the JPEG headers before any pixel data.
    std::vector<uint8_t> jpgHalf(jpg.begin(), jpg.begin() + 40);
    std::vector<uint8_t> pngCorrupt = png;
    // Starts past the signature and header chunk, which end at byte 33, and stops short of the
    // 12-byte end chunk, so the picture looks well formed until its body is decoded.
    for (size_t i = 60; i < pngCorrupt.size() - 20; i += 7) pngCorrupt[i] ^= 0x5A;
    return {
        {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "unknown picture format"},
        {"empty", {}, "no picture data"},
        {"png_truncated_half", pngHalf, "PNG decode failed"},
        {"png_signature_only", pngHeaderOnly, "PNG decode failed"},
        {"png_corrupted_body", pngCorrupt, "PNG decode failed"},
        {"jpeg_truncated_header", jpgHalf, "JPEG"},
    };
}

class ImageBadData : public ::testing::TestWithParam<BadData> {};

TEST_P(ImageBadData, RejectedWithLogLineAndImageUnchanged) {
    const BadData& c = GetParam();
    Image img = test::solidImage(2, 2, Color4B(9, 9, 9, 9));
    LogCapture log;
    // The empty vector may give a null pointer, so the size must be tested before a byte is read.
    EXPECT_FALSE(img.initWithFileData(c.bytes.data(), c.bytes.size()));
    EXPECT_GE(log.count("Image", {c.expectedLog}), 1) << c.name;
    EXPECT_EQ(img.width(), 2);  // a failed decode leaves the old picture
    EXPECT_EQ(img.data()[0], 9);
}

// badInputs() runs while tests are registered, before any test body, so it cannot lean on a
// fixture.
INSTANTIATE_TEST_SUITE_P(Cases, ImageBadData, ::testing::ValuesIn(badInputs()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ImageBadData, RawPixelsOfWrongSizeAreRefused) {
    Image img;
    LogCapture log;
    // 4x4 RGBA needs 64 bytes and gets 10.
    img.initWithRawRGBA(4, 4, std::vector<uint8_t>(10), false);
    EXPECT_TRUE(img.empty());
    EXPECT_EQ(log.count("Image", {"do not match 4x4"}), 1);
}

TEST(ImageBadData, MissingFileIsALogLine) {
    Image img;
    LogCapture log;
    EXPECT_FALSE(img.initWithFile("/nonexistent/picture.png"));
    EXPECT_EQ(log.count("Image", {"cannot read picture /nonexistent/picture.png"}), 1);
}

// The size from the header alone: what a PNG says, and false with a log line for
// anything that is not a whole PNG header, without reading past the bytes there are.
TEST(ImageSizeOfFile, APngGivesItsSizeAndAnythingElseALogLine) {
    test::TempFolder scratch("petcare-image-size");
    ASSERT_FALSE(scratch.empty());
    const Image src = gradient(37, 21);
    const std::vector<uint8_t> png = src.encodePNG();
    std::vector<uint8_t> wrongChunk = png;
    // Bytes 0-7 are the signature, 8-11 the chunk length, 12-15 its type, 16-19 the width and
    // 20-23 the height. Hence 24 bytes are enough for the size and 23 are not.
    std::memcpy(wrongChunk.data() + 12, "IDAT", 4);
    std::vector<uint8_t> zeroWide = png;
    std::memset(zeroWide.data() + 16, 0, 4);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"png", png, true},
        {"header only", std::vector<uint8_t>(png.begin(), png.begin() + 24), true},
        {"cut in the height", std::vector<uint8_t>(png.begin(), png.begin() + 23), false},
        {"jpeg", src.encodeJPEG(), false},
        {"first chunk not the header", wrongChunk, false},
        {"zero wide", zeroWide, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The JPEG bytes also get a .png name, so the content and not the extension must decide.
        const std::string file = scratch.path() + "/" + c.name + ".png";
        {
            FILE* f = std::fopen(file.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            // Closing flushes the buffered bytes; before that sizeOfFile could find a short file.
            std::fclose(f);
        }
        int w = -1, h = -1;
        LogCapture log;
        EXPECT_EQ(Image::sizeOfFile(file, w, h), c.ok);
        if (c.ok) {
            EXPECT_EQ(w, 37);
            EXPECT_EQ(h, 21);
        } else {
            EXPECT_EQ(log.count("Image", {"no PNG header"}), 1);
            EXPECT_EQ(w, -1) << "sizes written on failure";
        }
    }
    LogCapture log;
    int w = 0, h = 0;
    EXPECT_FALSE(Image::sizeOfFile(scratch.path() + "/none.png", w, h));
    EXPECT_EQ(log.count("Image", {"cannot read picture"}), 1);
}

}  // namespace
}  // namespace eng
