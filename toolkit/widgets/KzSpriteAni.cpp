// KzSpriteAni: frame animation from numbered files.
#include "toolkit/widgets/KzSpriteAni.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureSheets.h"
#include "platform/kzutils/KzUtils.h"

// The sprite starts with its still picture and no animation; playAni(bool, bool, bool) only logs
// until initAni has built one.
KzSpriteAni* KzSpriteAni::create(const std::string& file) {
    return eng::createWith<KzSpriteAni>([&](KzSpriteAni* s) { return s->initWithFile(file); });
}

void KzSpriteAni::initAni(const char* prefix, int count, float delayPerUnit, int loops, bool restoreOriginalFrame,
                          int startNumber, int digits) {
    stopAllActions();
    // Dropped before the checks, so an early return leaves no animation instead of the previous
    // one.
    animation_ = nullptr;
    if (!prefix || count <= 0) {
        ENG_LOGW("KzSpriteAni", "initAni: %s; no animation", prefix ? "no frames asked for" : "no file prefix");
        return;
    }
    // Must be caught before the cast to unsigned below, where -1 would turn into a huge loop
    // count.
    if (loops < 1) {
        ENG_LOGW("KzSpriteAni", "initAni: %d loops; playing once", loops);
        loops = 1;
    }
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    if (!cache) {
        ENG_LOGW("KzSpriteAni", "initAni: no texture cache; no animation");
        return;
    }
    eng::Animation* animation = eng::Animation::create();
    // By the class's naming, prefix "walk_", start 1 and 2 digits give "walk_01.png",
    // "walk_02.png" and so on.
    char** names = KzUtils::createFileList(prefix, count, startNumber, digits);
    eng::PictureSheets& sheets = eng::PictureSheets::instance();
    for (int i = 0; i < count; ++i) {
        // A sprite sheet's frame wins over a loose file of the same name.
        if (eng::SpriteFrame* frame = sheets.frameFor(names[i])) {
            animation->addSpriteFrame(frame);
            continue;
        }
        eng::Texture2D* texture = cache->addImage(names[i]);
        if (!texture) {
            ENG_LOGW("KzSpriteAni", "initAni: frame '%s' cannot be loaded; left out", names[i]);
            // Skipping shortens the animation. If every frame fails it stays empty, and playAni
            // refuses it.
            continue;
        }
        eng::Size size = texture->contentSize();
        animation->addSpriteFrame(eng::SpriteFrame::create(texture, eng::Rect(0, 0, size.width, size.height)));
    }
    // The list is freed with the count it was made with, and only after the loop, which still
    // reads the names. The loop has no early return that would leak it.
    KzUtils::deleteFileList(names, count);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(static_cast<unsigned>(loops));
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    animation_ = animation;
}

void KzSpriteAni::playAni(bool loopForever, bool restoreFirst, bool reverse) {
    // Runs before the check, so the old animation stops even when there is nothing to play.
    stopAni(restoreFirst);
    if (!animation_ || animation_->getFrames().empty()) {
        ENG_LOGW("KzSpriteAni", "playAni: no animation built (initAni first)");
        return;
    }
    eng::ActionInterval* play = eng::Animate::create(animation_.get());
    if (reverse) play = play->reverse();
    if (!play) return;
    eng::Action* action = loopForever ? static_cast<eng::Action*>(eng::RepeatForever::create(play)) : play;
    // The tag goes on the outermost action, the one the sprite runs, so stopAni can find it.
    action->setTag(kAnimationTag);
    runAction(action);
}

void KzSpriteAni::playAni(eng::Action* action, bool restoreFirst) {
    stopAni(restoreFirst);
    if (!action) {
        ENG_LOGW("KzSpriteAni", "playAni: no action given");
        return;
    }
    action->setTag(kAnimationTag);
    runAction(action);
}

void KzSpriteAni::stopAni(bool restore) {
    // Stop first, so that a running animation cannot put its frame over the restored picture.
    stopActionByTag(kAnimationTag);
    if (restore) restoreToOriginalFrame();
}

void KzSpriteAni::restoreToOriginalFrame() {
    // A copy, so the name stays valid while initWithFile sets the sprite up again.
    const std::string file = getSpriteFileName();
    if (file.empty()) {
        ENG_LOGW("KzSpriteAni", "restoreToOriginalFrame: no file name stored");
        return;
    }
    eng::Vec2 anchor = getAnchorPoint();
    if (!initWithFile(file)) ENG_LOGW("KzSpriteAni", "restoreToOriginalFrame: '%s' cannot be loaded", file.c_str());
    // Put back even when loading failed, so the caller's anchor survives either way.
    setAnchorPoint(anchor);
}
