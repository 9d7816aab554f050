// The off-screen GL ES 2.0 context: EGL on the surfaceless platform when Mesa offers
// it (no X display, as in CI), else the default display. Prefers a pbuffer surface;
// without one it binds a framebuffer object of the requested size as the default
// target. Must never open a window or depend on a display server.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"

namespace eng {
namespace {

// Sets up GL ES 2.0 drawing without a window. createHeadless checks the size and runs init, which
// opens a display, picks a config, creates the context and makes it current on a pbuffer or,
// without one, on no surface at all. In the second case a framebuffer object stands in for the
// default target, and makeCurrent binds it again each time. A failed init leaves its partial work
// to the destructor.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        // Both ends must fall on a space or on the edge of the list, because strstr also finds a
        // name inside a longer one. The first test keeps p[-1] from reading before the list.
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// Tries the surfaceless platform first and falls back to the default display if the extension, its
// entry point or the display itself is not available.
EGLDisplay openDisplay() {
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            // The surfaceless platform has no native display; the call takes a pointer
            // for it, which EGL_DEFAULT_DISPLAY is not where the native type is an int.
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
            if (d != EGL_NO_DISPLAY) return d;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

class HeadlessContext : public GLContext {
public:
    ~HeadlessContext() override {
        if (display_ == EGL_NO_DISPLAY) return;
        // GL names belong to a context, so they are deleted only once this one is current;
        // otherwise the calls would act on whichever context happened to be.
        if (context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, surface_, surface_, context_)) {
            if (fbo_) glDeleteFramebuffers(1, &fbo_);
            if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
        }
        // EGL puts off destroying a context or surface that is still current, so both are released
        // first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        // No eglTerminate: the display is shared by every context of the process, and
        // terminating it would pull the ground from under the others.
    }

    bool init(int width, int height, HeadlessSurface kind) {
        width_ = width;
        height_ = height;
        display_ = openDisplay();
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            ENG_LOGE("GLContext", "no EGL display (error 0x%x)", eglGetError());
            // Tells the destructor that there is nothing to release.
            display_ = EGL_NO_DISPLAY;
            return false;
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            ENG_LOGE("GLContext", "EGL cannot bind GL ES");
            return false;
        }
        const EGLint pbufferConfig[] = {EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_ES2_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_ALPHA_SIZE,
                                        8,
                                        EGL_NONE};
        // Surface type 0: any config, since this one never backs a surface.
        const EGLint anyConfig[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig can succeed and still match nothing, so the count is tested too. Asking
        // for FramebufferObject skips the search.
        bool pbuffer = kind != HeadlessSurface::FramebufferObject &&
                       eglChooseConfig(display_, pbufferConfig, &config, 1, &count) && count > 0;
        if (!pbuffer && kind == HeadlessSurface::Pbuffer) {
            ENG_LOGE("GLContext", "no pbuffer-capable GL ES 2.0 config");
            return false;
        }
        // Reached without a pbuffer config only for Auto and FramebufferObject, as an explicit
        // Pbuffer request has already failed above.
        if (!pbuffer && !(eglChooseConfig(display_, anyConfig, &config, 1, &count) && count > 0)) {
            ENG_LOGE("GLContext", "no GL ES 2.0 EGL config");
            return false;
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
        if (context_ == EGL_NO_CONTEXT) {
            ENG_LOGE("GLContext", "cannot create a GL ES 2.0 context (error 0x%x)", eglGetError());
            return false;
        }
        if (pbuffer) {
            const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
            surface_ = eglCreatePbufferSurface(display_, config, surfaceAttribs);
        }
        // Only an explicit Pbuffer request fails here. Auto goes on without a surface, using the
        // context it already has.
        if (surface_ == EGL_NO_SURFACE && kind == HeadlessSurface::Pbuffer) {
            ENG_LOGE("GLContext", "cannot create a pbuffer (error 0x%x)", eglGetError());
            return false;
        }
        if (surface_ == EGL_NO_SURFACE) {
            // Making a context current with no surface needs this extension, so its absence ends
            // the attempt before eglMakeCurrent.
            if (!hasExtension(eglQueryString(display_, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
                ENG_LOGE("GLContext", "neither pbuffers nor surfaceless contexts are available");
                return false;
            }
            ENG_LOGI("GLContext", "no pbuffer; drawing into a framebuffer object");
        }
        if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
            ENG_LOGE("GLContext", "cannot make the context current (error 0x%x)", eglGetError());
            return false;
        }
        // Comes after eglMakeCurrent because creating the renderbuffer and framebuffer takes a
        // current context.
        if (surface_ == EGL_NO_SURFACE && !createDefaultTarget()) return false;
        return true;
    }

    bool makeCurrent() override {
        if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
            ENG_LOGW("GLContext", "makeCurrent failed (error 0x%x)", eglGetError());
            return false;
        }
        if (fbo_) glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }

    void swapBuffers() override {
        // With no surface there is nothing to swap; glFlush still pushes the queued commands to
        // GL.
        if (surface_ != EGL_NO_SURFACE) eglSwapBuffers(display_, surface_);
        else
            glFlush();
    }

    FramebufferSize framebufferSize() const override { return {width_, height_}; }
    bool drawsIntoFramebufferObject() const override { return fbo_ != 0; }

private:
    bool createDefaultTarget() {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        // RGBA8 is an extension on GLES2; Mesa offers it, RGB565 would lose alpha.
        glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, width_, height_);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
        // On failure both names stay in their fields, and the destructor deletes them.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            ENG_LOGE("GLContext", "default framebuffer object incomplete");
            return false;
        }
        // GL takes its first viewport from the surface, and here there is none, so the size is set
        // by hand.
        glViewport(0, 0, width_, height_);
        return true;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    GLuint fbo_ = 0, colorBuffer_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<GLContext> GLContext::createHeadless(int width, int height, HeadlessSurface surface) {
    if (width <= 0 || height <= 0) {
        ENG_LOGW("GLContext", "bad headless size %dx%d", width, height);
        return nullptr;
    }
    auto ctx = std::make_unique<HeadlessContext>();
    // Dropping the pointer runs the destructor, which cleans up however far init got.
    if (!ctx->init(width, height, surface)) return nullptr;
    return ctx;
}

}  // namespace eng
