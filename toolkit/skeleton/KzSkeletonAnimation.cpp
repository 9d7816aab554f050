// Creation, cloning, stage entry and exit, touch registration, animation control
// and the track-event hook of the skeleton node. Slot pictures, geometry and the
// look live in their own files.
#include "toolkit/skeleton/KzSkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"

namespace {
const char* kTag = "KzSkeleton";
}

// ---- creation ------------------------------------------------------------------------------

KzSkeletonAnimation* KzSkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    // The hooks must be in place before any atlas is read, or its pages would come from the
    // runtime's own loader. The first install also records the calling thread as the main thread,
    // so the first node has to be created there.
    KzAtlasPageHooks::install();
    return eng::createWith<KzSkeletonAnimation>([&](KzSkeletonAnimation* node) {
        KzLoadedSkeleton loaded = kzLoadSkeletonFiles(jsonFile, atlasFile, scale);
        // Returning false makes the whole creation answer null; kzLoadSkeletonFiles has already
        // logged the reason.
        if (!loaded.data) return false;
        // Both objects move into the node before the init below, which gets only a raw pointer to
        // the data. ownedData_ is declared after ownedAtlas_, so it is destroyed first, while the
        // atlas it refers into still exists.
        node->ownedAtlas_ = std::move(loaded.atlas);
        node->ownedData_ = std::move(loaded.data);
        node->jsonFile_ = jsonFile;
        node->atlasFile_ = atlasFile;
        return node->initWithRuntimeData(node->ownedData_.get());
    });
}

KzSkeletonAnimation* KzSkeletonAnimation::createWithFile(const std::string& jsonFile, eng::Atlas* atlas, float scale) {
    KzAtlasPageHooks::install();
    if (!atlas) {
        ENG_LOGW(kTag, "createWithFile '%s': no atlas", jsonFile.c_str());
        return nullptr;
    }
    return eng::createWith<KzSkeletonAnimation>([&](KzSkeletonAnimation* node) {
        // Only the parsed data becomes the node's own. The atlas pointer is not kept and
        // ownedAtlas_ stays null, so the caller remains responsible for the atlas.
        node->ownedData_ = eng::SkeletonJson(atlas, scale).readFile(jsonFile);
        if (!node->ownedData_) {
            ENG_LOGW(kTag, "createWithFile: skeleton file '%s' missing or broken", jsonFile.c_str());
            return false;
        }
        return node->initWithRuntimeData(node->ownedData_.get());
    });
}

KzSkeletonAnimation* KzSkeletonAnimation::createWithData(KzSkeletonData* data) {
    KzAtlasPageHooks::install();
    if (!data) {
        ENG_LOGW(kTag, "createWithData: no shared skeleton data");
        return nullptr;
    }
    return eng::createWith<KzSkeletonAnimation>([&](KzSkeletonAnimation* node) {
        // This counted reference keeps the raw pointer passed to the init valid. It also raises
        // the count above one, so the cache's removeUnusedSkeletonData leaves the entry alone
        // while this node lives.
        node->shared_ = data;
        node->ownsData_ = false;
        return node->initWithRuntimeData(data->getSkeletonData());
    });
}

KzSkeletonAnimation* KzSkeletonAnimation::createWithData(const eng::SkeletonData* data) {
    KzAtlasPageHooks::install();
    return eng::createWith<KzSkeletonAnimation>([&](KzSkeletonAnimation* node) {
        // No reference is taken here and shared_ stays null, so nothing in this node keeps the
        // data alive.
        node->ownsData_ = false;
        return node->initWithRuntimeData(data);
    });
}

KzSkeletonAnimation::~KzSkeletonAnimation() {
    // An owner that registered the node itself may let it go while registered.
    if (isTouchRegistered()) unregisterTouchHandlers();
    // The pose refers to the generated attachments and the data: drop it first.
    dropInstance();
    // Attachments are cleared before the atlases that were generated along with them, so no
    // attachment outlives its atlas.
    generatedAttachments_.clear();
    generatedAtlases_.clear();
}

void KzSkeletonAnimation::copyLookTo(KzSkeletonAnimation* other, bool copyEvents) {
    KzBase::copyProperties(this, other, copyEvents);
    // Opacity is copied through the node's own setter, because this class overrides setOpacity2
    // with an empty body.
    other->setOpacity(getOpacity());
    other->setColor2(getColor2());
}

KzBase* KzSkeletonAnimation::clone(bool copyEvents, bool /*cloneSprites*/) {
    // Shared data wins over file names. A node made from a caller's atlas or from raw data has
    // neither, so it gets null here, unless cloneWithSkeletonData gave it names; such a copy reads
    // its files again and owns the result.
    KzSkeletonAnimation* copy = shared_ ? createWithData(shared_.get())
                                        : (jsonFile_.empty() ? nullptr : createWithFile(jsonFile_, atlasFile_, 1.0f));
    if (!copy) {
        ENG_LOGW(kTag, "clone: neither shared data nor files to clone from");
        return nullptr;
    }
    copyLookTo(copy, copyEvents);
    return copy;
}

