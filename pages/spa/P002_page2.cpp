// P002_page2: the fruit-mask window (fruits, bowl, stirring, progress bar) and
// the mask foam on the spa page.
#include "pages/spa/P002_page2.h"

#include <cstdio>
#include <string>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SpriteBatchNode.h"
#include "pages/base/PBase.h"
#include "pages/spa/P002_Assist.h"
#include "pages/spa/SpaGeometry.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

// Drives one mask-making round and, apart from it, the foam on the pet's face. creatMianMoDialog
// clears the last round and wires the window's pieces to the handlers; a fruit dropped on the bowl
// unlocks the stirrer and builds the paste, and holding the stir handle runs two timers on the
// dialog layer, one for the bar and one for the paste's stages. A full bar and the back button
// both end in timeOut, which hands the progress to the registered handler. Foam pieces share one
// batch and are tracked by weak references, so a node that is gone reads as null.
constexpr const char* kTag = "P002_page2";
constexpr const char* kProgressTimer = "updateSetProgress";
constexpr const char* kStirTimer = "updateHUI";
constexpr int kArrowTag = 117;
constexpr int kMarkerTag = 860;
constexpr int kParticleTag = 123;
constexpr int kHintTag = 111;
constexpr float kProgressInterval = 0.08f;
constexpr float kStirSpeed = 1.6f;
constexpr float kPasteSpeed = 0.3f;
// onHUIMoveing puts this tint on the fruits when stirring closes the choice.
const eng::Color3B kRestingTint(163, 163, 164);

std::string fruitKey(int i) { return "shuiguo_" + std::to_string(i); }

// Fruit 2 gives "002.png" while held and "002s.png" at rest.
std::string fruitPicture(int fruit, bool held) {
    char file[64];
    std::snprintf(file, sizeof file,
                  held ? "game/P002/facialMask/fruit/00%d.png" : "game/P002/facialMask/fruit/00%ds.png", fruit);
    return file;
}

std::string foamPicture(int fruit) {
    char file[64];
    std::snprintf(file, sizeof file, "game/P002/facialMask/facial mask00%d.png", fruit);
    return file;
}

std::string pasteFile(int fruit, const char* ext) {
    char file[64];
    std::snprintf(file, sizeof file, "game/skeleton/facialMask/facialMask%d.%s", fruit, ext);
    return file;
}

}  // namespace

P002_page2* P002_page2::sharedP002_page2() {
    static P002_page2* holder = new P002_page2();  // process-wide, never released
    return holder;
}

// Drops references only and removes no node, since the nodes belong to the page. Zeroing
// lastFoamTime lets the first piece on the next page pass the interval check.
void P002_page2::forgetFoamLayers() {
    lastFoamTime = 0;
    foamLayer.reset();
    foamPieces.clear();
    for (auto& r : remover) r.reset();
}

eng::ParticleSystem* P002_page2::addBuFenParticle(eng::Node* puff) {
    if (!puff) return nullptr;
    eng::ParticleSystem* p = eng::ParticleSystem::create("particles/fendi.plist");
    if (!p) return nullptr;
    // In the puff's own coordinates: a puff 120 high gets the particle at (30, 70).
    p->setPosition(30, puff->getContentSize().height - 50);
    puff->addChild(p, 1000, kParticleTag);
    return p;
}

// Register before creatMianMoDialog, which calls the handler at once when the window file can't be
// loaded. The tool is held weakly, so the handler must accept a null tool.
void P002_page2::registeMianMoCallBack(FinishHandler handler, eng::Node* tool) {
    handler_ = std::move(handler);
    tool_.reset(tool);
}

// ---- opening -----------------------------------------------------------------------------------------

