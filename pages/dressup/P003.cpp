// P003: the pet, the wardrobe's tabs and lists, wearing and the worn frames.
#include "pages/dressup/P003.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "pages/core/GameManager.h"
#include "pages/core/Model.h"
#include "pages/core/ModelTables.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollItem.h"
#include "toolkit/scroll/KzVScrollLayer.h"

namespace {

// Runs the dress-up page: it puts the pet in, wires the category tabs, shows one scrolling item
// list at a time and passes tapped icons to Model. The pet must be built before the wardrobe,
// because the first list asks it which items are worn. A tab tap sets currentCategory first;
// shownCategory still names the old list until removeScrollLayer has finished with it. The outfit
// itself lives in Model, and the page redraws its frames from there after each choice.
constexpr const char* kTag = "P003";
constexpr int kTabPriority = -200;
constexpr int kIconPriority = -55;
constexpr int kListPriority = -50;
constexpr int kModelZOrder = 110;
constexpr float kModelScale = 1.2f;
const eng::Vec2 kHolderOffset(-10, 20);
constexpr const char* kReactionKey = "P003.reaction";
constexpr const char* kLetGoKey = "P003.iconsLeft";
constexpr float kLetGoRetrySeconds = 0.5f;

struct Category {
    int number;
    const char* tabKey;
    const char* iconFolder;
};
// Each icon folder ends in a slash because createScrollLayer appends the file name directly.
const Category kCategories[] = {
    {P003::kHats, "toushi", "game/P003/choosePage/classify002/icon/"},
    {P003::kClothes, "yifu", "game/P003/choosePage/classify003/icon/"},
    {P003::kAccessories, "peijian", "game/P003/choosePage/classify004/icon/"},
};
// A null answer means the number is not a wardrobe category; callers use it to turn away foreign
// tags.
const Category* categoryOf(int number) {
    for (const Category& c : kCategories)
        if (c.number == number) return &c;
    return nullptr;
}

// The reaction lines, boy form and girl form.
const char* const kReactions[][2] = {
    {"voice1_I_like_it_01", "voice_I_like_it_01"},
    {"voice1_cool_01", "voice_cool_01"},
    {"voice1_so_beautiful_01", "voice_so_beautiful_01"},
    {"DUB_boy_1", "DUB_girl_1"},
    {"DUB_boy_2", "DUB_girl_2"},
    {"DUB_boy_3", "DUB_girl_3"},
};

std::string tabPicture(int category, bool selected) {
    char name[48];
    // A category numbered 102 gives "game/P003/button001.png", and "button001s.png" when selected.
    std::snprintf(name, sizeof name, "game/P003/button00%d%s.png", category - 101, selected ? "s" : "");
    return name;
}

// Where `node` is, in the space of `other` (both in the same tree).
eng::Vec2 placeIn(const eng::Node* node, const eng::Node* other) {
    // Going through world space lets the two nodes have different parents.
    return other->convertToNodeSpace(node->worldPosition());
}

}  // namespace

eng::Scene* P003::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (P003* page = create()) scene->addChild(page);
    return scene;
}

P003* P003::create() { return eng::createAutoreleased<P003>(); }

bool P003::init() {
    if (!PBase::init()) return false;
    // The tab click is not among the page's preloaded effects.
    KzUtils::addEffectOnce("sound/button2.mp3");
    initSceneWithJson(kSceneFile);
    if (!jsonScene) {
        ENG_LOGW(kTag, "no scene from %s; no wardrobe", kSceneFile);
        // Still a success: the page opens without pet and wardrobe.
        return true;
    }
    initModel();
    initFrame();
    return true;
}

void P003::onExit() {
    PBase::onExit();
    unschedule(kReactionKey);
    itemFrames.clear();
    itemIcons.clear();
    // These pointers are emptied before the children are removed, so methods that test them, such
    // as showFrameState, stop early.
    itemList = nullptr;
    listParent = nullptr;
    model = nullptr;
    removeAllChildrenWithCleanup(true);
    eng::Director::instance().purgeCachedData();
}

// Null when the scene lacks that tab, since initFrame skips missing ones.
KzSprite* P003::getTab(int category) const {
    for (const auto& tab : tabs)
        if (tab->getTag() == category) return tab.get();
    return nullptr;
}

