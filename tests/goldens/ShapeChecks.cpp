// The reach and bleed checks of the golden tour.
#include "tests/goldens/ShapeChecks.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

#include "services/LimitClick.h"
#include "chrome/QmModalDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzBase.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollLayer.h"
#include "chrome/QmSnapshotLayer.h"

namespace shapechecks {
namespace {

// Rounding of the screen fit and of anchor points: a node may stick out this much.
constexpr float kSlack = 1.0f;

std::string className(const eng::Node* node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(*node).name();
}

// A scene's key when a scene holds the node, else its name or class.
std::string label(const eng::Node* node) {
    for (const eng::Node* n = node->getParent(); n; n = n->getParent())
        if (auto* scene = dynamic_cast<const KzLayerJson*>(n)) {
            const std::string key = scene->getSubKeyByNode(node);
            if (!key.empty()) return "\"" + key + "\"";
            break;
        }
    return node->getName().empty() ? className(node) : "\"" + node->getName() + "\"";
}

eng::Rect visibleArea() {
    const eng::Director& d = eng::Director::instance();
    return eng::Rect(d.getVisibleOrigin(), d.getVisibleSize());
}

bool within(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

std::string spans(const eng::Rect& r) {
    std::ostringstream out;
    out.precision(0);
    out << std::fixed << "x " << r.minX() << ".." << r.maxX() << ", y " << r.minY() << ".." << r.maxY();
    return out.str();
}

// The rectangle of `kz` that takes touches, in world points.
eng::Rect touchArea(KzBase* kz) {
    eng::Node* node = kz->nodeInstance();
    if (kz->hasCustomizeTouchRect()) {
        if (!kz->isCustomizeTouchRectInNodeSpace()) return kz->getCustomizeTouchRect();
        return node->nodeToWorldTransform().apply(kz->getCustomizeTouchRect());
    }
    return node->nodeToWorldTransform().apply(kz->getContentRectNotTransform());
}

// The first scroll list holding `node`, if any.
KzScrollLayer* listOf(const eng::Node* node) {
    for (const eng::Node* n = node->getParent(); n; n = n->getParent())
        if (auto* list = dynamic_cast<KzScrollLayer*>(const_cast<eng::Node*>(n))) return list;
    return nullptr;
}

eng::Rect listWindow(KzScrollLayer* list) {
    const eng::Node* parent = list->getParent();
    return parent ? parent->nodeToWorldTransform().apply(list->getScrollRect()) : list->getScrollRect();
}

// What the toolkit's touch-began asks before it takes a touch, without taking it.
bool wouldTake(KzBase* kz, const eng::Vec2& world) {
    eng::Node* node = kz->nodeInstance();
    if (!kz->clickAble && !kz->moveAble) return false;
    if (!kz->isEnabled()) return false;
    if (dynamic_cast<QmModalDialog*>(node) && !node->isVisible()) return false;
    if (!kz->invisibleTouchAble && !KzUtils::isVisibleInParent(node)) return false;
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(-1, world));
    return kz->containsTouchLocation(touch.get());
}

// The toolkit nodes under `node`, by the object the dispatcher knows them as.
void collect(eng::Node* node, std::unordered_map<const void*, KzBase*>& byHandler, std::vector<KzBase*>& inOrder) {
    if (KzBase* kz = KzBase::convertToKzBase(node)) {
        byHandler[dynamic_cast<const void*>(node)] = kz;
        inOrder.push_back(kz);
    }
    for (eng::Node* child : node->getChildren()) collect(child, byHandler, inOrder);
}

// Who would take a touch beginning at `world`, in the order they would claim it,
// up to the first that swallows. Handlers that are not nodes of the scene are left
// out, but a click limiter counts (it swallows what begins outside its rectangle).
std::vector<const void*> takers(const eng::Vec2& world, const std::unordered_map<const void*, KzBase*>& byHandler) {
    std::vector<const void*> out;
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(-1, world));
    for (const auto& offer : eng::Director::instance().getTouchDispatcher().targetedOfferOrder()) {
        bool takes = false;
        auto found = byHandler.find(offer.self);
        if (found != byHandler.end()) takes = wouldTake(found->second, world);
        else if (auto* limit = dynamic_cast<LimitClick*>(offer.handler))
            takes = !limit->getRect().containsPoint(world);
        if (!takes) continue;
        out.push_back(offer.self);
        if (offer.swallows) break;
    }
    return out;
}

std::string takerName(const void* self, const std::unordered_map<const void*, KzBase*>& byHandler) {
    auto found = byHandler.find(self);
    if (found == byHandler.end()) return "a click limiter";
    return describe(found->second->nodeInstance()) + " (" + spans(touchArea(found->second)) + ")";
}

}  // namespace

