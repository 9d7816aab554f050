// Small spa effects shared by the page and its windows: the magic sparkle put on
// a finished tool, and taking a tool's particle away when it goes back.
// Static operations without state; depends on the particle system only.
#pragma once

namespace eng {
class Node;
class ParticleSystem;
}  // namespace eng

class P002_Assist {
public:
    static constexpr int kParticleTag = 123;
    // "particles/magic.plist" centred on the node (z-order 100, tag 123); null when missing.
    static eng::ParticleSystem* addParticle(eng::Node* node);
    // For the tool with id 79: its particle (tag 123) goes.
    static void ScrollItemTouchEnd(eng::Node* tool);
};
