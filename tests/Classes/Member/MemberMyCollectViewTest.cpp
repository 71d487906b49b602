// My collections: tabs by the app's modules, one request per tab, the rows of each kind, deletion
// by swipe with its answers, loads of an earlier tab dropped, and failures told apart from "none".
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Member/MemberMyCollectView.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

using nlohmann::json;
using platform_server::Fault;

// Ids and type are numbers here, while the rows hold them as texts. No element has a browse count,
// which is how the test of the loaded rows gets "(null)".
const json kNews = {
    {"retFlag", true},
    {"item",
     {{{"newsId", 901}, {"name", "春茶上市"}, {"note", "明前龙井"}, {"picPath", ""}, {"type", 1}},
      {{"newsId", 902}, {"name", "茶艺课堂"}, {"note", "周末开课"}, {"picPath", ""}, {"type", 0}}}}};
// The first product is on sale with a rebate, the second has status "2" and counts as off sale. id
// and productId differ on purpose: deleting uses id (72), opening uses productId (5001).
const json kProducts = {{"item",
                         {{{"id", 71},
                           {"title", "龙井 250g"},
                           {"price", "168"},
                           {"oriPrice", "198"},
                           {"picPath", ""},
                           {"isRebate", "1"},
                           {"soldCount", "12"},
                           {"status", "1"},
                           {"productId", "5001"}},
                          {{"id", 72},
                           {"title", "旧款茶具"},
                           {"price", "88"},
                           {"oriPrice", "99"},
                           {"picPath", ""},
                           {"isRebate", "0"},
                           {"soldCount", "3"},
                           {"status", "2"},
                           {"productId", "5002"}}}}};
const json kTopics = {{"retFlag", true},
                      {"item",
                       {{{"tiebaId", "61"},
                         {"tiebaName", "品茶"},
                         {"topicId", "7001"},
                         {"commentNum", "5"},
                         {"title", "今年的明前茶怎么样"}}}}};

// Fixture with a signed-in member, all three modules on and an answer for each tab's list. A test
// changes modules or answers before the action that reads them; collect is the screen opened last.
class MemberMyCollectViewTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "31"}, {"nickName", "茶友小林"}}));
        modules("1", "1", "1");
        answerWith("member.ws", "newsFavorites", kNews, Fault::Kind::None);
        answerWith("member.ws", "myFavorites", kProducts, Fault::Kind::None);
        answerWith("tieba.ws", "getCollectionList", kTopics, Fault::Kind::None);
    }
    // Writes the file from which the screen takes its tabs. It must be in place before open(),
    // since the tests expect a newly opened screen to follow it.
    void modules(const char* info, const char* product, const char* tieba) {
        const auto dir = std::filesystem::path(AppState::shared().clientResourcesDir);
        ns::FileManager::createDirectory(dir);
        const json base = {{"haveInfo", info}, {"haveProduct", product}, {"haveTieba", tieba}};
        ASSERT_TRUE(ns::FileManager::writeFileAtomically(dir / "clientBase.json", base.dump()));
    }
    std::shared_ptr<MemberMyCollectView> open() {
        collect = std::make_shared<MemberMyCollectView>();
        nav->pushViewController(collect, false);
        loop().drain();
        settle();
        return collect;
    }
    // i is the position among the tabs shown, not the kind: with a module off, the later tabs move
    // up. settle() waits for the load the tap starts.
    void tapTab(int i) {
        auto button = collect->topTabView()->viewWithTag(MemberMyCollectView::kFirstTabTag + i);
        ASSERT_TRUE(button);
        ASSERT_TRUE(ui::EventInjector(window).tapView(button));
        settle();
    }
    // Goes through the table's own swipe, then waits for both the deletion and the reload that
    // follows it.
    void swipeDelete(int row) {
        collect->tableView()->deleteRowBySwipe(ui::IndexPath::forRow(row, 0));
        settle();
    }
    int rows() { return collect->tableView()->numberOfRowsInSection(0); }

    std::shared_ptr<MemberMyCollectView> collect;
};

