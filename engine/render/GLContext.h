// A GL ES 2.0 context and the surface it draws to: an off-screen one for tests and
// the headless runner (EGL on Mesa's software renderer, no display needed) and an
// SDL2 window on the desktop. Knows nothing of the renderer; never draws by itself.
#pragma once

#include <memory>
#include <string>

namespace eng {

struct FramebufferSize {
    int width = 0;
    int height = 0;
};

// Where a headless context draws: Auto takes a pbuffer when EGL offers one.
enum class HeadlessSurface { Auto, Pbuffer, FramebufferObject };

class GLContext {
public:
    virtual ~GLContext() = default;

    virtual bool makeCurrent() = 0;
    virtual void swapBuffers() = 0;
    // Pixels of the default framebuffer the context draws to.
    virtual FramebufferSize framebufferSize() const = 0;

    // EGL pbuffer, or a surfaceless context whose default target is a framebuffer
    // object when pbuffers are not offered. Null, with a log line, on failure.
    // The context is current on return.
    static std::unique_ptr<GLContext> createHeadless(int width, int height,
                                                     HeadlessSurface surface = HeadlessSurface::Auto);
    // True when the default target is a framebuffer object rather than a surface.
    virtual bool drawsIntoFramebufferObject() const { return false; }
    // An SDL2 window with a GLES2 context; current on return. Null on failure.
    static std::unique_ptr<GLContext> createWindow(const std::string& title, int width, int height);
};

}  // namespace eng
