// QmModalDialog: fitting the window to the visible area. A window is measured by
// what it draws (its visible pieces, leaving out backdrops that cover the whole
// design area, such as a dimmed surround, and pieces parked outside the design
// area until they are needed); one wider or taller than the part of the
// design area the screen shows is scaled down, as a whole with its touch areas, and
// centred there, while its backdrops are grown back so they still cover what they
// covered. One that fits is left exactly where its page put it.
#include <algorithm>
#include <vector>

#include "chrome/QmModalDialog.h"
#include "engine/scene/Director.h"

namespace {

// A piece at least this close to the design area's size is a backdrop or a scene
// holding the window, not the window.
constexpr float kBackdropSlack = 1.0f;

bool isBackdrop(const eng::Rect& box, const eng::Size& design) {
    return box.size.width >= design.width - kBackdropSlack && box.size.height >= design.height - kBackdropSlack;
}

// A piece wholly outside the design area is parked there until it is needed (a
// tool waiting below the window), not part of what the window shows.
bool isParked(const eng::Rect& box, const eng::Size& design) {
    return box.maxX() <= 0 || box.minX() >= design.width || box.maxY() <= 0 || box.minY() >= design.height;
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

eng::Rect worldBox(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    return node->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}

// The union of the boxes of the visible pieces under `node` (not `node` itself), in
// the space `toOwn` maps world points into; the backdrops met on the way go to
// `backdrops` when it is given.
void addDrawnBoxes(eng::Node* node, const eng::AffineTransform& toOwn, const eng::Size& design, bool& any,
                   eng::Rect& out, std::vector<eng::Node*>* backdrops) {
    for (eng::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const eng::Size& s = child->getContentSize();
        if (s.width > 0 && s.height > 0) {
            const eng::Rect box = toOwn.apply(worldBox(child));
            // A container the size of the design area (a scene) is looked into; a
            // picture that size is a backdrop.
            if (!isParked(box, design) && !isBackdrop(box, design)) {
                out = any ? unite(out, box) : box;
                any = true;
            } else if (!isParked(box, design) && backdrops && child->getChildren().empty()) {
                backdrops->push_back(child);
            }
        }
        addDrawnBoxes(child, toOwn, design, any, out, backdrops);
    }
}

}  // namespace

eng::Rect QmModalDialog::windowBox() const {
    const eng::Rect own = measureWindow(nullptr);
    return own.size.width > 0 ? nodeToWorldTransform().apply(own) : own;
}

eng::Rect QmModalDialog::measureWindow(std::vector<eng::Node*>* backdrops) const {
    if (!content_) return eng::Rect();
    eng::Node* node = content_->nodeInstance();
    // Measured as it shows when the pop-up ends: at its saved scale.
    const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
    node->setScaleX(content_->getSavedScaleX());
    node->setScaleY(content_->getSavedScaleY());
    // Measured in the dialog's own space, so a fit's scale does not change what
    // counts as a backdrop.
    const eng::AffineTransform toOwn = worldToNodeTransform();
    const eng::Size design = eng::Director::instance().getWinSize();
    bool any = false;
    eng::Rect box;
    const eng::Size& own = node->getContentSize();
    if (own.width > 0 && own.height > 0 && !isBackdrop(toOwn.apply(worldBox(node)), design)) {
        box = toOwn.apply(worldBox(node));
        any = true;
    }
    addDrawnBoxes(node, toOwn, design, any, box, backdrops);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    return any ? box : eng::Rect();
}

void QmModalDialog::fitToVisibleArea() {
    for (const GrownBackdrop& b : grown_) {
        b.node->setScaleX(b.scaleX);
        b.node->setScaleY(b.scaleY);
        b.node->setPosition(b.position);
    }
    grown_.clear();
    if (fitted_) {
        setScaleX(placedScaleX_);
        setScaleY(placedScaleY_);
        setPosition(placedAt_);
        fitted_ = false;
    }
    std::vector<eng::Node*> backdrops;
    const eng::Rect own = measureWindow(&backdrops);
    if (own.size.width <= 0 || own.size.height <= 0) return;
    const eng::Rect box = nodeToWorldTransform().apply(own);
    if (box.size.width <= 0 || box.size.height <= 0) return;
    const eng::Director& d = eng::Director::instance();
    const eng::Rect visible(d.getVisibleOrigin(), d.getVisibleSize());
    const float fit = std::min({1.0f, visible.size.width / box.size.width, visible.size.height / box.size.height});
    if (fit >= 1.0f) return;
    std::vector<eng::Rect> covered;
    covered.reserve(backdrops.size());
    for (eng::Node* b : backdrops) covered.push_back(worldBox(b));
    fitted_ = true;
    placedAt_ = getPosition();
    placedScaleX_ = getScaleX();
    placedScaleY_ = getScaleY();
    setScaleX(placedScaleX_ * fit);
    setScaleY(placedScaleY_ * fit);
    const eng::Rect scaled = windowBox();
    const eng::Node* parent = getParent();
    const eng::Vec2 want(visible.midX(), visible.midY()), have(scaled.midX(), scaled.midY());
    const eng::Vec2 shift = parent ? parent->convertToNodeSpace(want) - parent->convertToNodeSpace(have) : want - have;
    setPosition(getPosition() + shift);
    for (size_t i = 0; i < backdrops.size(); ++i) growBack(backdrops[i], covered[i], fit);
}

void QmModalDialog::growBack(eng::Node* backdrop, const eng::Rect& covered, float fit) {
    grown_.push_back(GrownBackdrop{backdrop, backdrop->getScaleX(), backdrop->getScaleY(), backdrop->getPosition()});
    backdrop->setScaleX(backdrop->getScaleX() / fit);
    backdrop->setScaleY(backdrop->getScaleY() / fit);
    const eng::Rect now = worldBox(backdrop);
    const eng::Node* parent = backdrop->getParent();
    const eng::Vec2 want(covered.midX(), covered.midY()), have(now.midX(), now.midY());
    backdrop->setPosition(backdrop->getPosition() + parent->convertToNodeSpace(want) -
                          parent->convertToNodeSpace(have));
}
