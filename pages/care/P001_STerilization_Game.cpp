// P001_STerilization_Game: the battle's scene, the strip with the ball and the
// beams, the fighters, the hint hand, the taps and the drift, and the result.
#include "pages/care/P001_STerilization_Game.h"

#include <algorithm>
#include <cmath>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "pages/care/P001_GameScene.h"
#include "pages/care/P001_Sterilization.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"
#include "toolkit/widgets/KzSpriteAni.h"

namespace {

// Plays a tug of war over an invisible ball in a clipped strip between two fighters. The init
// steps run in a fixed order, since the strip, the ball and the attack button are used by later
// steps. The first tap starts the per-frame drift; each tap pushes the ball left, and followBall
// redraws the glow and both beams from its position. Every frame also judges the distances to the
// fighters' marks, and a decision leads through the result picture to the tool's callbacks.
// gameOver stops taps and judging, while ended lets the game be closed out once.
constexpr const char* kTag = "P001_STerilization_Game";
constexpr const char* kUpdateKey = "P001_STerilization_Game.update";
constexpr const char* kSkeletons = "game/skeleton/xijunANDshibing/";
constexpr const char* kFrames = "game/skeleton/xijunANDshibing/pngxulie/";
constexpr const char* kBallPicture = "game/P001/goods/p1/bathwash/bubble/001.png";
constexpr const char* kHandUp = "game/P001/game_bacteria/hand01.png";
constexpr const char* kHandDown = "game/P001/game_bacteria/hand02.png";
constexpr const char* kWinPicture = "game/P001/game_bacteria/win.png";
constexpr const char* kLosePicture = "game/P001/game_bacteria/lose.png";
constexpr float kStripMargin = 20;
constexpr float kStripHeightCut = 200;
constexpr float kGuardBeamInset = 10;
constexpr float kFrameSeconds = 0.08f;
constexpr int kFrameCount = 5;
constexpr float kFastHintStep = 0.1f;
const eng::Vec2 kGermFromMark(-50, -20);
const eng::Vec2 kHintFrom(100, 80);
const eng::Vec2 kAboveAttack(0, 150);
constexpr int kCropZ = 3, kFighterZ = 10, kGlowZ = 5, kOverlayZ = 20;

// Gives null when the loader does; the callers test the result inside their if conditions, so a
// missing skeleton leaves that part out of the scene.
KzSkeletonAnimation* skeleton(const char* name) {
    const std::string stem = std::string(kSkeletons) + name;
    return KzSkeletonAnimation::createWithFile(stem + ".json", stem + ".atlas", 1.0f);
}

// A beam from `from` (in the strip) reaching `to` along x: rightwards for a
// positive direction, leftwards (mirrored) for a negative one.
void stretchBeam(KzSpriteAni* beam, float to, float direction) {
    // The beams are anchored at their own end, so scaling stretches them toward the ball. A beam
    // at x 400 with width 500, reaching to 150 with direction -1, gets -1 * 250 / 500 = -0.5: half
    // as long and mirrored to the left.
    const float width = beam->getContentSize().width;
    // A beam without a width would divide by zero, so it keeps its scale.
    if (width <= 0) return;
    beam->setScaleX(direction * std::fabs(beam->getPositionX() - to) / width);
}

}  // namespace

P001_STerilization_Game* P001_STerilization_Game::create() {
    return eng::createAutoreleased<P001_STerilization_Game>();
}

bool P001_STerilization_Game::init() {
    if (!KzLayer::init()) return false;
    initWithJson(kSceneFile);
    // The steps below use json without testing it, so they must not run when this check refuses
    // the scene.
    if (!care::gameCanOpen(json, kSceneFile, kTag, "battle")) return false;
    initBtn();
    initCropAreaLayer();
    initSkeleton();
    initLine();
    initPointer();
    initSkWin();
    // Started last, so a refused scene never begins the looping sound.
    loopSoundId = KzUtils::playEffect("sfx_p001_12", true);
    return true;
}

