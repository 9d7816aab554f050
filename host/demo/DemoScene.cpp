// Building the demo scene and routing its touches.
#include "host/demo/DemoScene.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/touch/Touch.h"
#include "host/demo/DemoBackdrop.h"
#include "host/demo/DemoLayout.h"

namespace eng::host {
namespace {

// Builds a playground scene and routes touches to its badge, pets and canvas. init fills the layer
// through the add methods, all measured from one visible rectangle, and endless actions keep the
// pieces moving. onTouchBegan decides once what a touch does; a drag or a paint stroke is noted in
// grips_ under the touch's id, where the move and end handlers look it up. A piece that cannot be
// created is left out, so later code tests badge_ and canvas_ before a grip is given.
constexpr int kBadgeTag = 40;
const char* const kCheerSound = "sound/button.mp3";
const char* const kBadgeSound = "sound/close.mp3";
const char* const kPetNames[] = {"dog", "cat", "rabbit"};
const char* const kCheers[] = {"aniHappy", "aniHappy2", "aniEnjoy"};

// A one-shot particle effect that removes itself when it is over.
void burst(Node* parent, const char* file, const Vec2& at, int z) {
    ParticleSystem* p = ParticleSystem::create(file);
    // No effect, no burst; the touch that asked for it carries on.
    if (!p) return;
    p->setPosition(at);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p, z);
}

// Text with a soft dark copy behind it, so it reads on any background.
Node* shadowedLabel(const std::string& text, float size, const Color3B& color) {
    Node* holder = Node::create();
    LabelTTF* shade = LabelTTF::create(text, "Arial Rounded MT Bold", size);
    LabelTTF* face = LabelTTF::create(text, "Arial Rounded MT Bold", size);
    // An empty holder instead of null lets callers place and add the result unchecked; fitWidth
    // has its own test for it.
    if (!shade || !face) return holder;
    shade->setColor(Color3B(40, 60, 110));
    shade->setOpacity(170);
    shade->setPosition(Vec2(3, -4));
    face->setColor(color);
    holder->addChild(shade);
    // Added last, so it lies over the shade and is the child fitWidth measures.
    holder->addChild(face);
    return holder;
}

// Shrinks a label holder (see shadowedLabel) that is wider than `width`.
void fitWidth(Node* holder, float width) {
    if (holder->getChildren().empty()) return;
    float w = holder->getChildren().back()->getContentSize().width;
    // Only ever shrinks: a 900-point label in a width of 600 gets scale 0.667, and a 500-point one
    // is left alone.
    if (w > width) holder->setScale(width / w);
}

Rect visibleRect() {
    Director& d = Director::instance();
    return Rect(d.getVisibleOrigin(), d.getVisibleSize());
}

}  // namespace

Scene* DemoLayer::scene() {
    Scene* s = Scene::create();
    if (DemoLayer* layer = createAutoreleased<DemoLayer>()) s->addChild(layer);
    return s;
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    Rect v = visibleRect();
    addChild(createBackdrop(v), -10);
    addCanvas(v);
    addBubbles(v);
    addPets(v);
    addButtons(v);
    addBadge(v);
    // Has to follow addBadge, because it hangs the "Drag me!" label on badge_.
    addTexts(v);
    addSparkles(v);
    setTouchEnabled(true);
    AudioEngine::instance().preloadEffect(kCheerSound);
    return true;
}

void DemoLayer::addPets(const Rect& v) {
    for (int i = 0; i < 3; ++i) {
        DemoLayout l(v);
        // The middle pet is bigger, stands higher and is drawn in front of its two neighbours.
        PetView* pet = PetView::create(kPetNames[i], (i == 1 ? 300 : 250) * l.s);
        if (!pet) continue;
        pet->setPosition(Vec2(l.across(0.2f + 0.3f * i), l.up(i == 1 ? 480 : 440)));
        addChild(pet, i == 1 ? 2 : 1);
        pets_.push_back(pet);
    }
}

