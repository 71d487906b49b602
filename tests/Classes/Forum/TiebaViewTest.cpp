// The forum home in its drawer against the local platform server: paging, likes, the pinned topics,
// the new-message badge and the drawer menu.
#include <gtest/gtest.h>

#include "Classes/Forum/SideDrawerController.h"
#include "Classes/Forum/TiebaListCell.h"
#include "Classes/Forum/TiebaRightMenuView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/Forum/TiebaView.h"
#include "Platform/Net/ImageCache.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// Runs the forum home inside its real drawer, with the test server answering requests and
// advance() moving the clock. Each test calls openForum(), which fills drawer, forum and menu; the
// other helpers read these members, so it has to come first. A test that needs a member calls
// signIn() before openForum(). The test then acts on the view or its list, lets replies arrive
// with settle() and compares the view's state with the requests the server recorded. Faults set on
// the server make replies fail or wait.
class TiebaViewTest : public ForumTestBase {
protected:
    // The forum as the shell opens it, shown, with its first page loaded.
    void openForum() {
        drawer = std::dynamic_pointer_cast<SideDrawerController>(
            ScreenDirectory::open(screens::forum::forum, forumPage));
        ASSERT_TRUE(drawer);
        // Both are taken from the drawer itself, so the tests act on the very objects on screen.
        forum = std::dynamic_pointer_cast<TiebaView>(drawer->centerViewController());
        menu = std::dynamic_pointer_cast<TiebaRightMenuView>(drawer->rightDrawerViewController());
        push(drawer);
        advance(0.5);  // the refresh starts 0.4 s after the list was pulled down
        // Has to follow the advance: until the timer has fired there is no request to wait for.
        settle();
    }
    // Shows the last row, which asks for the next page when there is one.
    void scrollToEnd(bool wait = true) {
        auto table = forum->topicTableView();
        table->setContentOffset({0, 0});  // from the top, so that the last row comes into view again
        // Without a layout pass between the two offsets the table would never see the top
        // position, and the last row would not count as coming into view.
        table->layoutIfNeeded();
        // The last row stands at the bottom edge when the offset is content height minus visible
        // height: 1500 of content in a table 500 high gives 1000. A list shorter than the table
        // would give a negative offset, so it is held at 0.
        table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height())});
        table->layoutIfNeeded();
        loop().drain();
        // With wait false the request is left unanswered, so a test can act while a page is still
        // under way.
        if (wait) settle();
    }
    // Finds the topic's row in the loaded list, then scrolls from the top until the table has a
    // cell for it. Gives null for a topic that is not loaded or a row that is not reached. The
    // list stays scrolled to where the cell was found.
    std::shared_ptr<TiebaListCell> card(const std::string& topicId) {
        auto table = forum->topicTableView();
        for (size_t row = 0; row < forum->topicArray().size(); ++row)
            if (forum->topicArray()[row]->topicId == topicId) {
                table->setContentOffset({0, 0});
                table->layoutIfNeeded();
                // Looks at offsets 0, 300, 600 and so on up to 59 * 300 = 17700; the bound ends
                // the search when the row never shows.
                for (int tries = 0; tries < 60; ++tries) {
                    if (auto cell =
                            table->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<int>(row), 0)))
                        return std::dynamic_pointer_cast<TiebaListCell>(cell);
                    table->setContentOffset({0, table->contentOffset().y + 300});
                    table->layoutIfNeeded();
                }
            }
        return nullptr;
    }

    std::shared_ptr<SideDrawerController> drawer;
    std::shared_ptr<TiebaView> forum;
    std::shared_ptr<TiebaRightMenuView> menu;
};

