// P001_Gloves: picking litter up, the bin sliding in and out, dropping into it.
#include "pages/care/P001_Gloves.h"

#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "engine/scene/Director.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {
constexpr const char* kIdleGlove = "game/P001/goods/p2/glove.png";
constexpr const char* kOpenGlove = "game/P001/glove01.png";
constexpr const char* kGrabGlove = "game/P001/glove02.png";
constexpr const char* kBinFile = "game/P001/goods/bin001.png";
const eng::Vec2 kFingers(-45, 35);
// A carried item (200) is drawn over the bin (10). A dropped item shares the bin's 10, so the
// order in which they were added decides which one is in front.
constexpr int kCarriedZ = 200, kDroppedZ = 10, kBinZ = 10;
}  // namespace

// scene, by pet, z, prefix, in hand, wobbles, grip, first pointer, fly back
const DirectStyle P001_Gloves::kStyle = {
    "game/json/P001_Gloves_%d.json", false, 6, "rubbish", kIdleGlove, false, {0, 20}, 1, 0.2f};

void P001_Gloves::initTool(KzSprite* sprite, P001* r, short tag, P001::PLOT storyPlot) {
    P001_Direct::initTool(sprite, r, tag, storyPlot);
    // initTrash reads toolJson and the rubbish list, so it has to come after the base set-up.
    initTrash();
}

void P001_Gloves::setUpTarget(KzSprite* item) {
    // onLetGo puts an item that missed the bin back at this saved position.
    item->saveCurrentPosition();
    addPointerToRubbish(item, true);
}

void P001_Gloves::initTrash() {
    if (!toolJson) return;
    // In the litter's own layer, so a carried item passes over the bin and a
    // dropped one (added before it) falls in behind its front.
    eng::Node* host = !rubbish.empty() && rubbish.front()->getParent() ? rubbish.front()->getParent()
                                                                       : static_cast<eng::Node*>(toolJson);
    bin = KzSprite::create(kBinFile);
    if (!bin) return;
    const eng::Director& d = eng::Director::instance();
    const eng::Vec2 origin = d.getVisibleOrigin();
    const eng::Size visible = d.getVisibleSize();
    const eng::Size size = bin->getContentSize();
    // With a centred anchor the bin starts just past the right edge. For a visible width of 960
    // from origin 0 and a bin 200 wide, it waits at x 1060 and slides in to x 760, leaving a gap
    // of 100 at the edge. The waiting place is saved because onLetGo and trashFinshAction send the
    // bin back there.
    bin->setPosition(origin.x + visible.width + size.width * 0.5f, origin.y + size.height * 0.5f);
    bin->saveCurrentPosition();
    binInPos = eng::Vec2(origin.x + visible.width - size.width, origin.y + size.height * 0.5f);
    bin->setVisible(false);
    host->addChild(bin, kBinZ);
}

eng::Rect P001_Gloves::dropRect() const {
    // Measured from the bin's final place, not its current one, so an item can already be dropped
    // while the bin is sliding in. A bin 200 wide with binInPos (760, 90) gives x 710 to 825 and y
    // 110 to 190.
    const float w = bin ? bin->getContentSize().width : 0;
    return eng::Rect(binInPos.x - 50, binInPos.y + 20, w * 0.5f + 15, 80);
}

eng::Vec2 P001_Gloves::handPoint(const eng::Vec2& world) const {
    // The offset is added in world units before the conversion: a finger at (400, 300) puts the
    // glove's fingers at world (355, 335).
    return toolJson ? toolJson->convertToNodeSpace(world + kFingers) : world + kFingers;
}

void P001_Gloves::rubbishIn(const float& duration) {
    if (!bin) return;
    bin->setVisible(true);
    // Cancels the delayed slide-out that onLetGo may have queued, which would otherwise pull the
    // bin away while the new item is carried.
    bin->stopAllActions();
    bin->runAction(eng::MoveTo::create(duration, binInPos));
}

void P001_Gloves::onPickUp() {
    if (inHandSprite) inHandSprite->loadSpriteTexture(kOpenGlove, false);
}

