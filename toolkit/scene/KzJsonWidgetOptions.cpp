// The option rules, one function per widget kind.
#include "toolkit/scene/KzJsonWidgetOptions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "toolkit/base/KzBase.h"
#include "engine/json/Json.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"
#include "toolkit/widgets/KzButton.h"

namespace {

// Copies the members of a widget's JSON options onto an existing node. The caller names a kind, a
// switch picks the rule, and a checked cast hands the node to it in the class the rule needs; the
// common rules are a separate call. Members that are absent mostly fall back to a default that is
// set explicitly, while texts and font names are left untouched. Failed pictures, fonts or skins
// are logged and the remaining rules still run.
constexpr const char* kTag = "KzLayerJson";

// Clamps before narrowing, so 300 becomes 255 instead of wrapping to 44, and -5 becomes 0. A
// missing channel is 255, which makes an absent colour white and an absent opacity full.
uint8_t channel(const qm::Json* options, const char* name) {
    return static_cast<uint8_t>(std::clamp(qm::Json_getInt(options, name, 255), 0, 255));
}

eng::Color3B colorOf(const qm::Json* options, const char* r, const char* g, const char* b) {
    return eng::Color3B(channel(options, r), channel(options, g), channel(options, b));
}

bool hasMember(const qm::Json* options, const char* name) { return qm::Json_getItem(options, name) != nullptr; }

// "ignoreSize" false: the file's width and height are the node's size.
bool ownSize(const qm::Json* options, eng::Size& size) {
    // A missing member counts as true, and `size` is then left alone, so callers must test the
    // result before using it.
    if (qm::Json_getBool(options, "ignoreSize", true)) return false;
    size = eng::Size(qm::Json_getFloat(options, "width", 0), qm::Json_getFloat(options, "height", 0));
    return true;
}

// Reads the size without asking "ignoreSize"; panels and scroll kinds take their size from the
// file in every case.
eng::Size fileSize(const qm::Json* options) {
    return eng::Size(qm::Json_getFloat(options, "width", 0), qm::Json_getFloat(options, "height", 0));
}

void applyFlips(eng::Sprite* sprite, const qm::Json* options) {
    sprite->setFlipX(qm::Json_getBool(options, "flipX", false));
    sprite->setFlipY(qm::Json_getBool(options, "flipY", false));
}

// Initialises a sprite from a sprite-frame name or a file.
void loadPicture(KzSprite* sprite, const std::string& path, bool spriteFrames, const char* widgetName) {
    // An empty path is logged and nothing is initialised; the caller still goes on to apply
    // colour, flips and size.
    if (path.empty()) {
        ENG_LOGW(kTag, "widget '%s' names no picture", widgetName);
        return;
    }
    bool ok = spriteFrames ? sprite->initWithSpriteFrameName(path) : sprite->initWithFile(path);
    if (!ok) ENG_LOGW(kTag, "widget '%s': picture '%s' cannot be shown", widgetName, path.c_str());
}

// Shared by images and buttons: colour, opacity, touches swallowed, flips, size.
void applySpriteLook(KzSprite* sprite, const qm::Json* options) {
    sprite->setColor2(colorOf(options, "colorR", "colorG", "colorB"));
    sprite->setOpacity2(channel(options, "opacity"));
    sprite->swallowTouches = true;
    applyFlips(sprite, options);
    // Both callers load the picture before this point, so a size given by the file is the last one
    // set.
    eng::Size size;
    if (ownSize(options, size)) sprite->setContentSize(size);
}

void applyImage(KzSprite* sprite, const qm::Json* options, bool spriteFrames, const char* widgetName) {
    loadPicture(sprite, kzOptionPath(options, "fileNameData"), spriteFrames, widgetName);
    sprite->noClickMoveEffect();
    applySpriteLook(sprite, options);
}

void applyButtonTitle(KzButton* button, const qm::Json* options) {
    const char* text = qm::Json_getString(options, "text", nullptr);
    // A button without any title member gets no label at all.
    if (!text && !hasMember(options, "textColorR") && !hasMember(options, "textColorG") &&
        !hasMember(options, "textColorB") && !hasMember(options, "fontSize") && !hasMember(options, "fontName"))
        return;
    if (text) button->setTitle(text);
    // One title member is enough to get here, and the others then take their defaults: a button
    // with only "fontSize" also gets a white title colour. The font name has no default and is set
    // only when given.
    button->setTitleColor(colorOf(options, "textColorR", "textColorG", "textColorB"));
    button->setTitleFontSize(qm::Json_getFloat(options, "fontSize", 20));
    if (const char* font = qm::Json_getString(options, "fontName", nullptr)) button->setTitleFont(font);
}

void applyButton(KzButton* button, const qm::Json* options, bool spriteFrames, const char* widgetName) {
    // The normal picture is used twice: its name is stored on the button and the same path is
    // loaded as the sprite's own picture. An empty path is stored too, and loadPicture logs it.
    std::string normal = kzOptionPath(options, "normalData");
    button->setNormalFileName(normal);
    loadPicture(button, normal, spriteFrames, widgetName);
    std::string pressed = kzOptionPath(options, "pressedData");
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed.c_str());
        // The pressed picture is the feedback; a tint on top would darken it.
        button->noClickMoveEffect();
    }
    // Without a disabled picture the button's setting is not touched.
    std::string disabled = kzOptionPath(options, "disabledData");
    if (!disabled.empty()) button->setDisabledFileName(disabled.c_str());
    applyButtonTitle(button, options);
    button->clickAble = true;
    applySpriteLook(button, options);
}