void DemoLayer::addBubbles(const Rect& v) {
    for (int i = 0; i < 7; ++i) {
        Sprite* b = Sprite::create("game/homepage/bubble_0" + std::to_string(1 + i % 3) + ".png");
        if (!b) continue;
        DemoLayout l(v);
        Vec2 start(l.across(0.08f + 0.14f * i), l.up(380.0f + 40.0f * (i % 2)));
        // Rises of 600, 690 and 780 points in turn, scaled to the visible height.
        float rise = (600.0f + 90.0f * (i % 3)) * l.s;
        b->setScale(0.45f + 0.1f * (i % 3));
        b->setPosition(start);
        float delay = 0.45f * i;
        // The 3 seconds of waiting and 1.5 of fading add up to the 4.5 of the rise, so a bubble is
        // gone just as it stops.
        auto* up = Spawn::create(EaseSineOut::create(MoveBy::create(4.5f, Vec2(i % 2 ? 40.f : -40.f, rise))),
                                 Sequence::create(DelayTime::create(3.0f), FadeOut::create(1.5f)));
        // MoveBy is relative, so each round first puts the bubble back; otherwise it would climb
        // further every time.
        auto* again = Sequence::create(Place::create(start), FadeIn::create(0.2f));
        // Hidden until its own delay is over and the first fade-in begins.
        b->setOpacity(0);
        // A forever action cannot sit in a sequence: start it once the delay is over.
        RefPtr<ActionInterval> cycle(Sequence::create(again, up));
        b->runAction(Sequence::create(DelayTime::create(delay), CallFuncN::create([cycle](Node* n) {
                                          n->runAction(RepeatForever::create(cycle->clone()));
                                      })));
        addChild(b, 3);
    }
}

void DemoLayer::addButtons(const Rect& v) {
    const char* files[] = {"button/home.png", "button/music_on.png", "button/camera.png", "button/rate.png",
                           "button/next.png"};
    for (int i = 0; i < 5; ++i) {
        Sprite* b = Sprite::create(files[i]);
        if (!b) continue;
        DemoLayout l(v);
        b->setPosition(Vec2(l.across(0.12f + 0.19f * i), l.down(420)));
        b->setScale(0.85f * l.s);
        // Buttons 0 and 3 hop, 1 and 4 spin, and 2 pulses. The hoppers rest 0.6 and 1.2 seconds
        // between jumps, so they do not move in step.
        switch (i % 3) {
            case 0:
                b->runAction(RepeatForever::create(
                    Sequence::create(JumpBy::create(0.8f, Vec2(), 40, 1), DelayTime::create(0.6f + 0.2f * i))));
                break;
            case 1: b->runAction(RepeatForever::create(RotateBy::create(3.0f, 360))); break;
            default:
                b->runAction(
                    RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(0.7f, 1.0f)),
                                                           EaseSineInOut::create(ScaleTo::create(0.7f, 0.75f)),
                                                           FadeTo::create(0.4f, 150), FadeTo::create(0.4f, 255))));
                break;
        }
        addChild(b, 4);
    }
}

void DemoLayer::addBadge(const Rect& v) {
    badge_ = Sprite::create("appIcon.png");
    if (!badge_) return;
    badge_->setPosition(Vec2(v.maxX() - 100, DemoLayout(v).up(760)));
    badge_->setTag(kBadgeTag);
    badge_->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 8), RotateTo::create(0.5f, -8))));
    addChild(badge_, 10);
}

void DemoLayer::addCanvas(const Rect& v) {
    DemoLayout l(v);
    Size size(v.size.width - 60, 300 * l.s);
    DrawNode* frame = DrawNode::create();
    // The canvas's bottom-left corner. The wooden frame is drawn 10 points wider on each side and
    // added first, so that the canvas lies on top of it.
    Vec2 o(v.minX() + 30, l.up(40));
    frame->drawPolygon({o + Vec2(-10, -10), o + Vec2(size.width + 10, -10), o + Vec2(size.width + 10, size.height + 10),
                        o + Vec2(-10, size.height + 10)},
                       Color4F(0.55f, 0.36f, 0.22f, 1), 0, Color4F());
    addChild(frame, 0);
    canvas_ = PaintCanvas::create(size);
    if (!canvas_) return;
    canvas_->setPosition(o);
    addChild(canvas_, 0);
}