std::string describe(const eng::Node* node) {
    if (!node) return "nothing";
    std::string out = label(node);
    if (const eng::Node* parent = node->getParent()) out += " in " + label(parent);
    return out;
}

std::vector<std::string> reachFaults(const Where& where) {
    std::vector<std::string> faults;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return {"no running scene at " + where.stop + " on " + where.shape};
    std::unordered_map<const void*, KzBase*> byHandler;
    std::vector<KzBase*> nodes;
    collect(scene, byHandler, nodes);
    const eng::Rect screen = visibleArea();
    const std::string at = " at " + where.stop + " on " + where.shape;

    // Nodes a finger could take now: registered, listening, enabled and shown.
    auto live = [](KzBase* kz) {
        return kz->isTouchRegistered() && (kz->clickAble || kz->moveAble) && kz->isEnabled() &&
               KzUtils::isVisibleInParent(kz->nodeInstance());
    };
    // A backdrop that takes whatever lands on it (the pet, a page-wide layer)
    // covers the whole screen: it has no place to reach, and what lies on it is
    // not in its way.
    auto catcher = [&](KzBase* kz) {
        const eng::Rect a = touchArea(kz);
        return a.minX() <= screen.minX() + kSlack && a.maxX() >= screen.maxX() - kSlack &&
               a.minY() <= screen.minY() + kSlack && a.maxY() >= screen.maxY() - kSlack;
    };
    // While a dialog, the photo view, an open menu's catcher or any other screen-wide
    // claimant that swallows is up, only what is offered a touch before it can be
    // reached, and for a dialog what its content holds (it takes only the touches
    // outside its content).
    std::unordered_map<const void*, size_t> rank;
    size_t frontRank = SIZE_MAX;
    const eng::Node* frontDialog = nullptr;
    const auto order = eng::Director::instance().getTouchDispatcher().targetedOfferOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        rank[order[i].self] = i;
        auto found = byHandler.find(order[i].self);
        if (frontRank != SIZE_MAX || found == byHandler.end() || !live(found->second)) continue;
        eng::Node* node = found->second->nodeInstance();
        auto* dialog = dynamic_cast<QmModalDialog*>(node);
        if (dialog && dialog->isShowing()) frontDialog = node;
        if (frontDialog || dynamic_cast<QmSnapshotLayer*>(node) || (order[i].swallows && catcher(found->second)))
            frontRank = i;
    }
    auto inFront = [&](const eng::Node* node) {
        auto r = rank.find(dynamic_cast<const void*>(node));
        if (r != rank.end() && r->second < frontRank) return true;
        for (const eng::Node* n = node->getParent(); frontDialog && n; n = n->getParent())
            if (n == frontDialog) return true;
        return false;
    };
    auto isAncestor = [](const void* self, const eng::Node* node, const std::unordered_map<const void*, KzBase*>& map) {
        auto found = map.find(self);
        if (found == map.end()) return false;
        for (const eng::Node* n = node->getParent(); n; n = n->getParent())
            if (n == found->second->nodeInstance()) return true;
        return false;
    };

    std::vector<const KzScrollLayer*> listsReported;
    for (KzBase* kz : nodes) {
        eng::Node* node = kz->nodeInstance();
        if (!live(kz) || !inFront(node) || catcher(kz)) continue;
        // Windows and lists are reached through what they hold; a window's own
        // claim only keeps touches from the page behind it.
        if (dynamic_cast<QmModalDialog*>(node) || dynamic_cast<QmSnapshotLayer*>(node) ||
            dynamic_cast<KzScrollLayer*>(node))
            continue;
        if (auto* dialog = dynamic_cast<QmModalDialog*>(node->getParent()))
            if (dialog->getContent() == kz) continue;
        const eng::Rect area = touchArea(kz);
        if (area.size.width <= 0 || area.size.height <= 0) continue;
        const eng::Vec2 centre(area.midX(), area.midY());
        if (KzScrollLayer* list = listOf(node)) {
            const eng::Rect window = listWindow(list);
            if (!window.containsPoint(centre)) continue;  // scrolled out
            const bool seen = std::find(listsReported.begin(), listsReported.end(), list) != listsReported.end();
            if (!within(window, screen) && !seen) {
                listsReported.push_back(list);
                faults.push_back(describe(list) + ", the list of " + describe(node) + ": its window spans " +
                                 spans(window) + ", beyond the screen's " + spans(screen) + at);
            }
        } else if (!within(area, screen)) {
            faults.push_back(describe(node) + " spans " + spans(area) + ", beyond the screen's " + spans(screen) + at);
        }
        if (!screen.containsPoint(centre)) continue;  // no finger gets there; reported above
        const std::vector<const void*> who = takers(centre, byHandler);
        const void* self = dynamic_cast<const void*>(node);
        auto first = std::find(who.begin(), who.end(), self);
        // Before it: only the lists that hold it (they watch for a scroll and let go).
        auto blocker = std::find_if(who.begin(), first, [&](const void* w) { return !isAncestor(w, node, byHandler); });
        if (first == who.end() || blocker != first) {
            const void* taker = blocker != first ? *blocker : (who.empty() ? nullptr : who.front());
            faults.push_back(describe(node) + ": a touch at its centre goes to " +
                             (taker ? takerName(taker, byHandler) : std::string("nothing")) + at);
            continue;
        }
        // After it, when it lets the touch go on: no other control.
        for (auto other = first + 1; other != who.end(); ++other) {
            auto found = byHandler.find(*other);
            if (found != byHandler.end() && (catcher(found->second) || isAncestor(*other, node, byHandler))) continue;
            faults.push_back(describe(node) + ": a touch at its centre also goes to " + takerName(*other, byHandler) +
                             at);
            break;
        }
    }
    return faults;
}