void applyPanel(KzLayer* layer, const qm::Json* options) {
    eng::Size size = fileSize(options);
    layer->setContentSize(size);
    // The clip rectangle starts at the node's own origin and copies the size read above; it is a
    // snapshot, so a later resize of the panel has to set it again.
    if (qm::Json_getBool(options, "clipAble", false))
        layer->setClipArea(eng::Rect(0, 0, size.width, size.height), false);
    layer->noClickMoveEffect();
    layer->swallowTouches = true;
}

// The editor writes the engine's own alignment values; anything else is centred.
template <typename Align>
Align alignment(const qm::Json* options, const char* member, const char* widgetName) {
    // Checked as an integer before the cast, so the enum only receives 0, 1 or 2; a value of 5 is
    // logged and becomes 1, the same as a missing member.
    int v = qm::Json_getInt(options, member, 1);
    if (v < 0 || v > 2) {
        ENG_LOGW(kTag, "label '%s': %s %d is not 0, 1 or 2; centred", widgetName, member, v);
        v = 1;
    }
    return static_cast<Align>(v);
}

void applyLabel(eng::LabelTTF* label, const qm::Json* options, const char* widgetName) {
    float areaW = qm::Json_getFloat(options, "areaWidth", 0), areaH = qm::Json_getFloat(options, "areaHeight", 0);
    // A fixed text area needs both sides: 200 x 0 sets no dimensions at all.
    if (areaW != 0 && areaH != 0) label->setDimensions(eng::Size(areaW, areaH));
    label->setColor(colorOf(options, "colorR", "colorG", "colorB"));
    label->setOpacity(channel(options, "opacity"));
    label->setFontSize(qm::Json_getFloat(options, "fontSize", 20));
    if (const char* font = qm::Json_getString(options, "fontName", nullptr)) label->setFontName(font);
    label->setHorizontalAlignment(alignment<eng::TextAlignH>(options, "hAlignment", widgetName));
    label->setVerticalAlignment(alignment<eng::TextAlignV>(options, "vAlignment", widgetName));
    if (const char* text = qm::Json_getString(options, "text", nullptr)) label->setString(text);
    applyFlips(label, options);
}

