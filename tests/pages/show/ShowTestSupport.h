// Shared by the show-stage tests: the home pages' harness (half-size phone,
// recording Java side, launch state) with the stage's process-wide theme and
// mask back at launch, and helpers that open the stage, open its theme chooser
// and change the theme through real taps, tap the menu's next item, and compare
// screenshot pixels with a picture file.
// Depends on the home pages' test support and the show-stage pages.
#pragma once

#include "chrome/QmModalDialog.h"
#include "chrome/QmPopupMenu.h"
#include "engine/render/Image.h"
#include "pages/core/Model.h"
#include "pages/show/P004.h"
#include "pages/show/P004_Next.h"
#include "pages/show/P004_Select.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace showtest {

// Table cases print as their name.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os) {
    return os << c.name;
}

class ShowStageTest : public hometest::HomePagesTest {
protected:
    // The chooser's buttons have all arrived 0.68 s after it opens.
    static constexpr double kChooserArrives = 0.8;

    void SetUp() override {
        HomePagesTest::SetUp();
        if (HasFatalFailure()) return;
        PBase::setProtagonistPetTag(3);
    }
    // A new stage as the running scene, entered.
    P004* openStage() {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(P004::create());
        runScene(scene);
        frames(1);
        return pageAs<P004>();
    }
    P004* stage() const { return pageAs<P004>(); }
    P004_Select* chooser() const { return dynamic_cast<P004_Select*>(stage()->getChooser()); }

    P004_Select* openChooser() {
        tapNode(stage()->getSelectButton());
        advance(kChooserArrives);
        return chooser();
    }
    // Taps the theme's button in a newly opened chooser; the change then runs.
    void chooseTheme(int theme) {
        P004_Select* c = openChooser();
        ASSERT_NE(c, nullptr);
        tapNode(c->getThemeButton(theme));
    }
    void tapMenuNext() { tapNode(stage()->getPopupMenu()->getItemByTag(PBase::kTagNext)); }

    // The picture file's colour at a design point, for a full-screen picture.
    static eng::Color4B pictureColour(const std::string& file, const eng::Vec2& designPoint) {
        eng::Image img;
        if (!img.initWithFile(file)) return eng::Color4B(255, 0, 255, 255);
        const int x = static_cast<int>(designPoint.x);
        const int y = img.height() - 1 - static_cast<int>(designPoint.y);
        const uint8_t* p = img.pixel(x, y);
        return eng::Color4B(p[0], p[1], p[2], p[3]);
    }
};

}  // namespace showtest
