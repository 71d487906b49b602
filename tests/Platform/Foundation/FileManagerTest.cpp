/*
 * Runs the file helpers on real files in temporary folders and checks both what they return and
 * what they leave on disk. Failure shows as false or as an empty optional, and a refused operation
 * must leave the existing items as they were. Several tests bring about real system failures,
 * through a file size limit, a path that is a folder or a folder without write permission. Such
 * process or folder settings are put back before the results are compared.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "tests/support/TestSupport.h"

using ns::FileManager;
namespace fs = std::filesystem;

namespace {

// The unnamed stream is flushed and closed when the statement ends, so sizes and contents can be
// checked right after the call. Binary mode writes the bytes unchanged.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FileManagerTest, CopiesMovesAndRemovesFoldersRecursively) {
    testing_support::TempDir dir;
    const fs::path app = dir.path() / "app";
    // Missing parents are created by default: neither app nor pages exists yet. The false passed
    // at the end of this test turns that off, so a/b fails there.
    ASSERT_TRUE(FileManager::createDirectory(app / "pages/sub"));
    ASSERT_TRUE(FileManager::createDirectory(app / "empty"));
    writeText(app / "clientBase.json", "{\"a\":1}");
    writeText(app / "pages/sub/页面.json", std::string(1000, 'x'));

    const fs::path copy = dir.path() / "Documents/app";
    EXPECT_FALSE(FileManager::copyItem(app, copy)) << "the destination's folder is missing";
    ASSERT_TRUE(FileManager::createDirectory(dir.path() / "Documents"));
    ASSERT_TRUE(FileManager::copyItem(app, copy));
    EXPECT_EQ(FileManager::readFile(copy / "pages/sub/页面.json"), std::string(1000, 'x'));
    // Names only, in sorted order and one level deep: the files below pages are not listed.
    EXPECT_EQ(FileManager::contentsOfDirectory(copy),
              (std::vector<std::string>{"clientBase.json", "empty", "pages"}));
    // Only file contents count: 7 bytes of JSON plus the 1000 in the nested file; the folders add
    // nothing.
    EXPECT_EQ(FileManager::folderSize(copy), 1007u);
    EXPECT_EQ(FileManager::fileSize(copy / "clientBase.json"), 7u);

    writeText(dir.path() / "other.json", "new");
    EXPECT_FALSE(FileManager::copyItem(dir.path() / "other.json", copy / "clientBase.json"));
    EXPECT_FALSE(FileManager::moveItem(dir.path() / "other.json", copy / "clientBase.json"));
    EXPECT_EQ(FileManager::readFile(copy / "clientBase.json"), "{\"a\":1}")
        << "an existing item is never replaced";

    ASSERT_TRUE(FileManager::moveItem(copy, dir.path() / "moved"));
    bool isDirectory = false;
    EXPECT_FALSE(FileManager::fileExists(copy));
    EXPECT_TRUE(FileManager::fileExists(dir.path() / "moved/empty", &isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_TRUE(FileManager::fileExists(dir.path() / "moved/clientBase.json", &isDirectory));
    EXPECT_FALSE(isDirectory);

    EXPECT_TRUE(FileManager::removeItem(dir.path() / "moved"));
    EXPECT_FALSE(FileManager::removeItem(dir.path() / "moved"));
    // An absent folder gives no list at all, so a caller can tell it from an empty one.
    EXPECT_FALSE(FileManager::contentsOfDirectory(dir.path() / "moved"));
    EXPECT_FALSE(FileManager::createDirectory(app / "clientBase.json")) << "a file is in the way";
    EXPECT_FALSE(FileManager::createDirectory(dir.path() / "a/b", false));
}

TEST(FileManagerTest, ReadsWholeFilesAndChecksText) {
    testing_support::TempDir dir;
    // The length is given because the string would otherwise end at the zero byte. The byte 0xFF
    // cannot occur in UTF-8, so the content can be read as bytes but not as text.
    writeText(dir.path() / "bytes", std::string("a\0\xff", 3));
    writeText(dir.path() / "text", "中文\n");
    EXPECT_EQ(FileManager::readFile(dir.path() / "bytes"), std::string("a\0\xff", 3));
    EXPECT_FALSE(FileManager::readTextFile(dir.path() / "bytes"));
    EXPECT_EQ(FileManager::readTextFile(dir.path() / "text"), "中文\n");
    EXPECT_FALSE(FileManager::readFile(dir.path())) << "a folder is not a file";
    EXPECT_FALSE(FileManager::readFile(dir.path() / "absent"));
}

// Writing the new content fails: the old file must stay whole and no temporary file stays behind.
TEST(FileManagerTest, AFailedAtomicWriteLeavesTheOldFileIntact) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "history.plist";
    ASSERT_TRUE(FileManager::writeFileAtomically(file, "old"));
    const std::string big(64 * 1024, 'n');

    // A file size limit makes the write itself fail part way, also for root.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write call
    // returns an error that the code can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starts from the saved limits and lowers just the soft one. Raising a soft limit again up to
    // an unchanged hard limit needs no privilege.
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The new content is 65536 bytes against a limit of 4096, so it cannot be written in full. The
    // result is kept and compared later, because the limit covers the whole process and would also
    // apply to a test log written to a file.
    const bool written = FileManager::writeFileAtomically(file, big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(FileManager::readFile(file), "old");
    // The single name shows that the partly written temporary file was removed.
    EXPECT_EQ(FileManager::contentsOfDirectory(dir.path()), std::vector<std::string>{"history.plist"});

    // A rename that fails (the path is a folder) leaves that folder alone.
    ASSERT_TRUE(FileManager::createDirectory(dir.path() / "folder"));
    writeText(dir.path() / "folder/inside", "kept");
    EXPECT_FALSE(FileManager::writeFileAtomically(dir.path() / "folder", "new"));
    EXPECT_EQ(FileManager::readFile(dir.path() / "folder/inside"), "kept");
    EXPECT_EQ(FileManager::contentsOfDirectory(dir.path()),
              (std::vector<std::string>{"folder", "history.plist"}));

    // The same content goes through once the limit is back, which ties the failure above to the
    // limit.
    ASSERT_TRUE(FileManager::writeFileAtomically(file, big));
    EXPECT_EQ(FileManager::readFile(file), big);
}

TEST(FileManagerTest, AFolderWithoutWriteAccessRefusesTheWrite) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "a.plist";
    ASSERT_TRUE(FileManager::writeFileAtomically(file, "old"));
    // The file itself stays writable. The write is refused because replacing a file atomically
    // needs a new entry in its folder, and the folder no longer allows one.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(FileManager::writeFileAtomically(file, "new"));
    // Write permission comes back so that the folder can be emptied again.
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(FileManager::readFile(file), "old");
}

TEST(FileManagerTest, SkipBackupMarkIsReportedAsTheFileSystemTakesIt) {
    testing_support::TempDir dir;
    const fs::path folder = dir.path() / "Documents";
    ASSERT_TRUE(FileManager::createDirectory(folder));
    const bool marked = FileManager::addSkipBackupAttribute(folder);
    char value = 0;
    const ssize_t n = getxattr(folder.c_str(), FileManager::kSkipBackupAttribute, &value, 1);
    // Not every file system accepts user attributes, so either answer may be right. What counts is
    // that the returned value agrees with the attribute read back; getxattr gives -1 when there is
    // none.
    EXPECT_EQ(marked, n == 1 && value == 1);
    EXPECT_EQ(FileManager::addSkipBackupAttribute(folder), marked) << "marking a marked folder again";
    EXPECT_FALSE(FileManager::addSkipBackupAttribute(dir.path() / "absent"));
}

TEST(FileManagerTest, SynchronizesTheNamedFilesOfAFolderOrSaysWhyNot) {
    testing_support::TempDir dir;
    ASSERT_TRUE(
        FileManager::writeFileAtomically(dir.path() / "a.json", "{}", FileManager::Writeback::StartNow));
    ASSERT_TRUE(FileManager::writeFileAtomically(dir.path() / "b.png", "png"));
    EXPECT_EQ(FileManager::readFile(dir.path() / "a.json"), "{}");
    // Names are relative to the folder. One absent name fails the whole call, while an empty list
    // succeeds as long as the folder itself exists.
    EXPECT_TRUE(FileManager::synchronizeFiles(dir.path(), {"a.json", "b.png"}));
    EXPECT_TRUE(FileManager::synchronizeFiles(dir.path(), {}));
    EXPECT_FALSE(FileManager::synchronizeFiles(dir.path(), {"a.json", "absent"}));
    EXPECT_FALSE(FileManager::synchronizeFiles(dir.path() / "absent", {}));
    EXPECT_FALSE(FileManager::synchronizeFiles(dir.path() / "a.json", {})) << "a file is no folder";
}

}  // namespace
