// P004_Next: the question's two answers.
#include "pages/show/P004_Next.h"

#include <string>

#include "services/PageFlow.h"
#include "chrome/QmModalDialog.h"
#include "engine/core/Log.h"
#include "pages/show/P004.h"
#include "pages/show/ShowWindowScene.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// Loads the question's scene, wires its two answer sprites and turns a tap into calls on the page
// that opened it. init must load the scene before initBtn searches it for buttons; if the load
// fails, init still succeeds and the window simply has no answers to tap. Either answer reaches
// the page only if setParentWnd was called before the tap.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

P004_Next* P004_Next::create() { return eng::createAutoreleased<P004_Next>(); }

bool P004_Next::init() {
    if (!KzLayer::init()) return false;
    initWithJson(kSceneFile);
    initBtn();
    return true;
}

bool P004_Next::initWithJson(const char* file) {
    dialogLayer = showwindow::addScene(this, file);
    if (!dialogLayer) ENG_LOGW("P004_Next", "no question scene from %s", file);
    return dialogLayer != nullptr;
}

void P004_Next::initBtn() {
    if (!dialogLayer) return;
    for (int n = 0; n < dialogLayer->getSubNodeCount(); ++n) {
        const std::string key = dialogLayer->getSubKeyByIndex(n);
        auto* button = dynamic_cast<KzSprite*>(dialogLayer->getSubNodeByIndex(n));
        // The yes key is matched by its ending, so "x_btnYes" would count too, while the cancel
        // key must match exactly; other sprites stay untouched.
        const bool yes = endsWith(key, "btnYes");
        if (!button || (!yes && key != "btnCancel")) continue;
        button->clickAble = true;
        button->setNewTouchPriority(kButtonPriority);
        if (yes) button->setOnClick(this, &P004_Next::onBtnYesClicked);
        else
            button->setOnClick(this, &P004_Next::onBtnNoClicked);
    }
}

void P004_Next::onBtnYesClicked(eng::Node*, void*) {
    // Without a page the replay still starts, but no model is advanced.
    if (parentWnd) parentWnd->selectNextModel();
    // Home music, the pet choice through white in 1 s, the level-complete advert, the click.
    PageFlow::replayFromShow();
}

void P004_Next::onBtnNoClicked(eng::Node* button, void*) {
    if (!button || !parentWnd) return;
    parentWnd->nextWndClose();
    // The cast gives null unless the window sits directly inside a QmModalDialog; then just the
    // page is told.
    if (auto* dialog = dynamic_cast<QmModalDialog*>(getParent())) dialog->close(false);
    KzUtils::playEffect("sfx_general_01");
}
