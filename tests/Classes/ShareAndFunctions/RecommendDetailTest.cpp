// The recommended app's detail: its body from ad.ws detail, the folding description, the
// screenshot strip growing into the gallery, related apps, downloads, sharing and the way back.
#include <gtest/gtest.h>

#include "Classes/ShareAndFunctions/ClientName.h"
#include "Classes/ShareAndFunctions/RecommendDetailView.h"
#include "Classes/ShareAndFunctions/RecommendGalleryView.h"
#include "Classes/ShareAndFunctions/RecommendMainView.h"
#include "Classes/ShareAndFunctions/RecommendScreen.h"
#include "Classes/ShareAndFunctions/RecommendSubjectView.h"
#include "Classes/ShareAndFunctions/ShareView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/StoreProductViewController.h"
#include "tests/Classes/ShareAndFunctions/ShareTestBase.h"

namespace {

// Drives the detail screen of a recommended app on top of a wall presented in its own navigation
// controller. Most tests replace the service's detail answer, push a detail through openDetail,
// act on it and compare frames, recorded requests or opened addresses. Tests that loop over cases
// pop the detail at the end of each turn, so every turn starts from the wall. The gallery's paging
// and the share texts are also checked directly, without a detail screen.
class RecommendDetailTest : public ShareTestBase {
protected:
    void SetUp() override {
        // The base set-up goes first because the page that presents the wall comes from it.
        // Settling here gets the wall's own first requests out of the way before a test starts.
        ShareTestBase::SetUp();
        wall = RecommendMainView::create();
        wallNav = ui::NavigationController::create(wall);
        wallNav->setNavigationBarHidden(true);
        page->presentViewController(wallNav, false);
        loop().drain();
        settle();
    }
    // From now on ad.ws detail answers with this app.
    void answerDetail(nlohmann::json app) {
        // The app is taken by value, so the flag that marks a successful answer is added to a
        // private copy. The handler keeps its own copy too and can answer long after the caller's
        // data is gone.
        app["retFlag"] = true;
        server.registerMethod("ad.ws", "detail",
                              [app](const nlohmann::json&, platform_server::MethodContext&) { return app; });
    }
    // Builds n picture entries numbered from 0. The addresses point at the local machine, so no
    // outside host is asked for a picture.
    static nlohmann::json pictures(int n) {
        nlohmann::json images = nlohmann::json::array();
        for (int i = 0; i < n; ++i)
            images.push_back({{"picUrl", "http://127.0.0.1:1/shot" + std::to_string(i) + ".png"}});
        return images;
    }
    // The request dictionary is set before the push, because showing the screen is what sends it.
    // Subject "0" stands for a detail that was not reached from a subject list. On return the
    // answer has been handled, whether it succeeded or failed.
    std::shared_ptr<RecommendDetailView> openDetail(const std::string& id,
                                                    const std::string& subjectId = "0") {
        auto detail = std::make_shared<RecommendDetailView>();
        detail->setDetailDict(RecommendScreen::detailRequest(id, subjectId));
        wallNav->pushViewController(detail, false);
        loop().drain();
        settle();
        return detail;
    }
    // The screenshot button i of the strip.
    static std::shared_ptr<ui::Button> screenshot(RecommendDetailView& detail, int i) {
        for (const auto& v : detail.screenshotStrip()->subviews())
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v); b && b->tag() == i) return b;
        return nullptr;
    }
    void closeGallery(RecommendDetailView& detail) {
        // The local pointer keeps the gallery alive after the detail lets go of it, so its
        // superview can still be asked for at the end.
        auto gallery = detail.galleryView();
        gallery->handleTap();
        advance(1);
        EXPECT_FALSE(gallery->superview()) << "taken off the window 0.7 s after the tap";
    }

    std::shared_ptr<RecommendMainView> wall;
    std::shared_ptr<ui::NavigationController> wallNav;
};

