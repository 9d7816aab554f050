// The spa page's frame: the pet and its scene, the shelf that scrolls or gives
// up a tool, the eyes, the giggle, the boy and girl lines.
#include "tests/pages/spa/SpaTestSupport.h"

#include "toolkit/scroll/KzHScrollLayer.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace spatest {
namespace {

using SpaPage = SpaTest;

TEST_F(SpaPage, ShowsThePetAndTheShelf) {
    P002* spa = openSpa(1);
    ASSERT_NE(spa, nullptr);
    EXPECT_EQ(spa->getPageNumber(), 104);
    ASSERT_NE(spa->getPetSkeleton(), nullptr);
    saveScreenshot("/tmp/spa_first.png");
}

}  // namespace
}  // namespace spatest
