// Renderer: nested scissor rectangles and nested render targets. A scissor is kept
// in world coordinates and turned into pixels through the projection of the target
// it was pushed on; pushing a target starts a clean scissor stack, popping restores
// the previous target's framebuffer, viewport, projection and scissor. A target
// pushed as a bare texture gets a framebuffer for the push; one pushed with its
// own Framebuffer keeps it.
#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RendererState.h"

namespace eng {

void Renderer::Impl::applyScissor(const RenderTarget& t) {
    if (t.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    PixelRect px = t.view.worldToPixels(t.scissors.back());
    glEnable(GL_SCISSOR_TEST);
    glScissor(px.x, px.y, px.width, px.height);
}

void Renderer::Impl::applyTarget(RenderTarget& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    const Rect& vp = t.view.viewport;
    glViewport(static_cast<GLint>(vp.origin.x), static_cast<GLint>(vp.origin.y), static_cast<GLsizei>(vp.size.width),
               static_cast<GLsizei>(vp.size.height));
    applyScissor(t);
}

void Renderer::Impl::releaseTarget(RenderTarget& t) {
    if (t.ownsFramebuffer && t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    t.framebuffer = 0;
    t.ownsFramebuffer = false;
}

void Renderer::pushScissor(const Rect& worldRect) {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    if (!impl_->ready) return;
    flush();
    RenderTarget& t = impl_->current();
    Rect r = worldRect;
    if (r.size.width < 0 || r.size.height < 0) {
        ENG_LOGW("Renderer", "pushScissor: negative size %gx%g clips everything", r.size.width, r.size.height);
        r = Rect(r.origin, Size());
    }
    if (!t.scissors.empty()) {
        const Rect& outer = t.scissors.back();
        // Rect::intersection returns a zero rect at the origin for disjoint boxes;
        // keep an empty box instead so nothing shows, wherever it lies.
        r = outer.intersects(r) ? outer.intersection(r) : Rect(outer.origin, Size());
    }
    t.scissors.push_back(r);
    impl_->applyScissor(t);
}

void Renderer::popScissor() {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    if (!impl_->ready) return;
    RenderTarget& t = impl_->current();
    if (t.scissors.empty()) {
        ENG_LOGW("Renderer", "popScissor without a matching push");
        return;
    }
    flush();
    t.scissors.pop_back();
    impl_->applyScissor(t);
}

bool Renderer::scissorActive() const { return !impl_->current().scissors.empty(); }

void Renderer::pushRenderTarget(Texture2D* target, const Rect& worldRect) {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    if (!impl_->ready) {
        ENG_LOGW("Renderer", "pushRenderTarget before init");
        return;
    }
    flush();
    GLuint fbo = 0;
    if (!target || !target->name()) {
        ENG_LOGW("Renderer", "pushRenderTarget: no texture to draw into");
    } else if (worldRect.size.width == 0 || worldRect.size.height == 0) {
        ENG_LOGW("Renderer", "pushRenderTarget: world rectangle has no area");
    } else {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->name(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            ENG_LOGW("Renderer", "pushRenderTarget: texture %u cannot be a framebuffer", target->name());
            glDeleteFramebuffers(1, &fbo);
            fbo = 0;
        }
    }
    impl_->pushTarget(target, fbo, true, worldRect);
}

void Renderer::pushRenderTarget(const Framebuffer& target, const Rect& worldRect) {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    if (!impl_->ready) {
        ENG_LOGW("Renderer", "pushRenderTarget before init");
        return;
    }
    flush();
    const bool area = worldRect.size.width != 0 && worldRect.size.height != 0;
    if (!area) ENG_LOGW("Renderer", "pushRenderTarget: world rectangle has no area");
    impl_->pushTarget(target.texture(), area ? target.name() : 0, false, worldRect);
}

void Renderer::Impl::pushTarget(Texture2D* target, GLuint framebuffer, bool owned, const Rect& worldRect) {
    RenderTarget t;
    t.view.flipY = true;
    // A target that cannot be bound is still pushed, so pops stay balanced, but drops
    // what is drawn instead of drawing it somewhere else.
    t.discard = framebuffer == 0;
    t.framebuffer = t.discard ? current().framebuffer : framebuffer;
    t.ownsFramebuffer = owned && !t.discard;
    if (!t.discard) t.texture = target;
    if (target)
        t.view.viewport =
            Rect(0, 0, static_cast<float>(target->pixelsWide()), static_cast<float>(target->pixelsHigh()));
    t.view.world = t.discard ? t.view.viewport : worldRect;
    pushed.push_back(std::move(t));
    applyTarget(pushed.back());
}

void Renderer::popRenderTarget() {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    if (!impl_->ready) return;
    if (impl_->pushed.empty()) {
        ENG_LOGW("Renderer", "popRenderTarget without a matching push");
        return;
    }
    flush();
    impl_->releaseTarget(impl_->pushed.back());
    impl_->pushed.pop_back();
    impl_->applyTarget(impl_->current());
}

}  // namespace eng