TEST_F(RecommendDetailTest, TheBodyShowsTheAppFromTheService) {
    auto detail = openDetail("2001");
    const auto requests = requestsOf("detail");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (nlohmann::json{{"appId", "100001"},
                                           {"type", "1"},
                                           {"id", "2001"},
                                           {"subjectId", "0"},
                                           {"imei", "DEVICE-0001"}}));
    ASSERT_TRUE(detail->body());
    EXPECT_FALSE(detail->spinner()->isAnimating());
    EXPECT_EQ(detail->body()->frame(), (ui::Rect{0, 44, 320, 504}));
    // Folded content is 416 high in a 504 high body, so there is nothing to scroll until the
    // description unfolds.
    EXPECT_EQ(detail->body()->contentSize(), (ui::Size{320, 416}));
    EXPECT_TRUE(ui::EventInjector(window).findText("茶香记账", detail->body()));
    const std::string downloads = detail->dataDict()["downCount"].description() + "次下载";
    EXPECT_TRUE(ui::EventInjector(window).findText(downloads, detail->body()));
    EXPECT_TRUE(ui::EventInjector(window).findText("推荐应用:", detail->body()));

    // A failed call leaves only the bar.
    server.setFault("ad.ws", "detail", {platform_server::Fault::Kind::Http500});
    auto empty = openDetail("2002");
    EXPECT_FALSE(empty->body());
    EXPECT_FALSE(empty->spinner()->isAnimating());
}

TEST_F(RecommendDetailTest, TheDescriptionUnfoldsByWhatItNeedsBeyondFortyPoints) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"one line", "短短一句。"},
        {"a few lines", std::string(60, 'a') + std::string(120, 'b')},
        {"many lines",
         [] {
             std::string t;
             for (int i = 0; i < 120; ++i) t += "好用的应用，";
             return t;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerDetail({{"id", 5}, {"name", "甲"}, {"detail", c.text}});
        auto detail = openDetail("5");
        ASSERT_TRUE(detail->body());
        // L is the height the whole text needs and f is what it needs beyond the 40 points of the
        // folded state. Everything below the description moves by f. With L = 100, f is 60: the
        // box becomes 105 high, the related apps move from 305 to 365 and the content grows from
        // 416 to 476.
        const double L = detail->labelHeight(), f = L - 40;
        const auto body = detail->body();
        EXPECT_EQ(detail->descriptionBox()->frame(), (ui::Rect{0, 255, 320, 38}));
        ASSERT_TRUE(ui::EventInjector(window).tapView(detail->foldButton()));
        advance(0.5);
        EXPECT_EQ(detail->foldButton()->tag(), 1);
        EXPECT_EQ(detail->foldButton()->image(), ui::Image::imageNamed("sys_rec_fold.png"));
        // A text that fits in 40 points still flips the button's tag and picture, but no frame and
        // no content size may change.
        if (f <= 0) {
            EXPECT_EQ(detail->descriptionBox()->frame().height(), 38);
            EXPECT_EQ(body->contentSize().height, 416);
        } else {
            EXPECT_EQ(detail->descriptionBox()->frame().height(), L + 5);
            EXPECT_EQ(detail->relatedBox()->frame().y(), 305 + f);
            EXPECT_EQ(body->contentSize().height, 416 + f);
            // The body scrolls just far enough to show the new bottom, and at most 225. With f =
            // 60 the content is 476, less than 504, so it stays at 0; with f = 160 it is 576 and
            // scrolls by 72; with f = 360 it is 776, past the limit of 729, and scrolls by 225
            // instead of 272.
            const double expected = 416 + f >= 504 + 225 ? 225 : std::max(0.0, 416 + f - 504);
            EXPECT_EQ(body->contentOffset().y, expected);
        }
        ASSERT_TRUE(ui::EventInjector(window).tapView(detail->foldButton()));
        advance(0.5);
        // The second tap must undo the whole unfolding, the scroll offset included, or the body
        // would rest beyond its shortened content.
        EXPECT_EQ(detail->foldButton()->tag(), 0);
        EXPECT_EQ(detail->descriptionBox()->frame().height(), 38);
        EXPECT_EQ(detail->relatedBox()->frame().y(), 305);
        EXPECT_EQ(body->contentSize().height, 416);
        EXPECT_EQ(body->contentOffset().y, 0);
        wallNav->popViewController(false);
        loop().drain();
    }
}