void P002_page2::creatMianMoDialog(eng::Node* page) {
    // The holder outlives its windows, so each round is reset by hand here. Forgetting the handle
    // and the marker makes addSkeletonAnimation and setProgress build new ones in the new layer.
    for (int& s : fruitStage) s = 0;
    progress = 0;
    chosenFruit = 0;
    stirring = stirSoundOn = holding = false;
    fruitSkeleton.reset();
    stirSkeleton.reset();
    stirHandle.reset();
    progressMarker.reset();
    if (!page) return;
    KzLayerJson* layer = KzLayerJson::create(kDialogFile);
    if (!layer) {
        ENG_LOGW(kTag, "no fruit-mask window from %s; no mask is made", kDialogFile);
        // Without a window no button or timer could reach timeOut, so the page gets its answer
        // here with progress 0.
        if (handler_) handler_(tool_.get(), 0);
        return;
    }
    dialogLayer.reset(layer);
    layer->swallowTouches = true;
    layer->setNewTouchPriority(-9999);
    if (KzSprite* bar = layer->getSubSpriteByKey("jindu")) {
        bar->setVisible(false);
        if (eng::Sprite* picture = eng::Sprite::create(bar->getSpriteFileName())) {
            eng::ProgressTimer* timer = eng::ProgressTimer::create(picture);
            timer->setType(eng::ProgressTimer::Type::Bar);
            // Midpoint at the bottom and change in y only: the bar grows upwards from its lower
            // edge, and setProgress places the marker by the same rule.
            timer->setMidpoint(eng::Vec2(0, 0));
            timer->setBarChangeRate(eng::Vec2(0, 1));
            timer->setPercentage(0);
            timer->setPosition(bar->getPosition());
            layer->addChild(timer, 5, 111);
            progressBar.reset(timer);
        }
    }
    for (int i = 1; i <= kFruits; ++i) {
        KzSprite* fruit = layer->getSubSpriteByKey(fruitKey(i));
        if (!fruit) continue;
        fruit->moveAble = true;
        fruit->noClickMoveEffect();
        fruit->setNewTouchPriority(-128);
        fruit->setTag(1);
        // The user tag carries the fruit number, 1 to 4, to the touch handlers, which derive the
        // picture and the choice from it. The saved position is where the fruit returns after a
        // drop, hit or miss.
        fruit->setUserTag(static_cast<float>(i));
        fruit->saveCurrentPosition();
        fruit->setOnTouchAble(this, &P002_page2::mianMoonTouchAble);
        fruit->setOnTouchEnded(this, &P002_page2::mianMoonTouchEnd);
    }
    KzSprite* stirrer = layer->getSubSpriteByKey("miaoMosHUI");
    if (stirrer) {
        stirrer->moveAble = true;
        stirrer->moveAbleX = stirrer->moveAbleY = false;
        stirrer->setNewTouchPriority(-120);
        // User tag 0 means no fruit is in the bowl yet; onHUITouchAble refuses to stir until
        // mianMoonTouchEnd sets it to 1.
        stirrer->setUserTag(0);
        stirrer->saveCurrentPosition();
    }
    KzSprite* third = layer->getSubSpriteByKey(fruitKey(3));
    if (KzSprite* glove = KzSprite::create("game/P001/glove02.png")) {
        const eng::Size win = eng::Director::instance().getWinSize();
        const eng::Vec2 start(win.width / 2 - 120, (third ? third->getPositionY() : 1000) + 40);
        glove->setPosition(start);
        glove->setRotation(-10);
        layer->addChild(glove, 50, kHintTag);
        const eng::Vec2 target = stirrer ? stirrer->getSavedPosition() : start;
        // One round lasts 2 s: 1 s to the stirrer, 0.2 s of rest, 0.5 s of fading and 0.3 s back.
        // The way back is unseen because the opacity is restored only by the first step of the
        // next round.
        glove->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::CallFuncN::create([](eng::Node* n) {
                if (auto* s = dynamic_cast<KzSprite*>(n)) s->loadSpriteTexture("game/P001/glove02.png", false);
                n->setOpacity(255);
            }),
            eng::MoveTo::create(1.0f, target), eng::CallFuncN::create([](eng::Node* n) {
                if (auto* s = dynamic_cast<KzSprite*>(n)) s->loadSpriteTexture("game/P001/glove01.png", false);
            }),
            eng::DelayTime::create(0.2f), eng::FadeOut::create(0.5f), eng::MoveTo::create(0.3f, start))));
        gloveHint.reset(glove);
    }
    if (KzSprite* back = layer->getSubSpriteByKey("back")) {
        back->swallowTouches = true;
        back->setNewTouchPriority(-99999);
        back->setOnClick(this, &P002_page2::onBackClick);
    }
    QmModalDialog* window = QmModalDialog::create(layer);
    if (!window) return;
    page->addChild(window, kDialogTag, kDialogTag);
    dialog.reset(window);
    window->show(Zoom);
}

