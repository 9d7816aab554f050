// The picture a sprite shows, told by its texture and rectangle.
#include "tests/harness/ShownPicture.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureSheets.h"

namespace eng::test {

::testing::AssertionResult showsPicture(const Sprite* sprite, const std::string& file) {
    if (!sprite) return ::testing::AssertionFailure() << "no sprite to show " << file;
    // A sheet that holds the picture settles the answer: a sprite drawing the loose file's texture
    // then fails, as the code below is not reached.
    if (SpriteFrame* frame = PictureSheets::instance().frameFor(file)) {
        // Pictures on one sheet share its texture, so the rectangle is what tells them apart.
        if (sprite->getTexture() == frame->getTexture() && sprite->getTextureRect() == frame->getRect())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the sprite does not show " << file << " from its sheet";
    }
    TextureCache* cache = Director::instance().getTextureCache();
    Texture2D* loose = cache ? cache->addImage(file) : nullptr;
    // The null check matters: without it a sprite with no texture would match a picture that could
    // not be loaded.
    if (loose && sprite->getTexture() == loose) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the sprite does not show the loose picture " << file;
}

}  // namespace eng::test
