// FileUtils' whole-file read: every byte of empty, small and large files comes
// back, and a missing file is a failure with nothing read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "tests/harness/TempFolder.h"

namespace {

struct ReadCase {
    const char* name;
    size_t size;
};

class FileUtilsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FileUtilsRead, GivesBackEveryByte) {
    eng::test::TempFolder folder;
    std::string bytes(GetParam().size, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);  // zeros included
    eng::test::TempFolder::write(folder.file("f.bin"), bytes);
    bool ok = false;
    std::vector<uint8_t> data = eng::FileUtils::instance().getDataFromFile(folder.file("f.bin"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileUtilsRead,
                         ::testing::Values(ReadCase{"empty", 0}, ReadCase{"one_byte", 1}, ReadCase{"small", 1000},
                                           ReadCase{"large", 300 * 1024 + 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FileUtilsReadMissing, FailsWithNothing) {
    bool ok = true;
    EXPECT_TRUE(eng::FileUtils::instance().getDataFromFile("/nonexistent/petcare/none.bin", &ok).empty());
    EXPECT_FALSE(ok);
}

}  // namespace
