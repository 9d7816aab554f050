// The desktop window context: an SDL2 window with a GL ES 2.0 context asked for
// through SDL's GL attributes. Only the desktop runner uses it; it owns SDL's video
// subsystem for its lifetime and must never be created in headless runs.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"

namespace eng {
namespace {

class WindowContext : public GLContext {
public:
    ~WindowContext() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // With nothing else of SDL in use, let it free its global state too.
        if (videoStarted_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    bool init(const std::string& title, int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ENG_LOGE("GLContext", "SDL video unavailable: %s", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            ENG_LOGE("GLContext", "cannot open a window: %s", SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            ENG_LOGE("GLContext", "cannot create a GL ES 2.0 context: %s", SDL_GetError());
            return false;
        }
        SDL_GL_SetSwapInterval(1);
        return true;
    }

    bool makeCurrent() override {
        if (SDL_GL_MakeCurrent(window_, context_) != 0) {
            ENG_LOGW("GLContext", "makeCurrent failed: %s", SDL_GetError());
            return false;
        }
        return true;
    }

    void swapBuffers() override { SDL_GL_SwapWindow(window_); }

    FramebufferSize framebufferSize() const override {
        FramebufferSize s;
        SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
        return s;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace

std::unique_ptr<GLContext> GLContext::createWindow(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0) {
        ENG_LOGW("GLContext", "bad window size %dx%d", width, height);
        return nullptr;
    }
    auto ctx = std::make_unique<WindowContext>();
    if (!ctx->init(title, width, height)) return nullptr;
    return ctx;
}

}  // namespace eng
