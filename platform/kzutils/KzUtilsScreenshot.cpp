// KzUtils, screenshots: draws a node into a render texture (at the device's pixel
// size when asked), keeps exactly one last screenshot (an image, or a picture file)
// and its texture under "_K_KZ_SC", and saves it as PNG or JPEG, to the temporary
// folder or to the album through the Java side.
#include <memory>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "platform/kzutils/KzFormat.h"
#include "platform/kzutils/KzUtils.h"

// Raised by captureScreen just around the visit of the node, so drawing code can tell a capture
// from a normal frame.
bool KzUtils::s_isCaptureScreen = false;

namespace {

// At most one of these two is set: the capture functions call releaseLastScreenShot before filling
// either. The image holds pixels of our own, the string names a picture file.
std::unique_ptr<eng::Image> s_lastImage;
std::string s_lastFromFile;

eng::TextureCache* textureCache() { return eng::Director::instance().getTextureCache(); }

// Keeps the pixels for later saving even when there is no texture cache. The texture key is fixed,
// so the previous screenshot must be released before this call.
void keepImage(eng::Image image) {
    s_lastImage = std::make_unique<eng::Image>(std::move(image));
    if (eng::TextureCache* cache = textureCache()) cache->addImage(*s_lastImage, KzUtils::kScreenshotKey);
}

// Undoes premultiplied alpha the way the album expects: channel / (alpha / 255),
// truncated; fully transparent pixels stay as they are.
void unblend(eng::Image& img) {
    std::vector<uint8_t>& px = img.data();
    // Expects four bytes to a pixel with alpha last; an incomplete pixel at the end is left alone.
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        // Also keeps the division below away from zero.
        if (a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            // 100 at alpha 128 becomes 199. 200 at alpha 100 gives 510, which has to be capped at
            // 255, since the cast to a byte would wrap it to 254.
            unsigned v = px[i + c] * 255u / a;
            px[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

void dropAlpha(eng::Image& img) {
    std::vector<uint8_t>& px = img.data();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
}

// Takes the image by value, so these changes stay out of the kept screenshot and it can be saved
// again with other options.
bool writeImage(eng::Image img, const std::string& path, bool jpg, bool doUnblend) {
    // Must come before dropAlpha: once alpha is 255 the division changes nothing and the colours
    // would stay premultiplied.
    if (doUnblend) unblend(img);
    if (jpg) dropAlpha(img);
    // The pixels are written as they are now: unblending is the caller's choice.
    return img.saveToFile(path, false);
}

// Only plain names go into the album's file names.
std::string safePrefix(const char* prefix) {
    // Other characters are dropped, slashes and dots among them: "my/pic" becomes "mypic". A null
    // prefix gives an empty one.
    std::string out;
    for (const char* p = prefix; p && *p; ++p) {
        char c = *p;
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain) out += c;
    }
    if (prefix && out != prefix) ENG_LOGW("KzUtils", "album file prefix '%s' reduced to '%s'", prefix, out.c_str());
    return out;
}

std::string joined(const std::string& dir, const std::string& name) {
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

eng::Texture2D* KzUtils::captureScreen(eng::Node* node, bool useViewScale) {
    return captureScreen(node, eng::Rect(), useViewScale);
}

eng::Texture2D* KzUtils::captureScreen(eng::Node* node, const eng::Rect& rect, bool useViewScale) {
    eng::Director& d = eng::Director::instance();
    if (!node || !d.getRenderer()) {
        ENG_LOGW("KzUtils", "captureScreen: %s", node ? "no renderer" : "no node");
        return nullptr;
    }
    eng::Rect r = rect;
    // A width of 0 stands for the whole visible area; the overload without a rectangle relies on
    // this.
    if (r.size.width == 0) r = eng::Rect(d.getVisibleOrigin(), d.getVisibleSize());
    // The capture moves and scales the node itself, so its own values are noted here and put back
    // after drawing.
    float scaleX = node->getScaleX(), scaleY = node->getScaleY();
    eng::Vec2 position = node->getPosition(), anchor = node->getAnchorPoint();
    if (useViewScale) {
        float sx = d.getScaleX(), sy = d.getScaleY();
        // The target and the node grow by the same factor: an area of 100 x 50 at scale 2 is drawn
        // into 200 x 100. The origin is scaled as well, so an origin x of 10 shifts the node by
        // 20.
        r.size.width *= sx;
        r.size.height *= sy;
        node->setScaleX(scaleX * sx);
        node->setScaleY(scaleY * sy);
        node->setAnchorPoint(eng::Vec2(0, 0));
        node->setPosition(eng::Vec2(position.x - sx * r.origin.x, position.y - sy * r.origin.y));
    } else {
        // Shifts the node so that the corner of the wanted area falls on the corner of the
        // texture.
        node->setPosition(eng::Vec2(position.x - r.origin.x, position.y - r.origin.y));
    }
    eng::RenderTexture* rt =
        eng::RenderTexture::create(static_cast<int>(r.size.width), static_cast<int>(r.size.height));
    if (rt) {
        // Cleared to fully transparent, so places the node does not cover keep alpha 0.
        rt->beginWithClear(0, 0, 0, 0);
        s_isCaptureScreen = true;
        rt->visitNode(node);
        s_isCaptureScreen = false;
        rt->end();
    }
    // Restored before the check for a missing texture, so a failed capture also leaves the node as
    // it was.
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    if (!rt) {
        ENG_LOGW("KzUtils", "captureScreen: no render texture of %d x %d", static_cast<int>(r.size.width),
                 static_cast<int>(r.size.height));
        return nullptr;
    }
    // Done only once the drawing has worked: the failures above return early and keep the previous
    // screenshot.
    releaseLastScreenShot();
    keepImage(rt->newImage());  // rows already top to bottom
    return getLastScreenShotTexture();
}

eng::Texture2D* KzUtils::captureScreenFromFile(const char* path) {
    // Unlike captureScreen, this lets go of the old screenshot first, so a file that fails to load
    // leaves none at all.
    releaseLastScreenShot();
    eng::TextureCache* cache = textureCache();
    if (!path || !*path || !cache) {
        ENG_LOGW("KzUtils", "captureScreenFromFile: %s", cache ? "no file given" : "no texture cache");
        return nullptr;
    }
    eng::Texture2D* tex = cache->addImage(path);
    if (!tex) return nullptr;  // the cache has logged why
    // Noted only after a good load, so saving does not start from a file that could not be read.
    s_lastFromFile = path;
    return tex;
}

void KzUtils::captureScreenFromRender(eng::RenderTexture* renderTexture) {
    if (!renderTexture) {
        ENG_LOGW("KzUtils", "captureScreenFromRender: no render texture");
        return;
    }
    releaseLastScreenShot();
    // newImage hands over a picture of its own, so saving later does not need the render texture.
    keepImage(renderTexture->newImage());
}

eng::Texture2D* KzUtils::getLastScreenShotTexture() {
    eng::TextureCache* cache = textureCache();
    if (!cache) return nullptr;
    if (s_lastImage) return cache->textureForKey(kScreenshotKey);
    if (!s_lastFromFile.empty()) return cache->textureForKey(s_lastFromFile);
    return nullptr;
}

// The pointer is borrowed and ends with the next release or successful capture. It is null when
// the screenshot came from a file.
const eng::Image* KzUtils::getLastScreenShotImage() { return s_lastImage.get(); }

void KzUtils::releaseLastScreenShot() {
    s_lastImage.reset();
    // Without a cache the image and the file name are still forgotten; just the texture removal is
    // skipped.
    eng::TextureCache* cache = textureCache();
    if (cache) cache->removeTextureForKey(kScreenshotKey);
    if (!s_lastFromFile.empty()) {
        if (cache) cache->removeTextureForKey(eng::FileUtils::instance().fullPathForFilename(s_lastFromFile));
        s_lastFromFile.clear();
    }
}

bool KzUtils::saveLastScreenShot(const char* path, bool jpg, bool doUnblend) {
    std::string to = kzText(path);
    if (to.empty()) {
        ENG_LOGW("KzUtils", "saveLastScreenShot: no file name");
        return false;
    }
    if (s_lastImage) return writeImage(*s_lastImage, to, jpg, doUnblend);
    if (!s_lastFromFile.empty()) {
        std::string from = eng::FileUtils::instance().fullPathForFilename(s_lastFromFile);
        // A PNG wanted as JPEG must be decoded and written anew. Other files are copied byte for
        // byte, and doUnblend plays no part for a screenshot that came from a file.
        if (jpg && endWith(s_lastFromFile, ".png")) {
            eng::Image img;
            // The image is handed on only after it loaded, because && stops at a failed load.
            return img.initWithFile(from) && writeImage(std::move(img), to, true, false);
        }
        return copyFile(from, to);
    }
    ENG_LOGW("KzUtils", "saveLastScreenShot: nothing captured");
    return false;
}

std::string KzUtils::saveLastScreenShot(bool jpg, bool doUnblend) {
    std::string dir = getTemporaryFolderPath();
    if (dir.empty()) {
        ENG_LOGW("KzUtils", "saveLastScreenShot: the Java side gave no temporary folder");
        return "";
    }
    // The name is fixed, so a later save of the same kind uses the same path. An empty return
    // means nothing was saved.
    std::string path = joined(dir, std::string("screenshot") + (jpg ? ".jpg" : ".png"));
    return saveLastScreenShot(path.c_str(), jpg, doUnblend) ? path : "";
}

void KzUtils::saveLastScreenShotToSystemAlbum(const char* prefix, bool jpg, bool doUnblend) {
    // The Java side receives the prefix as given; only the file name below uses the reduced form.
    std::string dir = callaction_retstr(5, prefix);
    if (dir.empty()) {
        ENG_LOGW("KzUtils", "saveLastScreenShotToSystemAlbum: the Java side gave no album folder");
        // Action 34 is sent on every way out, here as well as at the end. Action 17 goes out only
        // after a successful save, and before 34.
        callaction_void(34, "");
        return;
    }
    // With the prefix "pic" a JPEG is named "pic", then 14 digits of local time, then ".jpg".
    std::string path = joined(dir, safePrefix(prefix) + getSystemYMDHMS() + (jpg ? ".jpg" : ".png"));
    if (saveLastScreenShot(path.c_str(), jpg, doUnblend)) callaction_void(17, path.c_str());
    callaction_void(34, "");
}