// ---- the pet ------------------------------------------------------------------------------

void P003::initModel() {
    petNo = getProtagonistPetTag();
    KzSprite* spot = jsonScene->getSubSpriteByKey("chooseAnimal");
    if (!spot) {
        ENG_LOGW(kTag, "the scene has no \"chooseAnimal\"; no pet");
        return;
    }
    // The placeholder only lends its size, place and z-order. The pet goes into a separate holder,
    // as children of a hidden node would not be drawn.
    spot->setVisible(false);
    KzSprite* holder = KzSprite::create();
    holder->setContentSize(spot->getContentSize());
    holder->setPosition(placeIn(spot, jsonScene) + kHolderOffset);
    // Mirrors the pet through its holder, so the model's own scale can stay positive.
    holder->setScaleX(-1);
    holder->noClickMoveEffect();
    jsonScene->addChild(holder, spot->getLocalZOrder());

    model = Model::create(petNo, kIdleSeconds);
    const eng::Size& size = holder->getContentSize();
    model->setPosition(size.width / 2, size.height / 2);
    holder->addChild(model, kModelZOrder);
    // Greets with one line; the play(0) below starts the animation without adding a second one.
    model->speak();
    model->setScale(kModelScale);
    model->play(0);
}

// ---- the wardrobe -------------------------------------------------------------------------

void P003::initFrame() {
    listParent = jsonScene->getSubSpriteByKey("frame002");
    if (!listParent) {
        ENG_LOGW(kTag, "the scene has no \"frame002\"; no item lists");
        return;
    }
    listParent->saveCurrentPosition();
    for (const Category& c : kCategories) {
        KzSprite* tab = jsonScene->getSubSpriteByKey(c.tabKey);
        if (!tab) {
            ENG_LOGW(kTag, "the scene has no tab \"%s\"", c.tabKey);
            continue;
        }
        // The tag carries the category from here on: getTab, the tab pictures and the click
        // handler all read it.
        tab->setTag(c.number);
        tab->setNewTouchPriority(kTabPriority);
        tab->setOnClick(this, &P003::onButtonClick);
        tabs.emplace_back(tab);
    }
    KzSprite* hats = getTab(kHats);
    if (!hats) return;
    // Read before the tab is raised, or the raise would be counted in again. This height serves
    // all the tabs, so they are expected to stand in one row.
    tabBasePosition = hats->getPosition();
    // Has to be set before the list is built: showFrameState chooses by it and removeScrollLayer
    // copies it to shownCategory.
    currentCategory = kHats;
    onClickFrameEffect(kHats);
    onShowOther(hats);
    hats->setPositionY(tabBasePosition.y + kTabRaise);
    hatListShown = true;
}

void P003::onClickFrameEffect(int category) {
    for (const auto& tab : tabs) tab->loadSpriteTexture(tabPicture(tab->getTag(), tab->getTag() == category), false);
}

void P003::onButtonClick(eng::Node* node, void*) {
    auto* tab = dynamic_cast<KzSprite*>(node);
    if (!tab || !categoryOf(tab->getTag())) return;
    currentCategory = tab->getTag();
    KzUtils::playEffect("button2");
    // Tapping the open tab only clicks; its list is not rebuilt and keeps its scroll position.
    if (currentCategory == shownCategory) return;
    onClickFrameEffect(currentCategory);
    onShowOther(tab);
    for (const auto& t : tabs) t->setPositionY(tabBasePosition.y + (t.get() == tab ? kTabRaise : 0));
    KzUtils::playEffect("sfx_p003_01");
}

// Returns a reference so the caller can set the flag. Any number other than clothes or accessories
// falls to the hat flag, so pass a checked category.
bool& P003::shownFlag(int category) {
    if (category == kClothes) return clothesListShown;
    if (category == kAccessories) return accessoryListShown;
    return hatListShown;
}

