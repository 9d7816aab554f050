// A friendly stand-in for the home page (101) until the real one is built: a sky
// background, the puppy idling, a title and a pulsing start button that
// leads to the pet choice. It starts background music 1 once its entering fade is
// over and asks to quit on the Android back key, as the home page does.
// Depends on PBase, PageFlow, Common, KzUtils and engine nodes (sprites, a
// gradient, the system-font label, a menu with a picture item) and the toolkit's
// skeleton node. Pictures missing from the assets are left
// out with a log line; the page still works.
#pragma once

#include "pages/base/PBase.h"

namespace eng {
class Menu;
class Node;
class Scene;
}

class Welcome : public PBase {
public:
    static constexpr const char* kTitle = "Pet Care";

    static eng::Scene* scene();
    static Welcome* create();
    bool init() override;

    int getPageNumber() override { return 101; }
    void onEnterTransitionDidFinish() override;
    // The start button's action: the pet choice, once per visit.
    void onStart();
    // The Android back key here asks the Java side to quit (bridge action 16).
    void keyBackClicked() override;

    // The button the child taps to start; null when its picture is missing.
    eng::Node* getStartButton() const { return startButton_; }
    eng::Node* getTitle() const { return title_; }
    // The puppy, or the paw picture when the puppy's files are missing.
    eng::Node* getPicture() const { return picture_; }

protected:
    ENG_CREATABLE
    Welcome() = default;

private:
    void addBackground();
    void addPicture();
    void addTitle();
    void addStartButton();
    void addBubbles();

    eng::Menu* menu_ = nullptr;
    eng::Node* startButton_ = nullptr;
    eng::Node* title_ = nullptr;
    eng::Node* picture_ = nullptr;
};
