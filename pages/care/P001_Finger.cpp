// P001_Finger: the clipper on the pet's paws and the trimming windows it opens.
#include "pages/care/P001_Finger.h"

#include "pages/care/P001_Finger_Game.h"
#include "toolkit/nodes/KzSprite.h"

// scene, by pet, z, prefix, in hand, wobbles, grip, first pointer, fly back
const DirectStyle P001_Finger::kStyle = {"game/json/P001_Finger_%d.json",
                                         true,
                                         2,
                                         "hands",
                                         "game/P001/goods/p1/nailclippers/nailclippers.png",
                                         false,
                                         {0, 0},
                                         -1,
                                         0.1f};

void P001_Finger::setUpTarget(KzSprite* paw) {
    paw->saveCurrentPosition();
    addPointerToRubbish(paw, false);
}

KzSprite* P001_Finger::pawUnder(const eng::Vec2& world) const {
    const eng::Size size = shelfSprite ? shelfSprite->getContentSize() : eng::Size();
    // the clipper's jaws, at the picture's lower left
    const eng::Vec2 probe = world + eng::Vec2(-size.width / 2 - 10, -size.height / 2 - 10);
    for (KzSprite* paw : rubbish) {
        if (paw->getUserTag() != 0 || !paw->getParent()) continue;
        if (paw->getBoundingBox().containsPoint(paw->getParent()->convertToNodeSpace(probe))) return paw;
    }
    return nullptr;
}

void P001_Finger::work(const eng::Vec2& finger) {
    if (KzSprite* paw = pawUnder(finger)) openTrimming(paw);
}

void P001_Finger::openTrimming(KzSprite* paw) {
    // The clipper goes back to the shelf, which takes touches again at once:
    // the window over the room takes them now.
    handBackAfterFinish(false, style().flyBackSeconds);
    hidePointer();
    P001_Finger_Game* game = P001_Finger_Game::create();
    if (!game) return;
    game->setParentWnd(this, paw);
    openGameWindow(game);
    resumeScrollWnd();
}

void P001_Finger::onGameWndClose() {
    if (isCure) return;
    for (KzSprite* paw : rubbish)
        if (paw->isVisible() || paw->getUserTag() != 1) return;
    isCure = true;
    tellCureOK();
}