TEST_F(TiebaViewTest, FirstAppearanceLoadsTheFirstPageWithItsPinnedTopics) {
    openForum();
    EXPECT_EQ(forum->topicArray().size(), 10u);
    // The server's total, not the rows loaded: 45 topics at 10 a page make five pages, the last
    // with 5.
    EXPECT_EQ(forum->totalCount(), 45);
    EXPECT_EQ(forum->totalCountLabel()->text(), "45");
    ASSERT_EQ(forum->topArray().size(), 2u);
    EXPECT_FALSE(forum->topTopicBox()->isHidden());
    // The head view grows with its pinned topics: 195, plus 34 for each of the two, plus 0.5 gives
    // 263.5.
    EXPECT_DOUBLE_EQ(forum->headView()->frame().height(), 195 + 2 * 34 + 0.5);
    EXPECT_FALSE(forum->isReloading());
    EXPECT_FALSE(forum->isRefreshSpinning());
    EXPECT_EQ(AppState::shared().tiebaName, "茶友论坛 Tea Friends");
    auto sent = requestsOf("main");
    // Opening must ask for page 1 once, not once for appearing and again for the refresh.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["userId"], "");
    EXPECT_EQ(sent[0]["currPage"], "1");
    EXPECT_EQ(sent[0]["tiebaId"], "52001");
}

TEST_F(TiebaViewTest, PagesFollowTheCountAndAFailedPageIsAskedAgain) {
    openForum();
    for (int page = 2; page <= 5; ++page) {
        if (page == 3) {
            // The fault stays until clearFaults(), so the scroll for page 3 fails and the state
            // must remain that of page 2.
            server.setFault("tieba.ws", "main", {platform_server::Fault::Kind::Http500});
            scrollToEnd();
            EXPECT_EQ(forum->currPage(), 2) << "a failed page does not count as shown";
            EXPECT_EQ(forum->topicArray().size(), 20u);
            server.clearFaults();
        }
        // For page 3 this is the second try. As currPage stayed at 2, reaching the end asks for 3
        // again and skips nothing.
        scrollToEnd();
        EXPECT_EQ(forum->currPage(), page);
    }
    EXPECT_EQ(forum->topicArray().size(), 45u);
    // All 45 topics are loaded by now, so this scroll must send nothing; a request here would add
    // a seventh entry to the list below.
    scrollToEnd();
    std::vector<std::string> pages;
    for (const auto& r : requestsOf("main")) pages.push_back(r["currPage"]);
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3", "3", "4", "5"}))
        << "no sixth page, page 3 again";
}

TEST_F(TiebaViewTest, ARefreshReplacesTheListAndAStaleFurtherPageIsDropped) {
    openForum();
    // Hold keeps the reply back until releaseHeld(), so page 2 is still under way while the
    // refresh runs.
    server.setFault("tieba.ws", "main", {platform_server::Fault::Kind::Hold});
    scrollToEnd(false);  // page 2 held by the server
    // Waits until page 2 has reached the server as the second request. The fault may be cleared
    // only after that, or page 2 would be answered at once.
    ASSERT_TRUE(runUntil([&] { return !requestsOf("main").empty() && requestsOf("main").size() == 2; }));
    server.clearFaults();
    forum->freshBtn();
    advance(0.5);
    EXPECT_TRUE(forum->isRefreshSpinning());
    // Waits for the refresh alone, because page 2 is still held.
    ASSERT_TRUE(runUntil([&] { return !forum->isReloading(); }));
    // Page 2 now arrives after the refreshed page 1. If it were taken in, the list would grow
    // beyond its 10 rows.
    server.releaseHeld();
    settle();
    EXPECT_EQ(forum->topicArray().size(), 10u) << "the late page 2 neither mixed in nor duplicated rows";
    EXPECT_EQ(forum->currPage(), 1);
    EXPECT_FALSE(forum->isRefreshSpinning());
}

