// Folders, folder listing through the Java side, copy and delete, and the geometry
// helpers whose edge values callers depend on.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "KzUtilsTestEnv.h"
#include "engine/scene/Node.h"

namespace {
// When armed, readdir fails with EIO after this many entries, as a failing disk or
// a vanished network folder does; otherwise it is the C library's own.
int g_readdirFailsAfter = -1;
}  // namespace

// This binary's readdir stands in front of the C library's (the folder listing calls
// it through the dynamic linker). dirent.h may name the 64-bit one under this name.
extern "C" struct dirent* readdir(DIR* d) {
#if defined(__USE_FILE_OFFSET64) && !defined(__LP64__)
    static const char* const kRealName = "readdir64";
#else
    static const char* const kRealName = "readdir";
#endif
    using Readdir = struct dirent* (*)(DIR*);
    // RTLD_NEXT finds the definition after this one in the search order; calling readdir by name
    // here would recurse for ever. The lookup is done once.
    static const Readdir real = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, kRealName));
    // The counter stays at 0 once it gets there, so each further call fails too until a test
    // disarms it. A null return alone also means the end of the folder; errno is what marks it as
    // an error.
    if (g_readdirFailsAfter == 0) {
        errno = EIO;
        return nullptr;
    }
    // Armed with 3, three calls go through to the real function and the fourth fails. The resting
    // value of -1 passes both tests untouched.
    if (g_readdirFailsAfter > 0) --g_readdirFailsAfter;
    return real(d);
}