// ---- fruits -----------------------------------------------------------------------------------------------

void P002_page2::mianMoonTouchAble(eng::Node* node, void*) {
    auto* fruit = dynamic_cast<KzSprite*>(node);
    // When canClick refuses, the fruit keeps its resting picture and its z-order.
    if (!fruit || !KzUtils::canClick(500)) return;
    if (fruit->getParent()) fruit->getParent()->reorderChild(fruit, 21);
    fruit->loadSpriteTexture(fruitPicture(static_cast<int>(fruit->getUserTag()), true), false);
    KzUtils::playEffect("sfx_p002_07");
}

void P002_page2::mianMoonTouchEnd(eng::Node* node, void*) {
    auto* fruit = dynamic_cast<KzSprite*>(node);
    KzLayerJson* layer = dialogLayer.get();
    if (!fruit || !layer) return;
    // The hint ends with the first release of a fruit, even one that misses the bowl.
    if (eng::Node* glove = gloveHint.get()) {
        glove->stopAllActions();
        glove->setVisible(false);
    }
    const int k = static_cast<int>(fruit->getUserTag());
    KzSprite* bowl = layer->getSubSpriteByKey("pinziCollider");
    // A missing bowl counts as a miss, so the fruit glides home and nothing is chosen.
    if (!spageo::overlaps(fruit, bowl)) {
        fruit->runAction(eng::MoveTo::create(0.3f, fruit->getSavedPosition()));
        fruit->loadSpriteTexture(fruitPicture(k, false), false);
        // The z-order drops back after 0.32 s, just past the 0.3 s glide, so the fruit stays in
        // front until it is home.
        fruit->runAction(eng::Sequence::create(eng::DelayTime::create(0.32f), eng::CallFuncN::create([](eng::Node* n) {
                                                   if (n->getParent()) n->getParent()->reorderChild(n, 4);
                                               })));
        return;
    }
    // A hit puts the fruit straight back in its place, so another one can still be dropped until
    // stirring locks them. Running actions stop first, or an unfinished glide would keep moving
    // it.
    fruit->stopAllActions();
    fruit->setPosition(fruit->getSavedPosition());
    fruit->loadSpriteTexture(fruitPicture(k, false), false);
    if (fruit->getParent()) fruit->getParent()->reorderChild(fruit, 4);
    KzSprite* stirrer = layer->getSubSpriteByKey("miaoMosHUI");
    // Clearing the earlier arrow keeps a second fruit from stacking another one on it.
    if (layer->getChildByTag(kArrowTag)) layer->removeChildByTag(kArrowTag);
    if (KzSprite* arrow = KzSprite::create("game/P002/facialMask/arrowhead.png")) {
        const eng::Vec2 above = (stirrer ? stirrer->getSavedPosition() : fruit->getPosition()) + eng::Vec2(0, 100);
        arrow->setPosition(above);
        layer->addChild(arrow, 100, kArrowTag);
        arrow->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(0.2f), eng::FadeOut::create(0.5f),
                                  eng::CallFuncN::create([](eng::Node* n) { n->setOpacity(255); }))));
    }
    if (stirrer) stirrer->setUserTag(1);
    // updateHUI picks the stage counter by chosenFruit; PBase keeps the same number outside this
    // window.
    chosenFruit = k;
    PBase::setShuiGuoTag(k);
    KzUtils::playEffect("sfx_p002_08");
    addSkeletonAnimation(k);
}

