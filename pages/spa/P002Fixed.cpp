// P002: the fixed tools of the page scene. The sprayer washes the mask foam off
// every 0.5 s while it is held; the cucumber plate slides in once a mask lies on
// the face and its two slices go onto the eyes; after a finished brushing the
// tooth cup and the basin come for rinsing: drink, gargle, spit.
#include "services/LimitClick.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "pages/spa/P002.h"
#include "pages/spa/P002_page1.h"
#include "pages/spa/P002_page2.h"
#include "pages/spa/SpaGeometry.h"
#include "pages/spa/SpaPets.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/canvas/KzCanvas.h"
#include "toolkit/canvas/KzPen.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzHScrollLayer.h"
#include "toolkit/scroll/KzTrackBar.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

constexpr const char* kFoamTimer = "onHideBubbleTimer";
constexpr const char* kDrinkTimer = "heshuiEffect";
constexpr const char* kBasinTimer = "basinEffect";
constexpr const char* kGiggleTimer = "randPlayAnimation";
constexpr int kSliceTouchZOrder = 10000;
constexpr int kSliceRestZOrder = 11;
// The cup's user tag from reaching the mouth until the basin has left; while it is set,
// shuibeiTouchEnd doesn't send the cup home.
constexpr int kCupAtMouth = 11;

}  // namespace

void P002::initFixationTools() {
    if (KzSprite* sprayer = jsonSprite("sprayer")) {
        sprayer->setTag(kSprayerTag);
        sprayer->moveAble = true;
        sprayer->noClickMoveEffect();
        saveToolStatus(sprayer);
        sprayer->setOnTouchAble(this, &P002::spraerTouchAble);
        sprayer->setOnMoving(this, &P002::spraerMoveing);
        sprayer->setOnTouchEnded(this, &P002::spraerTouchEnd);
    }
    for (const char* key : {"huangguaPanZi", "huanggua_1", "huanggua_2", "cup", "basin"})
        if (KzSprite* s = jsonSprite(key)) saveToolStatus(s);
    // The plate's saved position is where popTuoPan slides it to, not where it waits. On a page
    // 1024 wide, a plate 300 wide gets x 724. It is set after the loop above so that this value is
    // the one that stays.
    if (KzSprite* plate = jsonSprite("huangguaPanZi"))
        plate->setSavedPosition(eng::Vec2(pageSize.width - plate->getContentSize().width, plate->getPositionY()));
    const int w = static_cast<int>(pageSize.width), h = static_cast<int>(pageSize.height);
    faceRender = eng::RenderTexture::create(w, h);
    if (faceRender) {
        faceRender->setPosition(pageSize.width / 2, pageSize.height / 2);
        // Starts hidden because canvasTouchAble takes a hidden faceRender as the sign to clear
        // both surfaces for a new stroke.
        faceRender->setVisible(false);
        jsonScene->addChild(faceRender, 1);
    }
    faceCanvas = KzCanvas::create();
    if (faceCanvas) {
        faceCanvas->setCanvasSize(w, h);
        faceCanvas->setPen(KzPen::create("pen/solid_brush.png"));
        // The canvas is never shown itself; renderFace draws its content into faceRender as the
        // mask.
        faceCanvas->setVisible(false);
        addChild(faceCanvas, -1);
        faceCanvas->setTouchEnabled(false);  // the page hands it the cream's touch itself
    }
}

// ---- sprayer -------------------------------------------------------------------------------------------------

