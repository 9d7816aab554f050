// Model: the wearing rules and the outfit-change burst. A hat is one picture in one
// slot; a clothes item replaces every other clothes item in all ten slots; an
// accessory joins the ones worn, except items 014 and 017, which clear the rest.
// Tapping a worn item takes it off.
#include <cstring>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TimingActions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "pages/core/GameManager.h"
#include "pages/core/Model.h"
#include "pages/core/ModelTables.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

// Turns a tapped icon into a change of outfit. itemOf reads the item's number and picture name
// from the icon, then the hat is handled directly and clothes or accessories go through the slot
// scan in wearPieces. Both end in putOn or takeOff, which keep three things in step for a slot:
// the picture shown, the stored path and the stored item number. The stored path is also what
// tells a worn item from a new one, so it must be built the same way each time.
constexpr const char* kTag = "Model";
constexpr const char* kPictureSuffix = ".png";
const eng::Vec2 kParticleOffset(-15, -260);
// Scale, and lifetime in seconds, of one burst.
constexpr float kParticleScale = 0.5f;
constexpr float kParticleLife = 0.8f;
constexpr float kHatPointAboveFace = 50;

// Accessories that are worn alone.
bool clearsOtherAccessories(const std::string& base) { return base == "014" || base == "017"; }

}  // namespace

bool Model::itemOf(eng::Node* node, const char* operation, Item& out) const {
    auto* icon = dynamic_cast<KzSprite*>(node);
    if (!icon) {
        ENG_LOGW(kTag, "%s: the item is %s; nothing changes", operation, node ? "not a picture" : "missing");
        return false;
    }
    // The tag becomes the stored selection, so it has to be the item's number in its list.
    out.number = icon->getTag();
    out.picture = KzUtils::getFileName(icon->getSpriteFileName());
    out.base = out.picture;
    const size_t suffix = std::strlen(kPictureSuffix);
    // "005.png" has 7 characters and the suffix 4, so the base becomes "005"; a name without the
    // suffix is kept whole.
    if (out.base.size() >= suffix && out.base.compare(out.base.size() - suffix, suffix, kPictureSuffix) == 0)
        out.base.resize(out.base.size() - suffix);
    // An empty base would match every picture of every slot.
    if (out.base.empty()) {
        ENG_LOGW(kTag, "%s: item %d has no picture name; nothing changes", operation, out.number);
        return false;
    }
    return true;
}

void Model::putOn(const std::string& slotName, const std::string& path, int item) {
    setSlotTexture(slotName, path);
    setSlotPath(slotName, path);
    setSlotSelection(slotName, item);
}

void Model::takeOff(const std::string& slotName) {
    const std::string empty =
        slotName == modeltables::kHatSlot ? modeltables::emptyHatPicture() : modeltables::emptyPictureOf(slotName);
    setSlotTexture(slotName, empty);
    setSlotPath(slotName, empty);
    // -1 matches no item, as item numbers start at 1. The path stored above is that of the empty
    // picture, not an empty text.
    setSlotSelection(slotName, -1);
}

void Model::wearHat(eng::Node* node) {
    Item item;
    if (!itemOf(node, "wearHat", item)) return;
    const std::string path = modeltables::kHatFolder + item.picture;
    // Worn is decided by the full path, so the picture must be compared before putOn overwrites
    // the record.
    if (getHatSlotPath() == path) {
        takeOff(modeltables::kHatSlot);
        return;
    }
    putOn(modeltables::kHatSlot, path, item.number);
    onPlayChangeClothesParticle();
}

void Model::wearClothes(eng::Node* node) {
    Item item;
    if (itemOf(node, "wearClothes", item)) wearPieces(item, false);
}

void Model::wearTool(eng::Node* node) {
    Item item;
    if (itemOf(node, "wearTool", item)) wearPieces(item, true);
}