std::vector<std::string> bleedFaults(const eng::Image& screen, const Where& where) {
    if (screen.empty()) return {"no screenshot at " + where.stop + " on " + where.shape};
    const eng::Color4F clear = eng::Director::clearColor();
    auto isClear = [&](int x, int y) {
        const uint8_t* p = screen.pixel(x, y);
        const float want[3] = {clear.r, clear.g, clear.b};
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c] - static_cast<int>(want[c] * 255 + 0.5f)) > 2) return false;
        return true;
    };
    auto rowClear = [&](int y) {
        for (int x = 0; x < screen.width(); ++x)
            if (!isClear(x, y)) return false;
        return true;
    };
    auto columnClear = [&](int x) {
        for (int y = 0; y < screen.height(); ++y)
            if (!isClear(x, y)) return false;
        return true;
    };
    std::vector<std::string> faults;
    const std::string at = " at " + where.stop + " on " + where.shape;
    // The band's depth says how far the backdrop falls short.
    auto band = [&](const char* edge, int depth, int extent) {
        if (depth > 0)
            faults.push_back(std::string("the ") + edge + " edge shows the clear colour " + std::to_string(depth) +
                             " of " + std::to_string(extent) + " pixels deep" + at);
    };
    int top = 0, bottom = 0, left = 0, right = 0;
    while (top < screen.height() && rowClear(top)) ++top;
    while (bottom < screen.height() - top && rowClear(screen.height() - 1 - bottom)) ++bottom;
    while (left < screen.width() && columnClear(left)) ++left;
    while (right < screen.width() - left && columnClear(screen.width() - 1 - right)) ++right;
    band("top", top, screen.height());
    band("bottom", bottom, screen.height());
    band("left", left, screen.width());
    band("right", right, screen.width());
    return faults;
}

}  // namespace shapechecks