TEST_F(RecommendDetailTest, AScreenshotGrowsIntoTheGalleryOpenOnIt) {
    struct Case {
        int count, tapped;
    } cases[] = {{1, 0}, {2, 1}, {3, 1}, {5, 0}, {5, 2}, {5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " pictures, tapped " + std::to_string(c.tapped));
        answerDetail({{"id", 5}, {"name", "甲"}, {"images", pictures(c.count)}});
        auto detail = openDetail("5");
        // Each picture takes 91 points, 83 for the button and 8 for the gap before it, and 8 more
        // close the strip. Five pictures give 463, wider than the screen; three give 281.
        ASSERT_EQ(detail->screenshotStrip()->contentSize().width, c.count * 91 + 8);
        auto button = screenshot(*detail, c.tapped);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->frame(), (ui::Rect{c.tapped * 91.0 + 8, 13, 83, 124}));
        // Brings the button on screen so that the tap can reach it. Button 4 ends at 372 + 83 =
        // 455, so the strip moves by 135; button 2 ends at 273 and needs no move.
        detail->screenshotStrip()->setContentOffset({std::max(0.0, button->frame().maxX() - 320), 0});
        ASSERT_TRUE(ui::EventInjector(window).tapView(button));
        auto gallery = detail->galleryView();
        ASSERT_TRUE(gallery);
        EXPECT_EQ(gallery->superview(), window);
        // While the gallery grows, neither the button nor the gallery takes touches, so a second
        // tap cannot start another growth or close a half-grown gallery. Both are enabled again
        // once it is full size.
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(gallery->isUserInteractionEnabled());
        EXPECT_EQ(gallery->shownIndex(), c.tapped) << "the gallery opens on the tapped screenshot";
        // At most three pages exist however many pictures there are.
        EXPECT_LE(gallery->pages().size(), 3u);

        // Stops halfway through the growth. The extra 0.0001 carries the clock past the fiftieth
        // tick, so rounding in the sum of intervals cannot leave that tick out.
        advance(RecommendDetailView::kGrowInterval * 50 + 0.0001);
        // Alpha starts at 0.03125 and gains 0.0096875 a tick: after 50 ticks it is 0.515625, and
        // after 100 it is exactly 1.
        EXPECT_NEAR(gallery->alpha(), 50 * 0.0096875 + 0.03125, 1e-9);
        EXPECT_FALSE(gallery->isHidden());
        advance(0.3);
        EXPECT_EQ(gallery->alpha(), 1);
        EXPECT_TRUE(gallery->transform().isIdentity());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(gallery->isUserInteractionEnabled());
        EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
        // The gallery hides the status bar while it is open; closing it must bring the bar back
        // before the next case.
        closeGallery(*detail);
        EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
        wallNav->popViewController(false);
        loop().drain();
    }
}

TEST_F(RecommendDetailTest, TheGalleryMovesItsWindowOfThreeWithoutWrapping) {
    auto gallery = RecommendGalleryView::create(window->bounds());
    window->addSubview(gallery);
    ns::Array five;
    for (int i = 0; i < 5; ++i)
        five.push_back(ns::Value(ns::Dictionary{{"picUrl", ns::Value("p" + std::to_string(i))}}));
    gallery->setArray(five, 0);
    auto scroll = gallery->contentScrollView();
    // A swipe as the pager ends it: resting on a page, then the end of the deceleration.
    auto swipe = [&](int direction) {
        // The pager is three pages of 320 wide, so its offsets run from 0 to 640. The clamp plays
        // the part of the bounce at either end.
        const double x = std::clamp(scroll->contentOffset().x + direction * 320.0, 0.0, 640.0);
        scroll->setContentOffset({x, 0});
        // Setting the offset from code involves no deceleration, so the delegate call that makes
        // the gallery settle its window is made by hand.
        gallery->scrollViewDidEndDecelerating(*scroll);
    };
    // shown is the picture in view, currentIndex the picture on the middle page and offset the
    // page at rest, so shown = currentIndex + offset / 320 - 1. With 3 in the middle and offset
    // 640 the fifth picture, index 4, is in view. Moving from 1 to 2 first lands on the right page
    // at 640; the window then shifts by one picture and the offset returns to 320. At both ends
    // the window stays put and the outer page is shown.
    struct Step {
        int direction;
        int shown, currentIndex;
        double offset;
    } steps[] = {
        {+1, 1, 1, 320},                   // the second in the middle, no rotation
        {+1, 2, 2, 320},                   // the window rotates to 1, 2, 3
        {+1, 3, 3, 320}, {+1, 4, 3, 640},  // the fifth on the right page
        {+1, 4, 3, 640},                   // beyond the last: only a bounce
        {-1, 3, 3, 320}, {-1, 2, 2, 320}, {-1, 1, 1, 320}, {-1, 0, 1, 0}, {-1, 0, 1, 0},
    };
    int n = 0;
    // The steps build on each other: each one starts from where the previous swipe left the
    // gallery, so their order matters.
    for (const auto& s : steps) {
        SCOPED_TRACE(++n);
        swipe(s.direction);
        EXPECT_EQ(gallery->shownIndex(), s.shown);
        EXPECT_EQ(gallery->currentIndex(), s.currentIndex);
        EXPECT_EQ(scroll->contentOffset().x, s.offset);
        EXPECT_EQ(gallery->pages().size(), 3u);
    }
    // Opened on the last, the window holds the last three and rests on the right.
    auto last = RecommendGalleryView::create(window->bounds());
    window->addSubview(last);
    // Index 4 of five cannot be in the middle, as nothing follows it. The window holds 2, 3 and 4,
    // with 3 in the middle.
    last->setArray(five, 4);
    EXPECT_EQ(last->currentIndex(), 3);
    EXPECT_EQ(last->shownIndex(), 4);
    EXPECT_EQ(last->contentScrollView()->contentOffset().x, 640);
}

