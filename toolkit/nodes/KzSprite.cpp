// KzSprite: creation, texture loading and unloading, suffix swaps, the stored look,
// geometry, fades, enabling, cloning and stage entry and exit.
#include "toolkit/nodes/KzSprite.h"

#include <GLES2/gl2.h>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureSheets.h"
#include "engine/scene/SpriteFrameCache.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzClearPicture.h"
#include "toolkit/nodes/KzFadeActions.h"

namespace {

// Shows a picture that can be loaded, swapped and dropped while the node stays in place. fileName_
// names the wanted picture and loaded_ says whether it has been asked for; otherwise a placeholder
// stands in. Loading looks in the picture sheets before the texture cache, and the result goes
// through showTexture or showFrame, which keep the anchor and reapply the stored opacity and
// colour. Suffix swaps and enabling change the name and load again, while loadGeneration_ makes
// late background results harmless.
eng::TextureCache* textureCache() { return eng::Director::instance().getTextureCache(); }

// A leading bar means the whole file is replaced by another name instead of a suffix being edited
// into the current one.
bool startsWithBar(const char* suffix) { return suffix && suffix[0] == '|'; }

}  // namespace

// ---- creation ------------------------------------------------------------------------

KzSprite* KzSprite::create() {
    return eng::createWith<KzSprite>([](KzSprite* s) { return s->init(); });
}

KzSprite* KzSprite::create(const std::string& file) {
    return eng::createWith<KzSprite>([&](KzSprite* s) { return s->initWithFile(file); });
}

KzSprite* KzSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    return eng::createWith<KzSprite>([&](KzSprite* s) { return s->initWithSpriteFrame(frame); });
}

KzSprite* KzSprite::createWithSpriteFrameName(const std::string& name) {
    return eng::createWith<KzSprite>([&](KzSprite* s) { return s->initWithSpriteFrameName(name); });
}

KzSprite* KzSprite::createWithSpriteFrame() {
    return eng::createWith<KzSprite>([](KzSprite* s) {
        // Set although no frame is shown yet, so a later loadSpriteTexture treats the name as a
        // sprite frame name, not as a file.
        s->frameMode_ = true;
        return s->init();
    });
}

KzSprite* KzSprite::spriteWithoutLoad(const std::string& file) {
    return eng::createWith<KzSprite>([&](KzSprite* s) {
        // The base class version is called on purpose: KzSprite::initWithFile would record the
        // placeholder as fileName_ and set loaded_.
        if (!s->eng::Sprite::initWithFile(kPlaceholderFile)) {
            ENG_LOGW("KzSprite", "spriteWithoutLoad('%s'): the placeholder '%s' is missing", file.c_str(),
                     kPlaceholderFile);
            return false;
        }
        // The real name is only remembered; with loaded_ false, the next loadSpriteTexture fetches
        // it.
        s->fileName_ = file;
        s->loaded_ = false;
        return true;
    });
}

bool KzSprite::initWithFile(const std::string& file) {
    loaded_ = true;
    fileName_ = file;
    if (!eng::Sprite::initWithFile(file)) return false;
    noteClearPicture(file);
    resetSelectedFramePos();
    return true;
}

bool KzSprite::initWithFile(const std::string& file, const eng::Rect& rect) {
    loaded_ = true;
    fileName_ = file;
    if (!eng::Sprite::initWithFile(file, rect)) return false;
    noteClearPicture(file);
    resetSelectedFramePos();
    return true;
}