// Visits every slot and compares each of its files with the item. Tapping clothes 005 while 003 is
// worn puts 005 into the slots that have a file starting with "005", and takes 003 off in the
// slots that have none, so no piece of the old item stays behind. Each slot decides for itself
// from its own stored path.
void Model::wearPieces(const Item& item, bool accessory) {
    GameManager* tables = GameManager::sharedGameManager();
    const int slots = accessory ? modeltables::kAccessorySlotCount : modeltables::kClothesSlotCount;
    // Clothes are worn one item at a time; accessories keep each other company.
    const bool clearOthers = !accessory || clearsOtherAccessories(item.base);
    // Taking off a clothes piece ends that slot; an accessory slot is scanned on.
    const bool stopAfterTakeOff = !accessory;
    for (int i = 0; i < slots; ++i) {
        const std::string slot = accessory ? modeltables::accessorySlot(i) : modeltables::clothesSlot(i);
        const std::string folder = modeltables::slotFolder(slot);
        const std::vector<std::string> files =
            accessory ? tables->getToolFilesFromVector(folder) : tables->getClothFilesFromVector(folder);
        for (const std::string& file : files) {
            const std::string path = folder + "/" + file;
            const bool worn = slotPath(slot) == path;
            if (KzUtils::startWith(file, item.base)) {
                if (!worn) {
                    putOn(slot, path, item.number);
                    onPlayChangeClothesParticle();
                    // Restarts the idle animation; a dt of 0 keeps the pet from also saying a
                    // line.
                    play(0);
                    // The slot is settled: putOn has replaced its stored path, so an older piece
                    // further down the file list needs no takeOff.
                    break;
                }
                takeOff(slot);
                if (stopAfterTakeOff) break;
            } else if (worn && clearOthers) {
                takeOff(slot);
            }
        }
    }
}

bool Model::dragToWearHat(eng::Node* node) {
    KzSkeletonAnimation* pet = skeleton.get();
    eng::Bone* face = pet ? pet->getSkeleton()->findBone("clothes_face") : nullptr;
    if (!node || !face) {
        ENG_LOGW(kTag, "dragToWearHat: %s; nothing changes", node ? "the pet has no face bone" : "no item");
        return false;
    }
    eng::Vec2 target = pet->convertToWorldSpace(eng::Vec2(face->worldX, face->worldY));
    // Added after the conversion to world space, so the 50 units are not affected by the pet's
    // scale or mirroring.
    target.y += kHatPointAboveFace;
    eng::Rect box;
    if (KzBase* kz = KzBase::convertToKzBase(node)) box = kz->getContentRectInWorld();
    else if (node->getParent())
        box = node->getParent()->nodeToWorldTransform().apply(node->getBoundingBox());
    // Both the box and the point are in world space here; a miss leaves the outfit alone.
    if (!box.containsPoint(target)) return false;
    wearHat(node);
    return true;
}

void Model::onPlayChangeClothesParticle() {
    const int64_t now = KzUtils::millisecond();
    if (!particleTimeSet) {
        // Makes the gap of the first burst 0, which the test below lets through.
        lastParticleTime = now;
        particleTimeSet = true;
    }
    // A clock that went back (a changed device time) must not silence the effect.
    const int64_t since = now - lastParticleTime;
    // With the last burst at 1000 ms, a call at 1150 is dropped (150) and one at 1201 is shown
    // (201). A gap of 0 passes, and so does a negative one.
    if (since > 0 && since <= kChangeEffectGapMs) return;

    KzUtils::playEffect(kChangeEffect);
    if (eng::ParticleSystem* burst = eng::ParticleSystem::create(kChangeParticles)) {
        KzSkeletonAnimation* pet = skeleton.get();
        const eng::Size& size = getContentSize();
        // The burst is a child of this layer, so it is placed by the pet's position in the layer,
        // or by the layer's centre when there is no pet.
        eng::Vec2 at = pet ? pet->getPosition() : eng::Vec2(0.5f * size.width, 0.5f * size.height);
        burst->setPosition(at + kParticleOffset);
        burst->setScale(kParticleScale);
        addChild(burst, kParticleZOrder);
        burst->runAction(eng::Sequence::create(eng::DelayTime::create(kParticleLife), eng::RemoveSelf::create()));
    } else {
        ENG_LOGW(kTag, "the outfit-change particles '%s' cannot be made", kChangeParticles);
    }
    // Also set when the particles could not be made, since the sound has played and is held to the
    // same gap.
    lastParticleTime = now;
}
