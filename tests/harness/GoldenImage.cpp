// Golden picture comparison.
#include "tests/harness/GoldenImage.h"

#include <cctype>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng::test {
namespace {

// Alpha is left out, and the result is the largest of the three differences, not their sum: (10,
// 20, 30) against (12, 50, 30) gives 30.
int channelDiff(const uint8_t* a, const uint8_t* b) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    return worst;
}

// Just the exact value "1" turns writing on; unset, empty or "true" leaves the comparison in
// force.
bool updating() {
    const char* v = std::getenv("PETCARE_UPDATE_GOLDENS");
    return v && std::string(v) == "1";
}

// The folder of the running binary, or "." when it cannot be read.
std::string binaryFolder() {
    // The error_code overload reports a failed read through ec instead of throwing, which is what
    // lets the "." fallback work.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// A file-name-safe form of the running test's full name ("Suite.Test", parameters included).
std::string testFolderName() {
    // GoogleTest gives null here when no test is running, hence the "no-test" name.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    // Parameterized names contain '/', which would otherwise split the name into nested folders:
    // "A/Tour.Page/0" becomes "A_Tour.Page_0". The cast matters because isalnum is undefined for
    // negative char values.
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) c = '_';
    return name;
}

// The golden's file name without its folder and ".png".
std::string stemOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    return name;
}

// Writes the three pictures of a mismatch; returns the folder, or "" when it cannot.
std::string writeMismatch(const Image& actual, const Image& golden, const std::string& goldenPath, int channel) {
    // What comes back on success is a path prefix, folder plus golden stem, to which callers
    // append ".actual.png" and the like. A folder that cannot be created is not reported here; it
    // shows up as a failed save below.
    const std::string folder = goldenOutputFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string base = folder + "/" + stemOf(goldenPath);
    bool ok = actual.saveToFile(base + ".actual.png");
    if (!golden.empty()) {
        // The save stands before "&& ok" so that it still runs after an earlier one failed.
        ok = golden.saveToFile(base + ".expected.png") && ok;
        if (golden.width() == actual.width() && golden.height() == actual.height())
            ok = differencePicture(actual, golden, channel).saveToFile(base + ".diff.png") && ok;
    }
    return ok ? base : std::string();
}

}  // namespace

Image boxDownscale(const Image& image, int factor) {
    if (factor <= 1 || image.empty()) return image;
    const int w = image.width() / factor, h = image.height() / factor;
    if (w == 0 || h == 0) return Image();
    // Widening before the multiplication keeps the byte count out of int arithmetic.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    const int n = factor * factor;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const uint8_t* p = image.pixel(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Adding n / 2 rounds to nearest instead of down: with factor 2, the values 10, 10,
            // 11, 11 sum to 42, and (42 + 2) / 4 gives 11. Alpha is averaged in the same way.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    Image small;
    small.initWithRawRGBA(w, h, std::move(rgba), image.hasPremultipliedAlpha());
    return small;
}

Image quantizeChannels(const Image& image, int step) {
    if (step <= 1 || image.empty()) return image;
    Image out = image;
    std::vector<uint8_t>& rgba = out.data();
    for (size_t i = 0; i < rgba.size(); ++i) {
        // Every fourth byte is alpha and stays exact.
        if (i % 4 == 3) continue;
        // With step 8, 13 becomes 17 / 8 * 8 = 16, and 255 becomes 256, which the clamp below
        // brings back to 255; without it the cast would wrap to 0.
        const int rounded = (rgba[i] + step / 2) / step * step;
        rgba[i] = static_cast<uint8_t>(std::min(255, rounded));
    }
    return out;
}

Image differencePicture(const Image& actual, const Image& golden, int channel) {
    const int w = std::min(actual.width(), golden.width()), h = std::min(actual.height(), golden.height());
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* a = actual.pixel(x, y);
            const uint8_t* g = golden.pixel(x, y);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            const int d = channelDiff(a, g);
            if (d > channel) {
                // Starting from 128 keeps even a small excess visible: a difference of 25 gives
                // red 153, and from 127 up it saturates at 255.
                out[0] = static_cast<uint8_t>(std::min(255, 128 + d));
                out[1] = out[2] = 0;
            } else {
                // Dividing the sum by 9 gives a third of the mean, so the grey never exceeds 85
                // and the red stands out.
                const uint8_t grey = static_cast<uint8_t>((g[0] + g[1] + g[2]) / 9);
                out[0] = out[1] = out[2] = grey;
            }
            out[3] = 255;
        }
    Image diff;
    diff.initWithRawRGBA(w, h, std::move(rgba), false);
    return diff;
}

