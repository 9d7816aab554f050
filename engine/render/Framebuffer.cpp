// Framebuffer: made complete or not at all.
#include "engine/render/Framebuffer.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

// Attaches a texture to a new GL framebuffer and hands out the object only if GL reports it
// complete. Pending draws are flushed before the binding changes, and the earlier binding is put
// back on success and failure alike, so callers can create one in the middle of a frame.
std::unique_ptr<Framebuffer> Framebuffer::create(Texture2D* texture) {
    if (!texture || !texture->name()) {
        ENG_LOGW("Framebuffer", "no texture to draw into");
        return nullptr;
    }
    // What is waiting to be drawn belongs to the framebuffer bound now.
    Renderer::flushPending();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->name(), 0);
    // Must be asked while the new framebuffer is still bound, since the status is that of the
    // bound one.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        ENG_LOGW("Framebuffer", "texture %u cannot be a framebuffer", texture->name());
        glDeleteFramebuffers(1, &name);
        return nullptr;
    }
    return std::unique_ptr<Framebuffer>(new Framebuffer(texture, name));
}

Framebuffer::~Framebuffer() {
    if (name_) glDeleteFramebuffers(1, &name_);
}

}  // namespace eng
