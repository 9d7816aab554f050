// The loading page (108): a page shown between two others for a deferred switch.
// It waits one second after its entering fade and then opens the page stored in
// targetPageNumber through a 0.5 s fade through white; when it leaves it purges
// the engine's cached data. Its picture is its own JSON scene (kSceneFile).
// Depends on PBase, PageFlow, KzLayerJson and the engine director. Never opens a page that is not a
// game page (101 to 106): any other number leaves the loading page on screen.
#pragma once

#include "pages/base/PBase.h"

namespace eng {
class Node;
class Scene;
}

class Loading : public PBase {
public:
    static constexpr const char* kSceneFile = "game/json/LoadSceneing.json";
    static constexpr float kWaitSeconds = 1.0f;

    // A scene with a new loading page; remembers `pageNumber` as the page to open.
    static eng::Scene* scene(int pageNumber);
    static Loading* create();
    // The page's JSON scene; null when it could not be made.
    eng::Node* getJsonScene() const { return content_ == this ? nullptr : content_; }
    bool init() override;

    int getPageNumber() override { return 108; }
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Opens the page in targetPageNumber; true when a switch started.
    bool showpPageScene();

    static int targetPageNumber;

protected:
    ENG_CREATABLE
    Loading() = default;

private:
    eng::Node* content_ = this;  // the JSON scene, or the page itself when it could not be made
};
