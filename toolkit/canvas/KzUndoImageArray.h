// The undo snapshots of one or more canvases: pictures of a canvas, oldest first.
// A reference-counted holder so several canvases can share one history (each
// retains it). Depends on eng::Image and eng::Ref only; holds CPU pixels, never GL.
#pragma once

#include <deque>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

class KzUndoImageArray : public eng::Ref {
public:
    static KzUndoImageArray* create() { return eng::createAutoreleased<KzUndoImageArray>(); }
    bool init() { return true; }

    std::deque<eng::Image> images;

protected:
    template <typename T_, typename... A_>
    friend T_* ::eng::createAutoreleased(A_&&...);
    KzUndoImageArray() = default;
};
