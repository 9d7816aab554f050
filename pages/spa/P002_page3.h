// The spa's perfume effects: each bottle's coloured mist and its two-picture
// spraying animation. A process-wide helper without state (static operations).
// Depends on the particle system and KzSprite; never keeps a node.
#pragma once

namespace eng {
class Node;
class ParticleSystem;
}  // namespace eng
class KzSprite;

class P002_page3 {
public:
    static constexpr int kParticleTag = 123;
    // "particles/Perfume_<k>.plist" on the bottle (z-order 1000, tag 123) in bottle k's colour; null when missing.
    static eng::ParticleSystem* addPerfumeParticle(eng::Node* bottle, int k);
    // The bottle alternates "game/P002/tool_<id>.png" and "tool_<id>s.png" every 0.3 s, forever.
    static void PlayAnimation(KzSprite* bottle, int id);
};