void P002::spraerTouchAble(eng::Node* node, void*) {
    auto* sprayer = dynamic_cast<KzSprite*>(node);
    if (!sprayer) return;
    saveToolStatus(sprayer);
    // The shower is created on the first press and kept as a child under kParticleTag; later
    // presses find it there and just restart it.
    eng::Node* shower = sprayer->getChildByTag(kParticleTag);
    if (!shower) {
        if (eng::ParticleSystem* p = eng::ParticleSystem::create("particles/shower1.plist")) {
            p->setPosition(30, sprayer->getContentSize().height - 70);
            sprayer->addChild(p, -1, kParticleTag);
            shower = p;
        }
    }
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(shower)) p->resetSystem();
    // Ends the up-and-down hint that moveOutTuoPan may have left running, which would otherwise
    // pull against the finger.
    sprayer->stopAllActions();
    P002_page2* foam = P002_page2::sharedP002_page2();
    foam->registeRemoveFoam(sprayer, jsonSprite("shuizhu"), jsonSprite("sprayerHead"));
    schedule([foam](float) { foam->onHideBubbleTimer(); }, kFoamTimer, 0.5f);
    // spraerTouchEnd doesn't cancel this timer, so a short press also sends the slices off after
    // 1.1 s. moveOutMianMo does nothing unless both slices are on the eyes.
    scheduleOnce([this](float) { moveOutMianMo(); }, "sprayerSlices", 1.1f);
    ENG_LOGD("KzUtils", "------------------  android play Effect");
    // A loop still playing is stopped before its id is overwritten, as the id is the only handle
    // for stopping it.
    KzUtils::stopEffect(showerSoundId);
    showerSoundId = KzUtils::playEffect("spa_shower", true);
}

void P002::spraerMoveing(eng::Node* node, void*) {
    if (!node) return;
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Size s = node->getContentSize();
    eng::Vec2 p = node->getPosition();
    // Keeps the sprayer in the right and middle part of the window. With a window of 1024 by 768
    // and a sprayer of 100 by 100, x stays between about 301 and 974 and y between 256 and 628.
    p.x = std::max(win.width / 3.4f, std::min(p.x, win.width - s.width / 2));
    p.y = std::max(win.height / 3, std::min(p.y, win.height - 1.4f * s.height));
    node->setPosition(p);
}

void P002::spraerTouchEnd(eng::Node* node, void*) {
    auto* sprayer = dynamic_cast<KzSprite*>(node);
    if (!sprayer) return;
    unschedule(kFoamTimer);
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(sprayer->getChildByTag(kParticleTag)))
        p->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFuncN::create([](eng::Node* n) {
                                               if (auto* ps = dynamic_cast<eng::ParticleSystem*>(n)) ps->stopSystem();
                                           })));
    sprayer->restoreSavedPosition(0.3f);
    KzUtils::stopEffect(showerSoundId);
    // The pet is pleased only when no foam is left on the face, which also holds if no mask was
    // ever spread. The giggle below plays in either case.
    if (P002_page2::sharedP002_page2()->getMianMoNum() == 0) {
        playIFeelGood();
        if (petSkeleton) {
            petSkeleton->clearAllAnimation();
            petSkeleton->playAnimation("aniHappy2", false);
        }
        changeAni("aniIdle", 1, true);
    }
    playGiggle();
}

// ---- cucumber slices -------------------------------------------------------------------------------------------

void P002::popTuoPan() {
    if (!st.maskReady) return;
    KzSprite* plate = jsonSprite("huangguaPanZi");
    if (!plate) return;
    // Set before the 0.5 s delay and the slide, so a maskRelease in the meantime doesn't call the
    // plate again.
    st.plateOut = true;
    // User tag 1 on an eye means it is covered. Both marks are cleared so that each eye can take a
    // slice in this round.
    for (const char* eye : {"eyeRect_1", "eyeRect_2"})
        if (KzSprite* e = npcSprite(eye)) e->setUserTag(0);
    sliceOnEye[0] = sliceOnEye[1] = false;
    const eng::Vec2 target = plate->getSavedPosition();
    plate->stopAllActions();
    plate->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::MoveTo::create(0.3f, target)));
    for (int i = 1; i <= 2; ++i) {
        KzSprite* slice = jsonSprite(i == 1 ? "huanggua_1" : "huanggua_2");
        if (!slice) continue;
        slice->moveAble = true;
        slice->setUserTag(0);
        slice->setTag(i);
        slice->loadSpriteTexture("game/P002/facialMask/retina003.png", false);
        // The plate can come more than once in a visit, but the handlers and the touch delegate
        // are added only the first time. The flag is set after the loop so that both slices get
        // them.
        if (!st.slicesRegistered) {
            slice->setOnTouchAble(this, &P002::HuangGuaMoTouchAble);
            slice->setOnTouchEnded(this, &P002::HuangGuaTouchEnd);
            slice->addTouchDelegate();
        }
        // The slices lie side by side around the plate's x: with a width of 80 they go 40 to the
        // left and 40 to the right, 12 above the plate's y.
        const float dx = slice->getContentSize().width / 2 * (i == 1 ? -1 : 1);
        const eng::Vec2 onPlate(target.x + dx, target.y + 12);
        slice->stopAllActions();
        // The slice moves in step with the plate, and its status is saved only on arrival, so a
        // missed drop returns it to the plate and not to its place off the page.
        slice->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::MoveTo::create(0.3f, onPlate),
                                               eng::CallFuncN::create([this](eng::Node* n) { saveToolStatus(n); })));
    }
    st.slicesRegistered = true;
}

