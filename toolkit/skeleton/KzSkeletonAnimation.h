// KzSkeletonAnimation: the toolkit's skeletal-animation node. A KzSkeletonNode (the
// posed, animated, drawn skeleton) that also carries KzBase, so a pet or a prop can
// be clicked and dragged like a sprite. On top of the runtime it adds creation from
// files or from the shared KzSkeletonDataCache, clones, animation control by name,
// completion and named-event handlers, the name each track started last, run-time
// replacement of a slot's picture by any texture (how clothes and hats are put on a
// pet), slot and bone geometry, a touch size, fades, tint and opacity.
// Depends on KzSkeletonNode, KzSkeletonData, the page hooks, KzBase and the engine.
// Main thread only. Never frees data it borrowed; never keeps a handler target alive.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/touch/TouchHandlers.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/skeleton/KzSkeletonData.h"
#include "toolkit/skeleton/KzSkeletonNode.h"

namespace eng {
class RegionAttachment;
class SkeletonAnimation;
class Texture2D;
}  // namespace eng

// Handler kinds: member functions of an engine object.
using KzSkeletonCompletedHandler = void (eng::Ref::*)(eng::Node* node, int track);
using KzSkeletonEventHandler = void (eng::Ref::*)(eng::Node* node, const std::string& eventName, float floatValue,
                                                  int intValue, const std::string& stringValue, int track);

class KzSkeletonAnimation : public KzSkeletonNode, public KzBase, public eng::TargetedTouchHandler {
public:
    // The registry key under which setSlotTexture(slot, texture) passes a texture object.
    static constexpr const char* kSlotTextureKey = "_slotTextureKey_";

