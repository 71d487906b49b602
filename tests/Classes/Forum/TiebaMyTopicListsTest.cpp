// The member's topics against the local platform server: the automatic first refresh, paging by
// the count, a failed page asked again, a refresh that makes an earlier page stale, the empty
// list, and the rows' layout and taps.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "Classes/Forum/ForumTopicRowCell.h"
#include "Classes/Forum/TiebaMyTopicTopicView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

class TiebaMyTopicListsTest : public ForumTestBase {
protected:
    // The topic list in a screen of its own, after its automatic first refresh.
    void openTopics(const std::string& member) {
        signIn(member, "雨前");
        holder = std::make_shared<ui::ViewController>();
        push(holder);
        topics = TiebaMyTopicTopicView::create({0, 84, 320, 400}, info, holder);
        holder->view()->addSubview(topics);
        loop().drain();
        advance(0.5);  // the refresh starts 0.4 s after the list was pulled down
        settle();
    }
    std::shared_ptr<ForumTopicRowCell> row(int index) {
        return std::dynamic_pointer_cast<ForumTopicRowCell>(
            topics->myTopicTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    std::shared_ptr<ui::ViewController> holder;
    std::shared_ptr<TiebaMyTopicTopicView> topics;
};

TEST_F(TiebaMyTopicListsTest, TheListRefreshesItselfAndPagesByTheCount) {
    openTopics("47");
    auto sent = requestsOf("getMyTopic");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"userId", "47"}, {"pageSize", "10"}, {"currPage", "1"}}));
    EXPECT_EQ(topics->list().rows().size(), 10u);
    EXPECT_EQ(topics->list().totalCount(), 11);
    EXPECT_FALSE(topics->list().isReloading()) << "the header closed again";
    EXPECT_DOUBLE_EQ(topics->myTopicTableView()->contentInset().top, 0);
    EXPECT_TRUE(topics->noResultBtn()->isHidden());

    showLastRow(topics->myTopicTableView());
    showLastRow(topics->myTopicTableView());
    sent = requestsOf("getMyTopic");
    ASSERT_EQ(sent.size(), 2u) << "11 topics: page 2 once";
    EXPECT_EQ(sent[1]["currPage"], "2");
    EXPECT_EQ(topics->list().rows().size(), 11u);
    EXPECT_EQ(topics->list().rows().back()->topicId, "600901");
    EXPECT_EQ(topics->list().rows().back()->tiebaName, "小应用论坛");
}

TEST_F(TiebaMyTopicListsTest, AFailedFurtherPageIsAskedForAgain) {
    openTopics("47");
    server.setFault("tieba.ws", "getMyTopic", {platform_server::Fault::Kind::Http500, 0});
    showLastRow(topics->myTopicTableView());
    EXPECT_EQ(topics->list().rows().size(), 10u);
    EXPECT_EQ(topics->list().currPage(), 1) << "a page counts only once it arrived";
    EXPECT_FALSE(topics->myTopicTableView()->tableFooterView());
    server.clearFaults();
    showLastRow(topics->myTopicTableView());
    auto sent = requestsOf("getMyTopic");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["currPage"], "2") << "the same page again, not the one after it";
    EXPECT_EQ(topics->list().rows().size(), 11u);
}

TEST_F(TiebaMyTopicListsTest, APullReplacesTheRowsAndAPageStillUnderWayIsDropped) {
    // Eleven topics; page 2 is answered only once the test lets it go.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> page2Arrived = false;
    server.registerMethod(
        "tieba.ws", "getMyTopic",
        [&, released](const nlohmann::json& request, platform_server::MethodContext&) {
            const bool second = request["currPage"] == "2";
            nlohmann::json items = nlohmann::json::array();
            for (int i = second ? 11 : 1; i <= (second ? 11 : 10); ++i)
                items.push_back({{"tiebaId", "52001"}, {"topicId", std::to_string(i)}, {"title", "t"}});
            if (second) {
                page2Arrived = true;
                ns::RunLoop::main().post([] {});  // wakes the test's loop
                released.wait();
            }
            return nlohmann::json{{"retFlag", true}, {"count", 11}, {"item", items}};
        });
    openTopics("47");
    auto table = topics->myTopicTableView();
    table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height())});
    table->layoutIfNeeded();
    ASSERT_TRUE(runUntil([&] { return page2Arrived.load(); }));
    table->setContentOffset({0, -70});
    topics->scrollViewDidEndDragging(*table, false);
    EXPECT_TRUE(topics->list().isReloading());
    ASSERT_TRUE(runUntil([&] { return !topics->list().isReloading(); }));
    release.set_value();
    settle();
    EXPECT_EQ(topics->list().rows().size(), 10u) << "page 1 of the refresh; the stale page 2 is not appended";
    EXPECT_EQ(topics->list().currPage(), 1);
    EXPECT_FALSE(table->tableFooterView()) << "no load is under way any more";
}

TEST_F(TiebaMyTopicListsTest, AMemberWithoutTopicsSeesTheEmptyListText) {
    openTopics("46");
    EXPECT_TRUE(topics->list().rows().empty());
    EXPECT_FALSE(topics->noResultBtn()->isHidden());
    EXPECT_TRUE(shows("你还没有发表过贴子"));
}

TEST_F(TiebaMyTopicListsTest, ARowWrapsItsTitleAndOpensItsTopic) {
    openTopics("47");
    showLastRow(topics->myTopicTableView());  // page 2 comes
    showLastRow(topics->myTopicTableView());
    auto last = row(10);
    ASSERT_TRUE(last);
    auto title = last->titleLabel();
    EXPECT_DOUBLE_EQ(title->frame().x(), 15);
    EXPECT_DOUBLE_EQ(title->frame().width(), 320 - 30);
    EXPECT_GE(title->frame().height(), 3 * 16) << "a long title wraps onto three lines";
    const double o = title->frame().maxY() + 15;
    EXPECT_DOUBLE_EQ(last->forumLabel()->frame().y(), o);
    EXPECT_DOUBLE_EQ(last->timeLabel()->frame().x(), 15 + last->forumLabel()->frame().width() + 15);
    EXPECT_DOUBLE_EQ(last->timeLabel()->center().y, last->forumLabel()->center().y);
    EXPECT_DOUBLE_EQ(last->countButton()->frame().maxX(), 320 - 15);
    EXPECT_EQ(last->countButton()->title(), "2");
    EXPECT_DOUBLE_EQ(last->frame().height(), o + last->countButton()->frame().height() + 10);
    EXPECT_DOUBLE_EQ(last->separator()->frame().y(), last->frame().height());

    tap(last->contentView());
    auto topic = std::dynamic_pointer_cast<TiebaTopicView>(nav->topViewController());
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->tiebaId(), "52002");
    EXPECT_EQ(topic->topicId(), "600901");
}

}  // namespace
