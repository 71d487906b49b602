// The news detail: the article, its link routing, the favourite toggle and share counting.
#include <gtest/gtest.h>

#include "Classes/News/DynamicInfoCommentView.h"
#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/NewsLinkRoute.h"
#include "Classes/ShareFunction/Screens.h"
#include "tests/Classes/News/NewsTestBase.h"

namespace {

// Drives the news detail screen against the test server: a test pushes the screen, works its web
// view and buttons, then reads the requests the server got and what the labels show. Decoding and
// link routing are also called directly, without a screen. Favourites and shares go out as
// requests, so each test lets the loop settle before it looks. Share counting runs through the
// notification centre: shareBtn() has to come before the "shareSeccedNotification" post, or the
// report counts for nothing.
class NewsDetailTest : public NewsTestBase {
protected:
    // Without a title the screen gets just the id. With one it also gets a record holding that id
    // and title, set before the push so that it is there when the screen opens.
    std::shared_ptr<DynamicInfoDetailView> open(const std::string& id, const std::string& title = "") {
        auto detail = std::make_shared<DynamicInfoDetailView>();
        detail->setCellId(id);
        if (!title.empty()) {
            DynamicInfoCellInfo item;
            item.cellId = id;
            item.title = title;
            detail->setCellInfo(item);
        }
        return push(detail);
    }
    // The reply is captured by value, so the handler outlives the caller's temporary and gives the
    // same answer to each request. The favourite test calls this twice for one method and relies
    // on the later reply taking over.
    void answer(const std::string& service, const std::string& method, const nlohmann::json& reply) {
        server.registerMethod(
            service, method,
            [reply](const nlohmann::json&, platform_server::MethodContext&) { return reply; });
    }
};

TEST_F(NewsDetailTest, TheArticleIsDecodedFromItsFormEncoding) {
    EXPECT_EQ(DynamicInfoDetailView::decodedArticle("a+b%E8%8C%B6%3Cp%3E"), "a b茶<p>");
    // The plus made from "%2B" must stay a plus, so turning "+" into a space may not run over text
    // that is already decoded.
    EXPECT_EQ(DynamicInfoDetailView::decodedArticle("%2B+1"), "+ 1");
    // E8 8C are two of the three bytes of 茶 (E8 8C B6). The bytes do not form valid UTF-8, so
    // there is no result at all rather than a damaged text.
    EXPECT_EQ(DynamicInfoDetailView::decodedArticle("%E8%8C"), std::nullopt);  // a cut character
    // One malformed escape rejects the whole text: here the digits are not hexadecimal, and in
    // "50%" below they are absent.
    EXPECT_EQ(DynamicInfoDetailView::decodedArticle("%zz"), std::nullopt);
    EXPECT_EQ(DynamicInfoDetailView::decodedArticle("50%"), std::nullopt);

    auto detail = open("1004", "茶事新闻第4期");
    ASSERT_TRUE(detail->webView());
    EXPECT_EQ(detail->titleLabel()->text(), "茶事新闻第4期");
    // A count is shown with a space on each side.
    EXPECT_EQ(detail->commentButton()->title(), " 5 ");
    auto request = requestsOf("detailNew").back();
    // Nobody is signed in, and userId is still sent, as an empty string.
    EXPECT_EQ(request, (nlohmann::json{{"interfaces", "1004"}, {"userId", ""}}));

    // The page's height comes from the page once it has loaded.
    detail->webView()->setJavaScriptAnswer("document.documentElement.scrollHeight", "1200");
    // The script's answer has to be set by now, because finishing the load makes the screen ask
    // for the height. The 1200 then sizes both the web view and the scroll content.
    detail->webView()->finishLoad();
    EXPECT_NE(detail->webView()->htmlString().find("<h3>茶事新闻第4期：白茶的年份</h3>"), std::string::npos);
    EXPECT_EQ(detail->webView()->frame().height(), 1200);
    EXPECT_EQ(detail->scrollView()->contentSize().height, 1200);
}

TEST_F(NewsDetailTest, TheCountButtonsShowTheirPicturesWhateverTheCount) {
    auto detail = open("1005");  // shared by nobody
    // A count of zero leaves the title empty instead of showing " 0 ", so the button has nothing
    // but its picture to show.
    EXPECT_EQ(detail->shareButton()->title(), "");
    const std::pair<std::shared_ptr<ui::Button>, const char*> buttons[] = {
        {detail->browseButton(), "ico_eye@2x.png"},
        {detail->shareButton(), "ico_share@2x.png"},
        {detail->commentButton(), "ico_comment@2x.png"}};
    for (const auto& [button, file] : buttons) {
        // Stops the test when a picture is absent, since the next line reads through the pointer.
        ASSERT_TRUE(button->image()) << file;
        EXPECT_EQ(std::filesystem::path(button->image()->path()).filename(), file);
    }
}

TEST_F(NewsDetailTest, LinksAreRoutedByTheirSchemeAndPathPieces) {
    using K = NewsLinkRoute::Kind;
    struct Case {
        const char* url;
        K kind;
        bool loads;
    };
    // A link is judged by its whole scheme or a whole path piece, not by letters found somewhere
    // in it: "hotel" contains "tel", and "sms-help", "msgboard" and "videos" begin like special
    // links, yet all four are web pages. The loads column says whether the web view may follow the
    // link itself.
    const Case cases[] = {
        {"about:blank", K::Article, true},
        {"http://127.0.0.1/news/2", K::Picture, true},
        {"2", K::Picture, true},
        {"http://127.0.0.1/news/7", K::Ignored, true},  // past the three pictures
        {"http://127.0.0.1/news/", K::WebPage, false},  // no last piece: not a picture
        {"video:http://v.example/a.mp4", K::Video, false},
        {"http://www.example/videos/list.html", K::WebPage, false},
        {"tel:13800138000", K::Telephone, true},
        {"http://www.hotel.example/", K::WebPage, false},
        {"sms:10086", K::Message, true},
        {"http://www.example/sms-help", K::WebPage, false},
        {"msg://comments", K::Comments, false},
        {"https://www.example/msgboard", K::WebPage, false},
        {"file:///etc/passwd", K::Refused, false},
        {"javascript:alert(1)", K::Refused, false},
    };
    for (const auto& c : cases) {
        // The 3 is the number of pictures in the article. A last piece of "2" is within it and
        // gives a picture, while "7" is past it and is ignored.
        const NewsLinkRoute route = NewsLinkRoute::route(c.url, 3);
        EXPECT_EQ(route.kind, c.kind) << c.url;
        EXPECT_EQ(route.allowsLoad(), c.loads) << c.url;
    }
    // The "video:" prefix is cut off and the rest is kept as the address to play.
    EXPECT_EQ(NewsLinkRoute::route("video:http://v.example/a.mp4", 0).address, "http://v.example/a.mp4");
    EXPECT_EQ(NewsLinkRoute::route("http://x/1", 3).index, 1u);

    // On the screen: a picture opens the gallery at its index, a web link the web page, "msg" the comments.
    std::vector<std::pair<std::vector<std::string>, int>> galleries;
    std::vector<std::string> pages;
    // Records what the gallery is opened with and returns a bare controller, so that the push has
    // a screen to show.
    ScreenDirectory::Replacement gallery(screens::forum::gallery,
                                         [&](const std::vector<std::string>& pics, int at) {
                                             galleries.emplace_back(pics, at);
                                             return std::make_shared<ui::ViewController>();
                                         });
    ScreenDirectory::Replacement web(screens::web::page, [&](const std::string& url) {
        pages.push_back(url);
        return std::make_shared<ui::ViewController>();
    });
    auto detail = open("1004");
    detail->webView()->followLink("1");
    loop().drain();
    ASSERT_EQ(galleries.size(), 1u);
    EXPECT_EQ(galleries[0].second, 1);
    // The gallery receives both pictures of the article, not just the one tapped, so that the
    // index has a list to point into.
    EXPECT_EQ(galleries[0].first.size(), 2u);
    // Goes back to the detail first, so that each link is followed from the top screen and the
    // last check sees what the "msg" link pushed.
    nav->popToViewController(detail, false);
    detail->webView()->followLink("http://www.teacorner.example/story/1004.html");
    loop().drain();
    EXPECT_EQ(pages, std::vector<std::string>{"http://www.teacorner.example/story/1004.html"});
    nav->popToViewController(detail, false);
    detail->webView()->followLink("msg://comments");
    loop().drain();
    EXPECT_TRUE(std::dynamic_pointer_cast<DynamicInfoCommentView>(top()));
}

TEST_F(NewsDetailTest, FavouriteOnAndOffAndARefusalShowsTheStateKept) {
    // Nobody signed in: nothing is sent.
    auto detail = open("1002");
    // Goes through the button's touch event, which also tests that the button is wired to its
    // handler. The later steps call favBtn() directly.
    detail->favButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    settle();
    EXPECT_TRUE(requestsOf("saveNewsFavorites").empty());
    nav->popToRootViewController(false);

    signIn();
    // Opened anew, so that this screen starts with a member signed in.
    detail = open("1002");
    EXPECT_FALSE(detail->isFavourite());
    detail->favBtn();
    settle();
    EXPECT_TRUE(detail->isFavourite());
    EXPECT_TRUE(shows("收藏成功"));
    EXPECT_EQ(requestsOf("saveNewsFavorites").back(),
              (nlohmann::json{{"appId", "100001"}, {"memberId", "31"}, {"newsId", "1002"}}));
    // Without this, a later shows() could be satisfied by a message from an earlier step.
    clearToasts();
    detail->favBtn();
    settle();
    EXPECT_FALSE(detail->isFavourite());
    EXPECT_TRUE(shows("取消收藏成功"));
    clearToasts();

    // A refusal without a message keeps the item out of the favourites, and its icon says so.
    answer("member.ws", "saveNewsFavorites", {{"retFlag", 0}});
    // The item is not a favourite at this point, so this press asks to add it.
    detail->favBtn();
    settle();
    EXPECT_FALSE(detail->isFavourite());
    // The reply has no retMsg, so the screen falls back on its own text.
    EXPECT_TRUE(shows("收藏失败！"));
    EXPECT_EQ(detail->favouriteIcon(), "ico_fav");
    // The button has to be usable again after a refusal, so that the member can retry.
    EXPECT_TRUE(detail->favButton()->isEnabled());
    clearToasts();
    // "0" with a message: the item is kept already.
    answer("member.ws", "saveNewsFavorites", {{"retFlag", 0}, {"retMsg", "已收藏过该资讯"}});
    detail->favBtn();
    settle();
    // The flag is 0 as in the refusal above. The message alone turns the outcome round, and the
    // state goes from false to true.
    EXPECT_TRUE(detail->isFavourite());
}

TEST_F(NewsDetailTest, OnlyTheScreenThatSharedCountsTheShareOnTheLatestCount) {
    auto lower = open("1004");
    auto upper = open("1007");
    upper->shareBtn();
    // The report names no screen and both screens are alive, so a screen can tell that the share
    // is its own only by having started one.
    ns::NotificationCenter::defaultCenter().post("shareSeccedNotification");
    settle();
    const auto shares = requestsOf("saveShare");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0], (nlohmann::json{{"interfaces", "1007"}}));
    // 1007 had 2 shares (its reply's count); now 3.
    EXPECT_EQ(upper->shareButton()->title(), " 3 ");
    // A second report without a new share counts nothing.
    ns::NotificationCenter::defaultCenter().post("shareSeccedNotification");
    settle();
    EXPECT_EQ(requestsOf("saveShare").size(), 1u);
    (void)lower;
}

