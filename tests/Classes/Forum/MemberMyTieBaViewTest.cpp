// The member's forum hub against the local platform server: the new-message badge, the rows and
// their checks, the colour of the screens it opens, and the two tabs of the member's posts.
#include <gtest/gtest.h>

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumNewMessages.h"
#include "Classes/Forum/MemberMyTieBaViewViewController.h"
#include "Classes/Forum/TiebaMyCollectView.h"
#include "Classes/Forum/TiebaMyHistoryView.h"
#include "Classes/Forum/TiebaMyMessageView.h"
#include "Classes/Forum/TiebaMyTopicReplyView.h"
#include "Classes/Forum/TiebaMyTopicTopicView.h"
#include "Classes/Forum/TiebaMyTopicView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// The tests sign a member in, push the hub and tap its rows, then judge the outcome by the texts
// on screen, the requests the server received and the reading moment kept in the user defaults.
// That moment decides how opening behaves: without one the hub stores the present and asks for no
// count, with one it sends it to the server and shows the answer. The fixture keeps the hub, so
// its count can still be read while a screen opened from it is on top. The saved forum must be in
// the defaults before the hub opens.
class MemberMyTieBaViewTest : public ForumTestBase {
protected:
    void SetUp() override {
        ForumTestBase::SetUp();
        defaults().setObject(forumPage, "TieBaInfo");
    }
    // The reading moment is stored before the hub is pushed, because the count request made on
    // opening carries it. With nullopt nothing is stored, which gives the first visit. The
    // member's number is part of the key, so two members never share a moment.
    void openHub(const std::string& member, std::optional<std::string> lastRead) {
        signIn(member, "雨前");
        if (lastRead)
            defaults().setObject(ns::Dictionary{{"lastReadTime", *lastRead}}, "Tieba_LastReadTime" + member);
        hub = std::dynamic_pointer_cast<MemberMyTieBaViewViewController>(
            ScreenDirectory::open(screens::forum::myForum));
        ASSERT_TRUE(hub);
        push(hub);
    }
    std::string lastRead(const std::string& member) {
        return defaults().objectForKey("Tieba_LastReadTime" + member)["lastReadTime"].description();
    }
    // Layout runs first so that the table has a cell to hand out. The tap goes through the cell
    // and not straight to a method of the hub, so the row's own checks decide whether a screen
    // opens.
    void tapRow(int row) {
        window->layoutIfNeeded();
        auto cell = hub->myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        tap(cell->contentView());
        settle();
    }

    std::shared_ptr<MemberMyTieBaViewViewController> hub;
};

TEST_F(MemberMyTieBaViewTest, TheFirstVisitKeepsTheMomentAndAsksNothing) {
    openHub("47", std::nullopt);
    EXPECT_TRUE(requestsOf("getNewMessageCount").empty());
    // The stored text is compared by length, since its value depends on the clock: ten characters
    // of date, a blank and eight of time make 19.
    EXPECT_EQ(lastRead("47").size(), 19u) << "yyyy-MM-dd HH:mm:ss";
    EXPECT_EQ(hub->newMsgCount(), "");
    EXPECT_TRUE(shows("我的消息"));
    EXPECT_TRUE(shows("我的帖子") && shows("浏览记录") && shows("我的收藏"));
}

TEST_F(MemberMyTieBaViewTest, MessagesSinceTheLastReadingShowOnTheBadgeUntilTheyAreShown) {
    openHub("47", "2026-01-01 00:00:00");
    auto sent = requestsOf("getNewMessageCount");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"userId", "47"}, {"lastReadTime", "2026-01-01 00:00:00"}}));
    EXPECT_EQ(hub->newMsgCount(), "3");
    EXPECT_TRUE(shows("3"));

    // The first visit to the messages fails on purpose. The screen still opens, but the count and
    // the stored moment must stay, or these three messages would drop out of the next count.
    server.setFault("tieba.ws", "msgList", {platform_server::Fault::Kind::Http500, 0});
    tapRow(MemberMyTieBaViewViewController::kMessagesRow);
    ASSERT_TRUE(std::dynamic_pointer_cast<TiebaMyMessageView>(nav->topViewController()));
    EXPECT_EQ(hub->newMsgCount(), "3") << "messages that could not be shown are not read";
    EXPECT_EQ(lastRead("47"), "2026-01-01 00:00:00");

    nav->popViewController(false);
    server.clearFaults();
    // The same row again with the fault gone: the list now holds the three messages the badge
    // promised, and only this success resets the count and moves the stored moment.
    tapRow(MemberMyTieBaViewViewController::kMessagesRow);
    auto messages = std::dynamic_pointer_cast<TiebaMyMessageView>(nav->topViewController());
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->list().rows().size(), 3u);
    EXPECT_EQ(hub->newMsgCount(), "0") << "shown: every badge goes";
    EXPECT_EQ(lastRead("47"), ForumLook::localTimeNow()) << "later counts start when they were asked for";
    nav->popViewController(false);
    loop().drain();
    EXPECT_FALSE(shows("3"));
}