// Runs for each fruit that lands in the bowl: the old paste goes and a new one is hung on the same
// handle. The plain stirrer picture is hidden because the paste brings its own.
void P002_page2::addSkeletonAnimation(int k) {
    KzLayerJson* layer = dialogLayer.get();
    if (!layer) return;
    if (KzSkeletonAnimation* old = fruitSkeleton.get()) {
        old->clearAllAnimation();
        old->removeFromParentAndCleanup(true);
    }
    fruitSkeleton.reset();
    stirSkeleton.reset();
    KzSprite* stirrer = layer->getSubSpriteByKey("miaoMosHUI");
    if (!stirrer) return;
    stirrer->setVisible(false);
    KzSprite* handle = stirHandle.get();
    if (!handle) {
        handle = KzSprite::create();
        // An invisible touch area twice as wide as the stirrer: a stirrer of 80 by 200 gives a
        // handle of 160 by 200. It is built once per window and reused for later fruits.
        handle->setContentSize(eng::Size(stirrer->getContentSize().width * 2, stirrer->getContentSize().height));
        handle->setPosition(stirrer->getSavedPosition() + eng::Vec2(0, 15));
        handle->setInvisibleTouchAble(true);
        handle->moveAble = true;
        handle->moveAbleX = handle->moveAbleY = false;
        handle->noClickMoveEffect();
        handle->setNewTouchPriority(-129);
        handle->setOnTouchAble(this, &P002_page2::onHUITouchAble);
        handle->setOnMoving(this, &P002_page2::onHUIMoveing);
        handle->setOnTouchEnded(this, &P002_page2::onHUITouchEnd);
        layer->addChild(handle, 3);
        stirHandle.reset(handle);
    }
    const eng::Vec2 centre(handle->getContentSize().width / 2, handle->getContentSize().height / 2);
    const int file = k >= 1 && k <= kFruits ? k : 1;
    // Each paste skeleton carries its own stirrer: the paste's stages run on track 0
    // and the stirring on track 1 of the same skeleton.
    if (KzSkeletonAnimation* paste =
            KzSkeletonAnimation::createWithFile(pasteFile(file, "json"), pasteFile(file, "atlas"))) {
        paste->setTimeScale(kPasteSpeed);
        paste->playAnimation("aniA1", true);
        paste->playAnimation("aniMuddler", true, 1);
        // For a handle of 160 by 200 the centre is (80, 100), so the paste stands at (80, -90) in
        // the handle's coordinates.
        paste->setPosition(centre - eng::Vec2(0, 190));
        handle->addChild(paste, 5, 179);
        fruitSkeleton.reset(paste);
        stirSkeleton.reset(paste);
    }
    // The new paste stands still until onHUIMoveing gives it speed.
    setSkeletonSpeed(0);
}

// ---- stirring ------------------------------------------------------------------------------------------------

void P002_page2::setSkeletonSpeed(float speed) {
    // From progress 100 on, each request becomes 0, so a finished paste can't be set moving again.
    if (progress > 99) speed = 0;
    if (KzSkeletonAnimation* s = fruitSkeleton.get()) s->setTimeScale(speed);
}

void P002_page2::onHUITouchAble(eng::Node*, void*) {
    KzLayerJson* layer = dialogLayer.get();
    if (!layer) return;
    if (layer->getChildByTag(kArrowTag)) layer->removeChildByTag(kArrowTag);
    KzSprite* stirrer = layer->getSubSpriteByKey("miaoMosHUI");
    if (!stirrer || stirrer->getUserTag() == 0 || progress > 99) return;
    holding = true;
    // The bar counts time held, not movement, because the touch itself starts this timer. A full
    // bar needs 100 steps of 0.08 s, 8 s in all, which may be spread over several holds since
    // progress is kept between them.
    layer->schedule([this](float) { updateSetProgress(); }, kProgressTimer, kProgressInterval);
}

