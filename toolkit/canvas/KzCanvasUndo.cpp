// KzCanvas: the undo stack. A snapshot is taken at every stroke begin; undo puts the
// newest back into the render texture's own texture, in place, so the sprite that
// shows the painting (and anything else holding that texture) sees the old picture.
// Lines go to the debug log under "KzUtils", where the game's other tools log too.
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "toolkit/canvas/KzCanvas.h"

namespace {
constexpr const char* kTag = "KzUtils";
}

void KzCanvas::enableUndo(bool on, unsigned capacity, KzUndoImageArray* shared) {
    if (!on) {
        // Only this canvas lets go; a shared history stays with the others.
        undoImages_ = eng::RefPtr<KzUndoImageArray>();
        undoCapacity_ = 0;
        return;
    }
    if (capacity == 0) {
        ENG_LOGW("KzCanvas", "enableUndo: capacity 0 refused");
        return;
    }
    if (shared) undoImages_ = shared;
    else if (undoImages_)
        undoImages_->images.clear();
    else
        undoImages_ = KzUndoImageArray::create();
    undoCapacity_ = capacity;
}

bool KzCanvas::isUndoAble() const { return undoImages_ && !undoImages_->images.empty(); }

size_t KzCanvas::getUndoCount() const { return undoImages_ ? undoImages_->images.size() : 0; }

void KzCanvas::pushUndo() {
    if (!undoImages_) {
        ENG_LOGW("KzCanvas", "pushUndo: undo is not enabled");
        return;
    }
    // The picture first: a failed snapshot must not cost the oldest one.
    eng::Image shot = render_ ? render_->newImage() : eng::Image();
    if (shot.empty()) {
        ENG_LOGW(kTag, "%s: %s", "pushUndo", "get render image failed.");
        return;
    }
    auto& images = undoImages_->images;
    bool dropped = false;
    while (images.size() >= undoCapacity_) {
        images.pop_front();
        dropped = true;
        ENG_LOGD(kTag, "%s: %s %d", "pushUndo", "pop first:", static_cast<int>(images.size()));
    }
    images.push_back(std::move(shot));
    doEventUndoChanged(dropped ? kUndoPushedDroppedOldest : kUndoPushed);
    ENG_LOGD(kTag, "%s: %s %d", "pushUndo", "push undo:", static_cast<int>(images.size()));
}

bool KzCanvas::undo() {
    if (!isUndoAble() || !render_) return false;
    auto& images = undoImages_->images;
    ENG_LOGD(kTag, "%s: %s %d", "undo", "undo:", static_cast<int>(images.size()));
    const eng::Image& last = images.back();
    if (last.width() != canvasWidth_ || last.height() != canvasHeight_) {
        // A shared history may hold pictures of another canvas's size.
        ENG_LOGW("KzCanvas", "undo: snapshot %d x %d does not fit a %d x %d canvas; dropped", last.width(),
                 last.height(), canvasWidth_, canvasHeight_);
        images.pop_back();
        return false;
    }
    replaceRenderPicture(last);
    images.pop_back();
    doEventUndoChanged(kUndoUndone);
    return true;
}

void KzCanvas::clearUndo(bool notify) {
    if (undoImages_) undoImages_->images.clear();
    if (notify) doEventUndoChanged(kUndoCleared);
}

void KzCanvas::replaceRenderPicture(const eng::Image& image) {
    // Quads still queued for this texture must land before its pixels are replaced.
    if (eng::Renderer* r = eng::Director::instance().getRenderer()) r->flush();
    eng::Texture2D* texture = render_->getTexture();
    // Same GL name, new pixels: the texture's rows are top first like the snapshot's,
    // so no flip. Render targets attach a framebuffer each time they begin, so there
    // is no framebuffer to rebuild afterwards.
    if (!texture->updateWithImage(image)) {
        ENG_LOGW("KzCanvas", "undo: the picture could not be put back");
        return;
    }
    texture->setAntiAlias(true);
}