TEST_F(MemberMyTieBaViewTest, OnlyACountOfAtLeastOneShowsTheBadgeAsOnTheForumsMenu) {
    openHub("47", std::nullopt);
    const struct {
        const char* count;
        bool shown;
    } cases[] = {{"00", false}, {"-2", false}, {"none", false}, {"2", true}};
    for (const auto& c : cases) {
        // The count arrives as text in a notification, so no request is needed. The one valid
        // count comes last: "00" and "-2" are numbers below one and "none" is no number, and each
        // must leave its own text off the screen.
        ns::NotificationCenter::defaultCenter().post(ForumNewMessages::kNotification, nullptr,
                                                     ns::Value(c.count));
        loop().drain();
        EXPECT_EQ(shows(c.count), c.shown) << c.count;
    }
}

TEST_F(MemberMyTieBaViewTest, WithoutNetworkOnlyTheHistoryOpens) {
    openHub("47", std::nullopt);
    // Flags of 0 stand for no connection. The source is replaced after the hub has opened, so only
    // the taps meet the missing network.
    PublicMethod::setReachabilityFlagsSource([](const std::string&) { return std::optional<uint32_t>(0); });
    for (int row :
         {0, MemberMyTieBaViewViewController::kPostsRow, MemberMyTieBaViewViewController::kCollectionsRow,
          MemberMyTieBaViewViewController::kMessagesRow}) {
        tapRow(row);
        EXPECT_EQ(nav->topViewController(), hub) << row;
    }
    EXPECT_TRUE(shows("网络不可用"));
    // History goes last because it leaves the hub, while the loop above needs the hub on top after
    // each tap.
    tapRow(MemberMyTieBaViewViewController::kHistoryRow);
    EXPECT_TRUE(std::dynamic_pointer_cast<TiebaMyHistoryView>(nav->topViewController()));
}

TEST_F(MemberMyTieBaViewTest, ItsScreensWearTheMemberCentresColourAndTheSavedForum) {
    openHub("45", std::nullopt);
    auto record = hub->forumRecord();
    EXPECT_EQ(record->tbColor, "50C6F8") << "the app's clientBase.json sets none";
    // This number comes from the forum that SetUp saved under "TieBaInfo", not from an argument
    // given to the hub.
    EXPECT_EQ(record->tiebaId, "52001");
    tapRow(MemberMyTieBaViewViewController::kCollectionsRow);
    auto collections = std::dynamic_pointer_cast<TiebaMyCollectView>(nav->topViewController());
    ASSERT_TRUE(collections);
    EXPECT_EQ(collections->list().totalCount(), 12);
}

TEST_F(MemberMyTieBaViewTest, TheRepliesTabIsMadeOnceAndBothTabsKeepTheirLists) {
    openHub("47", std::nullopt);
    tapRow(MemberMyTieBaViewViewController::kPostsRow);
    auto posts = std::dynamic_pointer_cast<TiebaMyTopicView>(nav->topViewController());
    ASSERT_TRUE(posts);
    advance(0.5);
    settle();
    // The replies view is still null after the topics have loaded, so its request cannot have gone
    // out either.
    EXPECT_FALSE(posts->myReplyView()) << "not made before its tab is chosen";
    EXPECT_TRUE(requestsOf("getMyComment").empty());
    EXPECT_EQ(posts->myTopicView()->list().rows().size(), 10u);

    // Choosing the tab twice tells making from showing: a view made anew on the second tap would
    // send getMyComment again, and the count below would be 2.
    for (int twice = 0; twice < 2; ++twice) {
        tap(posts->myReplyButton());
        advance(0.5);
        settle();
    }
    auto replies = posts->myReplyView();
    ASSERT_TRUE(replies);
    EXPECT_EQ(requestsOf("getMyComment").size(), 1u);
    EXPECT_TRUE(posts->myReplyButton()->isSelected());
    EXPECT_TRUE(posts->myTopicView()->isHidden());
    EXPECT_DOUBLE_EQ(posts->moveLine()->frame().x(), 160);

    tap(posts->myTopicButton());
    // The same object must come back: hiding keeps the view and its loaded list, where a new one
    // would have to load again.
    EXPECT_EQ(posts->myReplyView(), replies);
    EXPECT_TRUE(replies->isHidden());
    EXPECT_FALSE(posts->myTopicView()->isHidden());
    EXPECT_DOUBLE_EQ(posts->moveLine()->frame().x(), 0);
    EXPECT_EQ(posts->myTopicView()->list().rows().size(), 10u);
    EXPECT_EQ(requestsOf("getMyTopic").size(), 1u) << "switching loads nothing";
}

}  // namespace