void applySkeleton(KzSkeletonAnimation* skeleton, const qm::Json* options, const char* widgetName) {
    KzSpineProperty p = kzReadSpineProperty(options);
    // The left-to-right test means setSkin is called only when skeleton data exists; a node
    // without data ends in the same log line as an unknown skin. The skin is chosen before the
    // animation starts.
    if (!p.skin.empty() && !(skeleton->getSkeleton() && skeleton->getSkeleton()->setSkin(p.skin)))
        ENG_LOGW(kTag, "skeleton '%s' has no skin '%s'", widgetName, p.skin.c_str());
    if (!p.animation.empty()) skeleton->playAnimation(p.animation, p.loop, 0);
    skeleton->noClickMoveEffect();
}

void applyBitmapLabel(eng::LabelBMFont* label, const qm::Json* options, const char* widgetName) {
    label->setColor(colorOf(options, "colorR", "colorG", "colorB"));
    label->setOpacity(channel(options, "opacity"));
    std::string font = kzOptionPath(options, "fileNameData");
    const char* text = qm::Json_getString(options, "text", nullptr);
    // Without a font path the label is not initialised, and its text is dropped with it; a font
    // without text starts with an empty string.
    if (font.empty()) ENG_LOGW(kTag, "bitmap label '%s' names no font file", widgetName);
    else if (!label->initWithString(text ? text : "", font, 0, eng::TextAlignH::Left))
        ENG_LOGW(kTag, "bitmap label '%s': font '%s' cannot be loaded", widgetName, font.c_str());
    // Set after initWithString so that the size from the file is applied last.
    eng::Size size;
    if (ownSize(options, size)) label->setContentSize(size);
}

void misfit(const char* widgetName, JsonNodeType kind) {
    ENG_LOGW(kTag, "widget '%s': options of kind %d do not fit its node; only the common options apply", widgetName,
             static_cast<int>(kind));
}

// Applies `fn` when the node has the class the rule needs.
template <typename T, typename Fn>
void withNode(eng::Node* node, JsonNodeType kind, const char* widgetName, Fn&& fn) {
    // A derived class passes as well: KzButton is used as a KzSprite in applyButton, so a button
    // node accepts the picture rule. A node of another class changes nothing and is logged.
    if (T* typed = dynamic_cast<T*>(node)) fn(typed);
    else
        misfit(widgetName, kind);
}

}  // namespace

std::string kzOptionPath(const qm::Json* options, const char* member) {
    // The path sits one level down: {"normalData": {"path": "a.png"}} gives "a.png" for the member
    // "normalData".
    const char* path = qm::Json_getString(qm::Json_getItem(options, member), "path", nullptr);
    return path ? path : "";
}

// The property is JSON text held inside a JSON string, so it is parsed a second time into its own
// tree. Missing, empty or unparsable text gives the default result with `valid` false. When only
// one file name is there, `valid` is also false, but the fields that were found are still filled
// in.
KzSpineProperty kzReadSpineProperty(const qm::Json* options) {
    KzSpineProperty p;
    const char* text = qm::Json_getString(options, "customProperty", nullptr);
    if (!text || !*text) return p;
    qm::Json* root = qm::Json_create(text);
    if (!root) return p;
    const char* json = qm::Json_getString(root, "JsonFile", nullptr);
    const char* atlas = qm::Json_getString(root, "AtlasFile", nullptr);
    const char* skin = qm::Json_getString(root, "Skin", nullptr);
    const char* animation = qm::Json_getString(root, "Animation", nullptr);
    p.valid = json && atlas && *json && *atlas;
    if (json) p.jsonFile = json;
    if (atlas) p.atlasFile = atlas;
    if (skin) p.skin = skin;
    if (animation) p.animation = animation;
    p.loop = qm::Json_getBool(root, "AniLoop", false);
    // The pointers read above belong to this tree, so it may go only after they have been copied
    // into the strings of `p`.
    qm::Json_dispose(root);
    return p;
}

