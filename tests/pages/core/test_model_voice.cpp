// The dressed pet's voice and life: talk() never repeats its last index, speak()
// never repeats the last greeting of any model, the idle schedule replays the
// animation and talks, can be stopped and started again; the pet number, its
// name and the voice counter.
#include <set>

#include "engine/io/Settings.h"
#include "pages/core/GameManager.h"
#include "tests/pages/core/ModelTestSupport.h"

namespace {

// These tests drive a model's two ways of speaking, its idle schedule and its construction, and
// read the results from a recording audio backend, the skeleton and captured warnings. talk()
// remembers its last index in the model, while speak() remembers its last line for all models
// together. The idle schedule calls on the animation and talk() at a set interval until it is
// stopped. Tests of random choice fix the seed first, so a failure can be repeated.
class ModelVoiceTest : public modeltest::ModelFixture {};

TEST_F(ModelVoiceTest, TalkNeverRepeatsTheLastIndexAndStopsTheLastLine) {
    Model* model = addModel(2);
    KzUtils::randomSeed(7);
    std::set<int> said;
    // Starts from the model's own initial value, so even the first talk is checked against it.
    int previous = model->getLastTalkIndex();
    unsigned previousId = 0;
    for (int n = 0; n < 200; ++n) {
        model->talk();
        int index = model->getLastTalkIndex();
        ASSERT_NE(index, previous) << "talk " << n;
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 2);
        // Indexes run from 0 to 2 and the sound files from 1 to 3, so index 0 plays the line
        // ending in 1.
        EXPECT_EQ(lastLine(), "DUB_Vickie_" + std::to_string(index + 1));
        // The id is 0 before the first talk, when there is no earlier line to have been stopped.
        if (previousId) {
            EXPECT_EQ(audio().effectState(static_cast<int>(previousId)),
                      eng::RecordingAudioBackend::EffectState::Stopped);
        }
        previousId = model->getTalkEffectId();
        said.insert(index);
        previous = index;
    }
    // Avoiding repeats must not shut out a line: over 200 talks all three turn up.
    EXPECT_EQ(said.size(), 3u);
}

TEST_F(ModelVoiceTest, SpeakNeverRepeatsTheLastLineEvenAcrossModels) {
    // Both models are the same pet and so share the same three lines. With different pets the
    // names could never match and the test would show nothing.
    Model* first = addModel(4);
    Model* second = addModel(4);
    KzUtils::randomSeed(11);
    std::string previous;
    std::set<std::string> said;
    for (int n = 0; n < 200; ++n) {
        (n % 2 ? second : first)->speak();
        std::string line = lastLine();
        ASSERT_NE(line, previous) << "speak " << n;
        EXPECT_EQ(line, Model::getLastSpokenVoice());
        // Finding the text at position 0 is a test that the line begins with it.
        EXPECT_EQ(line.rfind("DUB_Teenie_", 0), 0u) << line;
        said.insert(line);
        previous = line;
    }
    EXPECT_EQ(said.size(), 3u);
    EXPECT_NE(first->getSpeakEffectId(), 0u);
}

TEST_F(ModelVoiceTest, IdleReplaysTheAnimationAndTalksUntilStopped) {
    Model* model = addModel(5, 2.0f);
    frames(1);
    EXPECT_EQ(model->getSkeleton()->getAnimationName(0), "animation") << "building plays the idle animation";
    EXPECT_EQ(lastLine(), "") << "building does not talk";

    // Just past the first 2 second tick and well before the second at 4, so exactly one talk is
    // expected.
    advance(2.05);
    EXPECT_EQ(lastLine().rfind("DUB_Robbie_", 0), 0u);
    int talks = effectPlays("DUB_Robbie_1") + effectPlays("DUB_Robbie_2") + effectPlays("DUB_Robbie_3");
    EXPECT_EQ(talks, 1);
    EXPECT_FALSE(model->getSkeleton()->isSkeletonAniCompleted(0));

    model->stopModelEffect();
    EXPECT_EQ(audio().effectState(static_cast<int>(model->getTalkEffectId())),
              eng::RecordingAudioBackend::EffectState::Stopped);
    audio().clear();
    // Three full intervals of the old schedule, so a timer left running would be heard.
    advance(6.0);
    EXPECT_EQ(lastLine(), "") << "a stopped model stays quiet";

    // Starts the schedule again with a new interval of 1 second; the first talk comes after one
    // interval.
    model->reSetModelEffect(1.0f);
    advance(1.05);
    EXPECT_NE(lastLine(), "");
}

TEST_F(ModelVoiceTest, PlayAnimatesAndTalksOnlyForAScheduledCall) {
    Model* model = addModel(3);
    // Lets the idle animation end first, so that finding it running again below must be the work
    // of play().
    advance(5.0);
    // The argument is the elapsed time a scheduler passes. With 0 the animation restarts in
    // silence; a positive value also talks.
    model->play(0);
    EXPECT_FALSE(model->getSkeleton()->isSkeletonAniCompleted(0));
    EXPECT_EQ(lastLine(), "");
    model->play(0.5f);
    EXPECT_EQ(lastLine().rfind("DUB_Jeffie_", 0), 0u);
}

