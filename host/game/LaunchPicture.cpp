// LaunchPicture: the desktop's stand-in for the phone's launch image.
#include "host/game/LaunchPicture.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"

namespace {

// The home page's palette: sky, meadow, sun and the title's letters.
const eng::Color4B kSkyTop(96, 190, 255, 255);
// The gradient's lower colour, reached at the bottom of the screen; the hills are painted over
// most of that pale end.
const eng::Color4B kSkyLow(214, 240, 255, 255);
const eng::Color4F kMeadowFar(0.55f, 0.85f, 0.35f, 1);
const eng::Color4F kMeadowNear(0.40f, 0.76f, 0.25f, 1);
const eng::Color4F kSun(1.0f, 0.84f, 0.25f, 1);
const eng::Color4F kOutline(0.16f, 0.11f, 0.10f, 1);
// Seven colours for the seven visible letters of "Pet Care". A longer title starts again from the
// first colour.
const eng::Color3B kLetters[] = {{255, 196, 40},  {255, 122, 60},  {60, 170, 255}, {90, 200, 80},
                                 {255, 110, 170}, {170, 110, 240}, {255, 170, 40}};
constexpr const char* kFont = "Arial:bold";
constexpr float kTitleSize = 120;
constexpr float kIconScale = 2.6f;

// A gentle hill across the screen around the height `top`, filled in thin strips
// (the draw node fills convex polygons only).
void drawHill(eng::DrawNode* d, float width, float top, float swell, float phase, const eng::Color4F& fill) {
    // Each strip's right edge is worked out exactly as the next strip's left edge, so neighbours
    // meet without a gap.
    const int strips = 24;
    for (int i = 0; i < strips; ++i) {
        float x0 = width * i / strips, x1 = width * (i + 1) / strips;
        // The sine moves on by 3 radians over the width, a little under half a wave. With top 210,
        // swell 55 and phase 2.1 the hill stands at about 257 on the left and 159 on the right.
        float y0 = top + swell * std::sin(phase + 3.0f * x0 / width);
        float y1 = top + swell * std::sin(phase + 3.0f * x1 / width);
        d->drawPolygon({{x0, 0}, {x1, 0}, {x1, y1}, {x0, y0}}, fill, 0, fill);
    }
}

}  // namespace

LaunchPicture* LaunchPicture::create() { return eng::createAutoreleased<LaunchPicture>(); }

bool LaunchPicture::init() {
    if (!initWithColors(kSkyTop, kSkyLow, eng::Vec2(0, -1))) return false;
    // The whole window, used for the background and for centring. The visible part, read below,
    // can be smaller and places whatever must not be cropped.
    const eng::Size area = eng::Director::instance().getWinSize();
    setContentSize(area);
    const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
    const eng::Size seen = eng::Director::instance().getVisibleSize();
    addMeadow(area);
    if (eng::DrawNode* sun = eng::DrawNode::create()) {
        // The centre is 130 in from the visible right edge and 150 down from the top, so a dot of
        // radius 86 keeps clear of both.
        eng::Vec2 at(origin.x + seen.width - 130, origin.y + seen.height - 150);
        // The larger dark dot goes first; the yellow one over it leaves a ring 6 wide as the
        // outline.
        sun->drawDot(at, 86, kOutline);
        sun->drawDot(at, 80, kSun);
        addChild(sun);
    }
    float iconY = origin.y + seen.height * 0.56f;
    if (eng::Sprite* icon = eng::Sprite::create("appIcon.png")) {
        icon->setScale(kIconScale);
        icon->setPosition(area.width / 2, iconY);
        addChild(icon, 2);
        // The content size is unscaled, so it is multiplied by the icon's scale. An icon 100 high
        // is drawn 260 high, which puts the title 130 + 60 = 190 below the icon's centre.
        addTitle(area, iconY - icon->getContentSize().height * kIconScale / 2 - 60);
    } else {
        ENG_LOGW("LaunchPicture", "no app icon; the launch picture shows the title only");
        addTitle(area, iconY);
    }
    return true;
}

void LaunchPicture::addMeadow(const eng::Size& area) {
    eng::DrawNode* hills = eng::DrawNode::create();
    if (!hills) return;
    // Heights count from the visible bottom, so a cropped screen still shows the hills at full
    // height; the strips themselves reach down to 0.
    const float floor = eng::Director::instance().getVisibleOrigin().y;
    drawHill(hills, area.width, floor + 330, 40, 0.4f, kMeadowFar);
    drawHill(hills, area.width, floor + 210, 55, 2.1f, kMeadowNear);
    // Layers from back to front: sun, hills at 1, icon at 2, letter shadows at 3, letters at 4.
    addChild(hills, 1);
}

// One label a letter, each in its own colour over a dark shadow, like the game's title.
void LaunchPicture::addTitle(const eng::Size& area, float baseline) {
    // Two passes: the first makes and measures the letters, because the starting x depends on the
    // total width.
    std::vector<eng::LabelTTF*> letters;
    float width = 0;
    const std::string title = kTitle;
    const float space = kTitleSize * 0.3f;  // a blank letter has no width of its own
    for (char ch : title) {
        eng::LabelTTF* l = eng::LabelTTF::create(std::string(1, ch), kFont, kTitleSize);
        // A letter that cannot be made is left out of both the width and the row, so the rest stay
        // centred.
        if (!l) continue;
        letters.push_back(l);
        width += ch == ' ' ? space : l->getContentSize().width;
    }
    float x = (area.width - width) / 2;
    size_t colour = 0;
    for (eng::LabelTTF* l : letters) {
        bool blank = l->getString() == " ";
        // Must follow the same width rule as the measuring pass, or the title would drift off
        // centre.
        float w = blank ? space : l->getContentSize().width;
        if (!blank) {
            eng::LabelTTF* shadow = eng::LabelTTF::create(l->getString(), kFont, kTitleSize);
            if (shadow) {
                // Offset 5 right and 6 down. Shadows share a layer below the letters, so none
                // falls on a neighbouring letter.
                shadow->setColor(eng::Color3B(41, 28, 26));
                shadow->setPosition(x + w / 2 + 5, baseline - 6);
                addChild(shadow, 3);
            }
            // The colour moves on for visible letters only: the C after the blank takes the
            // fourth, green.
            l->setColor(kLetters[colour++ % (sizeof kLetters / sizeof kLetters[0])]);
        }
        l->setPosition(x + w / 2, baseline);
        addChild(l, 4);
        x += w;
    }
}

LaunchPicture* LaunchPicture::showOver(eng::Scene* running) {
    // A fade is itself the running scene and gives way to the incoming one, so the picture goes on
    // the scene that stays.
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(running)) running = fade->getInScene();
    if (!running) {
        ENG_LOGW("LaunchPicture", "no scene to show the launch picture over");
        return nullptr;
    }
    LaunchPicture* picture = create();
    if (picture) running->addChild(picture, kZOrder);
    return picture;
}
