// The base of every full-screen page. So far it gives a page its number (107
// unless a page answers its own), "next", "back" and "home" by that number, the
// Android back key, and the page's background music once its entering fade is
// over. The JSON scene, effect preloading, the menu and the snapshot layer come
// with the complete base page; the hooks below are where pages plug in.
// Depends on KzLayer (the toolkit's layer with touch behaviour), PageFlow and
// Common (app/). Never switches a page by class name: it asks the page flow by number.
#pragma once

#include "engine/core/Geometry.h"
#include "toolkit/nodes/KzLayer.h"

namespace eng {
class Node;
}

class PBase : public KzLayer {
public:
    static PBase* create();
    bool init() override;

    virtual int getPageNumber() { return 107; }
    // Hooks a page overrides; they do nothing here.
    virtual void onNextClick() {}
    virtual void onBackClick() {}

    // The navigation; the arguments are not used.
    void onClickGoNext(eng::Node* sender, void* data);
    void onClickGoBack(eng::Node* sender, void* data);
    void onClickGoHome(eng::Node* sender, void* data);

    // The background music by page number (2 for 103 and 104, 3 for 105).
    void autoPlayBackgroundMusic();

    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override;

    const eng::Size& getPageSize() const { return pageSize; }

protected:
    ENG_CREATABLE
    PBase() = default;

    eng::Size pageSize;
};