// Covers a window torn down without a result or the close button, which would leave the loop
// playing.
P001_STerilization_Game::~P001_STerilization_Game() { stopLoopSound(); }

void P001_STerilization_Game::stopLoopSound() {
    if (loopSoundId != KzUtils::kNoSound) KzUtils::stopEffect(loopSoundId);
    // Forgetting the id makes a repeated call harmless: winGame, the close button and the
    // destructor may each call this for the same game.
    loopSoundId = KzUtils::kNoSound;
}

void P001_STerilization_Game::setParentWnd(P001_Sterilization* tool) { parentTool.reset(tool); }

void P001_STerilization_Game::initWithJson(const char* file) { json = care::addGameScene(this, file); }

eng::Vec2 P001_STerilization_Game::inJson(const eng::Node* node) const {
    // Going through world space gives nodes with different parents one common space, in which the
    // new children of json are placed. json must be set.
    return json->convertToNodeSpace(node->worldPosition());
}

void P001_STerilization_Game::initBtn() {
    attackButton =
        care::initGameButton(json, "btnAttack", this, KZ_EVENT(&P001_STerilization_Game::onBtnAttachClicked));
    care::initGameCloseButton(json, this, KZ_EVENT(&P001_STerilization_Game::onBtnCloseClicked));
    if (!attackButton) ENG_LOGW(kTag, "the battle scene has no \"btnAttack\": the ball can only drift");
}

void P001_STerilization_Game::initCropAreaLayer() {
    warriorMark = json->getSubSpriteByKey("warrior");
    bacterialMark = json->getSubSpriteByKey("bacterial");
    KzSprite* bg = json->getSubSpriteByKey("bg");
    // Returning here leaves cropLayer null; initSkeleton then makes no ball, and initLine and
    // followBall do nothing.
    if (!warriorMark || !bacterialMark || !bg) {
        ENG_LOGW(kTag,
                 "the battle scene lacks \"warrior\", \"bacterial\" or \"bg\": no ball, no end but the close button");
        return;
    }
    const eng::Vec2 guardAt = inJson(warriorMark), germAt = inJson(bacterialMark);
    // With the fighters at x 150 and 600 the strip is 450 - 20 = 430 wide. It starts at the left
    // fighter and stops 20 short of the right one.
    const float width = std::fabs(guardAt.x - germAt.x) - kStripMargin;
    const float height = bg->getBoundingBox().size.height - kStripHeightCut;
    if (width <= 0 || height <= 0) {
        ENG_LOGW(kTag, "the fighters stand too close for a strip (%.0f x %.0f)", width, height);
        return;
    }
    cropLayer = KzLayer::create();
    cropLayer->ignoreAnchorPointForPosition(false);
    // The anchor is at the middle of the left edge, so the position below is the left fighter's x
    // at the background's height.
    cropLayer->setAnchorPoint(eng::Vec2(0, 0.5f));
    cropLayer->setContentSize(eng::Size(width, height));
    const eng::Vec2 at(std::min(guardAt.x, germAt.x), inJson(bg).y);
    cropLayer->setPosition(at);
    // The rectangle starts at its lower edge, half a height below the anchor: with y 700 and
    // height 500 it begins at 450 and covers the layer's box.
    cropLayer->setClipArea(eng::Rect(at.x, at.y - height * 0.5f, width, height), true);
    json->addChild(cropLayer, kCropZ);
}

