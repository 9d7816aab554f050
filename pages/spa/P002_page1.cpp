// P002_page1: the brushing window, its spots and its end.
#include "pages/spa/P002_page1.h"

#include <cstdio>
#include <string>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "pages/spa/SpaGeometry.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// Runs the tooth-brushing window, from building it to reporting back to the page. One shared
// object holds the state, and creatShuaYaDialog resets it for each opening, so it must run before
// showDialog. Brush moves then lower a level for each spot the brush head touches; when all levels
// are 0 the result is saved, a short celebration plays and the window closes. Closing by button or
// after the celebration ends in the registered callback, which is how the page learns that it can
// go on.
constexpr const char* kTag = "P002_page1";
constexpr int kWiggleTag = 4711;
constexpr int kSpotFadeAbove = 50;
// A spot at 255 is clean after 27 passes: 26 steps of 8 leave 47, and the next pass sets it to 0.
// The last spot, with steps of 4, needs 53.
constexpr int kSpotStep = 8;
constexpr int kLastSpotStep = 4;  // the big spot takes twice as many passes
constexpr int kParticleTag = 123;

}  // namespace

P002_page1* P002_page1::sharedP002_page1() {
    static P002_page1* holder = [] {
        auto* h = new P002_page1();
        return h;  // process-wide, never released
    }();
    return holder;
}

// Flushed at once, so the result does not wait for a later write of the settings.
void P002_page1::saveShuaYaState() {
    eng::Settings::instance().setBool(kFinishedKey, true);
    eng::Settings::instance().flush();
}

bool P002_page1::getShuaYaState() { return eng::Settings::instance().getBool(kFinishedKey, false); }

// The wind sits just outside the tool's left edge, a little below half its height, and is drawn
// behind it. Returns null without a tool or particle file; the tool owns the particle as its
// child.
eng::ParticleSystem* P002_page1::addChuiFengParticle(eng::Node* tool) {
    if (!tool) return nullptr;
    eng::ParticleSystem* p = eng::ParticleSystem::create("particles/dryer.plist");
    if (!p) return nullptr;
    p->setPosition(-10, tool->getContentSize().height / 2 - 15);
    tool->addChild(p, -2, kParticleTag);
    return p;
}

// Resets the progress, loads window and mouth, and wires up the brush and close button. Both
// layouts are required: if either fails, the callback runs immediately so the page is not left
// waiting for a window that never opens.
void P002_page1::creatShuaYaDialog(eng::Node* page, int petNo) {
    for (int& level : spotLevel) level = 255;
    allFinish = brushSoundOn = false;
    celebrated = false;
    if (!page) return;
    KzLayerJson* layer = KzLayerJson::create(kDialogFile);
    char file[56];
    std::snprintf(file, sizeof file, "game/json/P002_shuaYa_zuiba_%d.json", petNo);
    KzLayerJson* mouth = KzLayerJson::create(file);
    if (!layer || !mouth) {
        ENG_LOGW(kTag, "no brushing window from %s and %s; the teeth stay as they are", kDialogFile, file);
        if (callback_) callback_();
        return;
    }
    layer->addChild(mouth, 1);
    dialogLayer.reset(layer);
    mouthLayer.reset(mouth);
    // Teeth brushed on an earlier occasion get the other mouth picture, for example 002s.png for
    // pet 2.
    if (getShuaYaState()) {
        std::snprintf(file, sizeof file, "game/P002/toothbrush/00%ds.png", petNo);
        if (KzSprite* zuiba = mouth->getSubSpriteByKey("zuiba")) zuiba->loadSpriteTexture(file, false);
    }
    layer->moveAble = true;
    layer->moveAbleX = layer->moveAbleY = false;
    layer->swallowTouches = true;
    layer->setNewTouchPriority(-128);
    if (KzSprite* close = layer->getSubSpriteByKey("close")) {
        close->setNewTouchPriority(-128);
        close->setOnClick(this, &P002_page1::closeDialog);
    }
    if (KzSprite* brush = layer->getSubSpriteByKey("yushua")) {
        brush->moveAble = true;
        brush->noClickMoveEffect();
        brush->setNewTouchPriority(-129);
        brush->setOnMoving(this, &P002_page1::onTouchMoveing);
        brush->setOnTouchEnded(this, &P002_page1::onTouchEnd);
        // The resting place must be read and saved before the brush is put below the screen, or it
        // would slide to and remember the wrong spot.
        const eng::Vec2 home = brush->getPosition();
        brush->saveCurrentPosition();
        brush->setPositionY(-500);
        brush->runAction(eng::Sequence::create(
            eng::MoveTo::create(0.6f, home),
            eng::CallFuncN::create([this](eng::Node* n) { startWiggle(dynamic_cast<KzSprite*>(n)); })));
    }
    if (eng::ParticleSystem* foam = eng::ParticleSystem::create("particles/bubble1.plist")) {
        layer->addChild(foam, 9, kParticleTag);
        // Stays off until the first brushing move restarts it.
        foam->stopSystem();
        bubbles.reset(foam);
    }
    // On stage last, so the brush and the close button register for touches as they enter.
    QmModalDialog* window = QmModalDialog::create(layer);
    if (!window) return;
    page->addChild(window, kDialogZOrder);
    dialog.reset(window);
}