void P002_page2::onHUIMoveing(eng::Node*, void*) {
    KzLayerJson* layer = dialogLayer.get();
    if (!layer || !holding || !KzUtils::canClick(300)) return;
    // The first accepted move fixes the choice: from here on no fruit can be dragged to replace
    // the paste.
    for (int i = 1; i <= kFruits; ++i)
        if (KzSprite* fruit = layer->getSubSpriteByKey(fruitKey(i))) {
            fruit->moveAble = false;
            fruit->setColor2(kRestingTint);
        }
    // One stir at a time: moves during the running 1.2 s start nothing new, and updateHUI clears
    // the flag.
    if (stirring) return;
    if (!stirSoundOn) {
        stirSoundOn = true;
        stirSoundId = KzUtils::playEffect("sfx_p002_09", true);
    }
    stirring = true;
    setSkeletonSpeed(kStirSpeed);
    layer->scheduleOnce([this](float) { updateHUI(); }, kStirTimer, 1.2f);
}

// Ends one stir and shows the next stage, which stays at 4 once reached: stirs one to five play
// aniA1, aniA2, aniA3, aniA4, aniA4.
void P002_page2::updateHUI() {
    const int k = chosenFruit >= 1 && chosenFruit <= kFruits ? chosenFruit : 1;
    int& stage = fruitStage[k - 1];
    stage = std::min(stage + 1, 4);
    if (KzSkeletonAnimation* paste = fruitSkeleton.get())
        paste->playAnimation("aniA" + std::to_string(chosenFruit >= 1 && chosenFruit <= kFruits ? stage : 1), false);
    stirring = false;
}

// Shared by release, full bar and closing. A stir released before its 1.2 s are over is dropped
// without raising the stage, while progress stays as it is.
void P002_page2::stopStirring() {
    if (KzLayerJson* layer = dialogLayer.get()) {
        layer->unschedule(kStirTimer);
        layer->unschedule(kProgressTimer);
    }
    stirring = false;
    holding = false;
    setSkeletonSpeed(0);
    stirSoundOn = false;
    KzUtils::stopEffect(stirSoundId);
}

void P002_page2::onHUITouchEnd(eng::Node*, void*) { stopStirring(); }

// At 98 a step gives 99 and returns; the next gives 100 and finishes the round.
void P002_page2::updateSetProgress() {
    setProgress(++progress);
    if (progress <= 99) return;
    progress = 100;
    // Must come before the 1.5 s wait, or the repeating timer would go on stepping and finish
    // again.
    stopStirring();
    if (KzSprite* handle = stirHandle.get()) handle->moveAble = false;
    KzLayerJson* layer = dialogLayer.get();
    if (!layer) return;
    if (KzSprite* bowl = layer->getSubSpriteByKey("pingzi")) {
        bowl->moveAble = false;
        P002_Assist::addParticle(bowl);
    }
    KzUtils::playEffect("sfx_general_04");
    KzUtils::playEffect("finish");
    layer->scheduleOnce([this](float) { mianMoFinish(); }, "mianMoFinish", 1.5f);
}

void P002_page2::setProgress(int p) {
    eng::ProgressTimer* bar = progressBar.get();
    if (!bar) return;
    bar->setPercentage(static_cast<float>(p));
    eng::Sprite* marker = progressMarker.get();
    // The marker is made on the first step of a round and found again through progressMarker on
    // later ones.
    if (!marker) {
        marker = eng::Sprite::create("game/P002/bar/bar03.png");
        if (!marker) return;
        marker->setVisible(false);
        marker->setPosition(bar->getContentSize().width / 2, 0);
        bar->addChild(marker, 100, kMarkerTag);
        if (eng::ParticleSystem* sparkle = eng::ParticleSystem::create("particles/progressEffect.plist")) {
            sparkle->setScale(1.8f);
            sparkle->setPosition(marker->getContentSize().width / 2, marker->getContentSize().height / 2);
            marker->addChild(sparkle, 100, kParticleTag);
        }
        progressMarker.reset(marker);
    }
    if (p > 87) marker->setScaleX(0.8f);
    // For the last steps the marker is fully transparent and its sparkle is removed, though it
    // still follows the level.
    if (p > 96) {
        marker->setScaleX(0.5f);
        marker->setOpacity(0);
        if (marker->getChildByTag(kParticleTag)) marker->removeChildByTag(kParticleTag);
    }
    // Through step 8 the marker stays hidden.
    if (p < 9) return;
    marker->setVisible(true);
    // With a bar 400 high and a marker 40 high, p = 50 gives y = 200 - 20 + 5 = 185.
    marker->setPosition(bar->getContentSize().width / 2,
                        bar->getContentSize().height * p / 100 - marker->getContentSize().height / 2 + 5);
}

