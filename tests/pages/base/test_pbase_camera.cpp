// The camera as a child uses it: the menu's camera item takes one photo per three
// seconds, the photo shows the page (without the menu) with the app icon in the
// bottom-right corner, and the photo view's buttons leave real files on the
// computer's Java side: an e-mail draft with the picture attached, a dated picture
// in the album folder; the close button brings the menu and the adverts back. On a
// tall phone the photo is the visible area only, at the phone's pixels.
#include "BasePageTestSupport.h"

#include <dirent.h>

#include <fstream>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "platform/AppConstants.h"
#include "platform/bridge/DesktopJavaSide.h"

namespace pbasetest {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

eng::Image decode(const std::string& path) {
    std::string bytes = readFile(path);
    eng::Image image;
    image.initWithFileData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return image;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') out.push_back(folder + e->d_name);
        ::closedir(d);
    }
    return out;
}

int near(int a, int b) { return a > b ? a - b : b - a; }

class CameraTest : public BasePageFixture {
protected:
    KzSprite* photoButton(int tag) const {
        QmSnapshotLayer* view = page()->getSnapshotLayer();
        if (tag == PBase::kTagClosePhoto) return view->getCloseButton();
        for (const auto& b : view->getButtons())
            if (b->getTag() == tag) return b.get();
        return nullptr;
    }
    // Opens the menu, taps the camera and waits for the flash to end.
    void takePhoto() {
        tapMenuItem(PBase::kTagCamera);
        advance(1.0);
    }
};

TEST_F(CameraTest, TwoCameraTapsWithinThreeSecondsTakeOnePhoto) {
    TestPage* spa = openPage(104);
    takePhoto();
    ASSERT_TRUE(spa->getSnapshotLayer()->isVisible());
    EXPECT_EQ(spa->cameraClicks, 1);
    EXPECT_EQ(effectPlays("sound/camera.wav"), 1);
    EXPECT_EQ(actionCount(13), 1) << "the banner hides for the photo";
    tap(centreOf(photoButton(PBase::kTagClosePhoto)));
    frames(1);
    EXPECT_FALSE(spa->getSnapshotLayer()->isVisible());
    EXPECT_TRUE(spa->getPopupMenu()->isVisible());
    EXPECT_EQ(spa->cameraCloses, 1);
    EXPECT_EQ(actionCount(31), 1) << "closing the photo view asks for an interstitial";

    // About 1.6 s after the first photo (the close tap and the menu's fold-out): refused.
    takePhoto();
    EXPECT_EQ(spa->cameraClicks, 1);
    EXPECT_FALSE(spa->getSnapshotLayer()->isVisible());
    advance(2.0);
    takePhoto();
    EXPECT_EQ(spa->cameraClicks, 2);
    EXPECT_TRUE(spa->getSnapshotLayer()->isVisible());
}

