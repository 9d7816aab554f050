// Screenshots drawn for real with the headless GL context: the capture size and
// offset, the one-screenshot rule, saving as PNG or JPEG (with and without
// unblending), file screenshots copied or re-encoded, and the album round trip.
// Every saved file is decoded again with eng::Image.
#include <fstream>
#include <iterator>
#include <vector>

#include "KzUtilsTestEnv.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace kztest {
namespace {

// Records whether draws happen inside a capture.
class CaptureProbe : public eng::Node {
public:
    static CaptureProbe* create() { return eng::createAutoreleased<CaptureProbe>(); }
    void draw(eng::Renderer&, const eng::AffineTransform&, uint8_t) override {
        // The flag is copied at draw time, so the value left behind belongs to the probe's last
        // draw and can still be read once the capture is over.
        sawCapture = KzUtils::s_isCaptureScreen;
    }
    // Starts false, so a probe that the capture never draws fails the test just like one drawn
    // with the flag down.
    bool sawCapture = false;

protected:
    ENG_CREATABLE
    CaptureProbe() = default;
};

// Reads the whole file as bytes. A file that can't be opened gives an empty string, so callers
// assert that the save succeeded before they compare contents.
std::string readFile(const std::string& path) {
    // Binary mode keeps line-end translation on some platforms from changing PNG or JPEG bytes.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

::testing::AssertionResult near(const uint8_t* p, int r, int g, int b, int a, int tol = 3) {
    // The order is red, green, blue, alpha. The tolerance is inclusive and applies per channel:
    // with tol 3, a wanted 128 accepts 125 to 131. The first channel outside it fails the pixel,
    // and the message then prints the four channels together.
    int want[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        if (std::abs(p[i] - want[i]) > tol)
            return ::testing::AssertionFailure()
                   << "pixel (" << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << "," << int(p[3]) << ") want ("
                   << r << "," << g << "," << b << "," << a << ")";
    return ::testing::AssertionSuccess();
}

// Gives each test an empty page node to capture. The page is not put into a scene, so what appears
// in a capture is just what the test added to it.
class KzUtilsScreenshotTest : public KzUtilsTest {
protected:
    void SetUp() override {
        KzUtilsTest::SetUp();
        java_->setAnswer(40, writableFolder());
        page_ = eng::Node::create();
        // Nothing else owns the page, so this reference keeps it alive through the test. TearDown
        // gives it back.
        page_->retain();
    }
    void TearDown() override {
        // Balances the retain in SetUp, and runs before the base class takes down its environment,
        // while the engine the page belongs to is still there.
        page_->release();
        KzUtilsTest::TearDown();
    }
    // A w x h picture at (x, y) on the page: top half opaque red, bottom half green at alpha 128.
    eng::Sprite* addPicture(float x, float y, int w, int h) {
        // Row 0 is the top row. The colours are stored straight, not multiplied by alpha: the
        // green half holds 255 with alpha 128. That is why captures read back green as 255 * 128 /
        // 255 = 128.
        eng::Image img(w, h);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                // Four bytes per pixel, rows packed without padding. For w = 100, row 1 and column
                // 2 the offset is (100 + 2) * 4 = 408.
                uint8_t* p = &img.data()[(static_cast<size_t>(row) * w + col) * 4];
                // Integer division gives the extra row of an odd height to the green half. A
                // height of 50 makes rows 0 to 24 red and 25 to 49 green.
                bool top = row < h / 2;
                p[0] = top ? 255 : 0;
                p[1] = top ? 0 : 255;
                p[2] = 0;
                p[3] = top ? 255 : 128;
            }
        eng::Sprite* s = eng::Sprite::createWithTexture(eng::Texture2D::createWithImage(img));
        // Without smoothing the texels are drawn unmixed, so pixels right at the colour change and
        // at the border can be compared with exact colours.
        s->getTexture()->setAntiAlias(false);
        // Puts the sprite's corner, not its centre, at (x, y), so a capture rectangle with the
        // same origin and size frames the picture exactly.
        s->setAnchorPoint(eng::Vec2(0, 0));
        s->setPosition(x, y);
        page_->addChild(s);
        return s;
    }
    // Plain concatenation: writableFolder() has to end with a separator.
    std::string savedPath(const char* name) { return writableFolder() + name; }

    eng::Node* page_ = nullptr;
};

// The rectangle does not start at the origin, so the content has to be shifted by (-10, -20) to
// land in the texture. The page must be back at (0, 0) afterwards.
TEST_F(KzUtilsScreenshotTest, CaptureOfARectangleMovesTheNodeOnlyWhileDrawing) {
    addPicture(10, 20, 100, 50);
    page_->setPosition(0, 0);
    eng::Texture2D* tex = KzUtils::captureScreen(page_, eng::Rect(10, 20, 100, 50), false);
    ASSERT_NE(tex, nullptr);
    // With the last argument false, one unit of the rectangle becomes one pixel.
    EXPECT_EQ(tex->pixelsWide(), 100);
    EXPECT_EQ(tex->pixelsHigh(), 50);
    EXPECT_EQ(page_->getPosition(), eng::Vec2(0, 0));
    const eng::Image* img = KzUtils::getLastScreenShotImage();
    ASSERT_NE(img, nullptr);
    // The picture fills the capture exactly, the right way up.
    EXPECT_TRUE(near(img->pixel(0, 0), 255, 0, 0, 255));
    // Last column and last red row. A capture off by one pixel in either direction would show
    // green or empty here.
    EXPECT_TRUE(near(img->pixel(99, 24), 255, 0, 0, 255));
    // The bottom row reads green 128, not 255, because the captured image holds colours already
    // multiplied by alpha.
    EXPECT_TRUE(near(img->pixel(0, 49), 0, 128, 0, 128));
    EXPECT_EQ(eng::Director::instance().getTextureCache()->textureForKey(KzUtils::kScreenshotKey), tex);
}

TEST_F(KzUtilsScreenshotTest, ViewScaleCapturesAtDevicePixels) {
    eng::Director& d = eng::Director::instance();
    // A 256 pixel frame over a 128 unit design gives a view scale of 2 on both axes.
    d.setFrameSize(eng::Size(256, 256));
    d.setDesignResolutionSize(128, 128, eng::ResolutionPolicy::ExactFit);
    addPicture(0, 0, 128, 128);
    page_->setScale(1.0f);
    // An anchor away from the corner lets the check below notice a capture that changes the anchor
    // and doesn't put it back.
    page_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    eng::Texture2D* tex = KzUtils::captureScreen(page_, true);
    ASSERT_NE(tex, nullptr);
    // 128 design units * view scale 2 = 256 pixels.
    EXPECT_EQ(tex->pixelsWide(), 256);
    EXPECT_EQ(tex->pixelsHigh(), 256);
    EXPECT_EQ(page_->getScaleX(), 1.0f);
    EXPECT_EQ(page_->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    const eng::Image* img = KzUtils::getLastScreenShotImage();
    // Opposite corners of the capture: both are covered only if the picture was scaled up to the
    // full 256 pixels and kept its orientation.
    EXPECT_TRUE(near(img->pixel(255, 0), 255, 0, 0, 255));
    EXPECT_TRUE(near(img->pixel(0, 255), 0, 128, 0, 128));
}

TEST_F(KzUtilsScreenshotTest, DrawsKnowTheyAreInACapture) {
    CaptureProbe* probe = CaptureProbe::create();
    page_->addChild(probe);
    KzUtils::captureScreen(page_, eng::Rect(0, 0, 8, 8), false);
    EXPECT_TRUE(probe->sawCapture);
    // The flag has to drop again after the capture, or ordinary frames would be drawn as if they
    // were captures.
    EXPECT_FALSE(KzUtils::s_isCaptureScreen);
}

TEST_F(KzUtilsScreenshotTest, OnlyTheLastCaptureStaysCached) {
    addPicture(0, 0, 16, 16);
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    KzUtils::captureScreen(page_, eng::Rect(0, 0, 16, 16), false);
    // Counted after the first capture, so the number already includes one screenshot. An equal
    // count later means the second replaced it instead of joining it.
    size_t count = cache->textureCount();
    eng::Texture2D* second = KzUtils::captureScreen(page_, eng::Rect(0, 0, 8, 4), false);
    EXPECT_EQ(cache->textureCount(), count);
    EXPECT_EQ(cache->textureForKey(KzUtils::kScreenshotKey), second);
    // The 8 pixel width tells the second capture from the first, which was 16 wide.
    EXPECT_EQ(second->pixelsWide(), 8);
    // Releasing clears both places that refer to the screenshot: the cache entry and the pointer
    // to the last texture.
    KzUtils::releaseLastScreenShot();
    EXPECT_EQ(cache->textureForKey(KzUtils::kScreenshotKey), nullptr);
    EXPECT_EQ(KzUtils::getLastScreenShotTexture(), nullptr);
}

TEST_F(KzUtilsScreenshotTest, NothingCapturedSavesNothing) {
    eng::test::LogCapture log;
    EXPECT_FALSE(KzUtils::saveLastScreenShot(savedPath("none.png").c_str(), false, false));
    EXPECT_EQ(KzUtils::saveLastScreenShot(false, false), "");
    // One message from each overload. The one given a path reports failure as false, the one that
    // picks its own path as an empty string.
    EXPECT_EQ(log.count("KzUtils", {"nothing captured"}), 2);
    EXPECT_FALSE(KzUtils::fileExists(savedPath("none.png")));
}

// One combination of file format and unblending, with the values expected after decoding the saved
// file.
struct SaveCase {
    const char* name;
    bool jpg;
    bool unblend;
    int green, alpha;  // the half-transparent pixel read back
};

TEST_F(KzUtilsScreenshotTest, SavedCapturesOpenAsPictures) {
    addPicture(0, 0, 20, 20);
    KzUtils::captureScreen(page_, eng::Rect(0, 0, 20, 20), false);
    // The capture holds green 128 at alpha 128. A plain PNG keeps both. Unblending divides by
    // alpha, 128 * 255 / 128 = 255. JPEG has no alpha channel, so alpha decodes as 255 while green
    // stays 128 or 255 depending on the unblending.
    const std::vector<SaveCase> table = {
        {"plain.png", false, false, 128, 128},
        {"unblended.png", false, true, 255, 128},
        {"opaque.jpg", true, false, 128, 255},
        {"unblended.jpg", true, true, 255, 255},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // The four rows save the same capture, so saving or unblending must not alter the image
        // kept in memory.
        ASSERT_TRUE(KzUtils::saveLastScreenShot(savedPath(row.name).c_str(), row.jpg, row.unblend));
        eng::Image back;
        ASSERT_TRUE(back.initWithFile(savedPath(row.name)));
        EXPECT_EQ(back.width(), 20);
        // Opaque red is the same with or without unblending. JPEG is lossy and gets the wide
        // tolerance.
        EXPECT_TRUE(near(back.pixel(5, 2), 255, 0, 0, 255, row.jpg ? 12 : 1));
        // Row 17 lies well inside the green half, away from the change at row 10 where JPEG smears
        // colours. PNG gets 2 to allow for rounding when dividing by alpha.
        EXPECT_TRUE(near(back.pixel(5, 17), 0, row.green, 0, row.alpha, row.jpg ? 12 : 2));
    }
    std::string temp = KzUtils::saveLastScreenShot(true, false);
    EXPECT_EQ(temp, writableFolder() + "screenshot.jpg");
    // A JPEG stream starts with the bytes FF D8, so this checks the real format and not just the
    // extension.
    EXPECT_EQ(readFile(temp).substr(0, 2), "\xff\xd8");
}

TEST_F(KzUtilsScreenshotTest, FileScreenshotsAreCopiedOrReencoded) {
    eng::Image img(6, 4);
    for (size_t i = 0; i < img.data().size(); i += 4) {
        img.data()[i] = 10;
        img.data()[i + 1] = 200;
        img.data()[i + 2] = 30;
        img.data()[i + 3] = 255;
    }
    std::string source = savedPath("photo.png");
    ASSERT_TRUE(img.saveToFile(source));
    eng::Texture2D* tex = KzUtils::captureScreenFromFile(source.c_str());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(KzUtils::getLastScreenShotTexture(), tex);
    // A screenshot taken from a file has a texture but no image in memory, so the saves below have
    // to work from the source file.
    EXPECT_EQ(KzUtils::getLastScreenShotImage(), nullptr);

    ASSERT_TRUE(KzUtils::saveLastScreenShot(savedPath("copy.png").c_str(), false, false));
    EXPECT_EQ(readFile(savedPath("copy.png")), readFile(source)) << "a PNG saved as PNG is a byte copy";

    ASSERT_TRUE(KzUtils::saveLastScreenShot(savedPath("again.jpg").c_str(), true, false));
    // Asking for JPEG from a PNG source can't be a copy, so the leading bytes must change to
    // JPEG's.
    std::string jpeg = readFile(savedPath("again.jpg"));
    EXPECT_EQ(jpeg.substr(0, 2), "\xff\xd8") << "re-encoded as JPEG";
    eng::Image back;
    ASSERT_TRUE(back.initWithFile(savedPath("again.jpg")));
    EXPECT_EQ(back.width(), 6);
    EXPECT_TRUE(near(back.pixel(2, 2), 10, 200, 30, 255, 12));

    KzUtils::releaseLastScreenShot();
    // File screenshots are cached under their own path, not under kScreenshotKey, and releasing
    // must drop that entry too.
    EXPECT_EQ(eng::Director::instance().getTextureCache()->textureForKey(source), nullptr);
    eng::test::LogCapture log;
    EXPECT_EQ(KzUtils::captureScreenFromFile(savedPath("missing.png").c_str()), nullptr);
    // After the failed load there is still no screenshot to save.
    EXPECT_FALSE(KzUtils::saveLastScreenShot(savedPath("x.png").c_str(), false, false));
}

TEST_F(KzUtilsScreenshotTest, RenderTextureContentBecomesTheScreenshot) {
    eng::RenderTexture* rt = eng::RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    // Opaque blue given as floats from 0 to 1, read back below as 255 in blue and alpha.
    rt->clear(0, 0, 1, 1);
    KzUtils::captureScreenFromRender(rt);
    ASSERT_NE(KzUtils::getLastScreenShotImage(), nullptr);
    EXPECT_TRUE(near(KzUtils::getLastScreenShotImage()->pixel(3, 3), 0, 0, 255, 255));
    EXPECT_NE(KzUtils::getLastScreenShotTexture(), nullptr);
}

TEST_F(KzUtilsScreenshotTest, AlbumSavingAsksForTheFolderAndRegistersTheFile) {
    addPicture(0, 0, 10, 10);
    KzUtils::captureScreen(page_, eng::Rect(0, 0, 10, 10), false);
    std::string album = KzUtils::getWritableFolderPath("album");
    java_->setAnswer(5, album);
    // Drops the calls recorded so far, so the indexes below start at the album call. The answer
    // set for action 5 stays in force.
    java_->clear();
    KzUtils::saveLastScreenShotToSystemAlbum("pet", true, false);
    // The order matters: action 5 asks for the folder with the prefix, 17 passes the path of the
    // written file, and 34 closes the sequence.
    ASSERT_EQ(java_->calls().size(), 3u);
    EXPECT_EQ(java_->calls()[0].action, 5);
    EXPECT_EQ(java_->calls()[0].payload, "pet");
    EXPECT_EQ(java_->calls()[1].action, 17);
    const std::string& path = java_->calls()[1].payload;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(path.rfind(album + "/pet", 0), 0u) << path;
    // The folder, then "/pet" (4), 14 generated characters and ".jpg" (4).
    EXPECT_EQ(path.size(), album.size() + 4 + 14 + 4);
    EXPECT_EQ(path.substr(path.size() - 4), ".jpg");
    EXPECT_EQ(java_->calls()[2].action, 34);
    eng::Image back;
    EXPECT_TRUE(back.initWithFile(path));
}

TEST_F(KzUtilsScreenshotTest, AlbumNamesTakeOnlyPlainPrefixes) {
    addPicture(0, 0, 4, 4);
    KzUtils::captureScreen(page_, eng::Rect(0, 0, 4, 4), false);
    std::string album = KzUtils::getWritableFolderPath("album2");
    // The folder answer ends with a slash here. The path check below expects a single slash before
    // the name, so none may be added.
    java_->setAnswer(5, album + "/");
    eng::test::LogCapture log;
    KzUtils::saveLastScreenShotToSystemAlbum("../../evil", false, false);
    auto registered = java_->callsOf(17);
    ASSERT_EQ(registered.size(), 1u);
    // The "../" parts are gone from the name, so the file lands directly in the album folder and
    // not two levels above it.
    EXPECT_EQ(registered[0].payload.rfind(album + "/evil", 0), 0u) << registered[0].payload;
    EXPECT_EQ(log.count("KzUtils", {"reduced to 'evil'"}), 1);
    // No album folder: nothing written, the Java side still hears that saving ended.
    java_->setAnswer(5, "");
    java_->clear();
    KzUtils::saveLastScreenShotToSystemAlbum("pet", false, false);
    // Just the folder request and action 34. Action 17 is missing because there is no file to
    // register.
    ASSERT_EQ(java_->calls().size(), 2u);
    EXPECT_EQ(java_->calls()[1].action, 34);
    EXPECT_EQ(log.count("KzUtils", {"no album folder"}), 1);
}

}  // namespace
}  // namespace kztest
