/*
 * Builds pages from JSON items, opens them in the running sample app and checks what the items
 * turn into and what a tap on them does: page links, an enlarged picture, movies, audio, texts and
 * web pictures. A test writes its page file, opens it through the root controller, finds the views
 * again among the children of the page's scroll view and taps them with the event injector. Time
 * moves only as far as a test advances it or waits for a condition. The movie player, the audio
 * player and the active audio button are held by the app delegate's side, not by a page, so the
 * tests also follow them from one item or page to the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Classes/Config/VideoItemInfo.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BigPicScrollView.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/StaticItemView/AudioStreamer.h"
#include "Classes/StaticItemView/MoreTextView.h"
#include "Classes/StaticItemView/WebVideoView.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/MoviePlayerController.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/Shell/SampleAppPageTest.h"

namespace {

using shell_test::pageFile;
namespace fs = std::filesystem;
using Movie = ui::MoviePlayerController;

// An item of the given module type at a frame, with more keys as JSON members.
std::string item(int type, int x, int y, int w, int h, const std::string& more) {
    return "{\"sys_x\":\"" + std::to_string(x) + "\",\"sys_y\":\"" + std::to_string(y) + "\",\"sys_w\":\"" +
           std::to_string(w) + "\",\"sys_h\":\"" + std::to_string(h) + "\",\"sys_moduleType\":\"" +
           std::to_string(type) + "\"" + (more.empty() ? "" : "," + more) + "}";
}

class PageItemsTest : public shell_test::SampleAppPageTest {
protected:
    // Opens a page as if the page on screen had asked for it, then gives the change one second to
    // finish. A wrong page is reported but does not stop the test, because a gtest ASSERT cannot
    // be used in a function that returns a value.
    std::shared_ptr<MainController> open(const std::string& id) {
        root->loadMainView(id, "0", visiblePage());
        advance(1.0);
        EXPECT_EQ(visiblePageId(), id);
        return visiblePage();
    }
    // A page of our own items, opened from the page on screen.
    std::shared_ptr<MainController> openItems(const std::string& items) {
        // The file has to be in the client folder before the page is opened. Another call in the
        // same test would replace it.
        writeClientFile("page_1900.json", pageFile("1900", items));
        return open("1900");
    }
    // Finds direct children only, in the order of the scroll view. Items that become another kind
    // of view are left out, so an index here need not be the index in the page's item list.
    static std::vector<std::shared_ptr<CustomButton>> buttons(const MainController& page) {
        std::vector<std::shared_ptr<CustomButton>> found;
        for (const auto& view : page.scrollView->subviews())
            if (auto button = std::dynamic_pointer_cast<CustomButton>(view)) found.push_back(button);
        return found;
    }
    // Gives the first match, or null when no button carries the name, which callers check before
    // they use it.
    static std::shared_ptr<CustomButton> buttonWithUrl(const MainController& page,
                                                       const std::string& netUrl) {
        for (const auto& button : buttons(page))
            if (button->netUrl() == netUrl) return button;
        return nullptr;
    }
    // The enlarged picture is a child of the window, not of the page, so it is searched for there.
    std::shared_ptr<BigPicScrollView> bigPicture() {
        for (const auto& view : state().window->subviews())
            if (auto big = std::dynamic_pointer_cast<BigPicScrollView>(view)) return big;
        return nullptr;
    }
    // Reads the picture from the image view attached to the button as its object, not from the
    // button's own image. Without a view or a picture the result is "".
    std::string shownPicture(const CustomButton& button) {
        auto view = button.objectAs<ui::ImageView>();
        return view && view->image() ? std::filesystem::path(view->image()->path()).filename().string() : "";
    }
    bool shows(const std::string& text) { return ui::EventInjector().findText(text) != nullptr; }
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    void tap(const std::shared_ptr<ui::View>& view) { ASSERT_TRUE(ui::EventInjector().tapView(view)); }
    std::string clientPath(const std::string& name) { return (fs::path(clientDir()) / name).string(); }
    // The content is no real movie; the tests using it need only a file that exists under the
    // name.
    void writeFile(const std::string& name) { std::ofstream(clientPath(name)) << "movie"; }
};

TEST_F(PageItemsTest, ButtonsOfTheMainPageOpenTheirPages) {
    struct Case {
        const char* title;
        const char* page;
    } cases[] = {{"九宫格 Grid", "1101"}, {"表单 Form", "1106"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ui::EventInjector().tapText(c.title)) << c.title;
        advance(1.0);
        EXPECT_EQ(visiblePageId(), c.page) << c.title;
        // The titles are found on the main page, so it has to be back on screen before the next
        // case taps.
        root->loadMainView("1002", "0", visiblePage());
        advance(1.0);
    }
}

// The picture starts hidden and grows with a timer. Size and opacity share one value, 0.03125 +
// 0.0096875 x count: tick 1 gives 0.0409375, tick 50 gives 0.515625 and tick 100 gives exactly 1.
TEST_F(PageItemsTest, BannerGrowsIntoTheBigPictureOverAHundredTicks) {
    auto page = visiblePage();
    auto banner = buttonWithUrl(*page, "banner_big.png");
    ASSERT_TRUE(banner);
    tap(banner);
    auto big = bigPicture();
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->isHidden());
    EXPECT_FALSE(big->isUserInteractionEnabled());
    EXPECT_EQ(big->frame(), ui::Rect(0, 0, 320, 568));
    ASSERT_TRUE(big->contextImageView()->image());
    EXPECT_EQ(fs::path(big->contextImageView()->image()->path()).filename(), "banner_big.png");
    EXPECT_EQ(page->smallPicBtn(), banner);
    // While the picture grows the banner takes no taps, so a second growth cannot be started on
    // top of the first.
    EXPECT_FALSE(banner->isEnabled());

    struct Tick {
        int count;
        double scale;
    } ticks[] = {{1, 0.0409375}, {50, 0.515625}, {99, 0.9903125}};
    for (const auto& t : ticks) {
        // Moves in steps of a millisecond so that the wanted tick is not passed, and gives up
        // after 1000 steps if the timer stands still. The exact count is then required, because
        // the expected scale holds for that tick alone.
        for (int step = 0; step < 1000 && page->timerCount < t.count; ++step) advance(0.001);
        ASSERT_EQ(page->timerCount, t.count);
        EXPECT_FALSE(big->isHidden());
        EXPECT_NEAR(big->alpha(), t.scale, 1e-6) << t.count;
        EXPECT_NEAR(big->transform().a, t.scale, 1e-6);
        EXPECT_NEAR(big->transform().d, t.scale, 1e-6);
        EXPECT_FALSE(banner->isEnabled()) << t.count;
        EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    }
    // Enough for the one tick still open, from 99 to 100. That last tick enables the banner and
    // the picture again and hides the status bar.
    advance(0.003);
    EXPECT_EQ(page->timerCount, 100);
    EXPECT_DOUBLE_EQ(big->alpha(), 1.0);
    EXPECT_TRUE(banner->isEnabled());
    EXPECT_TRUE(big->isUserInteractionEnabled());
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    advance(1.0);
    EXPECT_EQ(page->timerCount, 100) << "the timer stops at the last tick";
}

TEST_F(PageItemsTest, SampleVideoOfAWebPageOpensTheWebVideoScreen) {
    auto page = open("1004");
    auto video = buttons(*page);
    // The video button is known by the VideoItemInfo attached to it. The word "template" is
    // required because the type of b is not known until the generic lambda is used.
    auto it = std::find_if(video.begin(), video.end(),
                           [](auto& b) { return b->template objectAs<VideoItemInfo>() != nullptr; });
    ASSERT_NE(it, video.end());
    EXPECT_EQ((*it)->frame(), ui::Rect(10, 316, 300, 170));
    EXPECT_TRUE((*it)->image()) << "the cover picture of bgType 2";
    tap(*it);
    advance(1.0);
    auto screen = std::dynamic_pointer_cast<WebVideoView>(page->navigationController()->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->videoURL(), "https://video.lumora-demo.cn/tea/brewing.html");
    // A page address opens its own screen, so no movie player may have been made for it.
    EXPECT_FALSE(app().thePlayerMovie);
}

// The four items are a full-screen movie, a movie in place, a file that does not exist and an
// empty file name. They share one page, so each tap also shows what happens to the player of the
// item before.
TEST_F(PageItemsTest, MoviesPlayFullScreenOrInPlace) {
    writeFile("clip.mp4");
    writeFile("clip.MP4x");
    auto page = openItems(
        item(5, 0, 0, 300, 150, R"("data_videoFile":"clip.mp4","style_fullPlayFlag":"1")") + "," +
        item(
            5, 0, 160, 200, 100,
            R"("data_videoFile":"clip.mp4","style_fullPlayFlag":"0","style_bgType":"1","style_bgColor":"00FF00")") +
        "," + item(5, 0, 270, 200, 100, R"("data_videoFile":"gone.mp4","style_fullPlayFlag":"1")") + "," +
        item(5, 0, 380, 200, 50, R"("data_videoFile":"","style_fullPlayFlag":"1")"));
    auto items = buttons(*page);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->backgroundColor(), ui::Color::redColor()) << "the button under a missing thumbnail";

    // Full screen: rotation only while the movie is full screen; leaving it (by the Done button or
    // at the end) takes the view away and, from system 6 on, turns the status bar to portrait.
    struct Leave {
        bool finish;
        double systemVersion;
        ui::InterfaceOrientation after;
    } leaves[] = {{true, 7, ui::InterfaceOrientation::Portrait},
                  {false, 6, ui::InterfaceOrientation::Portrait},
                  {false, 5.1, ui::InterfaceOrientation::LandscapeLeft}};
    for (const auto& l : leaves) {
        // Set before the tap, so the whole life of the player falls under the version of the case.
        state().systemVersion = l.systemVersion;
        tap(items[0]);
        auto full = app().thePlayerMovie;
        ASSERT_TRUE(full);
        EXPECT_EQ(full->contentURL(), "file://" + clientPath("clip.mp4"));
        EXPECT_TRUE(full->isFullscreen());
        EXPECT_EQ(full->playbackState(), ui::MoviePlaybackState::Playing);
        EXPECT_EQ(full->view()->superview().get(), items[0].get());
        EXPECT_EQ(full->view()->frame(), ui::Rect(0, 0, 300, 150));
        EXPECT_TRUE(state().canRotate);
        // Turned away from portrait on purpose; otherwise a status bar that was left alone could
        // not be told from one that was turned back.
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
        // The first case lets the movie run to its end, the others leave full screen as the Done
        // button does. Both ways have to end in the same clean-up.
        l.finish ? full->finishPlayback() : full->setFullscreen(false);
        EXPECT_FALSE(state().canRotate) << l.systemVersion;
        EXPECT_FALSE(full->isFullscreen());
        EXPECT_FALSE(full->view()->superview());
        EXPECT_EQ(ui::Application::shared().statusBarOrientation(), l.after) << l.systemVersion;
    }

    // In place: the player starts by itself over the item's background colour; the full-screen
    // player is no more.
    tap(items[0]);
    // Kept so that the checks can still reach this player after the next tap has put another in
    // its place.
    auto first = app().thePlayerMovie;
    tap(items[1]);
    auto inPlace = app().thePlayerMovie;
    ASSERT_NE(inPlace, first);
    EXPECT_EQ(first->playbackState(), ui::MoviePlaybackState::Stopped);
    EXPECT_FALSE(first->view()->superview());
    EXPECT_FALSE(inPlace->isFullscreen());
    EXPECT_EQ(inPlace->playbackState(), ui::MoviePlaybackState::Playing);
    ASSERT_EQ(inPlace->backgroundView()->subviews().size(), 1u);
    // The item's 00FF00 arrives as red 0, green 1, blue 0 on a single view inside the player's
    // background.
    EXPECT_EQ(inPlace->backgroundView()->subviews()[0]->backgroundColor(), ui::Color::rgba(0, 1, 0));
    // A movie that started in place follows the same rule: rotation is allowed while it is full
    // screen and ends with it.
    inPlace->setFullscreen(true);
    EXPECT_TRUE(state().canRotate);
    inPlace->finishPlayback();
    EXPECT_FALSE(state().canRotate);

    // Missing files: the toast, and the player on screen keeps playing.
    tap(items[1]);
    auto playing = app().thePlayerMovie;
    // The name that is empty must count as missing as well: joined to the client folder it would
    // give the folder itself, which does exist.
    for (size_t i : {2u, 3u}) {
        tap(items[i]);
        EXPECT_TRUE(shows("视频文件不存在!")) << i;
        EXPECT_EQ(app().thePlayerMovie, playing);
        EXPECT_EQ(playing->playbackState(), ui::MoviePlaybackState::Playing);
        // Lets the toast of this round disappear, so the next round cannot find the old one and
        // pass by mistake.
        advance(3.0);
    }

    // Leaving the page stops the movie.
    root->loadMainView("1002", "0", page);
    // The test still holds the page, so it is leaving the screen that stops the movie, not the end
    // of the page object. Local audio behaves differently, as a later test shows.
    advance(1.0);
    EXPECT_EQ(playing->playbackState(), ui::MoviePlaybackState::Stopped);
    EXPECT_FALSE(playing->view()->superview());
}

// The ending is compared with its case: CLIP.MP4 exists, yet it opens in the web video screen as a
// file address and no movie player is made.
TEST_F(PageItemsTest, OnlyLowerCaseMp4PlaysInTheMoviePlayer) {
    writeFile("CLIP.MP4");
    auto page = openItems(item(5, 0, 0, 300, 150, R"("data_videoFile":"CLIP.MP4","style_fullPlayFlag":"1")"));
    tap(buttons(*page)[0]);
    advance(1.0);
    auto screen = std::dynamic_pointer_cast<WebVideoView>(page->navigationController()->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->videoURL(), "file://" + clientPath("CLIP.MP4"));
    EXPECT_FALSE(app().thePlayerMovie);
}

// The button's tag mirrors the player: 1 while the track plays, with the pause picture, and 0
// while it does not, with the play picture. Three taps go through start, pause and resume on one
// player object.
TEST_F(PageItemsTest, SampleAudioButtonTogglesAndResetsAtTheEndOfItsTrack) {
    auto page = open("1004");
    auto button = buttonWithUrl(*page, "teatime.mp3");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), ui::Rect(10, 264, 44, 44));
    EXPECT_EQ(shownPicture(*button), "audio_play.png");

    struct Press {
        bool playing;
        int tag;
        const char* picture;
    } presses[] = {{true, 1, "audio_pause.png"}, {false, 0, "audio_play.png"}, {true, 1, "audio_pause.png"}};
    std::shared_ptr<AudioStreamer> player;
    for (const auto& p : presses) {
        tap(button);
        ASSERT_TRUE(app().audioPlay);
        // Remembers the player of the first tap; a restart on the third would show up as a
        // different object.
        if (!player) player = app().audioPlay;
        EXPECT_EQ(app().audioPlay, player) << "the same track is paused and resumed, not restarted";
        EXPECT_EQ(player->playUrl(), clientPath("teatime.mp3"));
        EXPECT_EQ(player->isPlaying(), p.playing);
        EXPECT_EQ(button->tag(), p.tag);
        EXPECT_EQ(shownPicture(*button), p.picture);
    }
    EXPECT_EQ(page->audioBtn, button);
    EXPECT_EQ(app().audioBtn, button);

    ASSERT_TRUE(player->audioPlayer());
    // One second past the length of the track, so that the end is reached without a tap and the
    // button has to reset itself.
    advance(player->audioPlayer()->duration() + 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(button->tag(), 0);
    EXPECT_EQ(shownPicture(*button), "audio_play.png");
    ASSERT_TRUE(button->image());
    // The button's own image is reset together with the one in the attached image view.
    EXPECT_EQ(fs::path(button->image()->path()).filename(), "audio_play.png");
}

TEST_F(PageItemsTest, AnotherAudioButtonTakesOverAndMissingFilesOnlyToast) {
    // A copy of a real track, so the second button has something that plays under a different
    // name.
    fs::copy_file(clientPath("teatime.mp3"), clientPath("second.mp3"));
    const std::string looks = R"("style_startPic":"audio_play.png","style_pausePic":"audio_pause.png")";
    auto page = openItems(item(6, 0, 0, 44, 44, looks + R"(,"data_audioFile":"teatime.mp3")") + "," +
                          item(6, 50, 0, 44, 44, looks + R"(,"data_audioFile":"second.mp3")") + "," +
                          item(6, 100, 0, 44, 44, looks + R"(,"data_audioFile":"gone.mp3")") + "," +
                          item(6, 150, 0, 44, 44, looks));
    auto items = buttons(*page);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3]->netUrl(), "") << "an absent file is no text";
    tap(items[0]);
    auto first = app().audioPlay;
    tap(items[1]);
    EXPECT_NE(app().audioPlay, first);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(app().audioPlay->playUrl(), clientPath("second.mp3"));
    // The button that lost its track goes back to tag 0 and the play picture, although it was not
    // tapped again.
    EXPECT_EQ(items[0]->tag(), 0);
    EXPECT_EQ(shownPicture(*items[0]), "audio_play.png");
    EXPECT_EQ(items[1]->tag(), 1);
    EXPECT_EQ(app().audioBtn, items[1]);

    // A name without a file and an item without a name end alike: a toast, and the running track
    // with its button stays untouched.
    for (size_t i : {2u, 3u}) {
        tap(items[i]);
        EXPECT_TRUE(shows("音频文件不存在!")) << i;
        EXPECT_TRUE(app().audioPlay->isPlaying());
        EXPECT_EQ(app().audioBtn, items[1]);
        EXPECT_EQ(items[i]->tag(), 0);
        advance(1.6);  // the toast goes
    }
}

TEST_F(PageItemsTest, AFailedStreamResetsItsButton) {
    // Fixes what the network check reports, so the result does not hang on the machine the test
    // runs on. The setting is global and is taken back at the end for the tests that follow.
    net::Reachability::setOverride(net::ReachabilityFlags{true, false, false, true});
    auto page = openItems(item(6, 0, 0, 44, 44,
                               R"("style_startPic":"audio_play.png","style_pausePic":"audio_pause.png",)"
                               R"("data_audioFile":"127.0.0.1:9/tune.mp3")"));
    auto button = buttons(*page).at(0);
    tap(button);
    ASSERT_TRUE(app().audioPlay);
    EXPECT_EQ(app().audioPlay->playUrl(), "http://127.0.0.1:9/tune.mp3");
    // The button already shows the playing state while the connection is being tried, so a failure
    // has to undo it.
    EXPECT_EQ(button->tag(), 1);
    EXPECT_EQ(shownPicture(*button), "audio_pause.png");
    EXPECT_TRUE(runUntil([&] { return button->tag() == 0; }, 10.0)) << "nothing listens on port 9";
    EXPECT_EQ(shownPicture(*button), "audio_play.png");
    net::Reachability::setOverride(std::nullopt);
}

// Being covered or left is not enough to stop a local track; the page object has to be destroyed.
// The test therefore checks twice: with the page gone from view but alive, and after its last
// owner has let go.
TEST_F(PageItemsTest, APageThatGoesStopsOnlyItsOwnLocalTrack) {
    auto page = open("1004");
    tap(buttonWithUrl(*page, "teatime.mp3"));
    auto player = app().audioPlay;
    ASSERT_TRUE(player && player->isPlaying());
    root->loadMainView("1002", "0", page);
    advance(1.0);
    EXPECT_TRUE(player->isPlaying()) << "the page still exists";
    std::weak_ptr<MainController> gone = page;
    // The test's own reference has to be dropped before the stack is emptied, or the page would
    // live on and the weak pointer would not expire.
    page.reset();
    rootStack()->popToRootViewController(false);
    advance(1.0);
    ASSERT_TRUE(gone.expired());
    EXPECT_FALSE(player->isPlaying());
}

// Puts a text without a height, a text without content, a button without a title and one more item
// without a text on one page. An absent value must lead to no label and no "(null)" on screen.
TEST_F(PageItemsTest, LongTextAndAbsentTexts) {
    auto page =
        openItems(item(4, 10, 450, 300, 0, R"("data_text":"长文 long text","style_textSize":"14")") + "," +
                  item(4, 10, 20, 300, 60, "") + "," + item(1, 10, 100, 100, 40, R"("nPageId":"1101")") +
                  "," + item(3, 10, 150, 300, 40, ""));
    std::vector<std::shared_ptr<MoreTextView>> texts;
    for (const auto& view : page->scrollView->subviews())
        if (auto text = std::dynamic_pointer_cast<MoreTextView>(view)) texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    const double body = page->mainView->frame().height();
    // A height of 0 stretches the text to the foot of the body. Starting at y 450, it gets the
    // body's height less 450.
    EXPECT_EQ(texts[0]->frame(), ui::Rect(10, 450, 300, body - 450));
    EXPECT_EQ(texts[0]->mainController(), page);
    EXPECT_TRUE(shows("长文 long text"));
    EXPECT_FALSE(shows("(null)"));
    auto button = buttons(*page).at(0);
    EXPECT_TRUE(button->subviews().empty()) << "no label for an absent text";
    EXPECT_EQ(button->netUrl(), "") << "an absent page type is no text";
}

TEST_F(PageItemsTest, WebPicturesOfPictureItemsComeThroughTheImageLoader) {
    const std::string url = "file://" + clientPath("banner.png");
    auto pic = [&](int y, const char* eventType) {
        return item(2, 0, y, 320, 100,
                    std::string(R"("style_eventType":")") + eventType + R"(","data_pic":")" + url +
                        R"(","nPageId":"1101","nPageType":"0")");
    };
    auto page = openItems(pic(0, "0") + "," + pic(110, "1") + "," + pic(220, "2"));
    auto all = page->scrollView->subviews();
    ASSERT_EQ(all.size(), 3u);
    auto back = std::dynamic_pointer_cast<ui::Button>(all[0]);
    auto big = std::dynamic_pointer_cast<CustomButton>(all[1]);
    auto link = std::dynamic_pointer_cast<CustomButton>(all[2]);
    ASSERT_TRUE(back && big && link);
    ASSERT_EQ(link->subviews().size(), 1u);
    auto linked = std::dynamic_pointer_cast<ui::ImageView>(link->subviews()[0]);
    ASSERT_TRUE(linked);
    // The pictures arrive later than the page, so the test waits up to five seconds until the
    // three of them are there.
    ASSERT_TRUE(runUntil([&] { return back->image() && big->image() && linked->image(); }, 5.0));
    EXPECT_EQ(linked->frame(), ui::Rect(0, 0, 320, 100));
    EXPECT_FALSE(back->backgroundImage()) << "a web picture is no file picture";
    tap(link);
    advance(1.0);
    EXPECT_EQ(visiblePageId(), "1101");
}

class PageItemsSnapshotTest : public PageItemsTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp(), so that the setup already runs with this setting.
        realText = true;
        PageItemsTest::SetUp();
    }
};

TEST_F(PageItemsSnapshotTest, AboutUsPage) {
    auto page = open("1004");
    // Puts the audio button into its playing state before the picture is taken.
    tap(buttonWithUrl(*page, "teatime.mp3"));
    auto file = testing_support::outDir() / "page-1004-items.png";
    ASSERT_TRUE(render::Snapshot::writePng(*state().window, file));
    // The body starts under the status strip and the 44-point bar: the video's dark backdrop and
    // the green SMS button at its foot are the page's colours.
    const auto shot = render::Snapshot::render(*state().window);
    // Takes a point of the body and reads its pixel: two pixels per point, with 64 points of
    // status strip and bar above the body. Point (12, 318) becomes pixel (24, 764). The channels
    // are returned as numbers, so a failure prints them readably.
    auto colourAt = [&](double x, double bodyY) {
        const auto p = shot.pixel(int(2 * x), int(2 * (64 + bodyY)));
        return std::vector<int>{p.red, p.green, p.blue};
    };
    // The video item starts at (10, 316), so this point lies two points inside its corner, on the
    // backdrop.
    EXPECT_EQ(colourAt(12, 318), (std::vector<int>{0x2E, 0x24, 0x19})) << "the video item";
    EXPECT_EQ(colourAt(12, 498), (std::vector<int>{0x5B, 0x7F, 0x3A})) << "the SMS button";
    // Same column, two heights: if the picture had not been drawn, both points could show the same
    // background.
    EXPECT_NE(colourAt(160, 80), colourAt(160, 200)) << "the storefront picture above the text";
}

}  // namespace