// The photo files land through the computer's Java side, in this test's folder.
class PhotoFilesTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        if (HasFatalFailure()) return;
        album = writableFolder() + "album/";
        eng::Settings::instance().setString("DesktopAlbumFolder", album);
        eng::Settings::instance().setString("DesktopAnswer57", "N");  // no banner: the menu stays in its corner
        eng::Settings::instance().flush();
        auto side = std::make_unique<DesktopJavaSide>();
        desktop = side.get();
        KzUtils::setJavaSide(std::move(side));
        java_ = nullptr;
        care = openPage(103);
        watermark.initWithFile("appIcon.png");
        ASSERT_FALSE(watermark.empty());
        takePhoto();
        ASSERT_TRUE(care->getSnapshotLayer()->isVisible());
    }

    // The photo shows the page's green and, bottom right, the app icon.
    void expectPageWithWatermark(const eng::Image& photo) {
        ASSERT_EQ(photo.width(), 768);
        ASSERT_EQ(photo.height(), 1363);
        const uint8_t* middle = photo.pixel(384, 700);
        EXPECT_LT(near(middle[0], kPageColour.r) + near(middle[1], kPageColour.g) + near(middle[2], kPageColour.b), 30)
            << "the page is not in the photo";
        // Where the menu button is: hidden for the photo.
        eng::Vec2 menu = centreOf(menuItem(PBase::kTagMenu));
        const uint8_t* corner = photo.pixel(static_cast<int>(menu.x), 1363 - static_cast<int>(menu.y));
        EXPECT_LT(near(corner[0], kPageColour.r) + near(corner[1], kPageColour.g), 30) << "the menu is in the photo";
        int cx = watermark.width() / 2, cy = watermark.height() / 2;
        const uint8_t* icon = watermark.pixel(cx, cy);
        ASSERT_EQ(icon[3], 255) << "the icon's middle is not opaque";
        ASSERT_GT(near(icon[0], kPageColour.r) + near(icon[1], kPageColour.g) + near(icon[2], kPageColour.b), 60);
        const uint8_t* mark = photo.pixel(768 - 20 - watermark.width() + cx, 1363 - 20 - watermark.height() + cy);
        EXPECT_LT(near(mark[0], icon[0]) + near(mark[1], icon[1]) + near(mark[2], icon[2]), 45)
            << "no app icon in the bottom-right corner: " << int(mark[0]) << "," << int(mark[1]) << "," << int(mark[2]);
    }

    DesktopJavaSide* desktop = nullptr;
    TestPage* care = nullptr;
    std::string album;
    eng::Image watermark;
};

TEST_F(PhotoFilesTest, TheWatermarkIsOnlyInThePhoto) {
    for (eng::Node* child : care->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(child)) {
            EXPECT_NE(s->getLocalZOrder(), PBase::kSnapshotZOrder);
        }
    expectPageWithWatermark(*KzUtils::getLastScreenShotImage());
}

TEST_F(PhotoFilesTest, EmailButtonLeavesADraftWithThePhotoAttached) {
    tap(centreOf(photoButton(PBase::kTagEmail)));
    const std::string& draftPath = desktop->lastDraftPath();
    ASSERT_FALSE(draftPath.empty()) << "no draft was written";
    std::string draft = readFile(draftPath);
    EXPECT_NE(draft.find("To: \r\nSubject: Pawdorable!\r\n"), std::string::npos) << draft;
    EXPECT_NE(draft.find("Look at the best app for you!\n\nIt's the most fun Kids game.\n\n"
                         "Here is a link to Pawdorable in the App Store: " +
                         std::string(AppConstants::storeLink)),
              std::string::npos);
    size_t at = draft.find("X-Attachment: ");
    ASSERT_NE(at, std::string::npos) << "the draft has no attachment";
    std::string attachment = draft.substr(at + 14, draft.find("\r\n", at) - at - 14);
    EXPECT_EQ(attachment.substr(attachment.size() - 15), "-screenshot.jpg");
    expectPageWithWatermark(decode(attachment));
}

