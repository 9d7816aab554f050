// P004: building the stage, the props and light beams, the pet, the banner
// watch and the menu and camera hooks. The theme change is in P004Theme.cpp.
#include "pages/show/P004.h"

#include "services/Common.h"
#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "pages/core/Model.h"
#include "pages/show/P004_Next.h"
#include "pages/show/P004_Select.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

constexpr const char* kTag = "P004";
constexpr const char* kBannerKey = "P004.banner";
constexpr int kSelectZOrder = 20;
constexpr int kHolderZOrder = 11;
constexpr int kHolderPriority = -10;
const eng::Vec2 kModelPlace(160, 245);
const eng::Size kHolderSize(305, 305);
constexpr float kHolderHeight = 200;
constexpr const char* kIdle = "aniIdle";

// What initProp needs to build a prop, plus what later calls look up by the same index: the tap
// handlers read tapAnimation and sound, and showSomeSk compares theme with g_theme to decide
// whether the button is shown.
struct PropRow {
    const char* key;
    const char* stem;
    eng::Vec2 place;  // of the skeleton in the button's space
    bool mirrored;
    int zOrder;  // -1: as in the scene
    int theme;
    const char* tapAnimation;
    const char* sound;
};
// In the order of P004::Prop.
const PropRow kProps[P004::kPropCount] = {
    {"btnBrid", "game/skeleton/show  page1/bird", {40, 5}, false, -1, 0, "aniSong", "sfx_p004_01"},
    {"btnFlower0", "game/skeleton/show  page1/LivingFlowers2", {152, 110}, false, -1, 0, "aniSwing", "sfx_p004_02"},
    {"btnFlower1", "game/skeleton/show  page1/LivingFlowers", {75, 75}, false, -1, 0, "aniSwing", "sfx_p004_02"},
    {"btnSun", "game/skeleton/show  page1/sun", {65, 65}, false, -1, 0, "aniSmile", "sfx_p004_03"},
    {"btnWater", "game/skeleton/dolphin/dolphin", {280, 250}, true, 2, 1, "aniJump", "sfx_p004_05"},
    {"btnSealion", "game/skeleton/sealion/sealion", {110, 180}, false, 3, 1, "aniHead", "sfx_p004_04"},
};

// The light beams: anchor x, place x as a share of the visible width (or -1 for
// the middle of origin and width), and the repeated swing (angle, wait) pairs.
struct BeamRow {
    float anchorX;
    int where;                                   // 0 left edge, 1 middle, 2 right edge
    // The second number of a pair is the wait after the turn; the turn itself takes rotateSeconds.
    std::vector<std::pair<float, float>> swing;  // rotate-to angle, seconds; then a wait
    float rotateSeconds;
};
// initDanceLight turns each pair into a turn and a wait, then repeats the row. An edge beam's
// cycle lasts (3 + 1.5) * 2 = 9 s and a middle beam's (1.5 + 2) * 3 = 10.5 s; the two middle beams
// visit the same angles in opposite order, so they cross.
const BeamRow kBeams[] = {
    {0.0f, 0, {{-30, 1.5f}, {0, 1.5f}}, 3.0f},
    {0.5f, 1, {{-20, 2}, {0, 2}, {20, 2}}, 1.5f},
    {0.5f, 1, {{20, 2}, {0, 2}, {-20, 2}}, 1.5f},
    {1.0f, 2, {{30, 1.5f}, {0, 1.5f}}, 3.0f},
};

const char* const kThemeMusic[P004::kThemeCount] = {"sound/background4.mp3", "sound/sfx_p004_07.mp3",
                                                    "sound/sfx_p004_08.mp3"};
// The first column is for a boy pet, the second for any other; play004M picks it through
// isBoyPet().
const char* const kThemeLines[P004::kThemeCount][2] = {
    {"voice1_what_a_nice_day_01", "voice_what_a_nice_day_01"},
    {"voice1_I_love_the_dolphins_01", "voice_I_love_the_dolphins_01"},
    {"voice1_wow_it_is_so_crowded_here_01", "voice_wow_it_is_so_crowded_here_01"},
};

}  // namespace

// Indexes g_bg, kThemeMusic and kThemeLines without a range check, so it has to stay within 0 to
// 2; selectBg ensures that by turning every tag but 1 and 2 into 0. A new stage opens with the
// theme the last one ended on.
int P004::g_theme = 0;
short P004::g_currentMask = 3;
const char* const P004::g_bg[kThemeCount] = {"game/P004/bg.png", "game/P004/bg02.png", "game/P004/bg03.png"};
const char* const P004::g_mask[kMaskCount] = {"game/P004/none.png", "game/P004/none02.png", "game/P004/none03.png",
                                              "game/P004/none04.png"};