bool KzSprite::initWithSpriteFrameName(const std::string& name) {
    // Kept so that unloading and loading again, or cloning, can look the frame up by name.
    fileName_ = name;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        ENG_LOGW("KzSprite", "no sprite frame named '%s'", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool KzSprite::initWithSpriteFrame(eng::SpriteFrame* frame) {
    loaded_ = true;
    frameMode_ = true;
    return eng::Sprite::initWithSpriteFrame(frame);
}

KzSprite::~KzSprite() { unregisterTouchHandlers(); }

// ---- textures --------------------------------------------------------------------------

void KzSprite::applyStoredLook() {
    eng::Sprite::setOpacity(storedOpacity_);
    eng::Sprite::setColor(storedColor_);
}

void KzSprite::showTexture(eng::Texture2D* texture) {
    // Read before the sprite is initialised again and restored in finishShowing, so a new picture
    // does not move the node's anchor.
    eng::Vec2 anchor = getAnchorPoint();
    eng::Sprite::initWithTexture(texture);
    finishShowing(anchor);
}

void KzSprite::showFrame(eng::SpriteFrame* frame) {
    eng::Vec2 anchor = getAnchorPoint();
    eng::Sprite::initWithSpriteFrame(frame);
    finishShowing(anchor);
}

void KzSprite::finishShowing(const eng::Vec2& anchor) {
    // Must follow the base initialisation, because it records the texture and rectangle now shown.
    noteClearPicture(fileName_);
    setAnchorPoint(anchor);
    applyStoredLook();
    resetSelectedFramePos();
}

void KzSprite::noteClearPicture(const std::string& file) {
    // Null means the picture must be drawn; otherwise this is the texture whose drawing can be
    // skipped.
    clearTexture_ = kzIsClearPicture(file) ? getTexture() : nullptr;
    clearRect_ = getTextureRect();  // a sheet's other frames are not clear
}

void KzSprite::draw(eng::Renderer& renderer, const eng::AffineTransform& toWorld, uint8_t displayedOpacity) {
    // Clear pixels add nothing and, with these destination factors, keep what is there.
    const GLenum dst = getBlendFunc().dst;
    // Both texture and rectangle must still match what was noted, since either may have been
    // changed since then without passing through noteClearPicture.
    if (clearTexture_ && getTexture() == clearTexture_.get() && getTextureRect() == clearRect_ &&
        (dst == GL_ONE || dst == GL_ONE_MINUS_SRC_ALPHA))
        return;
    eng::Sprite::draw(renderer, toWorld, displayedOpacity);
}

void KzSprite::loadSpriteTexture(bool async) {
    if (loaded_) return;
    // Any background load still under way now carries an older number, and its callback will drop
    // its result.
    ++loadGeneration_;
    if (frameMode_) {
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(fileName_);
        if (!frame) {
            ENG_LOGW("KzSprite", "loadSpriteTexture: no sprite frame named '%s'", fileName_.c_str());
            // loaded_ is still false here, so a later call tries again once the frame is in the
            // cache.
            return;
        }
        eng::Vec2 anchor = getAnchorPoint();
        eng::Sprite::initWithSpriteFrame(frame);
        setAnchorPoint(anchor);
        applyStoredLook();
        resetSelectedFramePos();
        loaded_ = true;
        return;
    }
    eng::TextureCache* cache = textureCache();
    if (!cache || fileName_.empty()) {
        ENG_LOGW("KzSprite", "loadSpriteTexture: %s", cache ? "no file name" : "no texture cache");
        return;
    }
    // Set before a background result arrives, so a second call meanwhile returns at the top
    // instead of queuing the same file twice.
    loaded_ = true;
    eng::PictureSheets& sheets = eng::PictureSheets::instance();
    if (async) {
        // The sprite may be destroyed before the callback runs; a weak reference neither keeps it
        // alive nor leaves a dangling pointer.
        eng::WeakRef<KzSprite> self(this);
        // Example: a load starts with generation 5, an unload raises the counter to 6, and the
        // callback finds 5 != 6 and leaves the placeholder in place.
        unsigned generation = loadGeneration_;
        std::string file = fileName_;
        if (sheets.holds(file)) {
            sheets.frameForAsync(file, [self, generation, file](eng::SpriteFrame* frame) {
                KzSprite* s = self.get();
                if (!s || s->loadGeneration_ != generation) return;
                if (frame) s->showFrame(frame);
                else
                    ENG_LOGW("KzSprite", "background load of '%s' failed; keeping the current picture", file.c_str());
            });
            return;
        }
        cache->addImageAsync(file, [self, generation, file](eng::Texture2D* texture) {
            KzSprite* s = self.get();
            if (!s || s->loadGeneration_ != generation) return;
            if (texture) s->showTexture(texture);
            else
                ENG_LOGW("KzSprite", "background load of '%s' failed; keeping the current picture", file.c_str());
        });
        return;
    }
    // A picture packed in a sheet is shown as a frame; the cache is asked for a loose file only
    // when the sheets have none.
    if (eng::SpriteFrame* frame = sheets.frameFor(fileName_)) showFrame(frame);
    else if (eng::Texture2D* texture = cache->addImage(fileName_))
        showTexture(texture);
    else
        ENG_LOGW("KzSprite", "'%s' could not be loaded; keeping the current picture", fileName_.c_str());
}

void KzSprite::loadSpriteTexture(const std::string& file, bool async) {
    fileName_ = file;
    // Clears the guard so the load runs even though a picture is already shown. In frame mode the
    // new name is looked up as a sprite frame.
    loaded_ = false;
    loadSpriteTexture(async);
}

void KzSprite::loadLazySpriteTexture() {
    // Cancels a background load in flight, which would otherwise replace the placeholder later.
    // fileName_ is kept so the same picture can be loaded again.
    ++loadGeneration_;
    loaded_ = false;
    if (!eng::Sprite::initWithFile(kPlaceholderFile))
        ENG_LOGW("KzSprite", "the placeholder '%s' is missing; keeping the current picture", kPlaceholderFile);
}

void KzSprite::unloadSpriteTexture() {
    if (!loaded_) return;
    // loadLazySpriteTexture initialises the sprite again without caring for the anchor, so it is
    // saved around the call.
    eng::Vec2 anchor = getAnchorPoint();
    loadLazySpriteTexture();
    setAnchorPoint(anchor);
}

void KzSprite::loadSpriteTextureAddSuffix(const char* suffix, const char* param, bool async) {
    if (!suffix) return;
    if (startsWithBar(suffix)) {
        // With a bar, param is the complete new file name and fileName_ plays no part.
        if (param && *param) loadSpriteTexture(param, async);
        else
            ENG_LOGW("KzSprite", "a whole-file texture change needs a file name");
        return;
    }
    if (fileName_.empty()) return;
    std::string name = KzUtils::addFileSuffix(fileName_, suffix, param ? param : "");
    // An unchanged name needs no reload; this keeps repeated calls cheap.
    if (name != fileName_) loadSpriteTexture(name, async);
}

void KzSprite::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    if (!suffix) return;
    if (startsWithBar(suffix)) {
        // A whole-file swap leaves no suffix to strip, so the way back is the separately kept
        // normal file name.
        if (!getNormalFileName().empty()) loadSpriteTexture(getNormalFileName(), async);
        else
            ENG_LOGW("KzSprite", "no normal file name to go back to");
        return;
    }
    if (fileName_.empty()) return;
    std::string name = KzUtils::removeFileSuffix(fileName_, suffix);
    if (name != fileName_) loadSpriteTexture(name, async);
}

// ---- look and geometry --------------------------------------------------------------------

void KzSprite::setOpacity2(uint8_t opacity) {
    storedOpacity_ = opacity;
    // The placeholder keeps its own look; the stored value is applied when the real picture is
    // shown. The same goes for setColor2.
    if (loaded_) eng::Sprite::setOpacity(opacity);
}

void KzSprite::setColor2(const eng::Color3B& color) {
    storedColor_ = color;
    if (loaded_) eng::Sprite::setColor(color);
}

eng::Size KzSprite::getContentScaleSize() {
    const eng::Size& s = getContentSize();
    // Only this node's own scale counts; rotation and the parents' scale are left out, unlike in
    // getContentRectInWorld.
    return eng::Size(s.width * getScaleX(), s.height * getScaleY());
}

eng::Rect KzSprite::getContentRectNotTransform() {
    return eng::Rect(0, 0, getContentSize().width, getContentSize().height);
}

eng::Rect KzSprite::getContentRectInWorld() { return nodeToWorldTransform().apply(getContentRectNotTransform()); }

// ---- fades -----------------------------------------------------------------------------------

void KzSprite::runActionFadeIn(float duration, float delay, bool showIfHidden, int, bool stopFirst) {
    // An unloaded sprite does not fade in, so the placeholder is never made visible by a fade.
    if ((!isVisible() && !showIfHidden) || !loaded_) return;
    if (stopFirst) stopHostActivity();
    // From transparent to the stored opacity, which is where a fade-in ends.
    eng::Sprite::setOpacity(0);
    runAction(
        eng::Sequence::create(kzfade::fadeIn(duration, delay, storedOpacity_), eng::CallFuncN::create([](eng::Node* n) {
                                  auto* s = static_cast<KzSprite*>(n);
                                  // The fade's target was fixed when it began. If it started
                                  // towards 200 and setOpacity2(120) came midway, this last step
                                  // settles on 120. A sprite unloaded meanwhile is skipped.
                                  if (s->loaded_) s->eng::Sprite::setOpacity(s->storedOpacity_);
                              })));
}

void KzSprite::runActionFadeOut(float duration, float delay, bool hideAtEnd, int, bool stopFirst) {
    if (!isVisible() || !loaded_) return;
    if (stopFirst) stopHostActivity();
    // Only the displayed opacity falls to 0; storedOpacity_ is untouched, so a later fade-in knows
    // where to end.
    runAction(kzfade::fadeOut(duration, delay, hideAtEnd));
}

void KzSprite::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopFirst) {
    if (stopFirst) stopHostActivity();
    // Moves the displayed opacity alone: the next applyStoredLook or fade-in goes back to
    // storedOpacity_.
    runAction(kzfade::fadeTo(duration, opacity, delay));
}