// A sheet closed with its cancel button started no share: a share reported later (from another
// screen's sheet) is not this screen's.
TEST_F(NewsDetailTest, ACancelledShareSheetCountsNoLaterShare) {
    // The test makes the sheet itself, so that it knows which object the cancel report must name.
    auto sheet = ui::View::create({0, 0, 320, 548});
    ScreenDirectory::Replacement<std::shared_ptr<ui::View>(ui::Rect, std::weak_ptr<ui::ViewController>)> made(
        screens::share::sheet, [sheet](ui::Rect, std::weak_ptr<ui::ViewController>) { return sheet; });
    // Showing the sheet does nothing here; the test plays the sheet's part by posting its
    // notifications.
    ScreenDirectory::Replacement<void(const std::shared_ptr<ui::View>&, const ns::Value&)> shown(
        screens::share::show, [](const std::shared_ptr<ui::View>&, const ns::Value&) {});
    auto detail = open("1007");
    detail->shareBtn();
    // The report carries the pointer of the sheet this screen was given, which ties the cancel to
    // this screen's pending share.
    ns::NotificationCenter::defaultCenter().post(screens::share::kSheetCancelled,
                                                 static_cast<const ui::View*>(sheet.get()));
    ns::NotificationCenter::defaultCenter().post("shareSeccedNotification");
    settle();
    EXPECT_TRUE(requestsOf("saveShare").empty());
    EXPECT_EQ(detail->shareButton()->title(), " 2 ");

    // Shared from it again, the share counts.
    detail->shareBtn();
    ns::NotificationCenter::defaultCenter().post("shareSeccedNotification");
    settle();
    EXPECT_EQ(requestsOf("saveShare").size(), 1u);
    EXPECT_EQ(detail->shareButton()->title(), " 3 ");
}

}  // namespace