void DemoLayer::addTexts(const Rect& v) {
    Node* title = shadowedLabel("Pet Care Playground", 64, Color3B(255, 255, 255));
    // Leaves room for the pulse below: at 768 points wide the title is held to 686.8, and 1.06
    // times that is the full 728.
    fitWidth(title, (v.size.width - 40) / 1.06f);
    DemoLayout l(v);
    title->setPosition(Vec2(v.midX(), l.down(300)));
    // ScaleTo sets absolute scales, so the pulse has to be built from the fitted one or it would
    // undo the shrinking.
    float fitted = title->getScale();
    title->runAction(
        RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(1.2f, fitted * 1.06f)),
                                               EaseSineInOut::create(ScaleTo::create(1.2f, fitted)))));
    addChild(title, 5);
    Node* paint = shadowedLabel("Paint here with your finger!", 34, Color3B(255, 236, 120));
    paint->setPosition(Vec2(v.midX(), l.up(368)));
    addChild(paint, 5);
    if (badge_) {
        Node* drag = shadowedLabel("Drag me!", 30, Color3B(255, 255, 255));
        // In the badge's own coordinates: centred, 22 points above its top edge. As a child the
        // label moves, tilts and grows with the badge.
        drag->setPosition(Vec2(badge_->getContentSize().width / 2, badge_->getContentSize().height + 22));
        badge_->addChild(drag);
    }
}

void DemoLayer::addSparkles(const Rect& v) {
    if (ParticleSystem* flies = ParticleSystem::create("particles/firefly.plist")) {
        flies->setPosition(Vec2(v.midX(), DemoLayout(v).down(520)));
        addChild(flies, 3);
    }
}

// Goes from the last pet added to the first, so the later one wins where boxes overlap. The point
// is taken into each pet's own space and tested against its whole content box. Null when no pet is
// hit.
PetView* DemoLayer::petAt(const Vec2& world) const {
    for (auto it = pets_.rbegin(); it != pets_.rend(); ++it) {
        Vec2 p = (*it)->convertToNodeSpace(world);
        if (Rect(Vec2(), (*it)->getContentSize()).containsPoint(p)) return *it;
    }
    return nullptr;
}

bool DemoLayer::onTouchBegan(Touch* t) {
    Vec2 at = t->getLocation();
    bool badgeFree = true;
    // There is one grab offset, so only one finger can hold the badge. A second finger on it falls
    // through to the pet and canvas tests.
    for (const auto& [id, grip] : grips_) badgeFree = badgeFree && grip != Grip::Drag;
    if (badge_ && badgeFree && badge_->getBoundingBox().containsPoint(at)) {
        grips_[t->getId()] = Grip::Drag;
        // Keeps the badge from jumping under the finger: grabbed at (650, 750) with its centre at
        // (668, 760), it stays (18, 10) away throughout the drag.
        badgeGrabOffset_ = badge_->getPosition() - at;
        // Ends the wobble, and also a bounce still running from the last release, which would
        // fight the new ScaleTo over the scale.
        badge_->stopAllActions();
        badge_->runAction(ScaleTo::create(0.1f, 1.25f));
        return true;
    }
    if (PetView* pet = petAt(at)) {
        // One counter serves all the pets, so successive taps step through the three cheers
        // whichever pet is tapped.
        pet->play(kCheers[cheers_ % 3]);
        burst(this, "particles/fireworks.plist", at, 20);
        ++cheers_;
        AudioEngine::instance().playEffect(kCheerSound);
        // A tap on a pet is finished at the press, so no grip is stored and there is nothing to
        // follow.
        return false;
    }
    if (canvas_ && canvas_->contains(at)) {
        grips_[t->getId()] = Grip::Paint;
        canvas_->beginStroke(canvas_->convertToNodeSpace(at));
        return true;
    }
    return false;
}

void DemoLayer::onTouchMoved(Touch* t) {
    auto it = grips_.find(t->getId());
    // Touches without a grip have nothing to move.
    if (it == grips_.end()) return;
    // badge_ and canvas_ need no null test here: a grip is stored only after the piece it stands
    // for was found to exist.
    if (it->second == Grip::Drag) {
        badge_->setPosition(t->getLocation() + badgeGrabOffset_);
    } else {
        canvas_->continueStroke(canvas_->convertToNodeSpace(t->getLocation()));
    }
}

void DemoLayer::onTouchEnded(Touch* t) {
    auto it = grips_.find(t->getId());
    if (it == grips_.end()) return;
    if (it->second == Grip::Drag) {
        // Back to scale 1.0, overshooting a little on the way. The burst below appears where the
        // badge was dropped.
        badge_->runAction(EaseBackOut::create(ScaleTo::create(0.25f, 1.0f)));
        burst(this, "particles/magic.plist", badge_->getPosition(), 20);
        AudioEngine::instance().playEffect(kBadgeSound);
    }
    // Both kinds of grip end here; erasing a drag is what lets the next finger take the badge.
    grips_.erase(it);
}

}  // namespace eng::host