namespace kztest {
namespace {

class KzUtilsFilesTest : public KzUtilsTest {};

TEST_F(KzUtilsFilesTest, WritableSubFoldersAreMadeAndKeptInside) {
    std::string path = KzUtils::getWritableFolderPath("shots/2026");
    EXPECT_EQ(path, writableFolder() + "shots/2026");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The folder asks for 0755 and the process mask takes bits away, so the expected mode depends
    // on the environment: a mask of 077 would leave 0700. umask hands back the mask that was in
    // force when the folder was made.
    EXPECT_EQ(st.st_mode & 0777, 0755u & ~static_cast<unsigned>(::umask(022)) & 0777);
    EXPECT_EQ(KzUtils::getCachesFolderPath(nullptr), writableFolder());
    eng::test::LogCapture log;
    // A path that climbs out or is absolute gets the writable folder itself as its answer, with
    // one log line for each refusal.
    EXPECT_EQ(KzUtils::getWritableFolderPath("../../etc"), writableFolder());
    EXPECT_EQ(KzUtils::getWritableFolderPath("/etc"), writableFolder());
    EXPECT_EQ(log.count("KzUtils", {"would leave the writable folder"}), 2);
}

TEST_F(KzUtilsFilesTest, AssetFoldersAreListedByTheJavaSide) {
    java_->setAnswer(28, "b.png|a.png|c.png|");
    struct OrderCase {
        int order;
        std::vector<std::string> want;
    };
    // Order 0 keeps Java's order and 1 sorts by name. Order 2 reverses the answer instead of
    // sorting downwards: b, a, c becomes c, a, b. The closing "|" adds no empty entry, and each
    // name gets the folder in front.
    const std::vector<OrderCase> table = {
        {0, {"game/p/b.png", "game/p/a.png", "game/p/c.png"}},
        {1, {"game/p/a.png", "game/p/b.png", "game/p/c.png"}},
        {2, {"game/p/c.png", "game/p/a.png", "game/p/b.png"}},
    };
    for (const auto& row : table) {
        std::vector<std::string> out;
        KzUtils::getFolderFiles("game/p", out, ".png", row.order);
        EXPECT_EQ(out, row.want) << "order " << row.order;
    }
    java_->setAnswer(28, "");
    std::vector<std::string> none;
    KzUtils::getFolderFiles("game/empty", none, ".png", 1);
    EXPECT_TRUE(none.empty());
}

TEST_F(KzUtilsFilesTest, AppFoldersAreReadDirectly) {
    std::string dir = KzUtils::getWritableFolderPath("listing");
    ::mkdir((dir + "/sub.png").c_str(), 0755);
    // Only two of these may be listed. The hidden file, the text file and the name that merely
    // contains ".png" are left out, and so is the folder sub.png made above.
    for (const char* n : {"b.png", "a.png", ".hidden.png", "c.txt", "d.png.txt"}) std::ofstream(dir + "/" + n) << "x";
    std::vector<std::string> out = {"kept"};
    KzUtils::getFolderFiles(dir, out, ".png", 1);
    // Results are appended and only the new part is sorted: the paths begin with "/", which sorts
    // before "k", so sorting the whole vector would move "kept" to the end.
    EXPECT_EQ(out, (std::vector<std::string>{"kept", dir + "/a.png", dir + "/b.png"}));
    EXPECT_TRUE(java_->calls().empty()) << "no question to the Java side";
    eng::test::LogCapture log;
    std::vector<std::string> none;
    KzUtils::getFolderFiles(writableFolder() + "absent", none, ".png", 0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(log.count("KzUtils", {"getFolderFiles", "absent"}), 1);
}

TEST_F(KzUtilsFilesTest, AFolderThatFailsToReadListsNothingAndSaysSo) {
    std::string dir = KzUtils::getWritableFolderPath("failing");
    for (const char* n : {"a.png", "b.png", "c.png"}) std::ofstream(dir + "/" + n) << "x";
    // The folder holds three files besides "." and "..", so a failure after three entries comes
    // before the end of the listing.
    for (int failsAfter : {0, 3}) {  // at once, and part-way through the entries
        eng::test::LogCapture log;
        std::vector<std::string> out = {"kept"};
        g_readdirFailsAfter = failsAfter;
        KzUtils::getFolderFiles(dir, out, ".png", 1);
        // Disarmed at once, because the counter is global and would break any other folder read in
        // this process.
        g_readdirFailsAfter = -1;
        // Entries read before the failure are thrown away, so the caller sees either the whole
        // folder or its vector unchanged.
        EXPECT_EQ(out, (std::vector<std::string>{"kept"})) << "fails after " << failsAfter;
        EXPECT_EQ(log.count("KzUtils", {"getFolderFiles", dir, std::strerror(EIO)}), 1) << "fails after " << failsAfter;
    }
    std::vector<std::string> out;
    KzUtils::getFolderFiles(dir, out, ".png", 1);
    EXPECT_EQ(out.size(), 3u) << "the same folder, read whole";
}

TEST_F(KzUtilsFilesTest, CopyAndDeleteFiles) {
    std::string from = writableFolder() + "src.bin", to = writableFolder() + "dst.bin";
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string at once. Together with 0xff it shows that the copy is byte for byte.
    std::ofstream(from, std::ios::binary) << std::string("\x00\x01\xff pet", 7);
    ASSERT_TRUE(KzUtils::copyFile(from, to));
    std::ifstream in(to, std::ios::binary);
    std::string copied((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(copied, std::string("\x00\x01\xff pet", 7));
    EXPECT_TRUE(KzUtils::fileExists(to));
    EXPECT_TRUE(KzUtils::deleteFile(to));
    EXPECT_FALSE(KzUtils::fileExists(to));
    eng::test::LogCapture log;
    EXPECT_FALSE(KzUtils::copyFile(writableFolder() + "missing.bin", to));
    EXPECT_FALSE(KzUtils::deleteFile(to));
    EXPECT_EQ(log.count("KzUtils", {"copyFile", "missing.bin"}), 1);
    EXPECT_EQ(log.count("KzUtils", {"deleteFile", "dst.bin"}), 1);
    KzUtils::deleteFile(from);
}

struct AngleCase {
    eng::Vec2 p1, p2;
    float radian, normal;
};

TEST_F(KzUtilsFilesTest, AnglesBetweenPoints) {
    const float pi = eng::kPi;
    // The angle is that of p1 seen from p2. The first result ignores the signs and stays between 0
    // and pi/2; the second goes round the full circle. For (-1,-1) the sides are equal, giving
    // pi/4, and the third quadrant adds pi, giving 5pi/4. Two equal points give 0 and pi, an edge
    // value to keep.
    const std::vector<AngleCase> table = {
        {{1, 0}, {0, 0}, 0, 0},           {{0, 1}, {0, 0}, pi / 2, pi / 2},
        {{-1, 0}, {0, 0}, 0, pi},         {{0, -1}, {0, 0}, pi / 2, 3 * pi / 2},
        {{1, 1}, {0, 0}, pi / 4, pi / 4}, {{-1, -1}, {0, 0}, pi / 4, 5 * pi / 4},
        {{2, 2}, {2, 2}, 0, pi},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.p1.x) + "," + std::to_string(row.p1.y));
        EXPECT_NEAR(KzUtils::twoPointRadian(row.p1, row.p2), row.radian, 1e-5);
        EXPECT_NEAR(KzUtils::twoPointRadianNormal(row.p1, row.p2), row.normal, 1e-5);
    }
    // The shorter way round is returned, whichever angle comes first: 350 and 10 are 340 apart one
    // way and 20 the other. The largest possible result is 180.
    EXPECT_FLOAT_EQ(KzUtils::subDegree(350, 10), 20);
    EXPECT_FLOAT_EQ(KzUtils::subDegree(10, 350), 20);
    EXPECT_FLOAT_EQ(KzUtils::subDegree(90, 270), 180);
    EXPECT_FLOAT_EQ(KzUtils::radianToDegree(1), 57.295776f);
    EXPECT_FLOAT_EQ(KzUtils::degreeToRadian(180), 180 * 0.017453292f);
}

TEST_F(KzUtilsFilesTest, WorldBoxesAnchorsAndVisibility) {
    eng::Node* parent = eng::Node::create();
    eng::Node* child = eng::Node::create();
    eng::Node* other = eng::Node::create();
    parent->addChild(child);
    parent->addChild(other);
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setContentSize(eng::Size(10, 20));
    child->setAnchorPoint(eng::Vec2(0, 0));
    child->setPosition(5, 5);
    other->setContentSize(eng::Size(4, 4));
    other->setAnchorPoint(eng::Vec2(0, 0));
    other->setPosition(-10, 0);
    // The parent's scale applies to offset and size alike: x is 100 + 2 * 5 = 110, y is 50 + 2 * 5
    // = 60, and 10 by 20 becomes 20 by 40.
    EXPECT_EQ(KzUtils::calculateAABBInWorld(child), eng::Rect(110, 60, 20, 40));
    // The null pointer ends the argument list and needs the cast to be passed as a node pointer.
    // The other box is 80, 50, 8, 8, so the union runs from 80 to 130 and from 50 to 100.
    EXPECT_EQ(KzUtils::combineAABBInWorld(child, other, static_cast<eng::Node*>(nullptr)), eng::Rect(80, 50, 50, 50));
    EXPECT_EQ(KzUtils::combineAABBInWorld(eng::Rect(0, 0, 1, 1), child), eng::Rect(0, 0, 130, 100));
    // Zooming keeps the centre, here (20, 30): half of 20 by 40 is 10 by 20, which starts at (15,
    // 20).
    EXPECT_EQ(KzUtils::zoomRect(eng::Rect(10, 10, 20, 40), 0.5f), eng::Rect(15, 20, 10, 20));

    eng::Rect before = KzUtils::calculateAABBInWorld(child);
    child->setScale(1.5f);
    // Measured again after the scaling, since the comparison below must use the box as it stood
    // just before the anchor changed. The child's own scale makes sure that the position is
    // corrected by the scaled size.
    before = KzUtils::calculateAABBInWorld(child);
    KzUtils::setNodeAnchorPoint(child, eng::Vec2(0.5f, 1));
    EXPECT_EQ(child->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_TRUE(KzUtils::calculateAABBInWorld(child).origin.fuzzyEquals(before.origin, 1e-4f));

    EXPECT_TRUE(KzUtils::isVisibleInParent(child));
    // Only the parent's flag changes, so the answer must come from looking up the chain and not
    // from the child alone.
    parent->setVisible(false);
    EXPECT_FALSE(KzUtils::isVisibleInParent(child));
    EXPECT_FALSE(KzUtils::isVisibleInParent(nullptr));

    eng::Vec2 a(1, 2);
    KzUtils::ccpAdd(a, eng::Vec2(3, 4));
    EXPECT_EQ(a, eng::Vec2(4, 6));
    eng::Vec2 pts[2] = {{1, 1}, {2, 2}};
    // The copy belongs to the caller: clearCcpArray only resets its points, and releaseCcpArray
    // must follow to free it.
    eng::Vec2* copy = KzUtils::cloneCcpArray(pts, 2);
    EXPECT_EQ(copy[1], eng::Vec2(2, 2));
    KzUtils::clearCcpArray(copy, 2);
    EXPECT_EQ(copy[1], eng::Vec2());
    KzUtils::releaseCcpArray(copy);
}

TEST_F(KzUtilsFilesTest, DatesAreLocalTimeStamps) {
    std::string full = KzUtils::getSystemYMDHMS(), day = KzUtils::getSystemYMD();
    ASSERT_EQ(full.size(), 14u);
    ASSERT_EQ(day.size(), 8u);
    EXPECT_EQ(full.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(full.substr(0, 8), day);
}

}  // namespace
}  // namespace kztest