void P001_STerilization_Game::initSkeleton() {
    if (cropLayer) {
        const eng::Size strip = cropLayer->getContentSize();
        // Both the starting place and the zero point for updatePos, which measures the losing
        // drift from here.
        ballStart = eng::Vec2(strip.width * 0.5f, strip.height * 0.5f);
        if ((ball = KzSprite::create(kBallPicture))) {
            // The ball stays hidden and only carries the position; the glow skeleton is what the
            // player sees.
            ball->setVisible(false);
            ball->setPosition(ballStart);
            cropLayer->addChild(ball);
        }
        if ((glowBall = skeleton("gaungqiu"))) {
            glowBall->playAnimation("aniIdle", true);
            glowBall->setPosition(ballStart);
            cropLayer->addChild(glowBall, kGlowZ);
        }
    }
    if (bacterialMark && (germ = skeleton("xijun"))) {
        germ->setPosition(inJson(bacterialMark) + kGermFromMark);
        germ->playAnimation("aniAttack02", true);
        germ->setOnSkeletonCompleted(this, &P001_STerilization_Game::onSKBacterialcompleted);
        json->addChild(germ, kFighterZ);
    }
    if (warriorMark && (guard = skeleton("shouwei"))) {
        guard->setPosition(inJson(warriorMark));
        guard->playAnimation("aniAttack02", true);
        guard->setOnSkeletonCompleted(this, &P001_STerilization_Game::onSKWarriorCompleted);
        json->addChild(guard, kFighterZ);
    }
    // The marks are hidden, not removed, because winOrLose still measures the ball's distance to
    // them and winGame places its burst there.
    if (bacterialMark) bacterialMark->setVisible(false);
    if (warriorMark) warriorMark->setVisible(false);
}

void P001_STerilization_Game::onSKBacterialcompleted(eng::Node*, int) {}
void P001_STerilization_Game::onSKWarriorCompleted(eng::Node*, int) {}

void P001_STerilization_Game::initLine() {
    // The beams need the ball as their target, which is why initSkeleton has to run first.
    if (!cropLayer || !ball) return;
    const eng::Size strip = cropLayer->getContentSize();
    struct BeamSide {
        const char* prefix;
        float x;
        KzSpriteAni** beam;
    };
    // Each row names the member to fill. In a strip 430 wide the guard's beam starts at 420 and
    // reaches left, the germ's starts at 0 and reaches right, and they meet at the ball.
    const BeamSide sides[] = {{"sdb", strip.width - kGuardBeamInset, &guardBeam}, {"sdr", 0, &germBeam}};
    for (const BeamSide& side : sides) {
        const std::string prefix = std::string(kFrames) + side.prefix;
        KzSpriteAni* beam = KzSpriteAni::create(prefix + "0001.png");
        // A beam that cannot be made leaves its member unset, and the other one is still built.
        if (!beam) continue;
        beam->setAnchorPoint(eng::Vec2(0, 0.5f));
        beam->setPosition(side.x, strip.height * 0.5f);
        cropLayer->addChild(beam);
        beam->initAni(prefix.c_str(), kFrameCount, kFrameSeconds, 1, true, 1, 4);
        beam->playAni(true, true, false);
        *side.beam = beam;
    }
    // Stretches the beams at once; the update that would do it starts only with the first tap.
    followBall();
}

void P001_STerilization_Game::followBall() {
    // The ball's x is the one source for the glow and both beams, so each change to it has to be
    // followed by this call.
    if (!ball) return;
    const float x = ball->getPositionX();
    if (glowBall) glowBall->setPosition(ball->getPosition());
    if (guardBeam) stretchBeam(guardBeam, x, -1);
    if (germBeam) stretchBeam(germBeam, x, 1);
}

void P001_STerilization_Game::initPointer() {
    if (!(hintHand = json->getSubSpriteByKey("pointer"))) return;
    // The saved position is the hand's home, where the slide ends and where a tap puts the hand
    // back.
    hintHand->saveCurrentPosition();
    const eng::Vec2 home = hintHand->getSavedPosition();
    hintHand->setPosition(home + kHintFrom);
    hintHand->setOpacity(0);
    // One round lasts 1.2 s: 0.5 s of sliding, 0.2 s with the first picture and 0.5 s with the
    // second. The zero-length fades hide the jump back to the start.
    hintHand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeIn::create(0), eng::MoveTo::create(0.5f, home),
        eng::CallFunc::create(eng::guarded(this, [this] { loadTouchPointer(); })), eng::DelayTime::create(0.2f),
        eng::CallFunc::create(eng::guarded(this, [this] { loadAfterTouchPointer(); })), eng::DelayTime::create(0.5f),
        eng::FadeOut::create(0), eng::Place::create(home + kHintFrom))));
}