void kzApplyKindOptions(eng::Node* node, JsonNodeType kind, const qm::Json* options, bool spriteFrames,
                        const char* widgetName) {
    if (!node) return;
    // The switch follows the kind passed in, not the node's class; the two can differ, and
    // withNode settles whether the rule fits.
    switch (kind) {
        case JsonNodeType_ImageView:
            withNode<KzSprite>(node, kind, widgetName,
                               [&](KzSprite* s) { applyImage(s, options, spriteFrames, widgetName); });
            break;
        case JsonNodeType_Button:
            withNode<KzButton>(node, kind, widgetName,
                               [&](KzButton* b) { applyButton(b, options, spriteFrames, widgetName); });
            break;
        case JsonNodeType_Panel:
            withNode<KzLayer>(node, kind, widgetName, [&](KzLayer* l) { applyPanel(l, options); });
            break;
        case JsonNodeType_Label:
            withNode<eng::LabelTTF>(node, kind, widgetName,
                                    [&](eng::LabelTTF* l) { applyLabel(l, options, widgetName); });
            break;
        case JsonNodeType_SpineView:
            withNode<KzSkeletonAnimation>(node, kind, widgetName,
                                          [&](KzSkeletonAnimation* s) { applySkeleton(s, options, widgetName); });
            break;
        case JsonNodeType_LabelBMFont:
            withNode<eng::LabelBMFont>(node, kind, widgetName,
                                       [&](eng::LabelBMFont* l) { applyBitmapLabel(l, options, widgetName); });
            break;
        // The three scrolling kinds take only their size here; unlike a panel they get no clip
        // area and no touch swallowing from this function.
        case JsonNodeType_ScrollView:
        case JsonNodeType_ListView:
        case JsonNodeType_PageView:
            withNode<KzLayer>(node, kind, widgetName, [&](KzLayer* l) { l->setContentSize(fileSize(options)); });
            break;
        case JsonNodeType_None: break;
    }
}

void kzApplyCommonOptions(eng::Node* node, const qm::Json* options) {
    if (!node) return;
    node->setLocalZOrder(qm::Json_getInt(options, "ZOrder", 0));
    // These are the raw file values, not yet shifted by the parent's anchor. Once a node has been
    // moved for that, kzSavePosition has to be called, or the position saved below stays the
    // unshifted one.
    node->setPosition(qm::Json_getFloat(options, "x", 0), qm::Json_getFloat(options, "y", 0));
    node->setScaleX(qm::Json_getFloat(options, "scaleX", 1));
    node->setScaleY(qm::Json_getFloat(options, "scaleY", 1));
    node->setAnchorPoint(
        eng::Vec2(qm::Json_getFloat(options, "anchorPointX", 0.5f), qm::Json_getFloat(options, "anchorPointY", 0.5f)));
    node->setRotation(qm::Json_getFloat(options, "rotation", 0));
    node->setTag(qm::Json_getInt(options, "tag", 0));
    node->setVisible(qm::Json_getBool(options, "visible", true));
    eng::Size size;
    // For a skeleton the file's width and height set the touch area, not the content size, and
    // only when "ignoreSize" is false.
    if (auto* skeleton = dynamic_cast<KzSkeletonAnimation*>(node); skeleton && ownSize(options, size))
        skeleton->setTouchAbleSize(size);
    // Runs last because it records the values set above; saving earlier would keep the ones from
    // before the file was applied. Nodes that are not toolkit nodes have nothing to save.
    if (KzBase* base = KzBase::convertToKzBase(node)) {
        base->saveCurrentPosition();
        base->saveCurrentRotate();
        base->saveCurrentScale();
        base->saveCurrentZOrder();
    }
}

// A node of 200 x 100 with anchor 0.5, 0.5 gives 100, 50; an anchor of 0, 0 gives no offset. It
// depends on the content size, so the size must be final before this is asked.
eng::Vec2 kzAnchorInPoints(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    const eng::Vec2& a = node->getAnchorPoint();
    return eng::Vec2(s.width * a.x, s.height * a.y);
}

void kzSavePosition(eng::Node* node) {
    if (KzBase* base = KzBase::convertToKzBase(node)) base->saveCurrentPosition();
}