TEST_F(ModelVoiceTest, PetNumberNameAndSelectedPet) {
    struct Case {
        int asked, stored, want;
    };
    // asked <= 0 takes the stored selection; a number that is not a pet shows pet 1.
    const Case cases[] = {{4, 1, 4}, {0, 6, 6}, {-1, 3, 3}, {7, 2, 1}, {0, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "asked " << c.asked << ", stored " << c.stored);
        // Must come before the model is built, because creation reads the stored selection when no
        // pet is asked for.
        GameManager::sharedGameManager()->setSelectPetId(c.stored);
        captureWarnings();
        Model* model = addModel(c.asked);
        EXPECT_EQ(model->getModelNo(), c.want);
        EXPECT_EQ(model->getModelName(), modeltest::kPetNames[c.want - 1]);
        EXPECT_EQ(model->getSkeleton()->getSkeletonDataFile(), "game/skeleton/pet/" + model->getModelName() + ".json");
        // A pet asked for becomes the selected pet; a wrong number does not.
        const bool askedAPet = c.asked >= 1 && c.asked <= 6;
        EXPECT_EQ(GameManager::sharedGameManager()->getSelectPetId(), askedAPet ? c.asked : c.stored);
        // The warning names the number that was really tried: with 0 asked and 9 stored it speaks
        // of 9, not 0.
        const int given = c.asked > 0 ? c.asked : c.stored;
        if (c.want != given) {
            EXPECT_TRUE(warned("create: " + std::to_string(given) + " is not a pet; showing pet 1"));
        }
        model->removeFromParent();
    }
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Model::getModelName(n), modeltest::kPetNames[n - 1]);
    captureWarnings();
    // Looking up a name does not fall back to pet 1 as creation does; it gives an empty name.
    EXPECT_EQ(Model::getModelName(0), "");
    EXPECT_TRUE(warned("getModelName: 0 is not a pet"));
}

TEST_F(ModelVoiceTest, SetModelNoRefusesANumberThatIsNotAPet) {
    Model* model = addModel(3);
    captureWarnings();
    model->setModelNo(8);
    EXPECT_EQ(model->getModelNo(), 3);
    EXPECT_EQ(GameManager::sharedGameManager()->getSelectPetId(), 3);
    EXPECT_TRUE(warned("setModelNo: 8 is not a pet"));
}

TEST_F(ModelVoiceTest, VoiceCounterRunsOneToThreeAndWraps) {
    Model* model = addModel(6);
    EXPECT_EQ(model->getVoiceId(), 1);
    // The counter moves on first and then returns the new number, so a model standing at 1 answers
    // 2. The new value is also stored under the pet's name.
    EXPECT_EQ(model->getNextVoiceId(), 2);
    EXPECT_EQ(model->getNextVoiceId(), 3);
    EXPECT_EQ(model->getNextVoiceId(), 1);
    EXPECT_EQ(eng::Settings::instance().getInt("raccoon:voiceId"), 1);
    model->setVoiceId(3);
    EXPECT_EQ(model->getNextVoiceId(), 1);
}

TEST_F(ModelVoiceTest, RunSpeedAndCleaningReachTheSkeleton) {
    Model* model = addModel(2);
    frames(1);
    model->setRunSpeed(2.5f);
    EXPECT_FLOAT_EQ(model->getSkeleton()->getTimeScale(), 2.5f);
    // Makes sure the animation is running, so the completed state below comes from cleanModel().
    // An emptied track counts as completed and has no animation name.
    ASSERT_FALSE(model->getSkeleton()->isSkeletonAniCompleted(0));
    model->cleanModel();
    EXPECT_TRUE(model->getSkeleton()->isSkeletonAniCompleted(0));
    EXPECT_EQ(model->getSkeleton()->getPlayingAnimationName(0), "");
}

TEST_F(ModelVoiceTest, BuildingPutsThePetWhereThePlaceholderWas) {
    Model* model = addModel(2);
    KzSkeletonAnimation* pet = model->getSkeleton();
    eng::Node* placeholder = model->getSubNodeByKey(Model::kPlaceholderKey);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisible());
    // The pet stands beside the hidden placeholder, not inside it, since a child of a hidden node
    // would not be drawn.
    EXPECT_EQ(pet->getParent(), placeholder->getParent());
    EXPECT_EQ(pet->getLocalZOrder(), 110);
    EXPECT_EQ(pet->getPosition(), eng::Vec2(150, 230));  // the middle of the 300 x 460 model
    EXPECT_EQ(model->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(model->isIgnoreAnchorPointForPosition());
}

TEST_F(ModelVoiceTest, ASceneWithoutThePlaceholderStillShowsThePet) {
    Model* model = addModel(2);
    captureWarnings();
    // Builds the same model a second time from a scene that does not exist. It must still succeed,
    // with the pet attached to the model itself.
    ASSERT_TRUE(model->initFromJsonFile("game/json/no_such_model.json", 9));
    EXPECT_TRUE(warned("has no 'chooseAnimal'; the pet stands in the middle of the model"));
    ASSERT_NE(model->getSkeleton(), nullptr);
    EXPECT_EQ(model->getSkeleton()->getParent(), model);
}

TEST_F(ModelVoiceTest, ABadIdleIntervalLeavesThePetStillWithALogLine) {
    // Capturing starts before the model is built because the interval is checked during building.
    captureWarnings();
    Model* model = addModel(1, 0.0f);
    EXPECT_TRUE(warned("idle interval 0.000000 is not a time"));
    advance(3.0);
    EXPECT_EQ(lastLine(), "");
    EXPECT_NE(model->getSkeleton(), nullptr);
}

}  // namespace
