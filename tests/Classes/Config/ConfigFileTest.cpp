/*
 * Checks that reading a config file gives a dictionary whatever is on disk, so callers can look up
 * keys without testing for failure first. A table of file names runs against one temporary
 * directory holding a good file, broken ones and a folder.
 */
#include "Classes/Config/ConfigFile.h"
#include "tests/Classes/Config/ConfigTestSupport.h"

using namespace config_test;

namespace {

TEST(ConfigFile, AnythingButAJsonObjectReadsAsTheEmptyObject) {
    testing_support::TempDir dir;
    for (const char* name : {"not-utf8.json", "truncated.json", "array.json", "page.json"})
        copyFixture(name, dir.path(), name);
    std::filesystem::create_directory(dir.path() / "folder.json");
    std::filesystem::create_directory(dir.path() / "sub");
    // This copy really exists and is valid, so the empty result for "sub/page.json" comes from the
    // path in the name and not from an absent file.
    copyFixture("page.json", dir.path() / "sub", "page.json");

    struct Case {
        std::string fileName;
        bool object;
    } cases[] = {
        {"page.json", true},       {"absent.json", false},  {"not-utf8.json", false},
        {"truncated.json", false}, {"array.json", false},   {"folder.json", false},
        {"sub/page.json", false},  {"../page.json", false}, {"", false},
    };
    for (const auto& c : cases) {
        ns::Value v = ConfigFile::readObject(c.fileName, dir.path().string());
        // Stops the test here, since the count below only makes sense for a dictionary.
        ASSERT_TRUE(v.isDictionary()) << c.fileName;
        // An empty object is how failure shows, so page.json must hold at least one key for this
        // to tell success from failure.
        EXPECT_EQ(v.count() > 0, c.object) << c.fileName;
    }
}

}  // namespace
