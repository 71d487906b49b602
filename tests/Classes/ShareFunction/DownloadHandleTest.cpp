/*
 * Runs file downloads against a local HTTP server and checks both sides: the requests the server
 * received and the files left on disk. The fixture starts a new server and an empty target folder
 * for each test; a test puts files in the server's folder, downloads them by address and reads the
 * target back. Many tests place old content in the target first, to see whether a failure leaves
 * it alone. Further tests cover moving finished files to the app folder, the random tokens and the
 * creation of folders.
 */
#include "Classes/ShareFunction/DownloadHandle.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <fstream>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

namespace {

// A missing file reads as empty text, just like an empty one, so a check against "" would not
// prove that the file exists.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool markedForBackupExclusion(const std::filesystem::path& p) {
    unsigned char value = 0;
    // The buffer holds one byte, so getxattr returns 1 only for a value of at most that size. A
    // missing attribute or a longer value gives -1.
    return getxattr(p.c_str(), ns::FileManager::kSkipBackupAttribute, &value, 1) == 1 && value == 1;
}

std::vector<std::string> entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // A directory iterator has no fixed order, so the names are sorted to make them comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class DownloadHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.error();
        std::filesystem::create_directories(server.filesDir() / "app");
        std::ofstream(server.filesDir() / "app" / "page_1.json") << R"({"id":"1","name":"首页"})";
        // The target lies inside the temporary folder, so a file that escaped by one level would
        // still be seen there. The move test uses that outer folder as the app folder.
        target = temp.path() / "Temp";
        std::filesystem::create_directories(target);
    }

    std::string url(const std::string& path) const { return server.baseUrl() + path; }

    platform_server::Server server;
    testing_support::TempDir temp;
    std::filesystem::path target;
    DownloadHandle handle;
};

