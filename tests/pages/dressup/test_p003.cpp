// The dress-up page: placeholder
#include "pages/core/Model.h"
#include "pages/dressup/P003.h"
#include "tests/pages/home/GoldenImage.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollLayer.h"

namespace hometest {
namespace {

class P003Test : public HomePagesTest {
protected:
    void open() {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(P003::create());
        runScene(scene);
        page = pageAs<P003>();
        ASSERT_NE(page, nullptr);
    }
    P003* page = nullptr;
};

TEST_F(P003Test, Look) {
    PBase::setProtagonistPetTag(2);
    open();
    advance(1.2);
    saveScreenshot("/tmp/p003_a.png");
}

}  // namespace
}  // namespace hometest
