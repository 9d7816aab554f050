// Attribute keys, pictures and indices of property-list node dictionaries.
#include "toolkit/plist/KzPListAttributes.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzSprite.h"

namespace kzplist {
namespace {

// A finite number from the whole text (surrounding blanks allowed), or false.
bool numberOf(const std::string& text, const char* key, float& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end == begin || (end && *end) || !std::isfinite(v)) {
        ENG_LOGW("KzPList", "'%s' is '%s', not a number; skipped", key, text.c_str());
        return false;
    }
    out = v;
    return true;
}

// A {x,y} pair; false (logged) when it has no comma or a half is not finite.
bool pairOf(const eng::Value& dict, const char* key, float& x, float& y) {
    std::string text = textOf(dict, key);
    if (text.empty()) return false;
    if (text.find(',') == std::string::npos) {
        ENG_LOGW("KzPList", "'%s' is '%s', not {x,y}; skipped", key, text.c_str());
        return false;
    }
    float px = x, py = y;
    KzUtils::parsePositionCString(text.c_str(), px, py);
    if (!std::isfinite(px) || !std::isfinite(py)) {
        ENG_LOGW("KzPList", "'%s' is '%s', not a finite pair; skipped", key, text.c_str());
        return false;
    }
    x = px;
    y = py;
    return true;
}

}  // namespace

std::string textOf(const eng::Value& dict, const char* key) {
    const eng::Value* v = dict.find(key);
    if (!v || v->isArray() || v->isDictionary() || v->isNull()) return std::string();
    return v->asString();
}

int indexOf(const eng::Value& dict, int fallback, const std::string& entryKey) {
    std::string text = textOf(dict, "index");
    if (text.empty()) return fallback;
    // Editors write whole numbers as reals too ("1.0", "2.000000"): the value counts,
    // not how it is written. A fraction or anything else is no index.
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end == text.c_str() || *end || errno == ERANGE || !std::isfinite(v) || v != std::floor(v) || v < 0 ||
        v > 0x7fffffff) {
        ENG_LOGW("KzPList", "entry '%s': index '%s' is not a usable integer", entryKey.c_str(), text.c_str());
        return -1;
    }
    return static_cast<int>(v);
}

void applyAttributes(eng::Node* node, const eng::Value& dict, bool withOpacity) {
    float x = node->getPositionX(), y = node->getPositionY();
    if (pairOf(dict, "position", x, y)) node->setPosition(x, y);

    float f = 0;
    std::string text = textOf(dict, "scale");
    if (!text.empty() && numberOf(text, "scale", f)) node->setScale(f);

    float ax = node->getAnchorPoint().x, ay = node->getAnchorPoint().y;
    if (pairOf(dict, "anchorPoint", ax, ay)) node->setAnchorPoint(eng::Vec2(ax, ay));

    // Keeps the picture where a centre anchor would have put it.
    ax = node->getAnchorPoint().x;
    ay = node->getAnchorPoint().y;
    if (pairOf(dict, "newAnchorPoint", ax, ay)) {
        node->setAnchorPoint(eng::Vec2(ax, ay));
        const eng::Size& size = node->getContentSize();
        const eng::Vec2& p = node->getPosition();
        node->setPosition(p.x - (0.5f - ax) * size.width, p.y - (0.5f - ay) * size.height);
    }

    text = textOf(dict, "rotation");
    if (!text.empty() && numberOf(text, "rotation", f)) node->setRotation(f);

    text = textOf(dict, "visible");
    if (text == "0" || text == "false") node->setVisible(false);

    float w = node->getContentSize().width, h = node->getContentSize().height;
    if (pairOf(dict, "contentSize", w, h)) node->setContentSize(eng::Size(w, h));

    text = withOpacity ? textOf(dict, "opacity") : std::string();
    if (!text.empty()) {
        char* end = nullptr;
        long long v = std::strtoll(text.c_str(), &end, 10);
        if (end == text.c_str()) ENG_LOGW("KzPList", "'opacity' is '%s', not an integer; skipped", text.c_str());
        // The engine opacity only: the next texture load brings the stored one back.
        else
            node->setOpacity(static_cast<uint8_t>(static_cast<unsigned long long>(v) & 0xffu));
    }
}

void saveLayout(KzBase* kz) {
    kz->saveCurrentPosition();
    kz->saveCurrentRotate();
    kz->saveCurrentScale();
    kz->saveCurrentZOrder();
}

std::string pictureOf(const eng::Value& dict) {
    std::string file = textOf(dict, "filename");
    // A node file names pictures of the game's assets: never a path of its own
    // choosing elsewhere on the device (a device file, a parent folder).
    bool outside = !file.empty() && (file[0] == '/' || file == ".." || file.rfind("../", 0) == 0 ||
                                     file.find("/../") != std::string::npos ||
                                     (file.size() >= 3 && file.compare(file.size() - 3, 3, "/..") == 0));
    if (outside) {
        ENG_LOGW("KzPList", "picture '%s' is outside the assets; not loaded", file.c_str());
        return std::string();
    }
    return file;
}

void settlePicture(KzSprite* sprite, const eng::Value& dict, bool lazy) {
    std::string file = pictureOf(dict);
    if (!file.empty() && !lazy) {
        if (sprite->initWithFile(file)) return;
        ENG_LOGW("KzPList", "picture '%s' cannot be loaded; showing the placeholder", file.c_str());
    }
    sprite->loadLazySpriteTexture();
    sprite->setSpriteFileName(file);
}

}  // namespace kzplist
