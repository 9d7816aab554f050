// KzLayerJson: reading the widget tree into nodes, and the nodes of each kind.
#include "toolkit/scene/KzLayerJson.h"

#include "engine/core/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/json/Json.h"
#include "toolkit/scene/KzJsonWidgetOptions.h"
#include "toolkit/scroll/KzHScrollLayer.h"
#include "toolkit/scroll/KzVScrollLayer.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"
#include "toolkit/skeleton/KzSkeletonDataCache.h"
#include "toolkit/widgets/KzButton.h"

namespace {

// Turns a parsed widget tree into nodes by recursion: buildChild picks and creates a node,
// readWidget applies its options and registers it, and readChildren calls buildChild for each
// child object and attaches the result. A child's own subtree is therefore finished before the
// child gets a parent. Positions are converted and saved after attachment, then scroll widgets cut
// their item slots. fileName_, usesSpriteFrames_ and loadSkeletons_ are shared by the whole
// recursion.
constexpr const char* kTag = "KzLayerJson";

bool isScrollKind(JsonNodeType type) {
    return type == JsonNodeType_ScrollView || type == JsonNodeType_ListView || type == JsonNodeType_PageView;
}

// Null when "options" is missing or not an object. Callers pass that null straight to the qm::Json
// getters and count on getting the default back.
const qm::Json* optionsOf(const qm::Json* widget) {
    const qm::Json* options = qm::Json_getItem(widget, "options");
    return options && options->type == qm::Json_Object ? options : nullptr;
}

KzScrollLayer* createScrollLayer(JsonNodeType type, bool horizontal) {
    KzScrollLayer* layer = horizontal ? static_cast<KzScrollLayer*>(KzHScrollLayer::create())
                                      : static_cast<KzScrollLayer*>(KzVScrollLayer::create());
    if (layer) layer->setPageMode(type == JsonNodeType_PageView);
    return layer;
}

// A scroll widget lays out its items once it sits at its final place in its
// parent: its window is its bounding box in the parent's space.
void finishScrollLayer(eng::Node* node, const qm::Json* widget) {
    // A subclass may supply some other node class for a scroll widget through
    // createJsonNodeByType; such a node is left alone.
    if (auto* scroll = dynamic_cast<KzScrollLayer*>(node))
        scroll->initWithSubNodes(qm::Json_getBool(optionsOf(widget), "editorClipAble", false));
}

}  // namespace

eng::Node* KzLayerJson::createJsonNodeByType(JsonNodeType type, const std::string& jsonFile,
                                             const std::string& atlasFile, bool horizontal) {
    // There is no default label, so a compiler with switch warnings can point out a kind added
    // later. A value without a case ends in null, and buildChild then skips the widget.
    switch (type) {
        case JsonNodeType_Panel: return KzLayer::create();
        case JsonNodeType_ImageView: return KzSprite::create();
        case JsonNodeType_Button: return KzButton::create();
        case JsonNodeType_Label: return eng::LabelTTF::create("", "Arial", 20);
        case JsonNodeType_SpineView: return createSkeleton(jsonFile, atlasFile);
        case JsonNodeType_LabelBMFont: return eng::createAutoreleased<eng::LabelBMFont>();
        case JsonNodeType_ScrollView:
        case JsonNodeType_ListView:
        case JsonNodeType_PageView: return createScrollLayer(type, horizontal);
        case JsonNodeType_None: break;
    }
    return nullptr;
}

KzSkeletonAnimation* KzLayerJson::createSkeleton(const std::string& jsonFile, const std::string& atlasFile) {
    // Data found in the shared cache belongs to no skeleton of this layer, so neither
    // loadSkeletons_ nor lentSkeletons_ is touched.
    if (KzSkeletonData* shared = KzSkeletonDataCache::getInstance()->getSkeletonData(jsonFile))
        return KzSkeletonAnimation::createWithData(shared);
    // The key is the skeleton file alone: a second widget with the same jsonFile borrows the first
    // one's data even if it names another atlas.
    auto first = loadSkeletons_.find(jsonFile);
    if (first != loadSkeletons_.end()) {
        // Only the newest lent entry is compared, so clones made in the order A, A, B, A leave the
        // entries A, B, A. The repeat just holds one more reference.
        KzSkeletonAnimation* clone = first->second->cloneWithSkeletonData(false, false);
        // The clone poses the first skeleton's data; the layer keeps that one alive.
        if (clone && (lentSkeletons_.empty() || lentSkeletons_.back().get() != first->second))
            lentSkeletons_.emplace_back(first->second);
        return clone;
    }
    KzSkeletonAnimation* skeleton = KzSkeletonAnimation::createWithFile(jsonFile, atlasFile, 1.0f);
    // The map does not own the skeleton; it is held by the layer only once a clone borrows from
    // it.
    if (skeleton) loadSkeletons_[jsonFile] = skeleton;
    return skeleton;
}