// Resetting the mask to 3 makes the first theme change of every new stage use the star;
// finishThemeChange then moves on to (3 + 1) % 4 = 0.
P004::P004() {
    KzUtils::randomize();
    g_currentMask = 3;
}

P004* P004::create() { return eng::createAutoreleased<P004>(); }

// The order of the steps matters. initTheme finds bgSprite, which initRender measures and places
// its pieces by; the props and beams must exist before initOther picks the visible ones; and
// play004M comes after initTheme, whose stopAllEffect would cut the spoken line off. Without a
// scene file init still succeeds, but none of these steps run and the banner watch is not started.
bool P004::init() {
    if (!PBase::init()) return false;
    KzUtils::stopAllEffect();
    KzUtils::randomize();
    initSceneWithJson(kSceneFile);
    if (!jsonScene) {
        ENG_LOGW(kTag, "no scene from %s; an empty stage", kSceneFile);
        return true;
    }
    initBtnSelect();
    initTheme();
    initRender();
    initModel();
    for (Prop p : {kBird, kSun, kFlower0, kFlower1, kDolphin, kSealion}) initProp(p);
    initDanceLight();
    initOther();
    play004M();
    // Polls bannerVisible every 0.1 s, so the button and the sun follow a banner that comes or
    // goes while the stage is open.
    schedule([this](float dt) { scAdsShow(dt); }, kBannerKey, kBannerCheckSeconds);
    return true;
}

// The members are plain pointers into the node tree, so they are cleared along with the removal of
// the children and the getters return null afterwards. The timers go first, which also ends a
// theme change in progress. Since init alone builds the content, a stage that has left the screen
// is not filled again by re-entering. The cache purge comes last, once the children have been let
// go.
void P004::onExit() {
    PBase::onExit();
    unscheduleAllSelectors();
    bgSprite = selectButton = maskSprite = nextBgSprite = modelHolder = nullptr;
    transitionRender = nullptr;
    model = nullptr;
    for (PropNodes& p : props) p = PropNodes();
    lightBeams.clear();
    changingTheme = false;
    removeAllChildrenWithCleanup(true);
    eng::Director::instance().purgeCachedData();
}

// ---- the select button and the banner ------------------------------------------------------

void P004::initBtnSelect() {
    selectButton = jsonScene->getSubSpriteByKey("btnSelect");
    if (!selectButton) {
        ENG_LOGW(kTag, "the scene has no \"btnSelect\"; no theme chooser");
        return;
    }
    selectButton->setLocalZOrder(kSelectZOrder);
    selectButton->setOnClick(this, &P004::onBtnSelectClicked);
    selectButton->invisibleTouchAble = false;
    setBtnSelectPos(true);
}

// Measures from the top right corner of the visible area. With origin (0, 0), a visible size of
// 1024 x 768 and a 100 x 100 button, x is 1024 - 50 - 110 = 864, and y is 768 - 50 - 10 = 708
// without a banner or 768 - 50 - 132 = 586 under one.
void P004::setBtnSelectPos(bool noBanner) {
    if (!selectButton) return;
    const eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    const eng::Size v = eng::Director::instance().getVisibleSize();
    const eng::Size& b = selectButton->getContentSize();
    const float d = noBanner ? kSelectNoBanner : kSelectUnderBanner;
    selectButton->setPosition(o.x + v.width - b.width / 2 - 110, o.y + v.height - b.height / 2 - d);
}

void P004::scAdsShow(float) {
    if (!jsonScene) return;
    selectButton = jsonScene->getSubSpriteByKey("btnSelect");
    if (!selectButton) return;
    setBtnSelectPos(!bannerVisible);
    // The shift is taken from the position initProp saved, not from the current one; otherwise the
    // sun would sink another 90 on every tick. A saved y of 600 gives 510 however often this runs.
    if (KzSprite* sun = props[kSun].button) {
        const eng::Vec2& saved = sun->getSavedPosition();
        sun->setPosition(saved.x, bannerVisible ? saved.y - kSunUnderBanner : saved.y);
    }
}

void P004::onBtnSelectClicked(eng::Node*, void*) {
    // A choice made during a change would be dropped by selectBg, so the chooser does not open
    // then. The flag is set only once the chooser is on the page, and selectWndClose clears it; a
    // failed create therefore leaves the button usable.
    if (selectWindowOpen || changingTheme) return;
    P004_Select* chooser = P004_Select::create();
    if (!chooser) return;
    chooser->setParentWnd(this);
    addChild(chooser, kChooserZOrder);
    selectWindowOpen = true;
    KzUtils::playEffect("sfx_general_03");
}