// ---- enabling, cloning, stage ------------------------------------------------------------------

void KzSprite::setEnabled(bool enabled, bool recursive) {
    KzBase::setEnabled(enabled, recursive);
    // Without a disabled suffix the picture stays the same in both states. The swap is
    // synchronous, so picture and state change together.
    if (const char* suffix = getDisabledSuffix()) {
        if (enabled) loadSpriteTextureRemoveSuffix(suffix, false);
        else
            loadSpriteTextureAddSuffix(suffix, getDisabledSuffixParam().c_str(), false);
    }
    if (recursive) forEachKzChild(this, [enabled](KzBase* kz) { kz->setEnabled(enabled, true); });
}

KzBase* KzSprite::clone(bool copyEvents, bool) {
    KzSprite* copy = nullptr;
    // With no name there is nothing to look up, so the copy starts as an empty sprite and gets
    // only the properties and look below.
    if (fileName_.empty()) copy = create();
    else if (!loaded_)
        copy = spriteWithoutLoad(fileName_);
    else if (frameMode_)
        copy = createWithSpriteFrameName(fileName_);
    else
        copy = create(fileName_);
    if (!copy) {
        ENG_LOGW("KzSprite", "clone of '%s' failed", fileName_.c_str());
        return nullptr;
    }
    copyProperties(this, copy, copyEvents);
    copy->setOpacity2(storedOpacity_);
    // Must come after setOpacity2, which on a loaded copy also sets the displayed value. In
    // mid-fade the two differ, say stored 255 and shown 90, and the copy gets both.
    copy->eng::Sprite::setOpacity(getOpacity());
    copy->setColor2(getColor2());
    copy->setBlendFunc(getBlendFunc());
    return copy;
}

// This object serves as both the targeted and the all-touches handler.
void KzSprite::addTouchDelegate() { registerTouchHandlers(this, this); }

void KzSprite::onEnter() {
    enterStage();
    eng::Sprite::onEnter();
}

void KzSprite::onExit() {
    // Toolkit part first, as in onEnter, so it still runs before the engine's own exit.
    exitStage();
    eng::Sprite::onExit();
}