TEST_F(PhotoFilesTest, AlbumButtonLeavesADatedPictureInTheAlbumFolder) {
    EXPECT_TRUE(filesIn(album).empty());
    tap(centreOf(photoButton(PBase::kTagAlbum)));
    std::vector<std::string> files = filesIn(album);
    ASSERT_EQ(files.size(), 1u);
    std::string name = files[0].substr(album.size());
    EXPECT_EQ(name.rfind("Pawdorable", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("Pawdorable20261222211500.jpg").size()) << name;
    expectPageWithWatermark(decode(files[0]));
    tap(centreOf(photoButton(PBase::kTagAlbum)));  // a second save within three seconds
    EXPECT_EQ(filesIn(album).size(), 1u);
}

TEST_F(PhotoFilesTest, ShareButtonHandsTheSavedPhotoOn) {
    eng::test::LogCapture log;
    tap(centreOf(photoButton(PBase::kTagShare)));
    log.end();
    const std::vector<std::string> lines = log.messages();
    std::string shot = desktop->temporaryFolder() + "screenshot.jpg";
    ASSERT_TRUE(eng::FileUtils::instance().isFileExist(shot));
    expectPageWithWatermark(decode(shot));
    bool asked = false;
    for (const auto& l : lines)
        asked = asked || l.find("action 8 (" + std::string(AppConstants::socialAppId) + "|" + shot) == 0;
    EXPECT_TRUE(asked) << "no share request with the photo";
}

// A tall phone cuts the design area at both sides: the visible area runs from
// x 43.25 to 724.75 at 1080 / 681.5 pixels per point. The photo must be what the
// child sees, at the phone's pixels: not the cut-off strips, not shifted.
class TallPhoneCameraTest : public CameraTest {
protected:
    eng::Size screenSize() const override { return eng::Size(1080, 2160); }
};

TEST_F(TallPhoneCameraTest, ThePhotoIsTheVisibleAreaAtThePhonesPixels) {
    const float left = 43.25f, right = 724.75f, perPoint = 1080.0f / 681.5f;
    ASSERT_NEAR(eng::Director::instance().getVisibleOrigin().x, left, 0.01f);
    TestPage* care = openPage(103);
    // Blue beyond either edge, red and yellow bands just inside them.
    const eng::Color4B blue(0, 0, 255, 255), red(255, 0, 0, 255), yellow(255, 255, 0, 255);
    auto band = [&](const eng::Color4B& colour, float x, float width) {
        eng::LayerColor* l = eng::LayerColor::create(colour, width, 1363);
        l->setPosition(x, 0);
        care->addChild(l, -50);
    };
    band(blue, 0, left);
    band(red, left, 20);
    band(yellow, right - 20, 20);
    band(blue, right, 768 - right);
    eng::Image watermark;
    watermark.initWithFile("appIcon.png");
    ASSERT_FALSE(watermark.empty());
    takePhoto();

    const eng::Image* photo = KzUtils::getLastScreenShotImage();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 1080);
    EXPECT_EQ(photo->height(), 2160);
    // A design point of the page to its pixel in the photo (rows top first).
    auto pixel = [&](float x, float y) {
        int px = static_cast<int>((x - left) * perPoint), py = static_cast<int>((1363 - y) * perPoint);
        return eng::Color4B(photo->pixel(px, py)[0], photo->pixel(px, py)[1], photo->pixel(px, py)[2], 255);
    };
    struct Probe {
        const char* where;
        float x;
        eng::Color4B want;
    };
    const Probe probes[] = {{"left edge", left + 1, red},
                            {"inside the left band", left + 18, red},
                            {"past the left band", left + 25, eng::Color4B(kPageColour)},
                            {"middle", 384, eng::Color4B(kPageColour)},
                            {"inside the right band", right - 18, yellow},
                            {"right edge", right - 1, yellow}};
    for (const Probe& p : probes) {
        eng::Color4B got = pixel(p.x, 700);
        EXPECT_LT(near(got.r, p.want.r) + near(got.g, p.want.g) + near(got.b, p.want.b), 30)
            << p.where << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // The app icon sits 20 points inside the visible bottom-right corner.
    int cx = watermark.width() / 2, cy = watermark.height() / 2;
    const uint8_t* icon = watermark.pixel(cx, cy);
    eng::Color4B mark = pixel(right - 20 - watermark.width() + cx, 20 + watermark.height() - cy);
    EXPECT_LT(near(mark.r, icon[0]) + near(mark.g, icon[1]) + near(mark.b, icon[2]), 45)
        << "no app icon in the visible corner: " << int(mark.r) << "," << int(mark.g) << "," << int(mark.b);
}

TEST_F(CameraTest, EmailWithoutAPhotoComposesNothing) {
    TestPage* spa = openPage(104);
    eng::test::LogCapture log(eng::LogLevel::Warn);
    spa->onClickButton(photoButton(PBase::kTagEmail));
    log.end();
    const std::vector<std::string> lines = log.messages();
    EXPECT_EQ(actionCount(2), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "e-mail: there is no photo to attach; no e-mail is composed");
}

}  // namespace
}  // namespace pbasetest
