// The bridge's way in: actions the native side handles at once, notifications by
// action 56, and the one-slot registry whose target hears unhandled results on the
// next scheduler tick, and never after it is destroyed.
#include <utility>
#include <vector>

#include "KzUtilsTestEnv.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "platform/bridge/DesktopJavaSide.h"
#include "platform/kzutils/KzValueObject.h"

namespace kztest {
namespace {

// Target for results handed back by the bridge. The value is copied into a string because the
// pointer is only good for the duration of the call.
class Receiver : public eng::Ref {
public:
    void onResult(int tag, const char* value) { got.emplace_back(tag, value); }
    std::vector<std::pair<int, std::string>> got;
};

class KzUtilsCallbackTest : public KzUtilsTest {
protected:
    void SetUp() override {
        KzUtilsTest::SetUp();
        receiver_ = new Receiver();
    }
    // The observers hold references into posts_, so they must go before the fixture does. The
    // receiver is released here unless a test has already done so and set the pointer to null.
    void TearDown() override {
        eng::NotificationCenter::instance().removeAllObservers(this);
        if (receiver_) receiver_->release();
        KzUtilsTest::TearDown();
    }
    // Registration is a side effect of asking a question, so this also sends action 3 to Java. The
    // tag given here does not filter anything: the target hears whatever tag the later cppcallback
    // brings.
    void registerReceiver(int tag = 4) {
        KzUtils::showMessageYesNo("Sure?", tag, receiver_, KZ_CALLBACK(&Receiver::onResult));
    }
    // Every post of `name`: the object's value as text ("-" for no object).
    std::vector<std::string>& observe(const std::string& name) {
        // A std::map keeps its elements in place when others are added, so the returned reference
        // and the one captured below stay valid across further observe() calls.
        auto& seen = posts_[name];
        eng::NotificationCenter::instance().addObserver(this, name, [&seen](eng::Ref* obj) {
            const KzValueObject* box = KzValueObject::from(obj);
            seen.push_back(box ? box->value().asString() : "-");
        });
        return seen;
    }

