/*
 * Checks how the shared photo album saves pictures as numbered PNG files under the sandbox home,
 * and how it reports success or failure. Each test runs on a manual clock with a temporary
 * directory as home, so a completion is seen only after advance(0) has let the queued work run.
 * The album outlives a single test, so the fixture resets it before and after. Completions made by
 * record() gather their outcomes in results, where the test body reads them.
 */
#include "Platform/PhotoAlbum/PhotoAlbum.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Sandbox.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class PhotoAlbumTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        // The album's folder is derived from the home, so the home must be set before a test
        // writes anything.
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        album.reset();
    }
    void TearDown() override {
        album.reset();
        ManualClockTest::TearDown();
    }
    // Each completion appends its outcome, so the entries stand in the order of the reports, and
    // an empty optional means success. The lambda captures this and must not run once the fixture
    // is gone.
    ui::PhotoAlbum::Completion record() {
        return [this](const std::optional<ui::Error>& e) { results.push_back(e); };
    }

    testing_support::TempDir home;
    ui::PhotoAlbum& album = ui::PhotoAlbum::shared();
    std::vector<std::optional<ui::Error>> results;
};

TEST_F(PhotoAlbumTest, WritesThePictureAndReportsOnTheMainQueue) {
    // Half-transparent red: the colour survives the trip through the file.
    std::shared_ptr<const ui::Image> picture =
        ui::Image::imageWithColor(ui::Color::rgba(1, 0, 0, 0.5), {3, 2});
    std::shared_ptr<const ui::Image> other = ui::Image::imageWithColor(ui::Color::blackColor(), {1, 1});

    album.writeImage(picture, record());
    album.writeImage(other, record());
    EXPECT_TRUE(results.empty()) << "reported on the main queue, not at once";
    advance(0);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0]);
    EXPECT_FALSE(results[1]);
    EXPECT_EQ(album.savedImages(), (std::vector<std::shared_ptr<const ui::Image>>{picture, other}));
    EXPECT_EQ(ui::PhotoAlbum::folder(), home.path() / "PhotoAlbum");
    auto first = ui::Image::imageWithContentsOfFile(home.path() / "PhotoAlbum" / "IMG_0001.PNG");
    auto second = ui::Image::imageWithContentsOfFile(home.path() / "PhotoAlbum" / "IMG_0002.PNG");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pixelWidth(), 3);
    EXPECT_EQ(first->pixelAt(2, 1), picture->pixelAt(2, 1));
    EXPECT_EQ(second->pixelWidth(), 1);

    // A writer that does not listen still saves; reset forgets the record, not the files.
    album.writeImage(picture, nullptr);
    // There is no advance(0) before this check: the record of saved pictures grows within
    // writeImage, and only the report waits for the queue.
    EXPECT_EQ(album.savedImages().size(), 3u);
    album.reset();
    EXPECT_TRUE(album.savedImages().empty());
    album.writeImage(picture, record());
    advance(0);
    // The numbering goes on past reset: the first two writes took 0001 and 0002, the one without a
    // listener 0003, so this one gets 0004.
    EXPECT_TRUE(fs::exists(home.path() / "PhotoAlbum" / "IMG_0004.PNG"));
}

TEST_F(PhotoAlbumTest, FailuresCarryATextToShowAndSaveNothing) {
    auto picture = ui::Image::imageWithColor(ui::Color::blackColor(), {2, 2});
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::shared_ptr<const ui::Image> image;
        int code;
    };
    const fs::path gone = home.path() / "gone";
    const Case cases[] = {
        {"access refused", [&] { album.setAccessDenied(true); }, picture, ui::PhotoAlbum::kAccessDeniedCode},
        {"no picture", [] {}, nullptr, ui::PhotoAlbum::kWriteFailedCode},
        {"a file where the folder should be",
         [&] { std::ofstream(home.path() / "PhotoAlbum") << "not a folder"; }, picture,
         ui::PhotoAlbum::kWriteFailedCode},
        {"a home that has gone away",
         [&] {
             ASSERT_TRUE(ns::Sandbox::setHome(gone));
             fs::remove_all(gone);
         },
         picture, ui::PhotoAlbum::kWriteFailedCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One case must not leak into the next. The third leaves a plain file named PhotoAlbum,
        // which remove_all deletes just as it would a folder.
        album.reset();
        fs::remove_all(home.path() / "PhotoAlbum");
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        c.arrange();
        results.clear();
        album.writeImage(c.image, record());
        advance(0);
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0]);
        EXPECT_EQ(results[0]->domain, ui::PhotoAlbum::kErrorDomain);
        EXPECT_EQ(results[0]->code, c.code);
        EXPECT_FALSE(results[0]->localizedDescription.empty());
        EXPECT_TRUE(album.savedImages().empty());
        // Matters most for the last case, where a write that recreated the missing home would
        // leave this directory behind.
        EXPECT_FALSE(fs::exists(gone)) << "nothing is made outside a living home";
    }

    // Once access is given again the album takes pictures.
    ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
    album.setAccessDenied(true);
    album.setAccessDenied(false);
    results.clear();
    album.writeImage(picture, record());
    advance(0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    EXPECT_EQ(album.savedImages().size(), 1u);
}

}  // namespace