TEST_F(RecommendDetailTest, DownloadsGoToTheAppStoreSheetOrAWebLinkOnly) {
    // An id in the path of a store link opens the sheet inside the app. The same id after the
    // question mark is not taken as one, so that link goes to the system like a plain web link.
    // The last two schemes open nothing, are not reported as downloads and show the failure
    // message.
    struct Case {
        const char* link;
        bool sheet;
        const char* opened;  // nullptr: none
        bool counted;
    } cases[] = {
        {"https://itunes.apple.com/cn/app/id414478124?mt=8", true, nullptr, true},
        {"https://itunes.apple.com/cn/app/?mt=8&id414478124", false,
         "https://itunes.apple.com/cn/app/?mt=8&id414478124", true},
        {"https://download.lumora-demo.cn/apps/7", false, "https://download.lumora-demo.cn/apps/7", true},
        {"itms-services://?action=download-manifest&url=http://x.test/a.plist", false, nullptr, false},
        {"javascript:alert(1)", false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        answerDetail({{"id", 5}, {"name", "甲"}, {"link", c.link}});
        auto detail = openDetail("5");
        // Opened addresses and download reports pile up over the cases, so each case compares
        // against the sizes noted here.
        const size_t opened = ui::Application::shared().openedURLs().size();
        const size_t counted = requestsOf("download").size();
        detail->appDownLoadBtn();
        settle();
        // The cast also gives null when nothing is presented, which is what the cases without a
        // sheet expect.
        auto sheet =
            std::dynamic_pointer_cast<ui::StoreProductViewController>(detail->presentedViewController());
        EXPECT_EQ(sheet != nullptr, c.sheet);
        if (sheet) {
            // The product id is the digits alone, without the "id" before them or the query after
            // them.
            EXPECT_EQ(
                sheet->productParameters()[ui::kStoreProductParameterITunesItemIdentifier].description(),
                "414478124");
            sheet->finish();
            advance(1);
            EXPECT_FALSE(detail->presentedViewController()) << "closing the sheet dismisses it";
        }
        const auto& urls = ui::Application::shared().openedURLs();
        EXPECT_EQ(urls.size(), opened + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(urls.back(), c.opened);
        }
        EXPECT_EQ(requestsOf("download").size(), counted + (c.counted ? 1 : 0));
        if (c.counted) {
            // The report names the app and the device, but unlike the detail request it carries no
            // subject.
            EXPECT_EQ(
                requestsOf("download").back(),
                (nlohmann::json{{"appId", "100001"}, {"type", "1"}, {"id", "5"}, {"imei", "DEVICE-0001"}}));
        }
        EXPECT_EQ(shows("打开地址失败!"), !c.counted);
        advance(2);
        wallNav->popViewController(false);
        loop().drain();
    }
}

TEST_F(RecommendDetailTest, RelatedAppsOpenTheirDetailAndBackReturnsToTheSubjectList) {
    auto subject = std::make_shared<RecommendSubjectView>();
    subject->setSubjectId("301");
    wallNav->pushViewController(subject, false);
    loop().drain();
    settle();
    // Opening a row from a subject list passes that list's subject on to the detail, which is why
    // 301 is expected in its request.
    subject->goNext(subject->tableView()->totalArray()[0]);
    loop().drain();
    settle();
    auto detail = std::dynamic_pointer_cast<RecommendDetailView>(wallNav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->detailDict()["subjectId"].description(), "301");
    const auto related = detail->dataDict()["recommend"];
    // The first related app is read by index below, so an empty list has to stop the test here.
    ASSERT_GT(related.count(), 0u);
    detail->appRecommendBtn(related[0]["id"].description());
    loop().drain();
    settle();
    auto next = std::dynamic_pointer_cast<RecommendDetailView>(wallNav->topViewController());
    ASSERT_TRUE(next && next != detail);
    EXPECT_EQ(next->detailDict()["id"].description(), related[0]["id"].description());
    EXPECT_EQ(next->detailDict()["subjectId"].description(), "0");
    // The stack is now wall, subject list, detail, related detail. Back drops both details at
    // once, however the reader moved between apps.
    next->backBtn();
    advance(1);
    EXPECT_EQ(wallNav->topViewController(), subject) << "back to the subject list, not the previous detail";

    // A row that stands for another subject opens that subject; from the wall, back goes to it.
    subject->goNext(ns::Value(ns::Dictionary{{"appId", ns::Value(303)}, {"id", ns::Value(0)}}));
    loop().drain();
    auto further = std::dynamic_pointer_cast<RecommendSubjectView>(wallNav->topViewController());
    ASSERT_TRUE(further);
    EXPECT_EQ(further->subjectId(), "303");
    // With the subject lists gone, the next detail lies directly on the wall, so back has no list
    // to stop at.
    wallNav->popToRootViewController(false);
    auto fromWall = openDetail("2001");
    fromWall->backBtn();
    advance(1);
    EXPECT_EQ(wallNav->topViewController(), wall);
}

TEST_F(RecommendDetailTest, TheShareButtonSharesTheAppsDownloadAddress) {
    // The text holds name, address and summary, while the title leaves the address out. An empty
    // address therefore leaves two spaces in the text but one in the title, and the shared link
    // falls back to the base address. The VIP flag shortens the closing description.
    struct Case {
        const char* what;
        nlohmann::json data;
        ns::Value copyright;
        RecommendDetailView::ShareTexts expected;
    } cases[] = {
        {"an app",
         {{"name", "茶香记账"}, {"summary", "好用"}, {"downUrl", "https://d.test/1"}},
         ns::Value(),
         {"我在@Lumora 免费应用推荐发现一个不错的应用 茶香记账 https://d.test/1 好用",
          "我在@Lumora 免费应用推荐发现一个不错的应用 茶香记账 好用", "https://d.test/1",
          "-来自Lumora制作的App《茶馆》"}},
        {"a VIP app without a download address",
         {{"name", "茶香记账"}, {"summary", "好用"}, {"downUrl", ""}},
         ns::Value(ns::Dictionary{{"isVip", ns::Value(true)}}),
         {"我在@Lumora 免费应用推荐发现一个不错的应用 茶香记账  好用",
          "我在@Lumora 免费应用推荐发现一个不错的应用 茶香记账 好用", "BASE", "-来自《茶馆》"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = ns::Value(ns::Dictionary{});
        // Every value in the cases is a string; get would throw on any other type.
        for (auto& [key, value] : c.data.items()) data.set(key, ns::Value(value.get<std::string>()));
        auto share = RecommendDetailView::shareTexts(data, "茶馆", c.copyright, "BASE");
        EXPECT_EQ(share.text, c.expected.text);
        EXPECT_EQ(share.title, c.expected.title);
        EXPECT_EQ(share.url, c.expected.url);
        EXPECT_EQ(share.description, c.expected.description);
    }

    // The client name is replaced before the share button is pressed, because the description on
    // the sheet is built from it. The replacement is held in a local for the rest of the test.
    ScreenDirectory::Replacement name(screens::shell::clientName, [] { return std::string("茶馆"); });
    auto detail = openDetail("2001");
    detail->shareBtn();
    advance(1);
    const auto& sheet = detail->shareView();
    EXPECT_FALSE(sheet->isHidden());
    EXPECT_EQ(sheet->frame(), (ui::Rect{0, 0, 320, 548}));
    EXPECT_EQ(sheet->shareUrl(), detail->dataDict()["downUrl"].description());
    EXPECT_EQ(sheet->shareDesription(), "-来自Lumora制作的App《茶馆》");
    EXPECT_TRUE(sheet->shareImageUrl().empty()) << "no picture: WeChat goes without a thumbnail";
}

}  // namespace
