// A GL framebuffer that draws into one texture, made once and kept for the life
// of its owner: a render texture drawn into every frame binds the same one each
// time instead of making and deleting one around every begin and end. Depends
// on Texture2D and GL ES 2.0; holds a reference to the texture. Never changes
// the framebuffer bound when it is made.
#pragma once

#include <GLES2/gl2.h>

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Framebuffer {
public:
    // Null, with a log line, when the texture cannot be drawn into.
    static std::unique_ptr<Framebuffer> create(Texture2D* texture);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    GLuint name() const { return name_; }
    Texture2D* texture() const { return texture_.get(); }

private:
    Framebuffer(Texture2D* texture, GLuint name) : texture_(texture), name_(name) {}
    RefPtr<Texture2D> texture_;
    GLuint name_;
};

}  // namespace eng