void P002_page1::showDialog() {
    if (QmModalDialog* d = dialog.get()) d->show(Zoom);
}

// Draws attention to the idle brush with a double pulse every 0.82 seconds. The previous wiggle is
// removed by its tag first, as two endless ones would fight over the scale.
void P002_page1::startWiggle(KzSprite* brush) {
    if (!brush) return;
    brush->stopActionByTag(kWiggleTag);
    eng::Action* wiggle = eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.08f, 1.1f), eng::ScaleTo::create(0.08f, 1.0f),
        eng::ScaleTo::create(0.08f, 1.1f), eng::ScaleTo::create(0.08f, 1.0f)));
    wiggle->setTag(kWiggleTag);
    brush->runAction(wiggle);
}

// Each move counts as one pass over every spot that the brush head overlaps, so progress comes
// from moving and not from waiting. The first move of a stroke also starts the sound and foam and
// ends the wiggle.
void P002_page1::onTouchMoveing(eng::Node* node, void*) {
    auto* brush = dynamic_cast<KzSprite*>(node);
    KzLayerJson* layer = dialogLayer.get();
    KzLayerJson* mouth = mouthLayer.get();
    if (!brush || !layer || !mouth) return;
    const eng::Rect head = spageo::worldBox(layer->getSubSpriteByKey("yushuatou"));
    if (!brushSoundOn) {
        brushSoundOn = true;
        brushSoundId = KzUtils::playEffect("sfx_p002_03", true);
        if (eng::ParticleSystem* foam = bubbles.get()) foam->resetSystem();
        brush->stopActionByTag(kWiggleTag);
        // The wiggle may have been cut off in the middle of a pulse, which would leave the brush
        // slightly enlarged.
        brush->setScale(1.0f);
    }
    if (eng::ParticleSystem* foam = bubbles.get()) {
        const eng::Size s = brush->getContentSize();
        // Shifts the foam from the brush's position up and to the left: a brush of 250 by 100
        // gives an offset of -100 and 40.
        foam->setPosition(brush->getPosition() + eng::Vec2(-s.width / 2.5f, s.height / 2.5f));
    }
    for (int i = 1; i <= kSpots; ++i) {
        KzSprite* spot = mouth->getSubSpriteByKey("yaban_" + std::to_string(i));
        // A spot missing from the layout keeps its level of 255, and the brushing could then never
        // finish, so each mouth file needs all kSpots entries.
        if (!spot || !spageo::worldBox(spot).intersects(head)) continue;
        int& level = spotLevel[i - 1];
        // Steps are taken only above 50, so a level cannot fall below zero and always fits the
        // cast.
        if (level > kSpotFadeAbove) level -= i == kSpots ? kLastSpotStep : kSpotStep;
        else
            level = 0;
        spot->setOpacity2(static_cast<uint8_t>(level));
    }
    if (!isFinish()) return;
    saveShuaYaState();
    layer->moveAble = false;
    if (!celebrated) celebrate();
}

bool P002_page1::isFinish() const {
    for (int level : spotLevel)
        if (level > 0) return false;
    return true;
}

// Sets its flags first, so later moves cannot start it twice. It takes the brush out of the
// child's hand, then leaves one second for the sparkle before the window closes.
void P002_page1::celebrate() {
    celebrated = true;
    allFinish = true;
    KzLayerJson* layer = dialogLayer.get();
    if (!layer) return;
    if (KzSprite* brush = layer->getSubSpriteByKey("yushua")) brush->moveAble = false;
    if (eng::ParticleSystem* magic = eng::ParticleSystem::create("particles/magic.plist")) {
        const eng::Size s = layer->getContentSize();
        magic->setPosition(s.width / 2, s.height / 2);
        layer->addChild(magic, 100, kCelebrationTag);
    }
    KzUtils::playEffect("sfx_general_04");
    KzUtils::playEffect("finish");
    layer->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { closeDelayDialog(); })));
}

// Clearing the flag makes the next stroke start its sound and foam afresh.
void P002_page1::onTouchEnd(eng::Node* node, void*) {
    brushSoundOn = false;
    KzUtils::stopEffect(brushSoundId);
    if (eng::ParticleSystem* foam = bubbles.get()) foam->stopSystem();
    startWiggle(dynamic_cast<KzSprite*>(node));
}

// Also reports back when the teeth are not finished, so the page continues either way.
void P002_page1::closeDialog(eng::Node*, void*) {
    if (QmModalDialog* d = dialog.get()) d->close(false);
    if (callback_) callback_();
}

// The timed counterpart of closeDialog, run after the celebration; it also removes the sparkle
// before handing control to the page.
void P002_page1::closeDelayDialog() {
    if (QmModalDialog* d = dialog.get()) d->close(false);
    if (!callback_) return;
    if (KzLayerJson* layer = dialogLayer.get()) layer->removeChildByTag(kCelebrationTag);
    callback_();
}