TEST_F(TiebaViewTest, LikesToggleAndAFailedLikeIsUndone) {
    signIn();
    openForum();
    auto topic = forum->topicArray()[0];
    const int likes = ns::Value(topic->goodNum).intValue();
    // The test works from either state: 5 likes and not liked must become 6 and "1", while 5 and
    // liked must become 4 and "0".
    const bool liked = topic->isGood == "1";
    forum->goodBtn(topic->topicId);
    settle();
    EXPECT_EQ(topic->isGood, liked ? "0" : "1");
    EXPECT_EQ(ns::Value(topic->goodNum).intValue(), likes + (liked ? -1 : 1));
    auto sent = requestsOf("clickGood");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["userId"], "31");
    // The type sent is the new state, since isGood has already changed: "1" for a like, "0" for
    // taking it back.
    EXPECT_EQ(sent[0]["type"], topic->isGood);
    if (auto cell = card(topic->topicId)) {
        EXPECT_EQ(cell->goodButton()->title(), TiebaListCell::countTitle(topic->goodNum, "赞"));
    }

    server.setFault("tieba.ws", "clickGood", {platform_server::Fault::Kind::Http500});
    // Copied before the tap, because the topic object is changed in place.
    const std::string before = topic->goodNum, beforeGood = topic->isGood;
    forum->goodBtn(topic->topicId);
    settle();
    EXPECT_EQ(topic->goodNum, before) << "the failed like is taken back";
    EXPECT_EQ(topic->isGood, beforeGood);
    EXPECT_TRUE(shows("操作失败，请稍后再试"));
}

TEST_F(TiebaViewTest, ALikeFromZeroShowsOneAndBackShowsTheWord) {
    signIn();
    openForum();
    std::shared_ptr<TiebaTopicInfo> topic;
    // Needs a topic without likes that the member has not liked. The loop does not stop at a
    // match, so the last one on the page is taken.
    for (const auto& t : forum->topicArray())
        if (t->goodNum == "0" && t->isGood == "0") topic = t;
    ASSERT_TRUE(topic);
    // The same cell is kept through both taps, so the new title has to reach a card already on
    // screen.
    auto cell = card(topic->topicId);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->goodButton()->title(), "赞");
    forum->goodBtn(topic->topicId);
    settle();
    EXPECT_EQ(cell->goodButton()->title(), "1");
    // The second tap takes the count from 1 back to 0, and zero is shown as the word alone, not as
    // a digit.
    forum->goodBtn(topic->topicId);
    settle();
    EXPECT_EQ(cell->goodButton()->title(), "赞");
}

TEST_F(TiebaViewTest, LikingWithoutAMemberAsksForASignInAndChangesNothing) {
    bool signInShown = false;
    ScreenDirectory::Replacement login(screens::member::login, [&] {
        signInShown = true;
        return std::make_shared<ui::ViewController>();
    });
    openForum();
    auto topic = forum->topicArray()[0];
    const std::string before = topic->goodNum;
    forum->goodBtn(topic->topicId);
    // Gives a request sent by mistake the time to reach the server; without it the empty check
    // below would prove little.
    settle();
    EXPECT_TRUE(signInShown);
    EXPECT_EQ(topic->goodNum, before);
    EXPECT_TRUE(requestsOf("clickGood").empty());
}

TEST_F(TiebaViewTest, CardsShowAtMostThreeThumbnailsWithThePictureCount) {
    openForum();
    // The topic looked for may be on any page, so pages 2 to 5 are loaded first.
    for (int page = 2; page <= 5; ++page) scrollToEnd();
    for (const auto& topic : forum->topicArray()) {
        // imgArray can be null, so that is tested before its size. Three pictures or fewer do not
        // suit this test.
        if (!topic->imgArray || topic->imgArray->size() <= 3) continue;
        auto cell = card(topic->topicId);
        ASSERT_TRUE(cell);
        for (const auto& thumb : cell->thumbnails()) EXPECT_FALSE(thumb->isHidden());
        EXPECT_FALSE(cell->countBadge()->isHidden());
        // The badge gives the full number, not the number left out: five pictures read "共5张".
        EXPECT_EQ(cell->countBadge()->title(), "共" + std::to_string(topic->imgArray->size()) + "张");
        // One such topic is enough. Leaving the loop without one fails the test, so it cannot pass
        // unchecked.
        return;
    }
    FAIL() << "no topic with more than three pictures";
}

