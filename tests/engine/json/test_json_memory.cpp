// Ownership of a tree: block allocation through the hooks, release with the hook
// the tree was made with, refusal to dispose a record that is not a root, and
// allocation failure failing the parse without leaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "JsonTestUtil.h"
#include "tests/harness/LogCapture.h"

namespace {

struct HookCounts {
    int mallocs = 0;
    int frees = 0;
    int failAfter = -1;  // refuse allocations after this many (-1: never)
};
HookCounts g_a, g_b;

void* mallocA(size_t n) {
    if (g_a.failAfter >= 0 && g_a.mallocs >= g_a.failAfter) return nullptr;
    ++g_a.mallocs;
    return std::malloc(n);
}
void freeA(void* p) {
    ++g_a.frees;
    std::free(p);
}
void* mallocB(size_t n) {
    ++g_b.mallocs;
    return std::malloc(n);
}
void freeB(void* p) {
    ++g_b.frees;
    std::free(p);
}

std::string bigArray(int elements) {
    std::string s = "[";
    for (int i = 0; i < elements; ++i) s += (i ? ",{\"name\":\"item" : "{\"name\":\"item") + std::to_string(i) + "\"}";
    return s + "]";
}

class JsonMemory : public ::testing::Test {
protected:
    void SetUp() override {
        g_a = HookCounts{};
        g_b = HookCounts{};
        qm::_setMalloc(&mallocA);
        qm::_setFree(&freeA);
    }
    void TearDown() override {
        qm::_setMalloc(nullptr);
        qm::_setFree(nullptr);
    }
};

TEST_F(JsonMemory, TreeUsesFewBlocksAndFreesThemAll) {
    std::string text = bigArray(5000);  // 10000 records, 10000 texts
    qm::Json* root = qm::Json_create(text.c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(qm::Json_getSize(root), 5000);
    EXPECT_STREQ(qm::Json_getString(qm::Json_getItemAt(root, 4999), "NAME", nullptr), "item4999");
    EXPECT_GT(g_a.mallocs, 0);
    EXPECT_LT(g_a.mallocs, 100);  // blocks, not one allocation per record
    qm::Json_dispose(root);
    EXPECT_EQ(g_a.frees, g_a.mallocs);
}

TEST_F(JsonMemory, TreeIsReleasedWithTheHookItWasMadeWith) {
    qm::Json* root = qm::Json_create(bigArray(50).c_str());
    ASSERT_NE(root, nullptr);
    qm::_setMalloc(&mallocB);
    qm::_setFree(&freeB);
    qm::Json_dispose(root);
    EXPECT_EQ(g_a.frees, g_a.mallocs);
    EXPECT_EQ(g_b.frees, 0);
}

TEST_F(JsonMemory, AllocationFailureFailsTheParseWithoutLeaks) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    // Two bytes of text per record: far more tree than text, so several blocks.
    std::string text = "[0";
    for (int i = 0; i < 20000; ++i) text += ",0";
    text += "]";
    for (int allowed : {0, 1, 3}) {
        g_a = HookCounts{};
        g_a.failAfter = allowed;
        EXPECT_EQ(qm::Json_create(text.c_str()), nullptr) << allowed;
        EXPECT_EQ(g_a.frees, g_a.mallocs) << allowed;
        EXPECT_NE(qm::Json_getError(), nullptr);
    }
    EXPECT_TRUE(log.contains("out of memory"));
}

TEST_F(JsonMemory, DisposingARecordThatIsNotARootIsRefused) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    qm::Json* root = qm::Json_create("{\"a\":[1,2,{\"b\":\"text\"}],\"c\":\"d\"}");
    ASSERT_NE(root, nullptr);
    qm::Json* a = qm::Json_getItem(root, "a");
    for (qm::Json* inner : {a, qm::Json_getItemAt(a, 2), qm::Json_getItem(root, "c")}) qm::Json_dispose(inner);
    EXPECT_EQ(g_a.frees, 0);
    EXPECT_TRUE(log.contains("Json: Json_dispose: not the root of a tree; ignored"));
    EXPECT_EQ(jsontest::render(root), "{a:[1,2,{b:\"text\"}],c:\"d\"}");
    qm::Json_dispose(root);
    qm::Json_dispose(nullptr);
    EXPECT_EQ(g_a.frees, g_a.mallocs);
}

TEST_F(JsonMemory, CallocZeroFillsAndRefusesOverflow) {
    auto* p = static_cast<unsigned char*>(qm::_calloc(16, 4));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 0) << i;
    qm::_free(p);
    // Products past size_t on any word size, 32-bit included.
    const size_t half = std::numeric_limits<size_t>::max() / 2 + 1;
    EXPECT_EQ(qm::_calloc(half, 2), nullptr);
    EXPECT_EQ(qm::_calloc(2, half), nullptr);
    EXPECT_EQ(qm::_calloc(std::numeric_limits<size_t>::max(), std::numeric_limits<size_t>::max()), nullptr);
    EXPECT_EQ(g_a.frees, 1);
    qm::_free(nullptr);
    EXPECT_EQ(g_a.frees, 1);
}

}  // namespace