void P002_page2::mianMoFinish() { timeOut(); }

void P002_page2::onBackClick(eng::Node*, void*) { timeOut(); }

// ---- ending -----------------------------------------------------------------------------------------------------

void P002_page2::timeOut() {
    stopStirring();
    if (QmModalDialog* d = dialog.get()) d->close(false);
    // Old foam leaves the face with either ending, so the next piece opens a new batch with the
    // picture of the fruit given then.
    if (eng::SpriteBatchNode* old = foamLayer.get()) old->removeFromParentAndCleanup(true);
    foamLayer.reset();
    foamPieces.clear();
    if (handler_) handler_(tool_.get(), progress);
}

// ---- foam ----------------------------------------------------------------------------------------------------------

bool P002_page2::addMianMoFoam(eng::Node* layer, const eng::Vec2& point, int fruit) {
    if (fruit < 1 || fruit > kFruits) fruit = 1;
    // The fruit matters only here: later pieces take the batch's texture, whatever number is
    // passed.
    if (!foamLayer.get()) {
        if (!layer) return false;
        foamPieces.clear();
        eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(foamPicture(fruit));
        if (!batch) return false;
        layer->addChild(batch, 10);
        foamLayer.reset(batch);
    }
    const int64_t now = KzUtils::millisecond();
    // With the last piece at 1000 ms, 1029 is refused and 1030 accepted. The count includes pieces
    // whose nodes are gone until onHideBubbleTimer prunes them.
    if (now - lastFoamTime < kFoamIntervalMs || getMianMoNum() >= kMaxFoam) return false;
    eng::Sprite* piece = eng::Sprite::createWithTexture(foamLayer.get()->getTexture());
    if (!piece) return false;
    lastFoamTime = now;
    piece->setPosition(point);
    piece->setScale(0.2f);
    piece->setRotation(static_cast<float>(KzUtils::randomInt(360)));
    piece->setOpacity(0);
    // The piece grows from 0.2 to its final scale while fading in; a random 2 gives 0.4.
    piece->runAction(eng::Spawn::create(eng::FadeIn::create(0.3f),
                                        eng::ScaleTo::create(0.3f, 0.2f + KzUtils::randomInt(6) / 10.0f)));
    foamLayer.get()->addChild(piece);
    foamPieces.emplace_back(piece);
    return true;
}

void P002_page2::registeRemoveFoam(eng::Node* sprayer, eng::Node* water, eng::Node* head) {
    remover[0].reset(sprayer);
    remover[1].reset(water);
    remover[2].reset(head);
}

// Sorts the pieces into a new list, so none is erased while the old one is being walked;
// references to vanished pieces drop out on the way.
void P002_page2::onHideBubbleTimer() {
    std::vector<eng::WeakRef<eng::Sprite>> kept;
    for (const auto& ref : foamPieces) {
        eng::Sprite* piece = ref.get();
        if (!piece) continue;
        const eng::Rect box = spageo::worldBox(piece);
        auto hits = [&box](const eng::WeakRef<eng::Node>& r) {
            return r.get() && spageo::worldBox(r.get()).intersects(box);
        };
        const bool washed = hits(remover[1]) || hits(remover[2]);
        if (!washed) {
            kept.push_back(ref);
            continue;
        }
        // Ends a fade-in or growth still running, which would work against the shrinking. The
        // piece leaves the list now, not after the 0.5 s, so it is washed once and makes room for
        // new foam at once.
        piece->stopAllActions();
        piece->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 0), eng::RemoveSelf::create()));
    }
    foamPieces.swap(kept);
}