    Receiver* receiver_ = nullptr;
    std::map<std::string, std::vector<std::string>> posts_;
};

// Action 3 has no native handling, so its result goes to the registered target through the
// scheduler.
TEST_F(KzUtilsCallbackTest, UnhandledResultArrivesOnTheNextTick) {
    registerReceiver();
    KzUtils::cppcallback(4, "yes", 3);
    EXPECT_TRUE(receiver_->got.empty()) << "never inside the Java call";
    tick();
    ASSERT_EQ(receiver_->got.size(), 1u);
    EXPECT_EQ(receiver_->got[0], std::make_pair(4, std::string("yes")));
    tick();
    EXPECT_EQ(receiver_->got.size(), 1u) << "delivered once";
}

// There is one pending result, not a queue: the second overwrites the first, and the extra tick
// shows that nothing is left behind it.
TEST_F(KzUtilsCallbackTest, TwoResultsBeforeATickDeliverOnlyTheSecond) {
    registerReceiver();
    KzUtils::cppcallback(1, "first", 3);
    KzUtils::cppcallback(2, "second", 3);
    tick();
    tick();
    ASSERT_EQ(receiver_->got.size(), 1u);
    EXPECT_EQ(receiver_->got[0], std::make_pair(2, std::string("second")));
}

TEST_F(KzUtilsCallbackTest, ADestroyedTargetGetsNothing) {
    registerReceiver();
    KzUtils::cppcallback(4, "yes", 3);
    // This drops the only reference, so the receiver dies with a delivery pending; the registry
    // must not keep its target alive. The pointer is set to null so that TearDown does not release
    // it again.
    receiver_->release();
    receiver_ = nullptr;
    eng::test::LogCapture log;
    tick();
    EXPECT_EQ(log.count("KzUtils", {"target is gone"}), 1);
    // And a result that comes after the death is dropped before any timer.
    KzUtils::cppcallback(4, "late", 3);
    tick();
    // Still one line in total: the late result is dropped straight away, so no tick finds a
    // missing target and logs again.
    EXPECT_EQ(log.count("KzUtils", {"target is gone"}), 1);
}

TEST_F(KzUtilsCallbackTest, ANullTargetClearsTheRegistry) {
    registerReceiver();
    KzUtils::showMessage("no answer wanted");  // tag -1, no target
    KzUtils::cppcallback(4, "yes", 3);
    tick();
    EXPECT_TRUE(receiver_->got.empty());
}

// The slot is filled whether or not Java can be reached. The result then arrives under action 45
// although action 3 registered the target, so delivery does not compare the two.
TEST_F(KzUtilsCallbackTest, TheRegistryIsWrittenEvenWithoutTheJavaMethod) {
    java_->setMissing(RecordingJavaSide::Kind::VoidWithTag);
    registerReceiver(8);
    EXPECT_TRUE(java_->calls().empty());
    KzUtils::cppcallback(8, "x", 45);
    tick();
    ASSERT_EQ(receiver_->got.size(), 1u);
    EXPECT_EQ(receiver_->got[0].second, "x");
}

TEST_F(KzUtilsCallbackTest, HandledActionsNeverReachTheTarget) {
    // Something has to be loaded and playing before it can be paused; the clear() below then keeps
    // this set-up out of the list of operations.
    KzUtils::addEffect("sound/button.mp3");
    KzUtils::playBackgroundMusic("sound/background1.mp3");
    auto& closed = observe("qmGetFreeClosedNotif");
    auto& adColony = observe("qmAdColonyNotif");
    registerReceiver();
    audio_->clear();

    KzUtils::cppcallback(3, "", 54);
    EXPECT_TRUE(audio_->musicPaused());
    KzUtils::cppcallback(3, "", 55);
    EXPECT_FALSE(audio_->musicPaused());
    EXPECT_EQ(closed, std::vector<std::string>{"-"});
    // Action 53 passes its tag on as the object of the notification, which is why 12 arrives as
    // text; the closing notice from action 55 carries no object.
    KzUtils::cppcallback(12, "", 53);
    EXPECT_EQ(adColony, std::vector<std::string>{"12"});
    EXPECT_EQ((audio_->ops()),
              (std::vector<std::string>{"pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"}));
    tick();
    EXPECT_TRUE(receiver_->got.empty());
}

TEST_F(KzUtilsCallbackTest, Action76RestoresVolumesUnlessMuted) {
    KzUtils::setBackgroundMusicVolume(0.6f);
    KzUtils::setIsEffectMute(true);  // volume-0 mode: effects at 0
    // The engine is silenced behind the back of KzUtils, which still remembers 0.6 and can restore
    // it. Effects stay at 0 because they are muted.
    eng::AudioEngine::instance().setBackgroundMusicVolume(0.0f);
    KzUtils::cppcallback(0, "", 76);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
}

// Asking to quit changes nothing by itself; the director ends when the answer comes back as action
// 16.
TEST_F(KzUtilsCallbackTest, QuitAnswerEndsTheDirector) {
    registerReceiver();
    KzUtils::requestQuit();
    EXPECT_EQ(java_->last()->action, 16);
    EXPECT_FALSE(eng::Director::instance().isEnded());
    KzUtils::cppcallback(0, "", 16);
    EXPECT_TRUE(eng::Director::instance().isEnded());
}

TEST_F(KzUtilsCallbackTest, DesktopQuitEndsARunningGameOnTheNextFrame) {
    KzUtils::setJavaSide(std::make_unique<DesktopJavaSide>());
    eng::Director& d = eng::Director::instance();
    // One full frame is run first, so the quit meets a live scene. The request then takes effect
    // in the next mainLoop, which also lets go of that scene.
    d.runWithScene(eng::Scene::create());
    eng::Clock::instance().advanceMs(16);
    d.mainLoop();
    KzUtils::requestQuit();
    EXPECT_FALSE(d.isEnded());
    eng::Clock::instance().advanceMs(16);
    d.mainLoop();
    EXPECT_TRUE(d.isEnded());
    EXPECT_EQ(d.getRunningScene(), nullptr);
}

TEST_F(KzUtilsCallbackTest, Tag15DropsUnusedTexturesAndNothingElse) {
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    ASSERT_NE(cache, nullptr);
    cache->addImage(eng::Image(4, 4), "unused");
    eng::AutoreleasePool::current().drain();  // only the cache holds it now
    ASSERT_EQ(cache->textureCount(), 1u);
    registerReceiver();
    KzUtils::cppcallback(15, "", 16);  // the tag wins over the action
    EXPECT_EQ(cache->textureCount(), 0u);
    // With tag 0 the same action 16 would have ended the director, so this shows that tag 15 is
    // looked at first.
    EXPECT_FALSE(eng::Director::instance().isEnded());
    tick();
    EXPECT_TRUE(receiver_->got.empty());
}

// An empty object still means that an object was posted, holding empty text; a post without one
// would be recorded as "-".
struct NotifyCase {
    std::string value;
    std::string name;  // "" when nothing may be posted
    std::string object;
};

TEST_F(KzUtilsCallbackTest, Action56PostsNameBeforeTheFirstComma) {
    const std::vector<NotifyCase> table = {
        {"goldChanged,5", "goldChanged", "5"},
        {"a,b,c", "a", "b,c"},
        {"gift,", "gift", ""},
        {",x", "", ""},
        {"nocomma", "", ""},
        {"", "", ""},
    };
    auto& gold = observe("goldChanged");
    auto& a = observe("a");
    auto& gift = observe("gift");
    // Watches "x" to catch ",x" being posted under the text after its comma.
    auto& empty = observe("x");
    registerReceiver();
    for (const auto& row : table) {
        SCOPED_TRACE(row.value);
        // Counting over all four names means that a post under the wrong watched name is noticed
        // as well.
        size_t before = gold.size() + a.size() + gift.size() + empty.size();
        KzUtils::cppcallback(0, row.value.c_str(), 56);
        size_t after = gold.size() + a.size() + gift.size() + empty.size();
        if (row.name.empty()) {
            EXPECT_EQ(after, before);
        } else {
            ASSERT_EQ(after, before + 1);
            EXPECT_EQ(posts_[row.name].back(), row.object);
        }
    }
    tick();
    EXPECT_TRUE(receiver_->got.empty()) << "notifications are not results";
}

// Nothing is stored while the slot is empty, so a later registration cannot receive an older
// result.
TEST_F(KzUtilsCallbackTest, UnregisteredResultsAreDropped) {
    KzUtils::cppcallback(4, "yes", 3);
    registerReceiver();
    tick();
    EXPECT_TRUE(receiver_->got.empty()) << "a result that came before the registration is not kept";
}

TEST_F(KzUtilsCallbackTest, NativeSideForwardsBothEntryPoints) {
    registerReceiver();
    KzUtils::nativeSide().cppcallback(6, "ok", 3);
    tick();
    ASSERT_EQ(receiver_->got.size(), 1u);
    EXPECT_EQ(receiver_->got[0], std::make_pair(6, std::string("ok")));
    KzUtils::setAdsDisabled(true);
    EXPECT_EQ(KzUtils::nativeSide().javaActionRetString(39), "1");
}

}  // namespace
}  // namespace kztest