eng::Node* P004::getChooser() const {
    for (eng::Node* c : getChildren())
        if (dynamic_cast<P004_Select*>(c)) return c;
    return nullptr;
}

// onNextClick wraps the question in a QmModalDialog, so the search has to look at each dialog's
// content rather than at the child itself. The loop does not stop at a match: the last one in
// child order wins.
eng::Node* P004::getQuestion() const {
    eng::Node* newest = nullptr;
    for (eng::Node* c : getChildren())
        if (auto* dialog = dynamic_cast<QmModalDialog*>(c))
            if (dialog->getContent() && dynamic_cast<P004_Next*>(dialog->getContent())) newest = c;
    return newest;
}

// ---- the theme's music and line -------------------------------------------------------------

void P004::initTheme() {
    // A missing backdrop is tolerated: the music still starts, and initRender then builds no
    // transition, so selectBg switches themes at once.
    bgSprite = jsonScene->getSubSpriteByKey("bg");
    if (bgSprite) bgSprite->loadSpriteTexture(g_bg[g_theme], false);
    KzUtils::stopAllEffect();
    playThemeMusic();
}

void P004::playThemeMusic() { KzUtils::playBackgroundMusic(kThemeMusic[g_theme]); }

void P004::play004M() { KzUtils::playEffect(kThemeLines[g_theme][isBoyPet() ? 0 : 1], false); }

// ---- the pet -----------------------------------------------------------------------------------

void P004::initModel() {
    model = Model::create(getProtagonistPetTag(), kModelIdleSeconds);
    model->setPosition(kModelPlace);
    const eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    const eng::Size v = eng::Director::instance().getVisibleSize();
    modelHolder = KzSprite::create();
    modelHolder->setContentSize(kHolderSize);
    modelHolder->setPosition(o.x + v.width * 0.5f, o.y + kHolderHeight);
    modelHolder->addChild(model);
    modelHolder->moveAble = true;
    modelHolder->clickAble = true;
    modelHolder->swallowTouches = true;
    modelHolder->setNewTouchPriority(kHolderPriority);
    modelHolder->invisibleTouchAble = true;
    modelHolder->noClickMoveEffect();
    modelHolder->relativeMove = true;
    jsonScene->addChild(modelHolder, kHolderZOrder);
    model->stopModelEffect();
    model->reSetModelEffect(kModelIdleSeconds);
}

// ---- props ---------------------------------------------------------------------------------------

void P004::initProp(Prop p) {
    const PropRow& row = kProps[p];
    KzSprite* button = jsonScene->getSubSpriteByKey(row.key);
    if (button) {
        button->clickAble = true;
        button->noClickMoveEffect();
        button->setOnClick(this, &P004::onBtnSkClicked);
        if (row.zOrder >= 0) button->setLocalZOrder(row.zOrder);
        // scAdsShow reads this saved place on its first tick, so it has to be stored before init
        // starts the banner schedule.
        if (p == kSun) button->saveCurrentPosition();
    }
    const std::string stem = row.stem;
    KzSkeletonAnimation* skeleton = KzSkeletonAnimation::createWithFile(stem + ".json", stem + ".atlas", 1.0f);
    // With either piece missing, the slot in props stays empty: propOf will not find the button,
    // so a tap does nothing, and the loops over props skip it.
    if (!button || !skeleton) {
        ENG_LOGW(kTag, "prop \"%s\" not set up: %s", row.key, button ? "no skeleton" : "no button");
        return;
    }
    props[p] = {button, skeleton};
    skeleton->setOnSkeletonCompleted(this, &P004::onSKCompleted);
    skeleton->setPosition(row.place);
    button->addChild(skeleton);
    // The dolphin has no idle loop. It jumps once here, again on a tap and again when selectBg
    // switches to theme 1; the other props loop kIdle between taps.
    if (p != kDolphin) {
        skeleton->playAnimation(kIdle, true, 0);
        return;
    }
    skeleton->setScaleX(-1);
    button->setVisible(false);
    skeleton->playAnimation(row.tapAnimation, false, 0);
    // The dolphin is set up in every theme, but its splash should be heard only when the sea is
    // the theme being shown.
    if (g_theme == 1) KzUtils::playEffect(row.sound);
}

// Matches either node of a prop, because a click reports the button while a finished animation
// reports the skeleton. The null test matters: an empty slot holds null pointers, so a null node
// would otherwise match it.
int P004::propOf(const eng::Node* node) const {
    for (int p = 0; p < kPropCount; ++p)
        if (node && (props[p].button == node || props[p].skeleton == node)) return p;
    return -1;
}

