// KzButton: title label, click effect, scale pulse and idle animations.
#include "toolkit/widgets/KzButton.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/LabelTTF.h"
#include "platform/kzutils/KzUtils.h"

// Adds a title label, click feedback and a looping idle animation to a sprite. A click enters
// doEventClick, which may play the sound and start the pulse before it passes the event to the
// base class. The idle loop is started from onEnter, so a changed loopEffect shows at the next
// entry. The title setters go through titleLabel, which makes the label on demand. The click pulse
// and the idle loops both drive the node's scale.
KzButton::clickEffectType KzButton::s_defaultEffect = KzButton::kClickEffectNone;
const char* KzButton::s_defaultSound = "button";

namespace {

// The attention steps shared by the click pulse and the idle pulse.
eng::Sequence* pulseSteps(eng::FiniteTimeAction* before = nullptr) {
    std::vector<eng::FiniteTimeAction*> steps;
    if (before) steps.push_back(before);
    // The targets are absolute and the last is 1.0, so a finished run leaves the node at full size
    // after 0.6 s.
    for (float s : {1.2f, 1.0f, 1.15f, 1.0f, 1.1f, 1.0f}) steps.push_back(eng::ScaleTo::create(0.1f, s));
    return eng::Sequence::create(steps);
}

}  // namespace

KzButton::KzButton() : buttonClickEffect(s_defaultEffect), clickSound_(s_defaultSound) {}

KzButton* KzButton::create(const std::string& file) {
    return eng::createWith<KzButton>([&](KzButton* b) { return b->initWithFile(file); });
}

KzButton* KzButton::create() {
    return eng::createWith<KzButton>([](KzButton* b) { return b->init(); });
}

void KzButton::setClickEffectDefault(clickEffectType type) { s_defaultEffect = type; }
void KzButton::setClickButtonSoundName(const char* name) { s_defaultSound = name; }

// ---- title ------------------------------------------------------------------------------

eng::LabelTTF* KzButton::titleLabel() {
    // A failed creation leaves title_ null, so the next call tries again.
    if (title_) return title_;
    title_ = eng::LabelTTF::create("", "Arial", 20);
    if (!title_) {
        ENG_LOGW("KzButton", "the title label could not be made");
        return nullptr;
    }
    title_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size& size = getContentSize();
    // The centre is worked out once, from the content size at creation; a later size change does
    // not move the label here.
    title_->setPosition(size.width / 2, size.height / 2);
    title_->setVisible(false);
    addChild(title_);
    return title_;
}

void KzButton::setTitle(const char* text) {
    eng::LabelTTF* label = titleLabel();
    if (!label) return;
    if (text) label->setString(text);
    label->setVisible(text != nullptr);
}

void KzButton::setTitleFont(const char* name) {
    eng::LabelTTF* label = titleLabel();
    if (!label) return;
    if (!name || !*name) {
        ENG_LOGW("KzButton", "setTitleFont: no font name; font kept");
        return;
    }
    label->setFontName(name);
}

void KzButton::setTitleColor(const eng::Color3B& color) {
    if (eng::LabelTTF* label = titleLabel()) label->setColor(color);
}

void KzButton::setTitleFontSize(float size) {
    if (eng::LabelTTF* label = titleLabel()) label->setFontSize(size);
}

// ---- click ------------------------------------------------------------------------------

void KzButton::playEffectScale() {
    eng::Sequence* pulse = pulseSteps();
    // doEventClick looks for this tag to notice a running pulse; without it repeated taps would
    // stack pulses.
    pulse->setTag(kScalePulseTag);
    runAction(pulse);
}

void KzButton::doEventClick(eng::Node* node, void* data) {
    // With effect 0 the pulse check is skipped too, so clicks go straight to the base class.
    // Otherwise a running pulse returns early, and the base class does not see that click either.
    if (buttonClickEffect != kClickEffectNone) {
        // A pulse still running means this is a second tap of the same press.
        if (getActionByTag(kScalePulseTag)) return;
        if (clickSound_) KzUtils::playEffect(clickSound_, false);
        if (buttonClickEffect == kClickEffectSoundAndPulse) playEffectScale();
    }
    KzBase::doEventClick(node, data);
}

// ---- idle animation -----------------------------------------------------------------------

void KzButton::startIdleAnimation() {
    // This comes before the choice below, so a loopEffect set back to none still ends the old
    // loop. The weak reference gives null when the action is already gone.
    if (eng::Action* old = idle_.get()) stopAction(old);
    idle_.reset();
    eng::ActionInterval* pass = nullptr;
    if (loopEffect == kLoopAttentionPulse) {
        // One pass lasts 5.6 s: the 5 s wait, then 0.6 s of pulse steps.
        pass = pulseSteps(eng::DelayTime::create(5.0f));
    } else if (loopEffect == kLoopBreathing) {
        pass = eng::Sequence::create(eng::ScaleTo::create(1.0f, 0.8f), eng::ScaleTo::create(1.0f, 1.0f));
    } else {
        return;
    }
    idle_.reset(runAction(eng::RepeatForever::create(pass)));
}

void KzButton::onEnter() {
    KzSprite::onEnter();
    startIdleAnimation();
}