void P003::onShowOther(KzSprite* tab) {
    // Each category's icons come in a sheet of their own: the one left is let go
    // of once nothing but the cache holds it (a list cut short while gliding in is
    // held by its glide until that ends).
    for (const auto& icon : itemIcons)
        if (eng::Texture2D* t = icon->getTexture();
            t && std::find(iconsLeft.begin(), iconsLeft.end(), t) == iconsLeft.end())
            iconsLeft.emplace_back(t);
    // Has to stand between the two steps: it empties itemIcons, from which the old textures were
    // just read, and fills it with the new icons, which letGoOfIconsLeft looks at.
    createScrollLayer(tab);
    letGoOfIconsLeft();
}

// Goes through the textures of lists left behind and sorts them three ways: one shown again is
// dropped from the waiting list, one nobody else holds is removed from the cache, and one still in
// use is kept for another try. While any are kept, a timer repeats this every 0.5 s, and it stops
// itself once the list is empty.
void P003::letGoOfIconsLeft() {
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    if (!cache) {
        iconsLeft.clear();
        return;
    }
    std::vector<eng::RefPtr<eng::Texture2D>> held;
    for (auto& t : iconsLeft) {
        const bool shown = std::any_of(itemIcons.begin(), itemIcons.end(), [&t](const eng::RefPtr<KzSprite>& icon) {
            return icon->getTexture() == t.get();
        });
        // Stays in the cache; onShowOther notes it again when its list is next left.
        if (shown) continue;
        // The cache counts 1 and iconsLeft 1. Sprites of a list still gliding push the count above
        // 2, so the texture waits. Another lasting reference taken here would make the test fail
        // for good.
        if (t->referenceCount() == 2) cache->removeTexture(t.get());  // the cache and this list only
        else
            held.push_back(std::move(t));
    }
    // Drops this list's references to the textures just removed from the cache.
    iconsLeft = std::move(held);
    if (iconsLeft.empty()) unschedule(kLetGoKey);
    else if (!isScheduled(kLetGoKey))
        schedule([this](float) { letGoOfIconsLeft(); }, kLetGoKey, kLetGoRetrySeconds);
}

