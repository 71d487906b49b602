/*
 * Exercises platform effects that a test cannot see or hear, by reading back what the library
 * keeps of them: posted notifications, played sounds, the pasteboard's string and the titles of
 * built-in controls. Much of this state is reached through static accessors and shared between
 * tests. The fixture therefore drops its observers on the way out, and the language test ends by
 * setting the device's language again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/MessageComposeViewController.h"
#include "Platform/UIKit/MoviePlayerController.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/SystemSound.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/VideoThumbnail.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

class RecordedEffectsTest : public uikit_test::UIKitTest {
protected:
    void TearDown() override {
        // The observers are registered under the fixture's address and capture locals of the test
        // by reference. They have to go before the fixture does, or a later post could call into
        // storage that no longer exists.
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        UIKitTest::TearDown();
    }
};

TEST_F(RecordedEffectsTest, MoviePlayerPostsItsFullscreenAndFinishNotifications) {
    auto player = ui::MoviePlayerController::create("file:///movies/a.mp4");
    auto other = ui::MoviePlayerController::create("file:///movies/b.mp4");
    std::vector<std::string> seen;
    auto& center = ns::NotificationCenter::defaultCenter();
    for (const char* name : {ui::MoviePlayerController::kWillEnterFullscreenNotification,
                             ui::MoviePlayerController::kWillExitFullscreenNotification,
                             ui::MoviePlayerController::kPlaybackDidFinishNotification}) {
        // Passing the player as the object narrows the observer to that sender, which is why the
        // fullscreen change of the other player adds nothing to the list.
        center.addObserver(this, name, player.get(), [&](const ns::Notification& n) {
            seen.push_back(n.name + " " + n.userInfo.description());
        });
    }
    player->setShouldAutoplay(false);
    player->prepareToPlay();
    // With autoplay off, preparing leaves the player stopped; the same call with autoplay on
    // starts it.
    EXPECT_EQ(player->playbackState(), ui::MoviePlaybackState::Stopped);
    player->setShouldAutoplay(true);
    player->prepareToPlay();
    EXPECT_EQ(player->playbackState(), ui::MoviePlaybackState::Playing);
    EXPECT_EQ(player->backgroundView()->superview(), player->view());

    player->setFullscreen(true, true);
    player->setFullscreen(true, true);  // no change, no notification
    other->setFullscreen(true);
    player->setFullscreen(false);
    player->finishPlayback(ui::MovieFinishReason::UserExited);
    // Five calls leave three entries: entering, leaving and finishing. The repeated
    // setFullscreen(true) and the call on the other player account for the two that are absent.
    ASSERT_EQ(seen.size(), 3u);
    // An rfind from position 0 that returns 0 means the entry begins with the name. The rest of
    // the entry is the description of userInfo, where the searches for a value look.
    EXPECT_EQ(seen[0].rfind(ui::MoviePlayerController::kWillEnterFullscreenNotification, 0), 0u);
    EXPECT_NE(seen[0].find("= 1"), std::string::npos) << seen[0];
    EXPECT_EQ(seen[1].rfind(ui::MoviePlayerController::kWillExitFullscreenNotification, 0), 0u);
    EXPECT_EQ(seen[2].rfind(ui::MoviePlayerController::kPlaybackDidFinishNotification, 0), 0u);
    EXPECT_NE(seen[2].find("= 2"), std::string::npos) << seen[2];
    EXPECT_EQ(player->playbackState(), ui::MoviePlaybackState::Stopped);
    EXPECT_EQ(ui::videoThumbnail("file:///movies/a.mp4", 1, {600, 450}), nullptr);
}

TEST_F(RecordedEffectsTest, SoundsAndPasteboardAreRecordedUntilANewApplication) {
    testing_support::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the sound is created from it.
    std::ofstream(dir.path() / "scan.wav") << "RIFF";
    uint32_t scan = ui::SystemSound::create((dir.path() / "scan.wav").string());
    EXPECT_NE(scan, 0u);
    // A path without a file gives 0, so 0 is never the id of a sound that was created.
    EXPECT_EQ(ui::SystemSound::create((dir.path() / "missing.wav").string()), 0u);
    ui::SystemSound::play(ui::SystemSound::kVibrate);
    ui::SystemSound::play(scan);
    // Played ids are kept in the order of the calls, and the vibration is recorded like a sound,
    // under its own id 4095.
    EXPECT_EQ(ui::SystemSound::played(), (std::vector<uint32_t>{4095, scan}));
    EXPECT_EQ(ui::SystemSound::pathOf(scan), (dir.path() / "scan.wav").string());
    ui::Pasteboard::general().setString("http://example.invalid/share");
    EXPECT_EQ(ui::Pasteboard::general().string(), "http://example.invalid/share");

    ui::Application::resetShared();
    EXPECT_TRUE(ui::SystemSound::played().empty());
    // After the reset the pasteboard holds no string at all, which differs from holding an empty
    // one.
    EXPECT_EQ(ui::Pasteboard::general().string(), std::nullopt);
}

TEST_F(RecordedEffectsTest, TheSystemsOwnTextsFollowTheDevicesLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> texts;  // the composer's cancel, the back button, the More tab
    };
    for (const Case& c :
         {Case{"zh-Hans", {"取消", "返回", "更多"}}, Case{"en", {"Cancel", "Back", "More"}}}) {
        SCOPED_TRACE(c.language);
        // The language is set before the controllers are built, and each round builds new ones, so
        // no title can be left over from the round before.
        ui::Device::current().setLanguage(c.language);
        auto composer = ui::MessageComposeViewController::create();
        auto nav = ui::NavigationController::create(std::make_shared<ui::ViewController>());
        nav->view();
        // The back button needs a controller to go back to, hence a second one on top of the root.
        nav->pushViewController(std::make_shared<ui::ViewController>(), false);
        std::vector<std::string> shown = {
            composer->topViewController()->navigationItem().rightBarButtonItem->title,
            nav->navigationBar()->backButton()->title(ui::ControlStateNormal),
            ui::TabBarController::create()->moreNavigationController()->tabBarItem().title};
        EXPECT_EQ(shown, c.texts);
    }
    // The loop ends on English and the device is shared, so this leaves zh-Hans in place for
    // whatever runs next in the process.
    ui::Device::current().setLanguage("zh-Hans");
}

}  // namespace