eng::Node* KzLayerJson::buildChild(const qm::Json* widget) {
    const char* className = qm::Json_getString(widget, "classname", nullptr);
    JsonNodeType type = jsonNodeTypeFromClassName(className);
    const qm::Json* options = optionsOf(widget);
    const char* name = qm::Json_getString(options, "name", "");
    // The name goes into "%s" log formats, which must not be given a null pointer.
    if (!name) name = "";
    if (type == JsonNodeType_None) {
        ENG_LOGW(kTag, "'%s': widget '%s' of class '%s' is skipped with its children", fileName_.c_str(), name,
                 className ? className : "(none)");
        return nullptr;
    }
    eng::Node* node = nullptr;
    if (type == JsonNodeType_SpineView) {
        KzSpineProperty p = kzReadSpineProperty(options);
        if (!p.valid) {
            ENG_LOGW(kTag, "'%s': skeleton widget '%s' lacks \"JsonFile\" or \"AtlasFile\"; skipped with its children",
                     fileName_.c_str(), name);
            return nullptr;
        }
        node = createJsonNodeByType(type, p.jsonFile, p.atlasFile, false);
    } else if (isScrollKind(type)) {
        // Only direction 1 is vertical. A missing direction reads as 2 and gives a horizontal
        // list, the same rule readChildren uses before shifting a list.
        node = createJsonNodeByType(type, "", "", qm::Json_getInt(options, "direction", 2) != 1);
    } else {
        node = createJsonNodeByType(type, "", "", false);
    }
    if (!node) {
        ENG_LOGW(kTag, "'%s': no node could be made for widget '%s'; skipped with its children", fileName_.c_str(),
                 name);
        return nullptr;
    }
    // Held while it has no parent yet, should a frame's pool drain meanwhile.
    eng::RefPtr<eng::Node> hold(node);
    readWidget(widget, node, type, false);
    return node;
}

void KzLayerJson::readWidget(const qm::Json* widget, eng::Node* node, JsonNodeType type, bool isRoot) {
    const qm::Json* options = optionsOf(widget);
    const char* name = qm::Json_getString(options, "name", "");
    if (!name) name = "";
    // The option rules follow the class name inside "options", which may differ from the widget's
    // outer one. The outer one chose the node and arrives here as `type`.
    JsonNodeType ruleKind = jsonNodeTypeFromClassName(qm::Json_getString(options, "classname", nullptr));
    // Kind options are applied first, so where both calls set the same property, the common
    // options win.
    kzApplyKindOptions(node, ruleKind, options, usesSpriteFrames_, name);
    kzApplyCommonOptions(node, options);
    // Registered ahead of its children: if a parent and a child share a name, a lookup by that
    // name finds the parent, being the first match.
    if (!isRoot) registerNode(name, node);
    readChildren(widget, node, type);
}

void KzLayerJson::readChildren(const qm::Json* widget, eng::Node* node, JsonNodeType type) {
    const qm::Json* children = qm::Json_getItem(widget, "children");
    if (!children || children->type != qm::Json_Array) return;
    std::vector<eng::Node*> added;
    for (const qm::Json* child = children->child; child; child = child->next) {
        if (child->type != qm::Json_Object) continue;
        eng::Node* childNode = buildChild(child);
        if (!childNode) continue;
        node->addChild(childNode, childNode->getLocalZOrder(), childNode->getTag());
        // The file measures from the parent's anchor point, while node positions start at the
        // parent's origin. With the anchor at (100, 50), a file position of (-20, 10) becomes (80,
        // 60). The position is saved only after this step, so the saved one is the converted one.
        childNode->setPosition(childNode->getPosition() + kzAnchorInPoints(node));
        kzSavePosition(childNode);
        if (isScrollKind(jsonNodeTypeFromClassName(qm::Json_getString(child, "classname", nullptr))))
            finishScrollLayer(childNode, child);
        added.push_back(childNode);
    }
    // Runs while the list's own children are being read, before the list is attached and
    // finishScrollLayer derives its slots from these positions.
    if (type == JsonNodeType_ListView && !added.empty()) {
        const qm::Json* options = optionsOf(widget);
        if (qm::Json_getInt(options, "direction", 2) == 1) shiftVerticalList(node, added);
    }
}

// The first item's top edge goes to the top of the list when it sticks out above it.
void KzLayerJson::shiftVerticalList(eng::Node* list, const std::vector<eng::Node*>& children) {
    // This is the first child in file order, not the topmost one. The vector must not be empty.
    const eng::Node* first = children.front();
    // With a height of 100, an anchor y of 0.5 and a position of 470, the top is 470 + 50 = 520.
    // In a list 500 high, t is 20 and every child moves down by 20, which keeps the gaps between
    // them. The child's scale is not counted.
    float top = first->getPositionY() + first->getContentSize().height * (1.0f - first->getAnchorPoint().y);
    float t = top - list->getContentSize().height;
    // Written as a negation so that a NaN result also leaves the children where they are.
    if (!(t > 0)) return;
    for (eng::Node* child : children) {
        child->setPositionY(child->getPositionY() - t);
        kzSavePosition(child);
    }
}