// Replaces the current list by one for the tab's category. The scene's "items" layer serves as a
// template: its copy gets one icon per frame, is wrapped in a single tall column and handed to a
// scroll layer. The old list goes first, so every early return leaves the page without a list.
void P003::createScrollLayer(KzSprite* tab) {
    removeScrollLayer();
    const Category* category = tab ? categoryOf(tab->getTag()) : nullptr;
    KzLayer* templ = jsonScene->getSubLayerByKey("items");
    if (!category || !templ || !listParent) {
        ENG_LOGW(kTag, "no list: %s", category ? "the scene has no \"items\" layer" : "not a wardrobe tab");
        return;
    }
    KzBase* copy = templ->clone(false, true);
    eng::Node* clone = copy ? copy->nodeInstance() : nullptr;
    if (!clone) {
        ENG_LOGW(kTag, "the \"items\" layer could not be copied; no list");
        return;
    }
    clone->setVisible(true);
    // The frames are in the page's sheet and the icons in their category's: drawn a
    // generation at a time they take a draw call each instead of one per cell.
    clone->setDrawsChildrenByGeneration(true);
    // A copy of the child list, because the loop below removes surplus frames from the layer
    // itself.
    itemFrames = clone->getChildren();
    // Starts at the layer's top edge and sinks to the lowest frame edge found.
    float bottom = clone->getContentSize().height;
    for (int i = 0; i < static_cast<int>(itemFrames.size()); ++i) {
        eng::Node* frame = itemFrames[static_cast<size_t>(i)];
        if (i >= kItemCount) {
            frame->removeFromParentAndCleanup(true);
            continue;
        }
        char file[80];
        // Index 4 of the hats gives "game/P003/choosePage/classify002/icon/005.png"; Model later
        // takes "005" from that name to find the pieces.
        std::snprintf(file, sizeof file, "%s%03d.png", category->iconFolder, i + 1);
        KzSprite* icon = KzSprite::create(file);
        if (!icon) continue;
        const eng::Size& fs = frame->getContentSize();
        icon->setPosition(fs.width / 2, fs.height / 2);
        // The icon has to hang in its frame before showFrameState runs, which finds the frame as
        // the icon's parent. It is also expected to be the frame's first child.
        frame->addChild(icon);
        frame->setScaleX(-1);
        addEventOnScrollItem(icon, i);
        itemIcons.emplace_back(icon);
        showFrameState(icon, i + 1);
        bottom = std::min(bottom, frame->getBoundingBox().minY());
    }
    // Forgets the surplus frames that the loop took out of the layer.
    if (itemFrames.size() > static_cast<size_t>(kItemCount)) itemFrames.resize(kItemCount);

    // One item holding the whole column: from the window's top down to the last frame.
    const eng::Rect window = templ->getBoundingBox();
    // Frames may reach below the layer, where y is negative: a layer 400 high with its last frame
    // ending at -200 gives a column of 600.
    const float h = clone->getContentSize().height - bottom;
    KzLayer* column = KzLayer::create();
    column->setAnchorPoint(eng::Vec2(0, 0));
    column->ignoreAnchorPointForPosition(false);
    column->setContentSize(eng::Size(clone->getContentSize().width, h));
    column->setPosition(window.minX(), 0);
    column->noClickMoveEffect();
    // Hangs the copy by its top left corner from the column's top, so with a height of 600 the
    // frame edge at -200 lands exactly on 0.
    clone->setAnchorPoint(eng::Vec2(0, 1));
    clone->ignoreAnchorPointForPosition(false);
    clone->setPosition(0, h);
    column->addChild(clone);

    KzScrollItems items{eng::RefPtr<KzScrollItem>(KzScrollItem::create(column, column->getContentSize().width, h))};
    KzVScrollLayer* list = KzVScrollLayer::create();
    list->touchPriority = kListPriority;
    // The column is one item taller than the window: pages would all snap back to
    // its top, so the list scrolls freely between its ends instead.
    list->setPageMode(false);
    if (!list->initWithItems(items, window, nullptr, false, nullptr, nullptr, 255, eng::Color3B::white(), true, false,
                             true, 0, false)) {
        ENG_LOGW(kTag, "the item list could not be built");
        // These frames never reached the page, so later redraws must not find them.
        itemFrames.clear();
        return;
    }
    listParent->addChild(list, templ->getLocalZOrder());
    itemList = list;
    list->setPositionY(list->getMaxPosition());
    list->setFirstPageLoaded(true);
    // The glide is shown until all three categories have been opened once. The flag is set only
    // afterwards, so the first opening of the third category still glides and later lists stand at
    // 0 at once.
    if (hatListShown && clothesListShown && accessoryListShown) {
        list->setPositionY(0);
    } else {
        list->runAction(eng::MoveTo::create(kGlideSeconds, eng::Vec2(list->getPositionX(), 0)));
    }
    shownFlag(category->number) = true;
}

void P003::removeScrollLayer() {
    // Works with shownCategory, the list being left, because currentCategory already names the new
    // tab. The range test skips this when no category was shown yet.
    if (shownCategory >= kHats && shownCategory <= kAccessories) {
        for (eng::Node* frame : itemFrames) {
            eng::Node* icon = frame->getChildren().empty() ? nullptr : frame->getChildren().front();
            eng::Node* badge = icon ? icon->getChildByTag(kNewBadgeTag) : nullptr;
            auto* base = badge ? dynamic_cast<KzBase*>(badge) : nullptr;
            if (!base) continue;
            // The item number is stored in the pointer value itself; it is not an address to
            // follow.
            const int item = static_cast<int>(reinterpret_cast<intptr_t>(base->getUserData2()));
            GameManager::sharedGameManager()->setMarkShowed(item, shownCategory, true);
        }
    }
    // Only after the badges have been read, as this takes the frames out of the page.
    if (itemList) itemList->removeFromParentAndCleanup(true);
    itemList = nullptr;
    itemFrames.clear();
    // Icons of lists gone would otherwise pile up with every tab a child opens.
    itemIcons.clear();
    // Comes last, since the badge loop above needs the old value.
    shownCategory = currentCategory;
}

