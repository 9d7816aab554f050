// P001_Story: the story card, its pictures, its line and its closing.
#include "pages/care/P001_Story.h"

#include <cstdio>

#include "chrome/QmModalDialog.h"
#include "engine/core/Log.h"
#include "pages/care/P001.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// The timer runs under this key, so the button's handler can cancel it by name.
constexpr const char* kCloseKey = "P001_Story.close";
// Indexed by tag - 1, so tag 1 reads 'b' and tag 6 reads 'g'; check the tag with validTag first.
constexpr const char* kPetLetters = "bcdefg";
constexpr const char* kLineNames[] = {"Jackie", "Vickie", "Jeffie", "teenie", "Robbie", "Andie"};

// The letter and line tables both hold exactly six entries, so this range keeps tag - 1 inside
// them.
bool validTag(int tag) { return tag >= 1 && tag <= 6; }
// Plots 1..3 have their own folder; every other plot shows the first story.
int folderOf(int plot) { return plot >= 1 && plot <= 3 ? plot + 1 : 1; }

}  // namespace

const char* const P001_Story::g_json[kPlotCount] = {"game/json/P001_Story_0.json", "game/json/P001_Story_1.json",
                                                    "game/json/P001_Story_2.json", "game/json/P001_Story_3.json"};

P001_Story* P001_Story::create() { return eng::createAutoreleased<P001_Story>(); }

// Plot 2 with tag 3 takes folder 3 and letter 'd', giving "game/P001/story003/story003d.png". A
// bad tag gives an empty name, which initHead takes as "keep the scene's own picture".
std::string P001_Story::headFile(int plot, int tag) {
    if (!validTag(tag)) return "";
    char name[64];
    const int f = folderOf(plot);
    std::snprintf(name, sizeof name, "game/P001/story%03d/story%03d%c.png", f, f, kPetLetters[tag - 1]);
    return name;
}

std::string P001_Story::nameFile(int plot, int tag) {
    if (!validTag(tag)) return "";
    char name[64];
    std::snprintf(name, sizeof name, "game/P001/story%03d/%03d.png", folderOf(plot), tag);
    return name;
}

// Plot 2 with tag 4 gives "teenie3". The plot is checked here because there is no fallback to the
// first story as folderOf has, and playMusic stays silent on an empty key.
std::string P001_Story::storyLine(int plot, int tag) {
    if (!validTag(tag) || plot < 0 || plot >= kPlotCount) return "";
    return std::string(kLineNames[tag - 1]) + std::to_string(plot + 1);
}

bool P001_Story::init() {
    // The field has no initial value in the class, and the destructor reads it even when init
    // fails, so it is set before the first return.
    voiceId = KzUtils::kNoSound;
    if (!KzLayer::init()) return false;
    const int plot = P001::getPlot();
    // An unknown plot falls back to scene 0 before it can index past the table.
    initWithJson(g_json[plot >= 0 && plot < kPlotCount ? plot : 0]);
    initHead();
    initName();
    initCloseBtn();
    scheduleOnce([this](float dt) { onTimerCloseWnd(dt); }, kCloseKey, kAutoCloseSeconds);
    setScale(kCardScale);
    playMusic();
    return true;
}

P001_Story::~P001_Story() {
    if (voiceId != KzUtils::kNoSound) KzUtils::stopEffect(voiceId);
}

void P001_Story::initWithJson(const char* file) {
    json = KzLayerJson::create(file);
    // On failure json stays null; the head, name and button steps each test for that and skip
    // their work.
    if (!json) return;
    json->noClickMoveEffect();
    json->setCustomizeTouchRect(eng::Rect(0, 0, 768, 1363), false);
    json->swallowTouches = false;
    addChild(json, 0);
}

void P001_Story::initHead() {
    KzSprite* head = json ? json->getSubSpriteByKey("head") : nullptr;
    const std::string file = headFile(P001::getPlot(), P001::getModelID());
    if (head && !file.empty()) head->loadSpriteTexture(file, false);
}

void P001_Story::initName() {
    KzSprite* name = json ? json->getSubSpriteByKey("name") : nullptr;
    const std::string file = nameFile(P001::getPlot(), P001::getModelID());
    if (name && !file.empty()) name->loadSpriteTexture(file, false);
}

void P001_Story::initCloseBtn() {
    KzSprite* button = json ? json->getSubSpriteByKey("btnClose") : nullptr;
    if (!button) {
        ENG_LOGW("P001_Story", "the story card has no \"btnClose\"; it closes by itself after %.0f s",
                 kAutoCloseSeconds);
        // The timer set in init does not depend on the button, so the card still closes.
        return;
    }
    button->clickAble = true;
    button->swallowTouches = false;
    button->setNewTouchPriority(kCloseTouchPriority);
    button->noClickMoveEffect();
    button->setOnClick(this, &P001_Story::onBtnCloseClicked);
}

void P001_Story::playMusic() {
    const std::string key = storyLine(P001::getPlot(), P001::getModelID());
    // The id is kept so that closing the card, or destroying it early, can cut the line short.
    if (!key.empty()) voiceId = KzUtils::playEffect(key.c_str());
}

P001* P001_Story::getShowScene() { return showScene.get(); }
void P001_Story::setShowScene(P001* room) { showScene.reset(room); }

void P001_Story::onTimerCloseWnd(float) { closeCard(); }

void P001_Story::onBtnCloseClicked(eng::Node*, void*) {
    unschedule(kCloseKey);
    closeCard();
}

void P001_Story::closeCard() {
    // No parent means the card is already closed or was never shown, so a second call does
    // nothing.
    if (!getParent()) return;
    unschedule(kCloseKey);  // closes once, whichever came first
    // Closing the dialog may drop the last other reference to this card, while voiceId is still
    // used below; this one holds the card until the function returns.
    eng::RefPtr<P001_Story> keep(this);
    if (P001* room = showScene.get()) room->storyWndClose();
    if (auto* dialog = dynamic_cast<QmModalDialog*>(getParent())) dialog->close(true);
    KzUtils::playEffect("sfx_general_01");
    if (voiceId != KzUtils::kNoSound) {
        KzUtils::stopEffect(voiceId);
        // Forgetting the id keeps the destructor from stopping the same voice again.
        voiceId = KzUtils::kNoSound;
    }
}
