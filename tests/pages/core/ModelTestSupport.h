// Shared by the dressed-pet tests: a headless director with this folder's data/
// in front of the assets (the model scene and flat-coloured dress-up pictures made
// by data/make_fixtures.py), the pets' voices and the change effect registered, a
// running scene, and helpers that read what a slot shows, where it is on screen,
// how often an effect played and how many bursts a model holds.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/PictureSheets.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "pages/core/Model.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/GameGlobals.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace modeltest {

constexpr int kHats = 2, kClothes = 3, kAccessories = 4;  // icon folders classify00N
const char* const kPetNames[] = {"dog", "cat", "monkey", "rabbit", "tortoise", "raccoon"};
const char* const kVoices[] = {"Jackie", "Vickie", "Jeffie", "Teenie", "Robbie", "Andie"};

inline std::string dressFolder(const std::string& rest) { return "game/P003/choosePage/clothes/" + rest; }

class ModelFixture : public eng::test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::FileUtils::instance().addSearchPath(PETCARE_TEST_DATA, true);
        eng::test::resetGameGlobals();
        for (const char* voice : kVoices)
            for (int line = 1; line <= 3; ++line)
                KzUtils::addEffect(("sound/DUB_" + std::string(voice) + "_" + std::to_string(line) + ".mp3").c_str());
        KzUtils::addEffect("sound/player_makeup.mp3");
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    void TearDown() override {
        scene_->removeAllChildren();
        eng::AutoreleasePool::current().drain();
        eng::test::resetGameGlobals();  // while the test's settings file is still there
        HeadlessTest::TearDown();
    }

    // A model of `pet` on stage, its feet at the middle of the screen's lower half.
    Model* addModel(int pet, float interval = 9) {
        Model* model = Model::create(pet, interval);
        model->setPosition(384, 350);
        scene_->addChild(model);
        return model;
    }
    // The dress-up icon of `item` in category folder `category`, as the page makes it.
    static KzSprite* icon(int category, int item) {
        char file[96];
        std::snprintf(file, sizeof file, "game/P003/choosePage/classify%03d/icon/%03d.png", category, item);
        KzSprite* sprite = KzSprite::create(file);
        if (sprite) sprite->setTag(item);
        return sprite;
    }

    // The picture a skeleton slot shows: the file of a picture put there at run
    // time, the atlas page otherwise, "" for an empty or unknown slot.
    static std::string shownIn(Model* model, const std::string& skeletonSlot) {
        eng::Slot* slot = model->getSkeleton()->getSkeleton()->findSlot(skeletonSlot);
        if (!slot || !slot->attachment || !slot->attachment->page()) return "";
        // A picture from a sprite sheet shows as its frame in the sheet's page.
        const eng::AtlasRegion* r = slot->attachment->region();
        const std::string inSheet = r ? eng::PictureSheets::instance().pictureAt(
                                            slot->attachment->page()->name, eng::Rect(r->x, r->y, r->width, r->height))
                                      : "";
        return inSheet.empty() ? slot->attachment->page()->name : inSheet;
    }
    // The middle of what a slot shows, in design points.
    static eng::Vec2 slotCentre(Model* model, const std::string& skeletonSlot) {
        KzSkeletonAnimation* pet = model->getSkeleton();
        eng::Slot* slot = pet->getSkeleton()->findSlot(skeletonSlot);
        if (!slot || !slot->attachment) return eng::Vec2(-1, -1);
        float v[8];
        slot->attachment->computeWorldVertices(pet->getSkeleton()->bones()[slot->data->bone], v);
        return pet->convertToWorldSpace(eng::Vec2((v[0] + v[4]) / 2, (v[1] + v[5]) / 2));
    }

    int effectPlays(const std::string& key) {
        int n = 0;
        for (const auto& c : audio().calls())
            if (c.op == "playEffect" && c.path.find("/" + key + ".") != std::string::npos) ++n;
        return n;
    }
    // The last voice line started, as its key ("DUB_Vickie_2"); "" when none.
    std::string lastLine() {
        const auto& calls = audio().calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->op != "playEffect" || it->path.find("/DUB_") == std::string::npos) continue;
            size_t from = it->path.rfind('/') + 1;
            return it->path.substr(from, it->path.rfind('.') - from);
        }
        return "";
    }
    static int bursts(Model* model) {
        int n = 0;
        for (eng::Node* child : model->getChildren())
            if (dynamic_cast<eng::ParticleSystem*>(child)) ++n;
        return n;
    }

    eng::Scene* scene_ = nullptr;
};

}  // namespace modeltest