TEST_F(TiebaViewTest, NewMessagesShowOnTheMenuButtonAndInTheMenu) {
    signIn();
    openForum();
    const std::string key = "Tieba_LastReadTime31";
    // The key ends in the member's id, 31. A first visit stores a read time under it and asks for
    // no count.
    EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().objectForKey(key).isDictionary()) << "first visit";
    EXPECT_TRUE(requestsOf("getNewMessageCount").empty());
    EXPECT_TRUE(forum->messageCount()->isHidden());

    // Puts the last reading far back, so that the server's messages count as new.
    ns::UserDefaults::standardUserDefaults().setObject(
        ns::Dictionary{{"lastReadTime", "2000-01-01 00:00:00"}}, key);
    // The forum asks again as time passes; 30 s must bring exactly one request.
    advance(30);
    settle();
    auto sent = requestsOf("getNewMessageCount");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["lastReadTime"], "2000-01-01 00:00:00");
    EXPECT_FALSE(forum->messageCount()->isHidden());
    const std::string count = forum->messageCount()->title();
    EXPECT_GE(ns::Value(count).intValue(), 1);
    EXPECT_EQ(menu->messageCount(), count);

    drawer->openRightDrawer();
    advance(SideDrawerController::kSlideDuration);
    loop().drain();
    EXPECT_TRUE(shows(count)) << "the menu's badge";
    // Posted by hand, without a request: the button follows the notification, and "0" hides the
    // badge.
    ns::NotificationCenter::defaultCenter().post(TiebaView::kNewMessage, nullptr, ns::Value("0"));
    EXPECT_TRUE(forum->messageCount()->isHidden());
}

TEST_F(TiebaViewTest, OnlyACountOfAtLeastOneShowsOnTheMenuButtonAsInTheMembersHub) {
    signIn();
    openForum();
    // "00" tells a check by number from a comparison with "0", and "none" is no number at all. "2"
    // comes last, which shows that the badge can still appear after the hidden cases.
    const struct {
        const char* count;
        bool shown;
    } cases[] = {{"00", false}, {"-2", false}, {"none", false}, {"", false}, {"2", true}};
    for (const auto& c : cases) {
        ns::NotificationCenter::defaultCenter().post(TiebaView::kNewMessage, nullptr, ns::Value(c.count));
        loop().drain();
        EXPECT_EQ(!forum->messageCount()->isHidden(), c.shown) << c.count;
    }
}

TEST_F(TiebaViewTest, TheDrawerOpensAndClosesByAPanAndSlides) {
    openForum();
    ui::EventInjector input(window);
    auto centre = forum->view();
    auto menuView = menu->view();
    const double half = SideDrawerController::kSlideDuration / 2;

    // Strokes up and to the right leave the closed drawer alone.
    ASSERT_TRUE(input.swipe({160, 400}, {160, 250}));
    ASSERT_TRUE(input.swipe({60, 300}, {220, 300}));
    EXPECT_FALSE(drawer->isRightDrawerOpen());
    EXPECT_TRUE(menuView->isHidden());

    // A pan to the left opens it: the forum slides aside over the clock, uncovering the menu.
    ASSERT_TRUE(input.swipe({260, 300}, {120, 310}));
    // The stroke moved 140 to the left and 10 down, so a pan need not be exactly level to open the
    // drawer.
    EXPECT_TRUE(drawer->isRightDrawerOpen());
    EXPECT_FALSE(menuView->isHidden());
    // presentation() gives the place drawn at this moment. The slide has just begun, so the centre
    // is still at 160.
    EXPECT_EQ(centre->presentation().center.x, 160);
    advance(half);
    EXPECT_LT(centre->presentation().center.x, 160);
    // An open drawer leaves the forum's centre at 160 - 260 = -100. Halfway it must lie strictly
    // between the two, which rules out a jump.
    EXPECT_GT(centre->presentation().center.x, 160 - 260);
    EXPECT_FALSE(centre->isUserInteractionEnabled()) << "the forum takes no touches while open";
    advance(half);
    loop().drain();
    EXPECT_EQ(centre->presentation().center.x, 160 - 260);
    EXPECT_TRUE(menuView->isUserInteractionEnabled());

    // A pan to the right closes it; the menu stays uncovered until the forum is back over it.
    ASSERT_TRUE(input.swipe({30, 300}, {200, 290}));
    EXPECT_FALSE(drawer->isRightDrawerOpen());
    advance(half);
    EXPECT_FALSE(menuView->isHidden());
    EXPECT_GT(centre->presentation().center.x, 160 - 260);
    EXPECT_LT(centre->presentation().center.x, 160);
    advance(half);
    loop().drain();
    EXPECT_EQ(centre->presentation().center.x, 160);
    EXPECT_TRUE(menuView->isHidden());
    EXPECT_TRUE(centre->isUserInteractionEnabled());
}