TEST_F(DownloadHandleTest, StoresTheFileUnderItsNameWithAFreshTokenPerCall) {
    std::ofstream(target / "page_1.json") << "old content";
    // The inode belongs to the file, not to its name. Writing into the existing file keeps the
    // number, while renaming another file over it would change it. The old file must therefore
    // exist before the first download.
    const auto inode = [&] {
        struct stat st {};
        return ::stat((target / "page_1.json").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto staged = inode();
    ASSERT_TRUE(handle.downloadFileToRes(url("app/page_1.json"), target));
    EXPECT_EQ(inode(), staged) << "written once in place, not to another name and moved";
    ASSERT_TRUE(handle.downloadFileToRes(url("app/page_1.json"), target));
    EXPECT_EQ(readFile(target / "page_1.json"), R"({"id":"1","name":"首页"})");
    EXPECT_EQ(entries(target), std::vector<std::string>{"page_1.json"});  // no temporary file left
    EXPECT_TRUE(markedForBackupExclusion(target));

    auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 2u);
    std::regex shape("/app/page_1\\.json\\?t=[A-Z]{10}");
    EXPECT_TRUE(std::regex_match(requests[0].target, shape)) << requests[0].target;
    EXPECT_TRUE(std::regex_match(requests[1].target, shape)) << requests[1].target;
    // Ten letters give 26^10, about 1.4e14, possible tokens, so two equal ones by chance are not a
    // practical concern.
    EXPECT_NE(requests[0].target, requests[1].target);
    using H = std::vector<std::pair<std::string, std::string>>;
    // The whole list is compared, so one extra request header would fail the test.
    EXPECT_EQ(requests[0].headers, (H{{"Host", "127.0.0.1:" + std::to_string(server.port())}}));
}

TEST_F(DownloadHandleTest, AnAddressWithAQueryGetsTheTokenAsAnotherParameterAndNamesItsFile) {
    std::ofstream(target / "page_1.json") << R"({"id":"old"})";
    // The query already has a parameter, so the token is joined with "&" instead of "?". The
    // fragment is not sent, and neither part gets into the file name.
    ASSERT_TRUE(handle.downloadFileToRes(url("app/page_1.json?v=2#top"), target));
    auto requests = server.lastRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(std::regex_match(requests[0].target, std::regex("/app/page_1\\.json\\?v=2&t=[A-Z]{10}")))
        << requests[0].target;
    EXPECT_EQ(readFile(target / "page_1.json"), R"({"id":"1","name":"首页"})");
    EXPECT_EQ(entries(target), std::vector<std::string>{"page_1.json"});
}

TEST_F(DownloadHandleTest, AJsonFileIsWrittenOnlyWhenItReadsAsAnObject) {
    const std::string kept = R"({"id":"kept"})";
    // The bodies are empty, not JSON at all, cut off, an array, a bare string, and an object with
    // broken UTF-8, where 0xC3 opens a two-byte character that never ends.
    for (const std::string& body :
         std::vector<std::string>{"", "<html>404</html>", R"({"id":"1","item":[)", "[1, 2]", "\"text\"",
                                  std::string("{\"a\":\"\xC3\"}")}) {
        SCOPED_TRACE(body);
        std::ofstream(server.filesDir() / "app" / "page_2.json", std::ios::trunc) << body;
        std::ofstream(target / "page_2.json", std::ios::trunc) << kept;
        EXPECT_FALSE(handle.downloadFileToRes(url("app/page_2.json"), target));
        EXPECT_EQ(readFile(target / "page_2.json"), kept);
    }
    // The ending is recognised in capitals too, otherwise this text would be stored like the one
    // in notes.txt.
    std::ofstream(server.filesDir() / "app" / "PAGE_3.JSON") << "cut off {";
    EXPECT_FALSE(handle.downloadFileToRes(url("app/PAGE_3.JSON"), target));

    // Other files are stored as they come.
    std::ofstream(server.filesDir() / "app" / "notes.txt") << "[1, 2";
    ASSERT_TRUE(handle.downloadFileToRes(url("app/notes.txt"), target));
    EXPECT_EQ(readFile(target / "notes.txt"), "[1, 2");
}

TEST_F(DownloadHandleTest, ErrorRepliesAndTransportFailuresWriteNothing) {
    std::ofstream(target / "missing.json") << "kept";
    EXPECT_FALSE(handle.downloadFileToRes(url("app/missing.json"), target));
    EXPECT_EQ(readFile(target / "missing.json"), "kept");
    ASSERT_EQ(server.lastRequests().size(), 1u);  // the request did go out and got its 404

    // Built while the server is running, since url() asks it for its address.
    const std::string address = url("app/page_1.json");
    server.stop();
    EXPECT_FALSE(handle.downloadFileToRes(address, target));
    EXPECT_EQ(entries(target), std::vector<std::string>{"missing.json"});
}

TEST_F(DownloadHandleTest, AListOfFilesArrivesWholeWithItsCountRisingByOne) {
    std::vector<std::string> urls;
    for (int i = 0; i < 12; ++i) {
        std::ofstream(server.filesDir() / "app" / ("p" + std::to_string(i) + ".json"))
            << "{\"i\":" << i << "}";
        urls.push_back(url("app/p" + std::to_string(i) + ".json"));
    }
    // The callback appends to a plain vector without a lock, so the test relies on the calls
    // coming one at a time.
    std::vector<size_t> counts;
    ASSERT_TRUE(handle.downloadFilesToRes(urls, target, [&](size_t n) { counts.push_back(n); }));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(readFile(target / ("p" + std::to_string(i) + ".json")),
                  "{\"i\":" + std::to_string(i) + "}");
    // Holds 1 to 12, so a count that is skipped, repeated or out of order fails the comparison.
    std::vector<size_t> rising(12);
    std::iota(rising.begin(), rising.end(), 1);
    EXPECT_EQ(counts, rising);

    // Of two addresses with one name, the later one's file is kept.
    std::filesystem::create_directories(server.filesDir() / "other");
    std::ofstream(server.filesDir() / "other" / "p0.json") << "{\"i\":\"other\"}";
    // If the outcome hung on which download ended first, a single round could still come out right
    // by luck.
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(handle.downloadFilesToRes({urls[0], url("other/p0.json")}, target, [](size_t) {}));
        EXPECT_EQ(readFile(target / "p0.json"), "{\"i\":\"other\"}");
    }

    // One missing file fails the list.
    urls.insert(urls.begin() + 1, url("app/missing.json"));
    EXPECT_FALSE(handle.downloadFilesToRes(urls, target, [](size_t) {}));
    // An empty list succeeds, and the callback must not run at all.
    EXPECT_TRUE(handle.downloadFilesToRes({}, target, [&](size_t) { ADD_FAILURE(); }));
}

