// GameManager: the stored keys (names, defaults, flushed at once), the gold and
// star rules, the new-item mark key order, "goldChanged", and the two picture
// tables that stand in for listing a slot folder.
#include <functional>
#include <memory>

#include "engine/io/NotificationCenter.h"
#include "engine/io/Settings.h"
#include "pages/core/GameManager.h"
#include "pages/core/ModelTables.h"
#include "tests/harness/GameGlobals.h"
#include "tests/harness/HeadlessTest.h"

namespace {

// Drives the one shared game manager against a settings store that is reset around each test.
// Values go in through the manager's setters or straight into the settings, and come back through
// its getters, through a second store opened on the same path, and through captured log lines. An
// observer counts the gold notices, so a test can tell a refused change from an accepted one that
// left the balance alone. The picture tables are checked against a list held here, and against the
// slot names the model uses.
class GameManagerTest : public eng::test::HeadlessTest {
protected:
    // The globals are reset before the manager is fetched, so the pointer held by the test is
    // taken after the reset. The observer is registered under this fixture, the same key that
    // TearDown uses to remove it.
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::test::resetGameGlobals();
        gm = GameManager::sharedGameManager();
        eng::NotificationCenter::instance().addObserver(this, "goldChanged", [this](eng::Ref*) { ++goldPosts; });
    }
    void TearDown() override {
        // The observer's lambda holds a pointer to this fixture. Left registered, a later gold
        // notice would increment a counter in a destroyed object.
        eng::NotificationCenter::instance().removeAllObservers(this);
        eng::test::resetGameGlobals();  // while the test's settings file is still there
        HeadlessTest::TearDown();
    }
    // The store as a restarted app would read it from disk.
    std::unique_ptr<eng::Settings> reopened() const {
        // A separate object on the same path does not share the live store's memory, so a value
        // that was set but never flushed does not show up here.
        return std::make_unique<eng::Settings>(eng::Settings::instance().path());
    }

    GameManager* gm = nullptr;
    int goldPosts = 0;
};

TEST_F(GameManagerTest, FreshInstallAnswersTheDefaults) {
    EXPECT_EQ(gm->getGoldSum(), 0);
    EXPECT_TRUE(gm->getFirstPlayGame());
    EXPECT_EQ(gm->getUserName(), "");
    EXPECT_EQ(gm->getUserUniqueId(), "");
    EXPECT_EQ(gm->getSelectPetId(), 1);
    EXPECT_EQ(gm->getStar(3), 0);
    EXPECT_EQ(gm->getTotalStar(), 0);
    EXPECT_FALSE(gm->getMarkShowed(7, 103));
}

