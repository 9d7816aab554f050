// Actions on how a node looks: opacity fades, colour tints and blinking.
// Opacity is 0..255; intermediate values are rounded and clamped (eased progress
// may overshoot). Depends on Action and Node's opacity/colour/visibility API;
// must never move, scale or rotate the node.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Color.h"

namespace eng {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // none
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn
};

// Changes the opacity at start by `delta` (-255..255), clamped to 0..255.
class FadeBy : public ActionInterval {
public:
    static FadeBy* create(float duration, int delta);
    bool init(float duration, int delta);
    FadeBy* clone() const override;
    FadeBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int delta_ = 0;
    uint8_t start_ = 255;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    TintTo* reverse() const override;  // none
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_, start_;
};

// Adds (dr, dg, db) to the colour at start, each channel clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

// Hides and shows the node `times` times; restores the visibility it had at start when stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override;  // the same blinking
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace eng