TEST_F(MemberMyCollectViewTest, TabsFollowTheModules) {
    // "yes" turns a module on as "1" does, while "0" and an empty text leave it off. The tabs
    // share 320 points in whole numbers: 320 / 3 gives 106, 320 / 2 gives 160.
    struct Case {
        const char *info, *product, *tieba;
        std::vector<std::string> titles;
        double width;
    } cases[] = {{"1", "1", "1", {"资讯", "商品", "帖子"}, 106},
                 {"1", "0", "1", {"资讯", "帖子"}, 160},
                 {"0", "yes", "", {"商品"}, 320}};
    for (const auto& c : cases) {
        modules(c.info, c.product, c.tieba);
        open();
        std::vector<std::string> titles;
        for (auto tab : collect->rowArray()) titles.push_back(MemberMyCollectView::tabTitle(tab));
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(collect->topTabView()->viewWithTag(MemberMyCollectView::kFirstTabTag)->frame().width(),
                  c.width);
        // The first tab shown is the selected one, whichever module it belongs to.
        EXPECT_EQ(collect->selectedNum(), MemberMyCollectView::kFirstTabTag);
        nav->popViewController(false);
        loop().drain();
    }
}

TEST_F(MemberMyCollectViewTest, EachTabLoadsOnceWithItsRequest) {
    open();
    ASSERT_EQ(rows(), 2);
    // Compared as dumped text, in which "1" and 1 differ, so the numbers must be sent as texts.
    // The keys come out sorted, so their order in the request plays no part.
    EXPECT_EQ(requestsOf("newsFavorites").at(0).dump(),
              json::parse(R"({"appId":"100001","memberId":"31","pageSize":"1000","currPage":"1"})").dump());
    const auto& news = std::get<CollectedNewsInfo>(collect->totalArray()[0]);
    EXPECT_EQ(news.cellId, "901");
    EXPECT_EQ(news.title, "春茶上市");
    // The reply's type becomes the row's status.
    EXPECT_EQ(news.status, "1");
    EXPECT_EQ(news.browseCount, "(null)");
    EXPECT_EQ(collect->heightForRowAtIndexPath(*collect->tableView(), ui::IndexPath::forRow(0, 0)), 90);

    tapTab(0);  // the selected tab again: nothing
    EXPECT_EQ(requestsOf("newsFavorites").size(), 1u);

    tapTab(1);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(requestsOf("myFavorites").at(0).dump(),
              json::parse(R"({"appId":"100001","memberId":"31","pageSize":"1000","currPage":"1"})").dump());
    const auto& product = std::get<CollectedProductInfo>(collect->totalArray()[0]);
    EXPECT_EQ(product.cellId, "71");
    EXPECT_EQ(product.productId, "5001");
    EXPECT_EQ(collect->heightForRowAtIndexPath(*collect->tableView(), ui::IndexPath::forRow(0, 0)), 110);
    EXPECT_TRUE(shows("￥198")) << "a rebate shows the former price";

    tapTab(2);
    ASSERT_EQ(rows(), 1);
    // The forum service is asked differently: userId instead of memberId, no appId, and pages of
    // 10 instead of 1000.
    EXPECT_EQ(requestsOf("getCollectionList").at(0).dump(),
              json::parse(R"({"userId":"31","pageSize":"10","currPage":"1"})").dump());
    EXPECT_EQ(std::get<TiebaMyCollectListInfo>(collect->totalArray()[0]).topicId, "7001");
    // Only a lower bound of 40 points is checked here, unlike the fixed 90 and 110 of the other
    // two kinds.
    EXPECT_GT(collect->heightForRowAtIndexPath(*collect->tableView(), ui::IndexPath::forRow(0, 0)),
              15 + 15 + 10);
    EXPECT_EQ(requestsOf("newsFavorites").size(), 1u);
}

// News rows are the news module's own rows, made from the reply's element at the table's width.
TEST_F(MemberMyCollectViewTest, NewsRowsAreDrawnByTheNewsModule) {
    // Declared before the replacement that refers to it, so it is still there for as long as the
    // replacement can be called.
    std::vector<std::string> drawn;
    ScreenDirectory::Replacement<std::shared_ptr<ui::TableViewCell>(const ns::Value&, double)> row{
        screens::news::favouriteRow, [&](const ns::Value& favourite, double width) {
            drawn.push_back(favourite["name"].description() + " " + std::to_string(static_cast<int>(width)));
            // The news id serves as reuse identifier, so the cell shows which element it was made
            // from.
            return ui::TableViewCell::create(ui::TableViewCellStyle::Default,
                                             favourite["newsId"].description());
        }};
    open();
    ASSERT_EQ(rows(), 2);
    auto cell = collect->cellForRowAtIndexPath(*collect->tableView(), ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "902");
    // Searched for rather than compared by position, because the table may ask for the same row
    // more than once.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "茶艺课堂 320"), drawn.end());
}