void P004::onBtnSkClicked(eng::Node* node, void*) {
    const int p = propOf(node);
    if (p < 0 || !props[p].skeleton) return;
    props[p].skeleton->playAnimation(kProps[p].tapAnimation, false, 0);
    KzUtils::playEffect(kProps[p].sound, false);
}

void P004::onSKCompleted(eng::Node* node, int track) {
    const int p = propOf(node);
    if (p < 0 || p == kDolphin || track != 0) return;
    KzSkeletonAnimation* skeleton = props[p].skeleton;
    // The name check lets only a finished tap animation lead back to the idle loop; a completed
    // round of the idle itself must not restart it.
    if (skeleton->getAnimationName(0) == kProps[p].tapAnimation) skeleton->playAnimation(kIdle, true, 0);
}

void P004::initDanceLight() {
    const eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    const eng::Size v = eng::Director::instance().getVisibleSize();
    // The beams hang from their top edge (anchor y 1), 100 above the visible area, so the pivot of
    // the swing stays off screen.
    const float top = o.y + v.height + 100;
    const float xs[] = {0, (o.x + v.width) / 2, o.x + v.width};
    int index = 0;
    for (const BeamRow& row : kBeams) {
        KzSprite* beam = KzSprite::create("game/P004/Light beam.png");
        if (!beam) continue;
        jsonScene->addChild(beam);
        lightBeams.push_back(beam);
        beam->setUserTag(static_cast<float>(index++));
        beam->setAnchorPoint(eng::Vec2(row.anchorX, 1));
        beam->setPosition(xs[row.where], top);
        std::vector<eng::FiniteTimeAction*> steps;
        for (const auto& [angle, wait] : row.swing) {
            steps.push_back(eng::RotateTo::create(row.rotateSeconds, angle));
            steps.push_back(eng::DelayTime::create(wait));
        }
        // RotateTo aims at absolute angles, so the repeated swing returns to the same positions
        // and does not drift.
        beam->runAction(eng::RepeatForever::create(eng::Sequence::create(steps)));
        beam->saveCurrentRotate();
        beam->saveCurrentPosition();
        // Beams start hidden, and showSomeSk reveals them for theme 2 only; the swing is already
        // set up by then.
        beam->setVisible(false);
    }
}

void P004::initOther() {
    hideAllSk();
    showSomeSk();
}

void P004::hideAllSk() {
    for (PropNodes& p : props)
        if (p.button) p.button->setVisible(false);
    for (KzSprite* beam : lightBeams) beam->setVisible(false);
}

// Only ever shows nodes, so hideAllSk has to run first or the previous theme's props would stay.
// initOther and finishThemeChange both call the two in that order.
void P004::showSomeSk() {
    for (int p = 0; p < kPropCount; ++p)
        if (props[p].button && kProps[p].theme == g_theme) props[p].button->setVisible(true);
    if (g_theme == 2)
        for (KzSprite* beam : lightBeams) beam->setVisible(true);
}

// ---- menu and camera hooks ------------------------------------------------------------------------

void P004::onNextClick() {
    ENG_LOGD("KzUtils", "in onNextClick");
    // Stays true until nextWndClose, so repeated taps on the menu item add no second question. It
    // is set at the very end, so a failed create does not block the next try.
    if (nextWindowOpen) return;
    P004_Next* question = P004_Next::create();
    if (!question) return;
    question->setParentWnd(this);
    QmModalDialog* dialog = QmModalDialog::create(question);
    if (!dialog) return;
    addChild(dialog, kQuestionZOrder);
    dialog->show(Bounce);
    nextWindowOpen = true;
}

void P004::selectNextModel() {
    const int tag = getProtagonistPetTag();
    // Cycles through tags 1 to 6: 3 becomes 4, and 6 or anything above it wraps to 1.
    setProtagonistPetTag(tag >= 6 ? 1 : tag + 1);
}

// Replaces the theme's music and cuts off a spoken line or prop sound that would otherwise carry
// on past the stage.
void P004::onBackClick() {
    KzUtils::stopAllEffect();
    KzUtils::playBackgroundMusic("sound/background3.mp3");
}

void P004::onClickCamera() {
    if (!selectButton) return;
    // A theme change may have left a fade running on the button; it is stopped first so that it
    // cannot alter the button after it is hidden.
    selectButton->stopAllActions();
    selectButton->setVisible(false);
}

void P004::onCloseCamera() {
    if (!selectButton) return;
    selectButton->stopAllActions();
    selectButton->setVisible(true);
}