void P002::HuangGuaMoTouchAble(eng::Node* node, void*) {
    auto* slice = dynamic_cast<KzSprite*>(node);
    if (!slice) return;
    // Cleared at each touch so that one touch can raise slicesOnEyes by one at most.
    st.sliceCounted = false;
    sliceSoundId = KzUtils::playEffect("sfx_general_05");
    if (slice->getParent()) slice->getParent()->reorderChild(slice, kSliceTouchZOrder);
    slice->loadSpriteTexture("game/P002/facialMask/retina001.png", false);
    const bool onEye = slice->getUserTag() == 1;
    if (!onEye) {
        slice->moveAble = true;
        return;
    }
    // Touching a slice on an eye takes it off only when both eyes are covered; it then drops below
    // the page, to y -120 for a slice 60 high. With just one placed, it stays where it is.
    if (st.slicesOnEyes >= 2) {
        slice->moveAble = false;
        slice->runAction(eng::Sequence::create(
            eng::MoveTo::create(0.35f, eng::Vec2(slice->getPositionX(), -2 * slice->getContentSize().height)),
            eng::CallFuncN::create([this](eng::Node* n) { huangGuaMoveOut(dynamic_cast<KzSprite*>(n)); })));
    }
}

void P002::HuangGuaTouchEnd(eng::Node* node, void*) {
    auto* slice = dynamic_cast<KzSprite*>(node);
    if (!slice) return;
    KzUtils::stopEffect(sliceSoundId);
    // A slice already on an eye starts as placed, so it skips the search and isn't sent back to
    // the plate.
    bool placed = slice->getUserTag() == 1;
    for (int i = 1; i <= 2 && !placed; ++i) {
        KzSprite* eye = npcSprite("eyeRect_" + std::to_string(i));
        // Either slice may go onto either eye, but a covered eye is skipped, so the two can't
        // share one. The loop ends with the first match.
        if (!eye || eye->getUserTag() == 1 || !spageo::overlaps(slice, eye)) continue;
        eye->setUserTag(1);
        slice->setUserTag(1);
        slice->moveAble = false;
        if (slice->getParent()) slice->setPosition(slice->getParent()->convertToNodeSpace(spageo::worldCentre(eye)));
        KzUtils::playEffect("sfx_p002_18");
        if (!st.sliceCounted) {
            st.sliceCounted = true;
            ++st.slicesOnEyes;
        }
        placed = true;
    }
    if (!placed) {
        slice->loadSpriteTexture("game/P002/facialMask/retina003.png", false);
        slice->restoreSavedPosition(0.3f);
    }
    if (slice->getParent()) slice->getParent()->reorderChild(slice, kSliceRestZOrder);
    // The second placed slice sends the plate away.
    if (st.slicesOnEyes > 1) moveOutTuoPan();
}

