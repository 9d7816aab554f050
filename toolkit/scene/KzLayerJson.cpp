// KzLayerJson: creation, the build from a file, the registry of named nodes and
// the timeline operations. The widget reading itself is in KzLayerJsonWidgets.cpp.
#include "toolkit/scene/KzLayerJson.h"

#include "engine/core/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/SpriteFrameCache.h"
#include "platform/kzutils/KzUtils.h"
#include "engine/json/Json.h"
#include "toolkit/scroll/KzScrollLayer.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"
#include "toolkit/widgets/KzButton.h"

namespace {

// Builds a layer from a scene file and then serves lookups and timeline control on the result. The
// build has a fixed order: old content is cleared, sprite sheets are loaded, the widget tree is
// read, and timelines come last because they resolve their targets through the registry. That
// registry is an ordered list of names with weak node references, shared by the getters, the edits
// and the timeline reader. A dead node therefore leaves its entry behind with a null node.
constexpr const char* kTag = "KzLayerJson";

// The parsed document and its text, released together whatever path the build takes.
struct ParsedFile {
    char* text = nullptr;
    qm::Json* root = nullptr;
    ~ParsedFile() {
        // Runs on every way out of initFromJsonFile, also when reading failed and one or both
        // pointers are still null.
        qm::Json_dispose(root);
        qm::_free(text);
    }
};

}  // namespace

// A file that cannot be read or parsed is not a failure of initFromJsonFile, so callers who need
// content should check the node count, not only the pointer.
KzLayerJson* KzLayerJson::create(const std::string& file) {
    return eng::createWith<KzLayerJson>([&](KzLayerJson* l) { return l->initFromJsonFile(file); });
}

KzLayerJson* KzLayerJson::create() {
    return eng::createWith<KzLayerJson>([](KzLayerJson* l) { return l->init(); });
}

KzLayerJson::~KzLayerJson() {
    // Borrowing skeletons go before the ones whose data they pose.
    removeAllChildrenWithCleanup(true);
    // Must follow the removal of the children, for the reason given above; clearContent keeps the
    // same order.
    lentSkeletons_.clear();
}

void KzLayerJson::clearContent() {
    // Timelines are stopped while their targets are still in place, then dropped, and only then do
    // the nodes go.
    stopAllAnimation();
    animations_.clear();
    removeAllChildrenWithCleanup(true);
    nodes_.clear();
    lentSkeletons_.clear();
    usesSpriteFrames_ = false;
}

bool KzLayerJson::initFromJsonFile(const std::string& file) {
    if (!KzLayer::init()) return false;
    fileName_ = file;
    // Lets the same layer be loaded again without leftovers: nodes, timelines and the sprite-frame
    // flag all start fresh.
    clearContent();

    ParsedFile parsed;
    parsed.text = qm::_Util_readFile(file.c_str(), nullptr);
    if (!parsed.text) {
        ENG_LOGW(kTag, "scene file '%s' cannot be read; the layer stays empty", file.c_str());
        return true;
    }
    parsed.root = qm::Json_create(parsed.text);
    if (!parsed.root || parsed.root->type != qm::Json_Object) {
        // The parser's error position points into `text`, so the difference is a byte offset. It
        // is used only when parsing failed; valid JSON that is not an object reports 0.
        const char* at = qm::Json_getError();
        ENG_LOGW(kTag, "scene file '%s' is not a JSON object (stopped at byte %ld); the layer stays empty",
                 file.c_str(), at && parsed.root == nullptr ? static_cast<long>(at - parsed.text) : 0L);
        return true;
    }
    // Has to come before the widgets, since it sets the flag that says whether their picture names
    // are sprite frames or files.
    loadSpriteSheets(parsed.root);
    // A scratch list for this build only, emptied before the widgets are read and again at the
    // end.
    loadSkeletons_.clear();
    if (const qm::Json* tree = qm::Json_getItem(parsed.root, "widgetTree"); tree && tree->type == qm::Json_Object)
        readWidget(tree, this, jsonNodeTypeFromClassName(qm::Json_getString(tree, "classname", nullptr)), true);
    // Needs the finished widget tree: the finder sees only registered nodes, and key-frame
    // positions are computed from the parent's size and anchor at this moment.
    kzReadJsonAnimations(
        qm::Json_getItem(parsed.root, "animation"),
        [this](const char* name) { return name ? getSubNodeByKey(name) : nullptr; }, animations_);
    loadSkeletons_.clear();
    return true;
}

