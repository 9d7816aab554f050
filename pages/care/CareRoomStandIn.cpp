// CareRoomStandIn: the chosen pet, waiting in its room.
#include "pages/care/CareRoomStandIn.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "pages/care/P001.h"
#include "pages/choose/SelectScene.h"
#include "toolkit/nodes/KzSprite.h"

// Shows a still page with the chosen pet and its name. init reads the pet's tag once and uses it
// for P001's model id, the picture's file name and the name label. A missing wall, picture or
// label does not make init fail.
CareRoomStandIn* CareRoomStandIn::create() { return eng::createAutoreleased<CareRoomStandIn>(); }

eng::Scene* CareRoomStandIn::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CareRoomStandIn* page = create()) scene->addChild(page);
    return scene;
}

bool CareRoomStandIn::init() {
    if (!PBase::init()) return false;
    const int tag = getProtagonistPetTag();
    P001::setModelID(static_cast<short>(tag));
    if (auto* wall = eng::LayerGradient::create(eng::Color4B(255, 226, 236, 255), eng::Color4B(255, 246, 214, 255)))
        addChild(wall, -10);

    char picture[48];
    // The two zeros are fixed text, so tag 3 gives animal003s.png; only one-digit tags keep the
    // three-digit form.
    std::snprintf(picture, sizeof picture, "game/choose/animal00%ds.png", tag);
    if (KzSprite* pet = KzSprite::create(picture)) {
        pet->setPosition(pageSize.width * 0.5f, pageSize.height * 0.5f);
        pet->setScale(1.4f);
        addChild(pet, 1);
    }
    const std::string name = SelectScene::petName(tag);
    eng::LabelTTF* label = name.empty() ? nullptr : eng::LabelTTF::create(name, "Arial", 96);
    if (!label) {
        ENG_LOGW("CareRoomStandIn", "no name shown for pet %d", tag);
        return true;
    }
    label->setColor(eng::Color3B(120, 60, 140));
    label->setPosition(pageSize.width * 0.5f, pageSize.height * 0.8f);
    addChild(label, 2);
    // Set only once the label is in the tree, so getShownName never reports a name that the early
    // return above left out.
    shownName = name;
    return true;
}
