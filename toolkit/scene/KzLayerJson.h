// KzLayerJson: a KzLayer built from a scene file exported by the layout editor.
// One toolkit node per widget (panels, images, buttons, labels, skeletons, bitmap
// labels, scroll layers), each registered under its widget name so pages find
// nodes by key, and the file's timelines as named animations to play. Positions
// in the file are relative to the parent's anchor point; the root widget's
// options apply to the layer itself. Subclasses may make their own node classes
// through createJsonNodeByType.
// Depends on qm::Json, the toolkit nodes, buttons, skeletons and scroll layers,
// the sprite-frame cache and KzUtils. Main thread only. The registry does not keep
// nodes alive: a node that died is simply not found. A missing or broken file is a
// log line and an empty layer, never a failure of the page.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/preload/JsonNodeType.h"
#include "toolkit/scene/KzJsonTimeline.h"

namespace qm {
struct Json;
}
namespace eng {
class LabelBMFont;
class LabelTTF;
class Node;
}  // namespace eng
class KzButton;
class KzScrollLayer;
class KzSkeletonAnimation;
class KzSprite;

class KzLayerJson : public KzLayer {
public:
    static KzLayerJson* create(const std::string& file);
    static KzLayerJson* create();

    // Builds (or rebuilds) the layer from `file`; false only when the layer itself
    // cannot be initialised. An unreadable file leaves the layer empty.
    virtual bool initFromJsonFile(const std::string& file);
    // The node of a widget kind, not yet configured. The two file names are for
    // skeletons, `horizontal` for scroll widgets; null for kind None.
    virtual eng::Node* createJsonNodeByType(JsonNodeType type, const std::string& jsonFile,
                                            const std::string& atlasFile, bool horizontal);

    // ---- registered nodes ---------------------------------------------------------------
    int getSubNodeCount() const { return static_cast<int>(nodes_.size()); }
    // The first node registered under `name` (exact match), or null.
    eng::Node* getSubNodeByKey(const std::string& name) const;
    eng::Node* getSubNodeByIndex(int index) const;
    KzSprite* getSubSpriteByKey(const std::string& name) const;
    KzLayer* getSubLayerByKey(const std::string& name) const;
    KzButton* getSubButtonByKey(const std::string& name) const;
    eng::LabelTTF* getSubLabelByKey(const std::string& name) const;
    KzSkeletonAnimation* getSubSkeletonByKey(const std::string& name) const;
    eng::LabelBMFont* getSubLabelBMFontByKey(const std::string& name) const;
    KzScrollLayer* getSubScrollLayerByKey(const std::string& name) const;
    int getSubNodeIndexByKey(const std::string& name) const;
    // Empty when the node is not registered / the index is out of range.
    std::string getSubKeyByNode(const eng::Node* node) const;
    std::string getSubKeyByIndex(int index) const;

    // Registers a node the page made itself (not added to the tree).
    void addSubNode(const std::string& name, eng::Node* node);
    // Puts `node` where the registered node is (same parent, z-order and tag; with
    // `copyTransform` also position, scale and rotation), removes the old one and
    // registers the new one in its place.
    void replaceSubNode(const std::string& name, eng::Node* node, bool copyTransform);
    void removeSubNode(const std::string& name, bool cleanup);
    // effectMode 0: no click feedback, 1: the default feedback, other: unchanged.
    void setSubNodeOnClick(const std::string& name, eng::Ref* target, KzEventHandler selector, int effectMode,
                           int priority, bool swallow);
    template <typename T>
    void setSubNodeOnClick(const std::string& name, typename KzSameType<T>::type* target,
                           void (T::*selector)(eng::Node*, void*), int effectMode, int priority, bool swallow) {
        setSubNodeOnClick(name, target, KZ_EVENT(selector), effectMode, priority, swallow);
    }

    const std::string& getJsonFileName() const { return fileName_; }
    // The file listed sprite sheets: pictures are sprite-frame names.
    bool usesSpriteFrames() const { return usesSpriteFrames_; }

    // ---- timelines -------------------------------------------------------------------------
    void playAnimation(const std::string& name, bool stopAll);
    void stopAnimation(const std::string& name);
    bool isAnimationPlaying(const std::string& name) const;
    bool isAnimationLoop(const std::string& name) const;
    float getAnimationDuration(const std::string& name) const;  // 0 when unknown
    void playAllAnimation(bool stopAll);
    void stopAllAnimation();
    // Null when unknown.
    const KzJsonAnimation* getJsonAnimation(const std::string& name) const;
    size_t getAnimationCount() const { return animations_.size(); }

protected:
    ENG_CREATABLE
    KzLayerJson() = default;
    ~KzLayerJson() override;

private:
    struct Entry {
        std::string name;
        eng::WeakRef<eng::Node> node;
    };

    void clearContent();
    void loadSpriteSheets(const qm::Json* root);
    // Reads `widget` into `node` (this layer for the root) and its children.
    void readWidget(const qm::Json* widget, eng::Node* node, JsonNodeType type, bool isRoot);
    // Creates, reads and returns a child widget's node; null when it is skipped.
    eng::Node* buildChild(const qm::Json* widget);
    void readChildren(const qm::Json* widget, eng::Node* node, JsonNodeType type);
    void shiftVerticalList(eng::Node* list, const std::vector<eng::Node*>& children);
    KzSkeletonAnimation* createSkeleton(const std::string& jsonFile, const std::string& atlasFile);
    void registerNode(const std::string& name, eng::Node* node);
    const Entry* findEntry(const std::string& name) const;
    template <typename T>
    T* subNodeAs(const std::string& name) const;

    std::string fileName_;
    bool usesSpriteFrames_ = false;
    std::vector<Entry> nodes_;
    KzJsonAnimationMap animations_;
    // The first skeleton made from each skeleton file during the current build.
    std::map<std::string, KzSkeletonAnimation*> loadSkeletons_;
    // Skeletons whose data later skeletons of this layer borrow; kept alive with the
    // layer so a borrower never outlives the data it poses.
    std::vector<eng::RefPtr<KzSkeletonAnimation>> lentSkeletons_;
};