TEST_F(DownloadHandleTest, NamesThatWouldLeaveTheFolderAreRefused) {
    const std::filesystem::path outside = temp.path();
    // Dots and separators are tried plain and percent-encoded: %2E is a dot, %2F a slash and %5C a
    // backslash. "app/?v=../x" has no name left once the query is cut. In "app/..#/page_1.json"
    // the fragment goes first, which leaves ".." as the name, not page_1.json.
    for (std::string path :
         {"app/", "app/..", "app/.", "app/%2e%2E", "app/%2E", "app/..%2Fpage_1.json", "app/a%2fb.json",
          "app/a%5Cb.json", "app/%2e%2e%2f%2e%2e%2fevil", "app/?v=../x", "app/..#/page_1.json"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(handle.downloadFileToRes(url(path), target));
    }
    EXPECT_FALSE(handle.downloadFileToRes("no-slash-at-all", target));
    // The refusal comes before any request is sent, not after the reply.
    EXPECT_TRUE(server.lastRequests().empty());
    EXPECT_TRUE(entries(target).empty());
    EXPECT_EQ(entries(outside), std::vector<std::string>{"Temp"});

    // A name that only looks odd is stored decoded.
    std::ofstream(server.filesDir() / "app" / "a%b.json") << R"({"odd":true})";
    // %25 decodes to a percent sign, so "a%25b.json" is stored as "a%b.json".
    EXPECT_TRUE(handle.downloadFileToRes(url("app/a%25b.json"), target));
    EXPECT_EQ(readFile(target / "a%b.json"), R"({"odd":true})");
}

TEST_F(DownloadHandleTest, FinishedDownloadsMoveIntoTheAppFolderAndFoldersStay) {
    const auto app = temp.path();
    std::ofstream(app / "page_1.json") << "old";
    std::ofstream(app / "icon.png") << "old icon";
    std::ofstream(target / "page_1.json") << "new";
    std::ofstream(target / "extra.json") << "extra";
    std::filesystem::create_directories(target / "folder");
    ASSERT_TRUE(handle.moveFilesToRes(target, app));
    EXPECT_EQ(readFile(app / "page_1.json"), "new");
    EXPECT_EQ(readFile(app / "extra.json"), "extra");
    EXPECT_EQ(readFile(app / "icon.png"), "old icon");
    // Only files are moved. A folder in the source stays where it is and does not make the move
    // fail.
    EXPECT_EQ(entries(target), std::vector<std::string>{"folder"});
    EXPECT_TRUE(markedForBackupExclusion(app));

    // A folder where a file should go: that file stays behind, the others move, and it is a failure.
    std::filesystem::create_directories(app / "blocked.json" / "inside");
    std::ofstream(target / "blocked.json") << "new";
    std::ofstream(target / "free.json") << "free";
    // False does not mean that nothing moved: the pass carries on after a file that fails, so the
    // caller may find the work partly done.
    EXPECT_FALSE(handle.moveFilesToRes(target, app));
    EXPECT_EQ(readFile(app / "free.json"), "free");
    EXPECT_TRUE(std::filesystem::exists(target / "blocked.json"));
    EXPECT_FALSE(handle.moveFilesToRes(temp.path() / "no-such-folder", app));
}

TEST_F(DownloadHandleTest, AWriteThatCannotHappenFails) {
    // This overload expects the folder to exist. The one that takes only a folder creates it.
    EXPECT_FALSE(handle.downloadFileToRes(url("app/page_1.json"), temp.path() / "no-such-folder"));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "no-such-folder"));
}

TEST(DownloadHandleTokens, AreTenLettersFromAToZ) {
    DownloadHandle handle;
    std::set<char> seen;
    // A thousand tokens hold 10,000 letters, so a letter of the alphabet that never turns up
    // points to a wrong range, not to chance.
    for (int i = 0; i < 1000; ++i) {
        std::string s = handle.randomString();
        ASSERT_EQ(s.size(), 10u);
        for (char c : s) {
            ASSERT_TRUE(c >= 'A' && c <= 'Z') << s;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 26u);
}

TEST(DownloadHandleFolders, AreCreatedAndMarkedOnlyOnceTheyExist) {
    testing_support::TempDir temp;
    DownloadHandle handle;
    const auto folder = temp.path() / "a" / "b" / "Temp";
    EXPECT_FALSE(handle.addSkipBackupAttributeToItemAtURL(folder));
    ASSERT_TRUE(handle.downloadFileToRes(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(markedForBackupExclusion(folder));
    // Calling it again for an existing folder succeeds, so callers need not check first.
    EXPECT_TRUE(handle.downloadFileToRes(folder));

    const auto file = temp.path() / "occupied";
    std::ofstream(file) << "x";
    // A regular file already has this name, so no folder can be made. Marking is not limited to
    // folders and works on the file.
    EXPECT_FALSE(handle.downloadFileToRes(file));
    EXPECT_TRUE(handle.addSkipBackupAttributeToItemAtURL(file));
    EXPECT_TRUE(markedForBackupExclusion(file));
}

}  // namespace
