// Actions that scale or rotate a node. Scales may differ in x and y; rotations
// are in degrees, clockwise, as Node keeps them.
// Depends on Action and Node's scale/rotation API; must never move the node.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Multiplies the scale at start by (sx, sy).
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // 1/s; none when a factor is 0
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float byX_ = 1, byY_ = 1;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleTo : public ScaleBy {
public:
    static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;  // none
    void startWithTarget(Node* target) override;

private:
    float toX_ = 1, toY_ = 1;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float by_ = 0, start_ = 0, end_ = 0;
};

// Turns the shorter way round to `degrees`; ends exactly on `degrees` as given.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    RotateTo* reverse() const override;  // none
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float to_ = 0;
};

}  // namespace eng