KzSkeletonAnimation* KzSkeletonAnimation::cloneWithSkeletonData(bool copyProps, bool copyEvents) {
    // The copy borrows the raw pointer even when this node holds shared data: its shared_ stays
    // null, so it adds no reference to the cache entry.
    KzSkeletonAnimation* copy = createWithData(getRuntimeData());
    if (!copy) return nullptr;
    copy->jsonFile_ = jsonFile_;
    copy->atlasFile_ = atlasFile_;
    if (copyProps) copyLookTo(copy, copyEvents);
    return copy;
}

// ---- stage and touch -------------------------------------------------------------------------

void KzSkeletonAnimation::onEnter() {
    doOnEnter();
    // Registered before the children enter, so a parent is asked before them.
    if (autoRegisterTouchDelegate) addTouchDelegate();
    KzSkeletonNode::onEnter();
}

void KzSkeletonAnimation::onExit() {
    doOnExit();
    // A registration made by the owner while autoRegisterTouchDelegate is off survives leaving the
    // stage; the destructor ends it at the latest. The second test covers a node that had none of
    // the touch flags set on entry and so never registered.
    if (autoRegisterTouchDelegate && isTouchRegistered()) unregisterTouchHandlers();
    KzSkeletonNode::onExit();
}

void KzSkeletonAnimation::addTouchDelegate() {
    // One-touch reports only: skeletons take no part in two-finger gestures.
    if (clickAble || moveAble || touchAble) registerTouchHandlers(this, nullptr);
}

// ---- animation control -----------------------------------------------------------------------

void KzSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
    getState()->setAnimation(track, name, loop);
}

void KzSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
    getState()->addAnimation(track, name, loop, delay);
}

void KzSkeletonAnimation::stopAnimation(int track) { getState()->clearTrack(track); }

void KzSkeletonAnimation::clearAllAnimation() { getState()->clearTracks(); }

const eng::SkeletonAnimation* KzSkeletonAnimation::getAnimation(const std::string& name) const {
    return getRuntimeData()->findAnimation(name);
}

void KzSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration) {
    getState()->setMix(from, to, duration);
}

// Order matters in a mix, so both directions are set: three different names give six calls. Names
// are compared by content, so a repeated name is never mixed with itself, and null entries are
// skipped.
void KzSkeletonAnimation::setAnimationMix(const char* const* names, int count, float duration) {
    if (!names || count <= 0) return;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            if (i != j && names[i] && names[j] && std::string(names[i]) != names[j])
                setAnimationMix(names[i], names[j], duration);
}

bool KzSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    const eng::TrackEntry* entry = track < 0 ? nullptr : getState()->getCurrent(track);
    // A negative track counts as empty and therefore as completed.
    return !entry || entry->isComplete();
}

bool KzSkeletonAnimation::isAnimationLoop(int track) const {
    // A track outside the current range answers false before the state is asked for its entry.
    if (track < 0 || track >= getState()->trackCount()) return false;
    const eng::TrackEntry* entry = getState()->getCurrent(track);
    return entry && entry->loop();
}

std::string KzSkeletonAnimation::getPlayingAnimationName(int track) const {
    const eng::TrackEntry* entry = track < 0 ? nullptr : getState()->getCurrent(track);
    if (!entry) return std::string();
    // After "wave" has played once without looping, this answers an empty string, while
    // getAnimationName still answers "wave". A looping entry keeps its name after its first pass.
    if (entry->isComplete() && !entry->loop()) return std::string();
    return entry->animationName();
}

std::string KzSkeletonAnimation::getAnimationName(int track) const {
    // The map is written only by the Start event and stopping a track does not erase from it, so a
    // name outlasts its animation. An animation queued with addAnimation shows up here only once
    // it starts.
    auto it = startedNames_.find(track);
    return it == startedNames_.end() ? std::string() : it->second;
}

void KzSkeletonAnimation::setOnSkeletonCompleted(eng::Ref* target, KzSkeletonCompletedHandler fn) {
    // The target is held weakly, and setting a new pair replaces the previous one.
    completedTarget_.reset(target);
    onCompleted_ = fn;
}

void KzSkeletonAnimation::setOnSkeletonEventsTrigger(eng::Ref* target, KzSkeletonEventHandler fn) {
    eventsTarget_.reset(target);
    onEvents_ = fn;
}

void KzSkeletonAnimation::onTrackEvent(int track, const std::string& animation, eng::TrackEventKind kind,
                                       const eng::SkeletonEvent* event) {
    switch (kind) {
        case eng::TrackEventKind::Start: startedNames_[track] = animation; break;
        case eng::TrackEventKind::Complete:
            // The target is looked up at the moment of the event; if it is gone or no handler was
            // set, the event is dropped silently.
            if (eng::Ref* target = completedTarget_.get()) {
                if (onCompleted_) (target->*onCompleted_)(this, track);
            }
            break;
        case eng::TrackEventKind::Event:
            // The handler is told the event's name, which comes from its data, so an event without
            // data cannot be reported.
            if (!event || !event->data) break;
            if (eng::Ref* target = eventsTarget_.get()) {
                if (onEvents_)
                    (target->*onEvents_)(this, event->data->name, event->floatValue, event->intValue,
                                         event->stringValue, track);
            }
            break;
        case eng::TrackEventKind::End: break;
    }
}