void KzLayerJson::loadSpriteSheets(const qm::Json* root) {
    const qm::Json* sheets = qm::Json_getItem(root, "textures");
    const qm::Json* pictures = qm::Json_getItem(root, "texturesPng");
    int count = sheets && sheets->type == qm::Json_Array ? qm::Json_getSize(sheets) : 0;
    int pictureCount = pictures && pictures->type == qm::Json_Array ? qm::Json_getSize(pictures) : 0;
    if (count == 0) return;
    // Sheets and pictures are paired by index, so with unequal counts no pairing can be relied on
    // and none is loaded.
    if (count != pictureCount) {
        ENG_LOGW(kTag, "'%s' lists %d sprite sheets but %d sheet pictures; pictures are read from files",
                 fileName_.c_str(), count, pictureCount);
        return;
    }
    // Set before any sheet is loaded and not taken back: if one sheet fails, the widgets' picture
    // names are still read as sprite-frame names.
    usesSpriteFrames_ = true;
    // Sheet and picture names are relative to the folder of the scene file.
    std::string folder = KzUtils::getFilePath(fileName_);
    for (int i = 0; i < count; ++i) {
        const char* sheet = qm::Json_getItemAt(sheets, i)->stringValue;
        const char* picture = qm::Json_getItemAt(pictures, i)->stringValue;
        if (!sheet || !picture) {
            ENG_LOGW(kTag, "'%s': sprite sheet %d is not named by two texts", fileName_.c_str(), i);
            continue;
        }
        if (!eng::SpriteFrameCache::instance().addSpriteFramesWithFile(folder + sheet, folder + picture))
            ENG_LOGW(kTag, "'%s': sprite sheet '%s' cannot be loaded", fileName_.c_str(), sheet);
    }
}

// ---- the registry ----------------------------------------------------------------------------

void KzLayerJson::registerNode(const std::string& name, eng::Node* node) {
    // Names are not checked for duplicates. Lookups by name take the first match, so a second node
    // with the same name is reachable by index only until the first entry is removed.
    nodes_.push_back(Entry{name, eng::WeakRef<eng::Node>(node)});
}

const KzLayerJson::Entry* KzLayerJson::findEntry(const std::string& name) const {
    for (const Entry& e : nodes_)
        if (e.name == name) return &e;
    return nullptr;
}

// Null means either an unknown name or a node that has died; a dead first entry also hides a later
// live one of the same name.
eng::Node* KzLayerJson::getSubNodeByKey(const std::string& name) const {
    const Entry* e = findEntry(name);
    return e ? e->node.get() : nullptr;
}

eng::Node* KzLayerJson::getSubNodeByIndex(int index) const {
    return index >= 0 && index < getSubNodeCount() ? nodes_[index].node.get() : nullptr;
}

template <typename T>
T* KzLayerJson::subNodeAs(const std::string& name) const {
    // A node of another class gives null, the same answer as an unknown name.
    return dynamic_cast<T*>(getSubNodeByKey(name));
}

KzSprite* KzLayerJson::getSubSpriteByKey(const std::string& name) const { return subNodeAs<KzSprite>(name); }
KzLayer* KzLayerJson::getSubLayerByKey(const std::string& name) const { return subNodeAs<KzLayer>(name); }
KzButton* KzLayerJson::getSubButtonByKey(const std::string& name) const { return subNodeAs<KzButton>(name); }
eng::LabelTTF* KzLayerJson::getSubLabelByKey(const std::string& name) const { return subNodeAs<eng::LabelTTF>(name); }
KzSkeletonAnimation* KzLayerJson::getSubSkeletonByKey(const std::string& name) const {
    return subNodeAs<KzSkeletonAnimation>(name);
}
eng::LabelBMFont* KzLayerJson::getSubLabelBMFontByKey(const std::string& name) const {
    return subNodeAs<eng::LabelBMFont>(name);
}

KzScrollLayer* KzLayerJson::getSubScrollLayerByKey(const std::string& name) const {
    return subNodeAs<KzScrollLayer>(name);
}

// Looks at names only, so the index is also returned for an entry whose node is gone.
int KzLayerJson::getSubNodeIndexByKey(const std::string& name) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string KzLayerJson::getSubKeyByNode(const eng::Node* node) const {
    if (!node) return "";
    for (const Entry& e : nodes_)
        if (e.node.get() == node) return e.name;
    return "";
}

std::string KzLayerJson::getSubKeyByIndex(int index) const {
    return index >= 0 && index < getSubNodeCount() ? nodes_[index].name : "";
}