void P001_STerilization_Game::loadTouchPointer() {
    if (hintHand) hintHand->loadSpriteTexture(kHandUp, false);
}

void P001_STerilization_Game::loadAfterTouchPointer() {
    if (hintHand) hintHand->loadSpriteTexture(kHandDown, false);
}

void P001_STerilization_Game::initSkWin() {
    // The animation is placed relative to the attack button, so initBtn must have run; without the
    // button there is none.
    if (!attackButton || !(winAnimation = KzSkeletonAnimation::createWithFile("game/skeleton/win/win.json",
                                                                              "game/skeleton/win/win.atlas", 1.0f)))
        return;
    winAnimation->setPosition(inJson(attackButton) + kAboveAttack);
    winAnimation->setVisible(false);
    json->addChild(winAnimation, kOverlayZ);
    winAnimation->playAnimation("aniwin", false);
}

// ---- the fight ----------------------------------------------------------------------------------------

void P001_STerilization_Game::onBtnAttachClicked(eng::Node*, void*) {
    if (gameOver) return;
    lastTapTime = KzUtils::millisecond();
    // Lets the fast hint appear again if the player stops tapping later.
    hintShown = false;
    if (hintHand) {
        // Stops either hint loop, which would otherwise go on moving the hand or changing its
        // picture.
        hintHand->stopAllActions();
        hintHand->setPosition(hintHand->getSavedPosition());
        loadAfterTouchPointer();
        hintHand->setVisible(false);
    }
    // Nothing drifts before the first tap, and scheduling here also means that lastTapTime is set
    // before updatePos first reads it.
    if (waitingFirstTap) {
        waitingFirstTap = false;
        schedule([this](float dt) { updatePos(dt); }, kUpdateKey);
    }
    // The tap moves the ball but doesn't judge the result; that waits for the next updatePos.
    if (ball) ball->setPositionX(ball->getPositionX() - kTapPush);
    KzUtils::playEffect("sfx_p001_13");
    followBall();
}

void P001_STerilization_Game::updatePos(float dt) {
    if (!ball) return;
    // Scaled by the frame time, so the drift per second doesn't depend on the frame rate.
    ball->setPositionX(ball->getPositionX() + dt * pushSpeed);
    followBall();
    const int64_t sinceTap = KzUtils::millisecond() - lastTapTime;
    // Falling behind is not enough by itself: the ball must be far enough right of its start and
    // the player idle long enough. A longer idle time brings the hint wherever the ball is.
    const bool losing = ball->getPositionX() - ballStart.x >= kLosingHintDrift && sinceTap >= kLosingHintAfterMs;
    if (!hintShown && (losing || sinceTap > kFastHintAfterMs)) startFastHint();
    winOrLose();
}

void P001_STerilization_Game::startFastHint() {
    // Keeps updatePos from restarting the loop every frame; the next tap clears it.
    hintShown = true;
    lastTapTime = KzUtils::millisecond();
    if (!hintHand) return;
    hintHand->stopAllActions();
    hintHand->setVisible(true);
    hintHand->setOpacity(255);  // the sliding hint may have left it faded out
    // The two pictures alternate every 0.1 s, five full rounds a second, without moving the hand.
    hintHand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Show::create(), eng::CallFunc::create(eng::guarded(this, [this] { loadTouchPointer(); })),
        eng::DelayTime::create(kFastHintStep),
        eng::CallFunc::create(eng::guarded(this, [this] { loadAfterTouchPointer(); })),
        eng::DelayTime::create(kFastHintStep))));
}

void P001_STerilization_Game::winOrLose() {
    if (!warriorMark || !bacterialMark || !ball || gameOver) return;
    // World positions are needed because the ball lives in the strip and the marks do not.
    const float x = ball->worldPosition().x;
    const float toGuard = std::fabs(warriorMark->worldPosition().x - x);
    const float toGerm = std::fabs(bacterialMark->worldPosition().x - x);
    // Only the nearer fighter can decide. With the guard at 600, the germ at 150 and the ball at
    // 500, the distances are 100 and 350, so the battle is lost if 100 is within kLoseDistance. At
    // equal distances it goes on.
    if (toGuard < toGerm && toGuard <= kLoseDistance) {
        won = false;
    } else if (toGuard > toGerm && toGerm <= kWinDistance) {
        won = true;
    } else {
        return;
    }
    winGame();
}