TEST_F(MemberMyCollectViewTest, RowsOpenTheirItems) {
    // Collects, in order, what the three replaced openers are called with. They are replaced
    // before the screen opens, and each returns an empty controller for the screen to push.
    std::vector<std::string> opened;
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>(const ns::Value&)> news{
        screens::news::favouriteDetail, [&](const ns::Value& favourite) {
            opened.push_back("news " + favourite["newsId"].description() + " " +
                             favourite["name"].description());
            return std::make_shared<ui::ViewController>();
        }};
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>(const std::string&,
                                                                     std::shared_ptr<DynamicProductCellInfo>)>
        product{screens::products::detail, [&](const std::string& id, std::shared_ptr<DynamicProductCellInfo>) {
                    opened.push_back("product " + id);
                    return std::make_shared<ui::ViewController>();
                }};
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>(const ns::Value&, const std::string&,
                                                                     const std::string&)>
        topic{screens::forum::topic,
              [&](const ns::Value& forum, const std::string& tiebaId, const std::string& topicId) {
                  opened.push_back("topic " + forum["tiebaId"].description() + " " + tiebaId + " " + topicId);
                  return std::make_shared<ui::ViewController>();
              }};
    // The saved forum record, which the topic opener receives as its first argument beside the
    // row's own ids.
    defaults().setObject(ns::Value(ns::Dictionary{{"tiebaId", "61"}}), "TieBaInfo");
    open();
    auto tap = [&](int row) {
        collect->didSelectRowAtIndexPath(*collect->tableView(), ui::IndexPath::forRow(row, 0));
        loop().drain();
        // Pops only if the tap opened something. The product off sale opens nothing, and an
        // unconditional pop would remove the collection screen itself.
        if (nav->topViewController() != collect) nav->popViewController(false);
        loop().drain();
    };
    tap(1);
    tapTab(1);
    tap(0);
    tap(1);  // off sale
    EXPECT_TRUE(shows("此商品已经下架！"));
    tapTab(2);
    tap(0);
    // Comparing the whole list also proves that the product off sale was not opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"news 902 茶艺课堂", "product 5001", "topic 61 61 7001"}));
}