void P002::moveOutTuoPan() {
    KzSprite* plate = jsonSprite("huangguaPanZi");
    st.plateOut = false;
    if (!plate) return;
    plate->stopAllActions();
    plate->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.5f,
                            eng::Vec2(pageSize.width + 1.5f * plate->getContentSize().width, plate->getPositionY())),
        eng::CallFunc::create([this] {
            // Once the plate has gone, the sprayer bobs to show the next step, if the hand is in
            // mask mode and at least 11 pieces are on the face. It starts from its saved position
            // so the bobbing is centred on its usual place, and runs until spraerTouchAble stops
            // it.
            if (st.handMode != kHandMask || P002_page2::sharedP002_page2()->getMianMoNum() <= 10) return;
            KzSprite* sprayer = jsonSprite("sprayer");
            if (!sprayer) return;
            sprayer->stopAllActions();
            sprayer->setPosition(sprayer->getSavedPosition());
            sprayer->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::MoveBy::create(0.3f, eng::Vec2(0, 15)), eng::MoveBy::create(0.3f, eng::Vec2(0, -15)))));
        })));
}

void P002::moveOutMianMo() {
    if (st.slicesOnEyes < 2) return;
    for (int i = 1; i <= 2; ++i) {
        KzSprite* slice = jsonSprite(i == 1 ? "huanggua_1" : "huanggua_2");
        if (!slice || slice->getUserTag() != 1) continue;
        // The times differ, 0.3 s and 0.6 s, so the first slice is gone before the second. Each
        // reports to huangGuaMoveOut on its own.
        slice->runAction(eng::Sequence::create(
            eng::MoveTo::create(i == 1 ? 0.3f : 0.6f,
                                eng::Vec2(slice->getPositionX(), -2 * slice->getContentSize().height)),
            eng::CallFuncN::create([this](eng::Node* n) { huangGuaMoveOut(dynamic_cast<KzSprite*>(n)); })));
    }
}

// Parks a dropped slice off the right edge at the plate's height, from where popTuoPan can slide
// it in again. The eye marks are cleared only when the count reaches zero: going from 2 to 1
// leaves both set, going from 1 to 0 frees both.
void P002::huangGuaMoveOut(KzSprite* slice) {
    if (!slice) return;
    KzSprite* plate = jsonSprite("huangguaPanZi");
    slice->setPosition(pageSize.width + 1.5f * slice->getContentSize().width,
                       plate ? plate->getSavedPosition().y : slice->getPositionY());
    slice->setUserTag(0);
    st.slicesOnEyes = std::max(0, st.slicesOnEyes - 1);
    if (st.slicesOnEyes == 0)
        for (const char* eye : {"eyeRect_1", "eyeRect_2"})
            if (KzSprite* e = npcSprite(eye)) e->setUserTag(0);
}

// ---- rinsing after brushing ------------------------------------------------------------------------------------

void P002::popShuiBei() {
    // Comes before the brushing check, so the layer is switched back on even when the brushing
    // isn't finished and no cup appears.
    layerenbleTrue();
    if (!P002_page1::sharedP002_page1()->isAllFinish()) return;
    if (KzSprite* foam = npcSprite("paomo")) {
        foam->setVisible(true);
        foam->runActionFadeTo(0.1f, 255, 0, true);
    }
    KzSprite* cup = jsonSprite("cup");
    if (!cup) return;
    cup->moveAble = true;
    if (!st.cupRegistered) {
        cup->setOnMoving(this, &P002::shuibeiMoveing);
        cup->setOnTouchEnded(this, &P002::shuibeiTouchEnd);
        cup->addTouchDelegate();
        st.cupRegistered = true;
    }
    // The cup's resting place near the right edge: on a page 1024 wide, a cup 100 wide gets x 914.
    // Saving it makes shuibeiTouchEnd return the cup here when it is let go away from the mouth.
    const eng::Vec2 home(pageSize.width - 1.1f * cup->getContentSize().width, cup->getPositionY());
    cup->setSavedPosition(home);
    KzSprite* hint = jsonSprite("hint");
    KzSprite* mouth = npcSprite("zuiba");
    // The hint starts only after the cup has arrived, 1.1 s in, and then runs back and forth
    // between cup and mouth until the cup is first moved.
    cup->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.8f), eng::MoveTo::create(0.3f, home), eng::CallFunc::create([this, hint, mouth, home] {
            if (!hint || !mouth || !jsonScene) return;
            const eng::Vec2 m = jsonScene->convertToNodeSpace(spageo::worldCentre(mouth));
            hint->setRotation(45);
            hint->setPosition(home);
            hint->setVisible(true);
            hint->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::MoveTo::create(0.5f, m), eng::MoveTo::create(0.5f, home))));
        })));
    // Built around the place the cup is going to, since the cup itself is still on its way when
    // the overlay is made.
    const eng::Rect cupArea(home.x - cup->getContentSize().width / 2,
                            cup->getPositionY() - cup->getContentSize().height / 2, cup->getContentSize().width,
                            cup->getContentSize().height);
    // Removes an overlay from an earlier call first, so that two never lie under the same tag.
    removeOverlay(kCupOverlayTag);
    if (LimitClick* overlay = LimitClick::creatLimit(cupArea, -256)) jsonScene->addChild(overlay, 110, kCupOverlayTag);
    if (pageDots) pageDots->setVisible(true);
}