void P001_Gloves::work(const eng::Vec2& finger) {
    const eng::Vec2 hand = handPoint(finger);
    // One call can do the whole job: with an empty hand it looks for an item to grab, then moves
    // the carried item to the hand, and drops it if the hand is over the bin. User tag 0 means
    // still lying about; drop sets it to 1.
    if (!carried) {
        for (KzSprite* item : rubbish) {
            if (item->getUserTag() != 0 || !item->getParent()) continue;
            const eng::Vec2 p = item->getPosition();
            // The hand is in the tool scene's space and the item's position in its parent's, so
            // the hand goes through world space to make them comparable. An item at (300, 200) is
            // grabbed from x 275 to 325 and y 175 to 225.
            const eng::Vec2 h = item->getParent()->convertToNodeSpace(toolJson->convertToWorldSpace(hand));
            const eng::Rect square(p.x - kPickSquare / 2, p.y - kPickSquare / 2, kPickSquare, kPickSquare);
            if (!square.containsPoint(h)) continue;
            carried = item;
            item->setLocalZOrder(kCarriedZ);
            if (inHandSprite) inHandSprite->loadSpriteTexture(kGrabGlove, false);
            rubbishIn(kBinSlideSeconds);
            hideOnePointer(item);
            KzUtils::playEffect("sfx_p001_01");
            playCleanSK();
            break;
        }
        if (!carried) return;
    }
    const eng::Vec2 world = toolJson->convertToWorldSpace(hand);
    carried->setPosition(carried->getParent()->convertToNodeSpace(world));
    // The item falls as soon as the hand enters the area, without waiting for the finger to lift;
    // the next call may then grab another one.
    if (dropRect().containsPoint(world)) drop(carried, finger);
}

void P001_Gloves::drop(KzSprite* item, const eng::Vec2& finger) {
    // The fall ends 20 below the bin's position. An item at y 250 over a bin at y 90 falls 140,
    // which takes about 0.93 s at 150 per second. An item already at or below that level gets a
    // duration of 0 and is placed there at once.
    const float fall = bin ? item->getPositionY() - bin->getPositionY() - 20 : 0;
    item->setUserTag(1);
    item->setLocalZOrder(kDroppedZ);
    KzUtils::playEffect("sfx_p001_02");
    item->stopAllActions();
    item->runAction(eng::Sequence::create(
        eng::MoveBy::create(fall > 0 ? fall / kFallPerSecond : 0, eng::Vec2(0, -fall)), eng::Hide::create()));
    // Cleared before targetDone, so that a later onLetGo cannot send the binned item back to where
    // it lay.
    carried = nullptr;
    if (inHandSprite) inHandSprite->loadSpriteTexture(kOpenGlove, false);
    targetDone(finger);
}

void P001_Gloves::onLetGo() {
    if (carried) {
        carried->setPosition(carried->getSavedPosition());
        carried = nullptr;
    }
    // Stopping the actions during the final bounce would also remove the callback that clears
    // binFinishing, so a finishing bin is left alone. Otherwise it waits 0.5 s before sliding out,
    // and a new grab in that time keeps it in.
    if (bin && !binFinishing) {
        bin->stopAllActions();
        bin->runAction(eng::Sequence::create(eng::DelayTime::create(kBinWaitSeconds),
                                             eng::MoveTo::create(kBinWaitSeconds, bin->getSavedPosition())));
    }
    if (inHandSprite) inHandSprite->loadSpriteTexture(kIdleGlove, false);
}

void P001_Gloves::handBack() {
    // Started before the base hands the glove back, so an onLetGo that follows finds binFinishing
    // set and does not cut the bounce short.
    trashFinshAction();
    if (inHandSprite) inHandSprite->loadSpriteTexture(kIdleGlove, false);
    P001_Direct::handBack();
}

void P001_Gloves::trashFinshAction() {
    if (!bin) return;
    bin->stopAllActions();
    binFinishing = true;
    // Six steps of 0.5 s: a wait, two swells to 1.3 and back, and the slide out, so binFinishing
    // stays set for 3 s.
    bin->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.5f, 1.3f),
                                         eng::ScaleTo::create(0.5f, 1.0f), eng::ScaleTo::create(0.5f, 1.3f),
                                         eng::ScaleTo::create(0.5f, 1.0f),
                                         eng::MoveTo::create(0.5f, bin->getSavedPosition()),
                                         eng::CallFunc::create(eng::guarded(this, [this] { afterTrashAction(); }))));
}

void P001_Gloves::afterTrashAction() { binFinishing = false; }
