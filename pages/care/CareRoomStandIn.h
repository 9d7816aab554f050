// A stand-in for the care room (103) until the real room is built: a soft wall,
// the chosen pet's picture and its name, so the child sees that the choice
// arrived. It answers page number 103 and so gets the care room's menu, music and
// navigation from the base page.
// Depends on PBase, P001 (it records the visit's pet there), the pet choice's pet
// names, KzSprite and the engine's label and gradient. Never writes the settings
// store; it only reads the chosen pet.
#pragma once

#include <string>

#include "pages/base/PBase.h"

class CareRoomStandIn : public PBase {
public:
    static CareRoomStandIn* create();
    static eng::Scene* scene();
    bool init() override;
    int getPageNumber() override { return 103; }

    // The name shown ("Jackie" ...), empty when no name could be shown.
    const std::string& getShownName() const { return shownName; }

protected:
    ENG_CREATABLE
    CareRoomStandIn() = default;

private:
    std::string shownName;
};