void P002::shuibeiMoveing(eng::Node* node, void*) {
    auto* cup = dynamic_cast<KzSprite*>(node);
    hideHint();
    // Runs on each move of the cup; the drinking flag lets the steps below happen once per rinse.
    if (!cup || st.drinking) return;
    KzSprite* mouth = npcSprite("zuiba");
    // The mouth is tested against the separate "shuibei" sprite where the scene has one, otherwise
    // against the whole cup.
    KzSprite* rim = jsonSprite("shuibei");
    if (!mouth || !spageo::overlaps(rim ? rim : cup, mouth)) return;
    st.drinking = true;
    cup->setUserTag(kCupAtMouth);
    cup->moveAble = false;
    // The touch cover stays until the spit: nothing else starts while the pet rinses.
    if (KzSprite* foam = npcSprite("paomo")) foam->runActionFadeTo(1.8f, 0, 0, true);
    // The mouth's centre is converted into the cup's parent space and shifted to the right and up:
    // a mouth at (500, 400) puts the cup at (570, 415).
    const eng::Vec2 at = cup->getParent()->convertToNodeSpace(spageo::worldCentre(mouth)) + eng::Vec2(70, 15);
    cup->stopAllActions();
    cup->runAction(eng::Spawn::create(eng::MoveTo::create(0.4f, at), eng::RotateTo::create(0.5f, -55)));
    // The giggle timer would break into the drinking animation; basinEffect starts it again when
    // the rinsing is over.
    unschedule(kGiggleTimer);
    drinkSoundId = KzUtils::playEffect("p002_drinking");
    if (petSkeleton) {
        petSkeleton->clearAllAnimation();
        petSkeleton->playAnimation("aniDrink", true);
    }
    schedule([this](float) { heshuiEffect(); }, kDrinkTimer, 0.5f);
}

void P002::shuibeiTouchEnd(eng::Node* node, void*) {
    auto* cup = dynamic_cast<KzSprite*>(node);
    if (cup && cup->getUserTag() != kCupAtMouth) cup->restoreSavedPosition(0.3f);
}

void P002::heshuiEffect() {
    KzSprite* cup = jsonSprite("cup");
    if (!cup) return;
    cup->setRotation(0);
    // Runs every 0.5 s. cupFrame starts at 2, so four ticks show pictures 02 to 05, and the fifth,
    // 2.5 s after the drinking began, resets the counter, stops the timer and goes on to gargling.
    if (st.cupFrame < 6) {
        cup->loadSpriteTexture("game/P002/toothcup0" + std::to_string(std::min(st.cupFrame, 5)) + ".png", false);
        ++st.cupFrame;
        return;
    }
    st.cupFrame = 2;
    unschedule(kDrinkTimer);
    cup->runAction(eng::Sequence::create(
        eng::RotateTo::create(0.5f, 55), eng::DelayTime::create(0.15f),
        eng::MoveTo::create(0.3f, eng::Vec2(pageSize.width + 2 * cup->getContentSize().width, cup->getPositionY())),
        eng::CallFunc::create([this] { beiziMoveOutEnd(); })));
    KzUtils::stopEffect(drinkSoundId);
    gargleSoundId = KzUtils::playEffect("p002_gargle");
    if (petSkeleton) {
        petSkeleton->clearAllAnimation();
        petSkeleton->playAnimation("aniGargle", true);
    }
}