void KzLayerJson::addSubNode(const std::string& name, eng::Node* node) {
    if (!node) {
        ENG_LOGW(kTag, "addSubNode('%s'): no node", name.c_str());
        return;
    }
    // Registers the node but does not add it to the tree; the entry is weak, so something else
    // must keep the node alive.
    registerNode(name, node);
}

void KzLayerJson::replaceSubNode(const std::string& name, eng::Node* node, bool copyTransform) {
    int index = getSubNodeIndexByKey(name);
    eng::Node* old = index >= 0 ? nodes_[index].node.get() : nullptr;
    if (!node || index < 0) {
        ENG_LOGW(kTag, "replaceSubNode('%s'): %s", name.c_str(), node ? "not registered" : "no node");
        return;
    }
    if (old == node) return;
    if (!old) {
        ENG_LOGW(kTag, "replaceSubNode('%s'): the registered node is gone; the new one takes its name only",
                 name.c_str());
        nodes_[index].node.reset(node);
        return;
    }
    // Holds both nodes through the swap: leaving a parent may drop the last reference to either of
    // them.
    eng::RefPtr<eng::Node> keepNew(node), keepOld(old);
    if (copyTransform) {
        node->setPosition(old->getPosition());
        node->setScaleX(old->getScaleX());
        node->setScaleY(old->getScaleY());
        node->setRotation(old->getRotation());
    }
    // The new node takes over the z-order and tag even when `copyTransform` is false. If the old
    // node has no parent, the new one stays where it is and only the registry changes.
    if (eng::Node* parent = old->getParent()) {
        if (node->getParent()) node->removeFromParentAndCleanup(false);
        parent->addChild(node, old->getLocalZOrder(), old->getTag());
        old->removeFromParentAndCleanup(true);
    }
    nodes_[index].node.reset(node);
}

void KzLayerJson::removeSubNode(const std::string& name, bool cleanup) {
    int index = getSubNodeIndexByKey(name);
    if (index < 0) return;
    // Held so that the node survives until the end of this function even if its parent was the
    // only owner.
    eng::RefPtr<eng::Node> node(nodes_[index].node.get());
    // Later entries move down by one: after index 2 is removed, the node at 3 is found at 2, so
    // indexes kept from before are stale.
    nodes_.erase(nodes_.begin() + index);
    if (node && node->getParent()) node->removeFromParentAndCleanup(cleanup);
}

void KzLayerJson::setSubNodeOnClick(const std::string& name, eng::Ref* target, KzEventHandler selector, int effectMode,
                                    int priority, bool swallow) {
    KzBase* base = KzBase::convertToKzBase(getSubNodeByKey(name));
    if (!base) {
        ENG_LOGW(kTag, "setSubNodeOnClick('%s'): no toolkit node of that name", name.c_str());
        return;
    }
    base->setOnClick(target, selector);
    // Mode 0 turns the click effect off and 1 selects the default one; any other value leaves the
    // current effect as it is.
    if (effectMode == 0) base->noClickMoveEffect();
    else if (effectMode == 1)
        base->defaultClickMoveEffect();
    base->swallowTouches = swallow;
    base->setNewTouchPriority(priority);
}

// ---- timelines ---------------------------------------------------------------------------------

const KzJsonAnimation* KzLayerJson::getJsonAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void KzLayerJson::playAnimation(const std::string& name, bool stopAll) {
    // An unknown name is ignored without a log line; the queries below answer false or 0 for it.
    auto it = animations_.find(name);
    if (it != animations_.end()) it->second->play(stopAll);
}

void KzLayerJson::stopAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it != animations_.end()) it->second->stop();
}

bool KzLayerJson::isAnimationPlaying(const std::string& name) const {
    const KzJsonAnimation* a = getJsonAnimation(name);
    return a && a->isPlaying();
}

bool KzLayerJson::isAnimationLoop(const std::string& name) const {
    const KzJsonAnimation* a = getJsonAnimation(name);
    return a && a->isLoop();
}

float KzLayerJson::getAnimationDuration(const std::string& name) const {
    const KzJsonAnimation* a = getJsonAnimation(name);
    return a ? a->getDuration() : 0.0f;
}

void KzLayerJson::playAllAnimation(bool stopAll) {
    // The map goes in name order. With `stopAll`, each timeline first stops everything on its
    // targets, so when "a" and "b" share a node, "a" is stopped there again and only "b" keeps
    // running on it.
    for (auto& [name, animation] : animations_) animation->play(stopAll);
}

void KzLayerJson::stopAllAnimation() {
    for (auto& [name, animation] : animations_) animation->stop();
}
