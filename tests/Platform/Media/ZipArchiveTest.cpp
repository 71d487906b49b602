/*
 * Writes real zip files with minizip into a temporary folder, unpacks them with ZipArchive and
 * looks at what reached the disk. One test covers folders, overwriting and a missing archive; the
 * other runs a table of entries that must make the whole unpack fail.
 */
#include "Platform/Media/ZipArchive.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "tests/Platform/Media/MediaTestSupport.h"
#include "tests/support/TestSupport.h"

using media::ZipArchive;

namespace {

struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;
};

// Returns void because gtest's ASSERT macros can only be used in functions that do. A name ending
// in "/" makes a folder entry, and for a symlink the content is the link's target.
void writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    for (const auto& e : entries) {
        zip_fileinfo info{};
        // Made on Unix (3): the high half of the external attributes holds the file mode.
        info.external_fa = (e.symlink ? 0120777u : 0100644u) << 16;
        ASSERT_EQ(zipOpenNewFileInZip4_64(z, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                          Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0, 0),
                  ZIP_OK);
        zipWriteInFileInZip(z, e.content.data(), unsigned(e.content.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
}

}  // namespace

TEST(ZipArchiveTest, UnpacksFoldersAndOverwrites) {
    testing_support::TempDir dir;
    auto zip = dir.path() / "issue.zip";
    writeZip(zip, {{"pages/", ""}, {"pages/1.txt", "one"}, {"cover.txt", "new cover"}});
    auto dest = dir.path() / "issue";
    std::filesystem::create_directories(dest);
    { std::ofstream(dest / "cover.txt") << "old"; }
    ASSERT_TRUE(ZipArchive::unpack(zip, dest, true));
    EXPECT_EQ(media_test::readFile(dest / "pages/1.txt"), "one");
    EXPECT_EQ(media_test::readFile(dest / "cover.txt"), "new cover");
    EXPECT_FALSE(ZipArchive::unpack(dir.path() / "missing.zip", dest, true));
}

TEST(ZipArchiveTest, RefusesArchivesThatReachOutsideTheFolder) {
    struct Case {
        const char* what;
        ZipEntry bad;
    };
    const Case cases[] = {
        {"parent", {"../x", "escaped"}},
        {"nested parent", {"a/../../x", "escaped"}},
        {"backslash parent", {"a\\..\\..\\x", "escaped"}},
        {"absolute", {"/abs", "escaped"}},
        {"drive", {"C:/x", "escaped"}},
        {"symbolic link", {"link", "/etc/passwd", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        auto zip = dir.path() / "bad.zip";
        // The good entry comes first: an unpacker that checked names only as it reached them would
        // already have written good.txt.
        writeZip(zip, {{"good.txt", "fine"}, c.bad});
        // Two levels deep, so that "../x" would land in out/x, still within the temporary folder
        // and where the check below looks.
        auto dest = dir.path() / "out" / "issue";
        EXPECT_FALSE(ZipArchive::unpack(zip, dest, true));
        // Nothing at all is unpacked, inside or outside.
        EXPECT_FALSE(std::filesystem::exists(dest / "good.txt"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "x"));
        EXPECT_FALSE(std::filesystem::exists(dest / "link"));
    }
    // Two dots inside a name are not a step to the parent folder.
    EXPECT_TRUE(ZipArchive::isSafeEntry("a/b..c/d.txt", false));
}