TEST_F(MemberMyCollectViewTest, SwipeDeletesAndReloadsOnce) {
    open();
    // News: the platform's answer, then one reload.
    json left = kNews;
    // The list as the platform would give it after the deletion. Both answers are prepared before
    // the swipe, since the reload follows the deletion without a pause.
    left["item"].erase(0);
    // An empty retMsg gives the screen's own success text; the next deletion brings "已删除" and that
    // is shown instead.
    answerWith("member.ws", "deleteNewsFavorites", {{"retFlag", true}, {"retMsg", ""}}, Fault::Kind::None);
    answerWith("member.ws", "newsFavorites", left, Fault::Kind::None);
    swipeDelete(0);
    EXPECT_EQ(requestsOf("deleteNewsFavorites").at(0).dump(),
              json::parse(R"({"appId":"100001","memberId":"31","newsId":"901"})").dump());
    EXPECT_TRUE(shows("删除收藏成功！"));
    // One load from opening and one from the deletion.
    EXPECT_EQ(requestsOf("newsFavorites").size(), 2u);
    EXPECT_EQ(rows(), 1);
    clearToasts();

    // The last row: the tab's empty text.
    answerWith("member.ws", "deleteNewsFavorites", {{"retFlag", true}, {"retMsg", "已删除"}},
               Fault::Kind::None);
    answerWith("member.ws", "newsFavorites", {{"item", json::array()}}, Fault::Kind::None);
    swipeDelete(0);
    EXPECT_TRUE(shows("已删除"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(collect->tipsLabel()->text(), "暂时没有收藏的资讯");
    clearToasts();

    // Products: a refusal keeps the row, after its reload.
    tapTab(1);
    // A reply without retMsg gives the general failure text. The list answer is unchanged, so both
    // products are there after the reload.
    answerWith("member.ws", "deleteFavorites", {{"retFlag", false}}, Fault::Kind::None);
    swipeDelete(1);
    EXPECT_EQ(requestsOf("deleteFavorites").at(0).dump(),
              json::parse(R"({"appId":"100001","memberId":"31","id":"72"})").dump());
    EXPECT_TRUE(shows("删除收藏失败！"));
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(collect->dicView()->isAnimating());
    clearToasts();

    // Topics: a success reloads silently; a refusal says so and stops the indicator.
    tapTab(2);
    answerWith("tieba.ws", "delCollection", {{"retFlag", true}}, Fault::Kind::None);
    // Counted before the swipe, so the check below is about the one reload alone. The prepared
    // list still holds the topic, which leaves a row for the second swipe.
    const size_t loads = requestsOf("getCollectionList").size();
    swipeDelete(0);
    EXPECT_EQ(requestsOf("delCollection").at(0).dump(),
              json::parse(R"({"userId":"31","topicId":"7001"})").dump());
    EXPECT_EQ(requestsOf("getCollectionList").size(), loads + 1);
    answerWith("tieba.ws", "delCollection", {{"retFlag", false}, {"retMsg", "不是你的收藏"}},
               Fault::Kind::None);
    swipeDelete(0);
    EXPECT_TRUE(shows("不是你的收藏"));
    EXPECT_FALSE(collect->dicView()->isAnimating());
    EXPECT_EQ(rows(), 1);
}

TEST_F(MemberMyCollectViewTest, FailuresAreNotShownAsNone) {
    // Replaces the news answer from SetUp before the first load, which starts when the screen
    // opens.
    answerWith("member.ws", "newsFavorites", nullptr, Fault::Kind::Http500);
    open();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(collect->tipsLabel()->text(), "网络连接失败！");
    EXPECT_FALSE(collect->dicView()->isAnimating());

    // A refusal with an empty message gets the general loading text, not the one for an empty
    // list.
    answerWith("tieba.ws", "getCollectionList", {{"retFlag", false}, {"retMsg", ""}}, Fault::Kind::None);
    tapTab(2);
    EXPECT_EQ(collect->tipsLabel()->text(), "加载失败！");

    // The contrast: a reply with an empty list is a success, and only this one says there are no
    // collections.
    answerWith("member.ws", "myFavorites", {{"item", json::array()}}, Fault::Kind::None);
    tapTab(1);
    EXPECT_EQ(collect->tipsLabel()->text(), "暂时没有收藏的产品");
}

TEST_F(MemberMyCollectViewTest, ForumChecksComeFirstAndAnEarlierTabsLoadIsDropped) {
    // No network: the forum tab sends nothing.
    open();
    // With flags of 0 the screen takes the network as absent. The source is set for PublicMethod
    // as a whole, so it is replaced again below before the forum tab is expected to load.
    PublicMethod::setReachabilityFlagsSource([](const std::string&) { return std::optional<uint32_t>(0); });
    tapTab(2);
    EXPECT_TRUE(requestsOf("getCollectionList").empty());
    EXPECT_TRUE(shows("网络不可用"));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(collect->dicView()->isAnimating());
    PublicMethod::setReachabilityFlagsSource([](const std::string&) { return std::optional<uint32_t>(2); });

    // A product load still running when the forum tab is chosen never reaches the forum's list.
    tapTab(1);
    tapTab(0);
    // From here on the product list stays unanswered until releaseHeld().
    server.setFault("member.ws", "myFavorites", {Fault::Kind::Hold, 0});
    // Chooses a tab through its handler and only drains the loop. tapTab() would call settle(),
    // which waits for loads to finish, and this one is being held.
    auto choose = [&](int i) {
        collect->btnCLicked(*std::static_pointer_cast<CustomButton>(
            collect->topTabView()->viewWithTag(MemberMyCollectView::kFirstTabTag + i)));
        loop().drain();
    };
    choose(1);
    // Makes sure the product load is really running before the tab changes; otherwise there would
    // be no late answer to drop.
    ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 1; }));
    choose(2);
    // The topics arrive while the product load is still held, so the forum's list is complete
    // before the late answer comes.
    ASSERT_TRUE(runUntil([&] { return !collect->totalArray().empty(); }));
    // Now the two products arrive for a tab that is no longer selected. If they were taken, there
    // would be two rows of the wrong kind instead of the one topic.
    server.releaseHeld();
    settle();
    ASSERT_EQ(rows(), 1);
    EXPECT_TRUE(std::holds_alternative<TiebaMyCollectListInfo>(collect->totalArray()[0]));
    // The late answer must not leave a message over the topics either.
    EXPECT_EQ(collect->tipsLabel()->text(), "");
}

}  // namespace
