// The frame printout: GL's view (from the tally) beside the scene's view (a walk in
// the same order as Node::visit: negative z-orders, the node, then the rest).
#include "bench/budgets/DrawLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "bench/budgets/GlStateTally.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "toolkit/nodes/KzSprite.h"

namespace budgets {
namespace {

// The node's run-time class name in readable form, or the raw type name when demangling fails.
// walk() matches parts of this name, so it decides which nodes get a line.
std::string className(const eng::Node& node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(node).name();
    // The demangler allocates its result with malloc, so it is freed here once copied; freeing
    // null is harmless.
    std::free(name);
    return out;
}

void walk(std::FILE* out, eng::Node* node, int depth) {
    // An invisible node hides its whole subtree, so its children are not walked either.
    if (!node->isVisible()) return;
    // The split below needs the children in z-order: the first loop stops at the first child that
    // is not negative.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    // The index carries on into the last loop, so each child is walked once. With z-orders -1, 0
    // and 2, the first child prints before this node and the other two after it.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(out, children[i], depth + 1);
    const std::string kind = className(*node);
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        const eng::Texture2D* tex = sprite->getTexture();
        const auto* kz = dynamic_cast<KzSprite*>(node);
        // A sprite without a texture gets no line, but its children are still walked.
        if (tex)
            std::fprintf(out, "  %*s%s tex=%u blend=%x/%x opacity=%d %s\n", depth, "", kind.c_str(), tex->name(),
                         sprite->getBlendFunc().src, sprite->getBlendFunc().dst, sprite->getDisplayedOpacity(),
                         kz ? kz->getSpriteFileName().c_str() : "");
    } else if (kind.find("Skeleton") != std::string::npos || kind.find("Particle") != std::string::npos ||
               kind.find("Label") != std::string::npos || kind.find("LayerColor") != std::string::npos ||
               kind.find("DrawNode") != std::string::npos || kind.find("Progress") != std::string::npos ||
               kind.find("Scroll") != std::string::npos || kind.find("Canvas") != std::string::npos) {
        // Nodes that are not sprites are picked by class name; plain containers match nothing and
        // leave no line. The depth sets the indent.
        std::fprintf(out, "  %*s%s\n", depth, "", kind.c_str());
    }
    for (; i < children.size(); ++i) walk(out, children[i], depth + 1);
}

}  // namespace

void printDrawCalls(std::FILE* out) {
    int n = 0;
    // Numbers the calls from 1 in the order they were logged; an empty log prints nothing.
    for (const GlDraw& d : glDrawLog())
        std::fprintf(out, "  draw %2d fbo=%u prog=%u blend=%x/%x tex=%u count=%d\n", ++n, d.framebuffer, d.program,
                     d.blendSrc, d.blendDst, d.texture, d.count);
}

void printDrawingNodes(std::FILE* out, eng::Node* root) {
    if (root) walk(out, root, 0);
}

}  // namespace budgets
