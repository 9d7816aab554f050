// P002_Assist: the magic sparkle and particle removal.
#include "pages/spa/P002_Assist.h"

#include "engine/particles/ParticleSystem.h"

// Centres a magic particle on a node under a fixed tag and later removes it by that tag; both
// calls accept a null node, and a failed particle load leaves the node unchanged.
eng::ParticleSystem* P002_Assist::addParticle(eng::Node* node) {
    if (!node) return nullptr;
    eng::ParticleSystem* p = eng::ParticleSystem::create("particles/magic.plist");
    if (!p) return nullptr;
    const eng::Size s = node->getContentSize();
    p->setPosition(s.width / 2, s.height / 2);
    node->addChild(p, 100, kParticleTag);
    return p;
}

void P002_Assist::ScrollItemTouchEnd(eng::Node* tool) {
    if (tool && tool->getChildByTag(kParticleTag)) tool->removeChildByTag(kParticleTag);
}