void P001_STerilization_Game::winGame() {
    // Handles a loss as well as a win; won must be set before the call. Stopping the update first
    // keeps the ball from drifting under the result.
    unschedule(kUpdateKey);
    if (hintHand) {
        hintHand->stopAllActions();
        hintHand->setVisible(false);
    }
    gameOver = true;
    // The casts give the three pointers one common type, which the braced list needs.
    for (eng::Node* part :
         {static_cast<eng::Node*>(guardBeam), static_cast<eng::Node*>(germBeam), static_cast<eng::Node*>(glowBall)})
        if (part) part->setVisible(false);
    stopLoopSound();
    if (won) {
        if (winAnimation) {
            winAnimation->setVisible(true);
            winAnimation->playAnimation("aniwin", false);
        }
        // The losing side plays aniAttack03 once and the winning side's animation is cleared; the
        // other branch mirrors this.
        if (guard) guard->clearAllAnimation();
        if (germ) germ->playAnimation("aniAttack03", false);
        if (warriorMark) care::addGameBurst(json, warriorMark->worldPosition());
        KzUtils::playEffect("finish");
        KzUtils::playEffect("sfx_p001_24");
    } else {
        if (germ) germ->clearAllAnimation();
        if (guard) guard->playAnimation("aniAttack03", false);
        KzUtils::playEffect("sfx_p001_23");
    }
    // Without a picture there is no sequence to call finishGame, so it is called directly and the
    // window still closes.
    if (!(resultPicture = KzSprite::create(won ? kWinPicture : kLosePicture))) {
        finishGame();
        return;
    }
    resultPicture->setScale(0);
    resultPicture->setOpacity(0);
    resultPicture->setPosition(attackButton ? inJson(attackButton) + kAboveAttack : eng::Vec2(384, 680));
    json->addChild(resultPicture, kOverlayZ);
    resultPicture->setScale(0.3f);
    // Zooms from 0.3 to 1.5 while fading in, holds the picture and then calls finishGame.
    resultPicture->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(kResultZoomSeconds, 1.5f), eng::FadeIn::create(kResultZoomSeconds)),
        eng::DelayTime::create(kResultShowSeconds),
        eng::CallFunc::create(eng::guarded(this, [this] { finishGame(); }))));
}

// ---- the end ------------------------------------------------------------------------------------------

void P001_STerilization_Game::finishGame() {
    // The close button may have ended the game while the result was showing, and the tool must not
    // be told twice.
    if (ended) return;
    ended = true;
    // Holds the layer while the tool or the dialog closes the window around it.
    eng::RefPtr<P001_STerilization_Game> keep(this);
    auto* dialog = dynamic_cast<QmModalDialog*>(getParent());
    if (P001_Sterilization* tool = parentTool.get()) {
        tool->gameFinish(won);
        tool->closeGameWindow(dialog);
    } else if (dialog) {
        dialog->close(true);
    }
}

void P001_STerilization_Game::onBtnCloseClicked(eng::Node*, void*) {
    if (ended) return;
    // Whatever was under way stops here: no drift, no result, no second finish.
    ended = true;
    gameOver = true;
    unschedule(kUpdateKey);
    stopLoopSound();
    // Drops the pending finishGame at the end of the picture's sequence.
    if (resultPicture) resultPicture->stopAllActions();
    eng::RefPtr<P001_STerilization_Game> keep(this);
    auto* dialog = dynamic_cast<QmModalDialog*>(getParent());
    if (P001_Sterilization* tool = parentTool.get()) {
        tool->gameWndShow(false);
        // Passes on the result as it stands, so closing while the win picture is showing still
        // reports a win.
        tool->gameFinish(won);
    }
    if (dialog) dialog->close(true);
    KzUtils::playEffect("sfx_general_01");
}