void P003::addEventOnScrollItem(KzSprite* icon, int index) {
    // Index 0 becomes item 1: the same number as in the icon's file name, in the stored selection
    // and in the frame test.
    icon->setTag(index + 1);
    icon->setNewTouchPriority(kIconPriority);
    icon->clickAble = true;
    icon->noClickMoveEffect();
    icon->saveCurrentPosition();
    icon->saveCurrentZOrder();
    // These work as a chain: the first callback notes whether the touch is within the list's
    // window, and the click later acts on that note.
    icon->setOnTouchAble(this, &P003::onItemTouchAble);
    icon->setOnTouchEnded(this, &P003::onItemTouchEnded);
    icon->setOnClick(this, &P003::onItemClick);
}

// ---- frames ---------------------------------------------------------------------------------

void P003::showFrameState(eng::Node* icon, int n) {
    auto* frame = icon ? dynamic_cast<KzSprite*>(icon->getParent()) : nullptr;
    if (!frame || !model) return;
    bool worn = false;
    switch (currentCategory) {
        case kHats: worn = model->getHatItemSelect() == n; break;
        case kClothes:
            // One matching slot is enough, as an item may fill only some of them. A slot with its
            // piece taken off holds -1 and matches nothing, because n starts at 1.
            for (int slot = 0; slot < modeltables::kClothesSlotCount && !worn; ++slot)
                worn = model->getClothesItemSelect(slot) == n;
            break;
        case kAccessories:
            for (int slot = 0; slot < modeltables::kAccessorySlotCount && !worn; ++slot)
                worn = model->getPartsItemSelect(slot) == n;
            break;
        default: return;
    }
    frame->loadSpriteTexture(worn ? kFrameWorn : kFrameFree, false);
}

// ---- item touches ----------------------------------------------------------------------------

void P003::onItemTouchAble(eng::Node* node, void* touch) {
    auto* icon = dynamic_cast<KzSprite*>(node);
    if (!icon) return;
    // Icons scrolled out of the window can still lie under a finger, for instance beneath other
    // parts of the page, so the touch is checked against the window.
    const bool inside = itemList && touch && itemList->containsTouchLocation(static_cast<eng::Touch*>(touch));
    icon->setUserTag(inside ? 1 : 0);
}

void P003::onItemTouchEnded(eng::Node*, void*) {
    if (itemList && itemList->isScrollPaused()) itemList->resumeScroll();
}

void P003::onItemClick(eng::Node* node, void*) {
    auto* icon = dynamic_cast<KzSprite*>(node);
    if (!icon || !KzUtils::canClick(100)) return;
    KzUtils::playEffect("sfx_p003_02");
    // Set in onItemTouchAble; a touch outside the window makes the sound but changes no clothes.
    if (icon->getUserTag() != 1) return;
    loadSeletedItems(icon);
    if (eng::Node* badge = icon->getChildByTag(kNewBadgeTag)) badge->removeFromParentAndCleanup(true);
}

void P003::loadSeletedItems(eng::Node* icon) {
    // Must precede playSeletedItemEffect, which uses the model without a test.
    if (!model) return;
    playSeletedItemEffect();
    switch (currentCategory) {
        case kHats: model->wearHat(icon); break;
        case kClothes: model->wearClothes(icon); break;
        case kAccessories: model->wearTool(icon); break;
        default: return;
    }
    // All frames are redrawn, since one tap can change several: putting on clothes 5 over 3 lights
    // frame 5 and clears frame 3.
    for (size_t i = 0; i < itemFrames.size(); ++i) {
        const auto& children = itemFrames[i]->getChildren();
        if (!children.empty()) showFrameState(children.front(), static_cast<int>(i) + 1);
    }
}

void P003::playSeletedItemEffect() {
    // Silences the pet's idle life and the previous reaction first, so that quick taps do not make
    // voices overlap.
    model->stopModelEffect();
    KzUtils::stopEffect(reactionEffectId);
    // The 6 has to equal the number of rows in kReactions, as the result indexes that table
    // directly.
    const int index = KzUtils::randomInt(6);
    reactionEffectId = KzUtils::playEffect(kReactions[index][isBoyPet() ? 0 : 1]);
    scheduleOnce(
        [this](float) {
            // Brings the idle life back after the reaction; onExit unschedules this key and
            // empties the model.
            if (model) model->reSetModelEffect(kIdleSeconds);
        },
        kReactionKey, kReactionSeconds);
}