TEST_F(TiebaViewTest, NobodySignedInAsksNoMessageCount) {
    openForum();
    // Long enough for two rounds of 30 s, the time after which a signed-in forum asks.
    advance(61);
    settle();
    EXPECT_TRUE(requestsOf("getNewMessageCount").empty());
    // Without a member id the key would be the bare prefix, so no read time may be stored under
    // it.
    EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().objectForKey("Tieba_LastReadTime").isMissing());
}

TEST_F(TiebaViewTest, TheMenuOpensItsScreensAfterTheChecksAndEmptiesThePictureCache) {
    signIn();
    openForum();
    std::vector<std::string> opened;
    // Makes an opener that checks the forum it is given, notes its name and returns an empty
    // screen. The name is captured by value because the opener is called after record has
    // returned.
    auto record = [&](const char* name) {
        return [&opened, name](const ns::Value& forum) {
            EXPECT_EQ(forum["tiebaId"].description(), "52001");
            opened.push_back(name);
            return std::make_shared<ui::ViewController>();
        };
    };
    ScreenDirectory::Replacement topics(screens::forum::myTopics, record("topics"));
    ScreenDirectory::Replacement messages(screens::forum::messages, record("messages"));
    drawer->openRightDrawer();
    advance(SideDrawerController::kSlideDuration);
    loop().drain();
    ASSERT_TRUE(shows("我的主题") && shows("清理缓存"));
    ui::EventInjector(window).tapText("我的主题");
    loop().drain();
    EXPECT_EQ(opened, std::vector<std::string>{"topics"});
    EXPECT_FALSE(drawer->isRightDrawerOpen());
    nav->popViewController(false);
    // The forum asks for its message count again as it shows; that answer comes first.
    settle();

    // Posted after the settle, or the server's own answer could replace the 12 checked below.
    ns::NotificationCenter::defaultCenter().post(TiebaView::kNewMessage, nullptr, ns::Value("12"));
    drawer->openRightDrawer();
    advance(SideDrawerController::kSlideDuration);
    loop().drain();
    ui::EventInjector(window).tapText("我的消息");
    loop().drain();
    EXPECT_EQ(opened.back(), "messages");
    EXPECT_FALSE(forum->messageCount()->isHidden()) << "the messages count as read once they are shown";
    EXPECT_EQ(menu->messageCount(), "12");
    nav->popViewController(false);
    loop().drain();

    // Stored before the drawer opens, so that the size shown includes it. 300000 bytes read as 0.3
    // M whether a megabyte is 1000000 bytes (0.30) or 1048576 (0.286, rounded).
    net::ImageCache::shared().storeDataOnDisk(std::string(300000, 'x'), "http://127.0.0.1/p.png");
    drawer->openRightDrawer();
    advance(SideDrawerController::kSlideDuration);
    loop().drain();
    EXPECT_TRUE(shows("0.3 M"));
    ui::EventInjector(window).tapText("清理缓存");
    advance(1.0);
    loop().drain();
    EXPECT_TRUE(shows("清理缓存成功!"));
    EXPECT_TRUE(shows("0.0 M"));
}

}  // namespace