::testing::AssertionResult imagesMatch(const Image& actual, const Image& golden, const GoldenTolerance& t) {
    // Passing this check also means the block means below never divide by zero.
    if (actual.empty() || golden.empty()) return ::testing::AssertionFailure() << "an empty picture";
    if (actual.width() != golden.width() || actual.height() != golden.height())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", golden "
                                             << golden.width() << "x" << golden.height();
    long far = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (channelDiff(actual.pixel(x, y), golden.pixel(x, y)) > t.channel) ++far;
    const double total = double(actual.width()) * actual.height();
    // The limit is a share of the whole picture: at 540 x 960 the default 1 % allows roughly 5184
    // far pixels.
    if (far > t.farFraction * total)
        return ::testing::AssertionFailure()
               << far << " of " << long(total) << " pixels are off by more than " << t.channel;
    // blockSize is the loop step, so it must be above 0.
    for (int by = 0; by < actual.height(); by += t.blockSize) {
        for (int bx = 0; bx < actual.width(); bx += t.blockSize) {
            long sum = 0, n = 0;
            for (int y = by; y < std::min(by + t.blockSize, actual.height()); ++y)
                for (int x = bx; x < std::min(bx + t.blockSize, actual.width()); ++x, ++n)
                    for (int c = 0; c < 3; ++c)
                        sum += std::abs(int(actual.pixel(x, y)[c]) - int(golden.pixel(x, y)[c]));
            // n counts the pixels really visited, so the narrower blocks at the right and bottom
            // edges get a true mean. In a full 16 x 16 block, a two-pixel column off by 100 in
            // each channel gives 9600 / 768 = 12.5 and fails the default limit of 10, though only
            // 32 pixels are far.
            const double mean = double(sum) / (3.0 * n);
            if (mean > t.blockMean)
                return ::testing::AssertionFailure()
                       << "the " << t.blockSize << "x" << t.blockSize << " block at pixel (" << bx << ", " << by
                       << ") of the " << actual.width() << "x" << actual.height() << " picture is off by " << mean
                       << " on average (" << far << " pixels are off by more than " << t.channel << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult matchesGolden(const Image& screenshot, const std::string& goldenPath,
                                         const GoldenTolerance& t) {
    // Reducing comes first in both modes, so a golden is stored at the size later runs compare
    // with.
    const Image actual = boxDownscale(screenshot, t.downscale);
    if (updating()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path(), ec);
        // Only the stored picture is quantized. Later screenshots are compared unrounded, so the
        // tolerance has to absorb the rounding.
        if (!quantizeChannels(actual, t.quantize).saveToFile(goldenPath))
            return ::testing::AssertionFailure() << "cannot write " << goldenPath;
        return ::testing::AssertionSuccess() << "golden written";
    }
    Image golden;
    // A missing golden fails the test instead of being created silently.
    if (!golden.initWithFile(goldenPath)) {
        ::testing::AssertionResult r = ::testing::AssertionFailure()
                                       << "no golden picture at " << goldenPath
                                       << " (scripts/update-goldens.sh, or PETCARE_UPDATE_GOLDENS=1, writes it)";
        const std::string base = writeMismatch(actual, golden, goldenPath, t.channel);
        if (!base.empty()) r << "; the screenshot is " << base << ".actual.png";
        return r;
    }
    ::testing::AssertionResult r = imagesMatch(actual, golden, t);
    if (!r) {
        const std::string base = writeMismatch(actual, golden, goldenPath, t.channel);
        // An empty base means at least one save failed; some of the pictures may still be there.
        if (base.empty()) r << "; the pictures could not be written to " << goldenOutputFolder();
        else
            r << " (golden " << goldenPath << "); see " << base << ".{expected,actual,diff}.png";
    }
    return r;
}

std::string goldenOutputFolder() {
    // An empty variable counts as unset, which avoids a root of "/".
    const char* env = std::getenv("PETCARE_GOLDEN_OUTPUT");
    const std::string root = env && *env ? std::string(env) : binaryFolder() + "/golden-output";
    return root + "/" + testFolderName();
}

}  // namespace eng::test
