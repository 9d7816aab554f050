// PBase: page number, navigation, back key and background music.
#include "pages/base/PBase.h"

#include "app/Common.h"
#include "app/PageFlow.h"
#include "app/PageNumbers.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

PBase* PBase::create() { return eng::createAutoreleased<PBase>(); }

bool PBase::init() {
    bool ok = KzLayer::init();
    // The remaining steps run even when the layer part failed, as every page expects.
    pageSize = eng::Director::instance().getWinSize();
    setKeypadEnabled(true);
    return ok;
}

void PBase::onClickGoNext(eng::Node*, void*) { PageFlow::goNext(getPageNumber()); }
void PBase::onClickGoBack(eng::Node*, void*) { PageFlow::goBack(getPageNumber()); }
void PBase::onClickGoHome(eng::Node*, void*) { PageFlow::goHome(); }

void PBase::autoPlayBackgroundMusic() {
    switch (getPageNumber()) {
        case kPageCareRoom:
        case kPageSpa: Common::playBgMusic(2); break;
        case kPageDressUp: Common::playBgMusic(3); break;
        default: break;
    }
}

void PBase::onEnterTransitionDidFinish() {
    KzLayer::onEnterTransitionDidFinish();
    autoPlayBackgroundMusic();
}

void PBase::keyBackClicked() {
    ENG_LOGD("PBase", "-----------  BcakClicked");
    if (getPageNumber() == kPageHome) return;
    onClickGoBack(nullptr, nullptr);
    onBackClick();
}