// The cases run on one store with no reset between them, so the getters after the loop see all of
// their values together. Gold ends at 5 because saveGold adds to a balance that starts at 0.
TEST_F(GameManagerTest, EverySetterWritesItsKeyToDiskAtOnce) {
    struct Case {
        const char* key;
        std::function<void(GameManager*)> set;
        std::function<void(const eng::Settings&)> check;
    };
    // The defaults passed when reading back differ from the expected values (-1 for numbers, true
    // for firstPlayGame), so a missing key cannot pass as a stored one.
    const Case cases[] = {
        {"gold", [](GameManager* g) { g->saveGold(5); },
         [](const eng::Settings& s) { EXPECT_EQ(s.getInt("gold", -1), 5); }},
        {"firstPlayGame", [](GameManager* g) { g->setNotFirstPlayGame(); },
         [](const eng::Settings& s) { EXPECT_FALSE(s.getBool("firstPlayGame", true)); }},
        {"userName", [](GameManager* g) { g->setUserName("Ann"); },
         [](const eng::Settings& s) { EXPECT_EQ(s.getString("userName"), "Ann"); }},
        {"userId", [](GameManager* g) { g->setUserUniqueId("id 42/&<x>"); },
         [](const eng::Settings& s) { EXPECT_EQ(s.getString("userId"), "id 42/&<x>"); }},
        {"petId", [](GameManager* g) { g->setSelectPetId(4); },
         [](const eng::Settings& s) { EXPECT_EQ(s.getInt("petId", -1), 4); }},
        {"star003", [](GameManager* g) { g->setStar(3, 5); },
         [](const eng::Settings& s) { EXPECT_EQ(s.getInt("star003", -1), 5); }},
        {"star008", [](GameManager* g) { g->setStar(8, 1); },
         [](const eng::Settings& s) { EXPECT_EQ(s.getInt("star008", -1), 1); }},
        {"markShowed103_7", [](GameManager* g) { g->setMarkShowed(7, 103, true); },
         [](const eng::Settings& s) { EXPECT_TRUE(s.getBool("markShowed103_7", false)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(gm);
        EXPECT_FALSE(eng::Settings::instance().hasUnsavedChanges());
        auto disk = reopened();
        EXPECT_TRUE(disk->has(c.key));
        c.check(*disk);
    }
    // The getters read back what was stored.
    EXPECT_EQ(gm->getGoldSum(), 5);
    EXPECT_FALSE(gm->getFirstPlayGame());
    EXPECT_EQ(gm->getSelectPetId(), 4);
    EXPECT_TRUE(gm->getMarkShowed(7, 103));
    // The order of the two numbers matters: (7, 103) is stored as markShowed103_7, so the swapped
    // pair is a different mark and still unset.
    EXPECT_FALSE(gm->getMarkShowed(103, 7));
    EXPECT_EQ(GameManager::markShowedKey(12, 104), "markShowed104_12");
    EXPECT_EQ(GameManager::starKey(1), "star001");
}

TEST_F(GameManagerTest, SubGoldNeverGoesBelowZeroAndAlwaysTellsTheChange) {
    struct Case {
        int balance, taken, left;
    };
    // Taking 11 from 10 leaves 0, not -1. Taking 0 is accepted and still posts one notice, unlike
    // a negative amount, which posts none.
    const Case cases[] = {{10, 3, 7}, {10, 10, 0}, {10, 11, 0}, {0, 1, 0}, {10, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.taken);
        // The balance is written straight to the settings, so preparing a case does not go through
        // the manager's own gold rules.
        eng::Settings::instance().setInt("gold", c.balance);
        goldPosts = 0;
        gm->subGold(c.taken);
        EXPECT_EQ(gm->getGoldSum(), c.left);
        EXPECT_EQ(reopened()->getInt("gold", -1), c.left);
        EXPECT_EQ(goldPosts, 1);
    }
}

TEST_F(GameManagerTest, SaveGoldAddsAndTellsTheChange) {
    gm->saveGold(7);
    gm->saveGold(5);
    EXPECT_EQ(gm->getGoldSum(), 12);
    EXPECT_EQ(goldPosts, 2);
}

// The later, lower result of 2 does not replace the 5 on level 3. The total is then 5 + 2 + 3 =
// 10, with the unplayed levels adding 0.
TEST_F(GameManagerTest, StarsKeepTheBestResultAndAddUpOverTheEightLevels) {
    gm->setStar(3, 5);
    gm->setStar(3, 2);
    EXPECT_EQ(gm->getStar(3), 5);
    EXPECT_EQ(reopened()->getInt("star003", -1), 5);
    gm->setStar(1, 2);
    gm->setStar(8, 3);
    EXPECT_EQ(gm->getTotalStar(), 10);
}

TEST_F(GameManagerTest, WrongValuesAreRefusedWithALogLine) {
    captureWarnings();
    eng::Settings::instance().setInt("gold", 10);
    gm->subGold(-5);
    gm->saveGold(-5);
    EXPECT_EQ(gm->getGoldSum(), 10);
    EXPECT_EQ(goldPosts, 0);
    EXPECT_TRUE(warned("subGold: -5 is not a number of coins to take"));
    EXPECT_TRUE(warned("saveGold: -5 is not a number of coins to add"));

    // Levels run from 1 to 8, so 9 and 0 are the nearest numbers outside. Neither may leave a key
    // behind, or the store would hold stars that belong to no level.
    gm->setStar(9, 3);
    gm->setStar(0, 3);
    EXPECT_TRUE(warned("setStar: there is no level 9"));
    EXPECT_FALSE(eng::Settings::instance().has("star009"));
    EXPECT_FALSE(eng::Settings::instance().has("star000"));
    EXPECT_EQ(gm->getTotalStar(), 0);
}

TEST_F(GameManagerTest, GoldStopsAtTheLargestBalanceInsteadOfWrappingAround) {
    // 2147483600 + 100 is 2147483700, which is 53 more than a 32-bit int can hold. The balance
    // therefore gains only 47 coins.
    eng::Settings::instance().setInt("gold", 2147483600);
    gm->saveGold(100);
    EXPECT_EQ(gm->getGoldSum(), 2147483647);
}

// Item numbers (without ".png") per slot folder, in table order.
struct TableCase {
    // Selects both the parent folder and the getter. The same folder name can stand in both groups
    // with different pictures: arml1 has eight clothes but two accessories.
    bool accessory;
    const char* folder;
    const char* items;
};
const TableCase kTables[] = {
    {false, "arml1", "002_02 004_04 005_05 008_05 011_04 013_01 016_01 026_01"},
    {false, "arml2", "008_04 011_05 023_04 024_02"},
    {false, "arml3", ""},
    {false, "armr1", "002_03 004_02 005_06 008_02 011_02 013_02"},
    {false, "armr2", "008_01 011_01"},
    {false, "armr3", ""},
    {false, "body",
     "001_03 002 003_03 004_03 005 006_01 007_01 008_03 009_01 010_03 011 012_01 013_04 014 015_01 "
     "016_01 017_01 018 020_02 022_01 023 024 026_03"},
    {false, "body_b", "004_01 005_02 006_02 010_01 012_02 016_03"},
    {false, "Bottoms",
     "002_04 003_02 007_02 009_02 010_02 013_03 015_02 016_02 019 020_01 021 022_02 023_03 024_01 "
     "025 026_02"},
    {false, "Bottoms_b", "007_03 026_04"},
    {true, "arml1", "014_01 022_01"},
    {true, "arml2", "017_01"},
    {true, "arml3", "001 011 023"},
    {true, "armr1", ""},
    {true, "armr2", ""},
    {true, "armr3", "003 004 005 006 007 008 009 010 012 015 016 024 026"},
    {true, "body", "014 017 019 020 021 022 025"},
    {true, "face", "002 013 018"},
};

TEST_F(GameManagerTest, PictureTablesListEverySlotFolderInOrder) {
    for (const TableCase& c : kTables) {
        std::string dir =
            std::string("game/P003/choosePage/clothes/") + (c.accessory ? "peijian/" : "shangyi/") + c.folder;
        SCOPED_TRACE(dir);
        std::vector<std::string> files =
            c.accessory ? gm->getToolFilesFromVector(dir) : gm->getClothFilesFromVector(dir);
        std::string joined;
        for (const std::string& f : files) {
            // Stops the test before the substr calls below: on a name shorter than four
            // characters, size() - 4 would wrap around and substr would throw.
            ASSERT_GT(f.size(), 4u);
            EXPECT_EQ(f.substr(f.size() - 4), ".png");
            joined += (joined.empty() ? "" : " ") + f.substr(0, f.size() - 4);
        }
        // Comparing one joined string checks content, order and count together, so a missing,
        // doubled or swapped picture fails.
        EXPECT_EQ(joined, c.items);
    }
}

TEST_F(GameManagerTest, EverySlotOfThePetHasItsFolderInTheTables) {
    captureWarnings();
    for (bool accessory : {false, true}) {
        const int slots = accessory ? modeltables::kAccessorySlotCount : modeltables::kClothesSlotCount;
        for (int i = 0; i < slots; ++i) {
            std::string slot = accessory ? modeltables::accessorySlot(i) : modeltables::clothesSlot(i);
            std::string dir = modeltables::slotFolder(slot);
            // The returned list is ignored because a known folder may hold no pictures. Only the
            // log line tells an unknown folder from an empty one.
            accessory ? gm->getToolFilesFromVector(dir) : gm->getClothFilesFromVector(dir);
            EXPECT_FALSE(warned("'" + dir + "' is not a slot folder")) << slot;
        }
    }
}

TEST_F(GameManagerTest, UnknownFolderGivesAnEmptyListAndALogLine) {
    // The second path differs from a listed folder only by its trailing slash: paths must match
    // exactly and are not tidied first.
    const char* dirs[] = {"game/P003/choosePage/clothes/peijian/nothing", "game/P003/choosePage/clothes/shangyi/body/",
                          "", "game/P003/choosePage/clothes/maozi"};
    for (const char* dir : dirs) {
        SCOPED_TRACE(dir);
        captureWarnings();
        EXPECT_TRUE(gm->getClothFilesFromVector(dir).empty());
        EXPECT_TRUE(gm->getToolFilesFromVector(dir).empty());
        EXPECT_TRUE(warned(std::string("getClothFilesFromVector: '") + dir + "' is not a slot folder"));
        EXPECT_TRUE(warned(std::string("getToolFilesFromVector: '") + dir + "' is not a slot folder"));
    }
    // A listed folder without pictures gives an empty list too, so callers cannot detect a wrong
    // path from emptiness alone.
    EXPECT_TRUE(gm->getToolFilesFromVector("game/P003/choosePage/clothes/peijian/armr1").empty());
}

// Both fill methods can be called again on filled tables. If they appended instead, the sizes
// would be 4 and 6.
TEST_F(GameManagerTest, RefillingTheTablesDoesNotDoubleThem) {
    gm->setClothsPathMap();
    gm->setToolPathMap();
    EXPECT_EQ(gm->getClothFilesFromVector("game/P003/choosePage/clothes/shangyi/armr2").size(), 2u);
    EXPECT_EQ(gm->getToolFilesFromVector("game/P003/choosePage/clothes/peijian/face").size(), 3u);
}

}  // namespace