    // ---- creation (each autoreleased; null, with a log line, on failure) -------------------
    // Reads its own data from the two files; keeps both names; owns the data.
    static KzSkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                               float scale = 1.0f);
    // With an atlas the caller keeps alive longer than the node; names stay empty.
    static KzSkeletonAnimation* createWithFile(const std::string& jsonFile, eng::Atlas* atlas, float scale = 1.0f);
    // Shares the cache's data and holds a reference to it while it lives.
    static KzSkeletonAnimation* createWithData(KzSkeletonData* data);
    // Borrows raw runtime data, which must outlive the node.
    static KzSkeletonAnimation* createWithData(const eng::SkeletonData* data);

    // A new node from the same shared data (or the same two files at scale 1), with
    // this node's KzBase properties, opacity and colour. `cloneSprites` has no effect.
    KzBase* clone(bool copyEvents, bool cloneSprites) override;
    // A new node posing this node's runtime data directly (this node must outlive
    // it), with the same file names; with `copyProps` also properties, opacity, colour.
    KzSkeletonAnimation* cloneWithSkeletonData(bool copyProps, bool copyEvents);

    const std::string& getSkeletonDataFile() const { return jsonFile_; }
    const std::string& getAtlasFile() const { return atlasFile_; }
    bool isOwnsSkeletonData() const { return ownsData_; }
    KzSkeletonData* getSharedData() const { return shared_.get(); }

    // ---- animation control (track 0 is the main one) ----------------------------------------
    void playAnimation(const std::string& name, bool loop, int track = 0);
    void addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
    void stopAnimation(int track);
    void clearAllAnimation();
    const eng::SkeletonAnimation* getAnimation(const std::string& name) const;
    void setAnimationMix(const std::string& from, const std::string& to, float duration);
    // The same duration for every ordered pair of two different names of the list.
    void setAnimationMix(const char* const* names, int count, float duration);
    // True for an empty track, or once the entry's time reached the animation's
    // duration (for a loop: after its first pass).
    bool isSkeletonAniCompleted(int track) const;
    bool isAnimationLoop(int track) const;
    // Empty when the track is completed and not looping; else the current name.
    std::string getPlayingAnimationName(int track) const;
    // The name recorded when an animation last started on the track; empty if none.
    std::string getAnimationName(int track) const;

    void setOnSkeletonCompleted(eng::Ref* target, KzSkeletonCompletedHandler fn);
    void setOnSkeletonEventsTrigger(eng::Ref* target, KzSkeletonEventHandler fn);
    template <typename T>
    void setOnSkeletonCompleted(typename KzSameType<T>::type* t, void (T::*fn)(eng::Node*, int)) {
        setOnSkeletonCompleted(t, static_cast<KzSkeletonCompletedHandler>(fn));
    }
    template <typename T>
    void setOnSkeletonEventsTrigger(typename KzSameType<T>::type* t,
                                    void (T::*fn)(eng::Node*, const std::string&, float, int, const std::string&,
                                                  int)) {
        setOnSkeletonEventsTrigger(t, static_cast<KzSkeletonEventHandler>(fn));
    }

    // ---- slot pictures ------------------------------------------------------------------------
    // Shows the whole picture `textureFile` (from the slot-texture registry, else the
    // texture cache) stretched over the place, size and angle of the slot's
    // setup-pose attachment. Unknown slot, no setup region or a missing picture:
    // a log line and nothing changes.
    void setSlotTexture(const std::string& slotName, const std::string& textureFile, const std::string& formatName);
    void setSlotTexture(const std::string& slotName, eng::Texture2D* texture);
    // Disposes a picture made by setSlotTexture on that slot and leaves it empty.
    void clearSlotTexture(const std::string& slotName);
    size_t generatedAtlasCount() const { return generatedAtlases_.size(); }
    size_t generatedAttachmentCount() const { return generatedAttachments_.size(); }

    // ---- slot and bone geometry (zero values for unknown names) -------------------------------
    eng::Vec2 getSlotAnchorPoint(const std::string& slotName) const;
    bool getSlotInfo(const std::string& slotName, eng::Vec2* anchor, eng::Vec2* position, eng::Size* size,
                     float* rotation) const;
    eng::Vec2 getSlotWorldPosition(const std::string& slotName) const;
    eng::Vec2 getBoneWorldPosition(const std::string& boneName) const;

    // ---- touch --------------------------------------------------------------------------------
    // Custom touch rectangle of `size` around the anchor point, in node space.
    void setTouchAbleSize(const eng::Size& size);
    bool containsTouchLocation(eng::Touch* touch) override;
    void addTouchDelegate() override;
    bool isRegistered() const { return isTouchRegistered(); }
    bool onTouchBegan(eng::Touch* t) override { return KzBase::touchBegan(t); }
    void onTouchMoved(eng::Touch* t) override { KzBase::touchMoved(t); }
    void onTouchEnded(eng::Touch* t) override { KzBase::touchEnded(t); }
    void onTouchCancelled(eng::Touch* t) override { KzBase::touchCancelled(t); }

    // ---- what KzBase asks of its host ---------------------------------------------------------
    eng::Node* nodeInstance() override { return this; }
    int getKzInstanceType() const override { return 3; }
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
    // Size of the bounding box in the parent's space.
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectNotTransform() override;
    void setOpacity2(uint8_t) override {}
    void setColor2(const eng::Color3B& color) override;
    eng::Color3B getColor2() override { return color2_; }
    void runActionFadeIn(float duration, float delay, bool showIfHidden, int depth, bool stopFirst) override;
    void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) override;
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopFirst) override;

    // Its own free value, separate from KzBase's user tag.
    void setUserTag(float tag) { skeletonUserTag_ = tag; }
    float getUserTag() const { return skeletonUserTag_; }

    void onEnter() override;
    void onExit() override;

protected:
    KzSkeletonAnimation() = default;
    ~KzSkeletonAnimation() override;
    ENG_CREATABLE

    void onTrackEvent(int track, const std::string& animation, eng::TrackEventKind kind,
                      const eng::SkeletonEvent* event) override;

private:
    // The region attachment of the slot's setup pose, or null.
    eng::RegionAttachment* setupRegion(int slotIndex) const;
    // Drops the generated picture at `index` of the two lists.
    void disposeGenerated(size_t index);
    int generatedIndexOf(const eng::RegionAttachment* attachment) const;
    void copyLookTo(KzSkeletonAnimation* other, bool copyEvents);

    std::string jsonFile_, atlasFile_;
    bool ownsData_ = true;
    std::unique_ptr<eng::Atlas> ownedAtlas_;
    std::unique_ptr<eng::SkeletonData> ownedData_;
    eng::RefPtr<KzSkeletonData> shared_;
    eng::Color3B color2_;
    float skeletonUserTag_ = -1.0f;

    std::vector<std::unique_ptr<eng::Atlas>> generatedAtlases_;
    std::vector<std::unique_ptr<eng::RegionAttachment>> generatedAttachments_;

    eng::WeakRef<eng::Ref> completedTarget_;
    KzSkeletonCompletedHandler onCompleted_ = nullptr;
    eng::WeakRef<eng::Ref> eventsTarget_;
    KzSkeletonEventHandler onEvents_ = nullptr;
    std::map<int, std::string> startedNames_;
};