void P002::beiziMoveOutEnd() {
    st.drinking = false;
    KzSprite* cup = jsonSprite("cup");
    KzSprite* basin = jsonSprite("basin");
    KzSprite* mouth = npcSprite("zuiba");
    if (cup) {
        // The cup left at mouth height. popShuiBei takes its resting height from the current y, so
        // without this the next rinse would put the cup too high or too low.
        cup->setPositionY(cup->getSavedPosition().y);
        cup->loadSpriteTexture("game/P002/toothcup01.png", false);
        cup->setRotation(0);
    }
    if (!basin || !mouth) return;
    // The 100 units below the mouth are taken off in world space, before the conversion to the
    // basin's parent.
    const eng::Vec2 under = basin->getParent()->convertToNodeSpace(spageo::worldCentre(mouth) - eng::Vec2(0, 100));
    basin->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::MoveTo::create(0.4f, under),
                                           eng::CallFunc::create([this] { basinMoveInEnd(); })));
}

void P002::basinMoveInEnd() {
    KzUtils::stopEffect(gargleSoundId);
    spitSoundId = KzUtils::playEffect("p002_guttation");
    if (petSkeleton) {
        petSkeleton->clearAllAnimation();
        petSkeleton->playAnimation("aniSpit", false);
    }
    KzSprite* mouth = npcSprite("zuiba");
    const SpaPet* pet = spapets::pet(petNo);
    // Without a mouth or an entry for the pet there is just no spit to see; the basin timer below
    // starts anyway, so the rinsing still comes to its end.
    if (mouth && pet && npcLayer) {
        KzSprite* holder = KzSprite::create();
        holder->setContentSize(mouth->getContentSize());
        // The holder carries the pet's own offset and the uneven scale, so the spit skeleton
        // inside can simply sit at the holder's centre.
        holder->setPosition(mouth->getPosition() + pet->spitOffset);
        holder->setScaleX(0.4f);
        holder->setScaleY(0.6f);
        if (KzSkeletonAnimation* spit = KzSkeletonAnimation::createWithFile("game/skeleton/koushui/koushui.json",
                                                                            "game/skeleton/koushui/koushui.atlas")) {
            spit->setPosition(mouth->getContentSize().width / 2, mouth->getContentSize().height / 2);
            spit->playAnimation("aniIdle", false);
            holder->addChild(spit);
        }
        npcLayer->addChild(holder, 10);
    }
    schedule([this](float) { basinEffect(); }, kBasinTimer, 0.25f);
}

void P002::basinEffect() {
    KzUtils::stopEffect(spitSoundId);
    KzSprite* basin = jsonSprite("basin");
    if (!basin) return;
    // Three ticks of 0.25 s show basin pictures 01 to 03; the fourth, one second after the start,
    // resets the counter and sends the basin out to the left.
    if (st.basinFrame < 4) {
        basin->loadSpriteTexture("game/P002/basin0" + std::to_string(st.basinFrame) + ".png", false);
        ++st.basinFrame;
        return;
    }
    st.basinFrame = 1;
    unschedule(kBasinTimer);
    basin->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::MoveTo::create(0.3f, eng::Vec2(-200, basin->getPositionY())),
        eng::CallFunc::create([this, basin] {
            // The rinse ends only once the basin is off the page: the cup is freed, the overlay
            // goes, and rinsed is set before finishAni runs. Doing this earlier would let the
            // child touch other tools while the basin is still there.
            if (KzSprite* cup = jsonSprite("cup")) cup->setUserTag(0);
            basin->loadSpriteTexture("game/P002/basin.png", false);
            playIFeelGood();
            removeOverlay(kCupOverlayTag);
            st.rinsed = true;
            finishAni();
            schedule([this](float) { randPlayAnimation(); }, kGiggleTimer, kGiggleDelay);
        })));
}
