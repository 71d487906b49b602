/*
 * Drives the app list screen against a test platform server and checks what the person sees, what
 * is requested and what is written to disk. The fixture pushes a real list onto a navigation
 * stack, lets its load finish, then reads rows, cells, toasts and the cache file through small
 * helpers. Requests are read back from the server's log, so a test clears that log just before the
 * action it measures. Faults, held replies and replaced handlers on the server bring about
 * failures and late answers. The bundle path and the image cache are shared by the whole process,
 * so the fixture resets or restores them around each test.
 */
#include "Classes/Preview/PreviewMainView.h"

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/Preview/PreviewMainCell.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/ImageRepresentation.h"
#include "PlatformServer/Soap.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

namespace fs = std::filesystem;

// A white PNG of a size, as a file.
void writePicture(const fs::path& file, ui::Size size) {
    fs::create_directories(file.parent_path());
    auto png = ui::imagePNGRepresentation(*ui::Image::imageWithColor(ui::Color::whiteColor(), size));
    // An ASSERT inside a helper returns from the helper alone: the failure is recorded, but the
    // calling test goes on. It also forces the helper to return void.
    ASSERT_TRUE(png);
    ASSERT_TRUE(ns::FileManager::writeFileAtomically(file, *png));
}

// A null image becomes the text "(none)", so a comparison with an expected file name fails with a
// readable message instead of crashing.
std::string fileName(const std::shared_ptr<const ui::Image>& image) {
    return image ? fs::path(image->path()).filename().string() : "(none)";
}

// Adds the list screen's helpers to the common base: opening a list, reading its rows and cache,
// searching, scrolling, and picking calls out of the server's request log.
class PreviewMainViewTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        // An icon left in the shared memory cache by an earlier test would be shown without a
        // request, and the tests that count icon fetches or expect a placeholder would go wrong.
        net::ImageCache::shared().clearMemory();
        savedBundle = ns::Bundle::mainBundle().resourcePath();
    }
    void TearDown() override {
        // A test that stopped early leaves no icon download waiting.
        server.releaseHeld();
        // The main bundle outlives the test, so its path must go back before the temporary package
        // folder is destroyed with the fixture.
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        PreviewTestBase::TearDown();
    }
    // A package with the row pictures that tell the rows' states apart.
    void usePictures() {
        // All three are the same white 8 by 8 square, so tests tell them apart by file name
        // through fileName(), not by pixels. Their width of 8 also differs from the 20 and 30 of
        // the test icons.
        for (const char* name : {"sys_pre_icondefault.png", "sys_pre_appcms.png", "sys_pre_appcmsnew.png"})
            writePicture(package.path() / name, {8, 8});
        ns::Bundle::mainBundle().setResourcePath(package.path());
    }
    std::shared_ptr<PreviewMainView> showList(const std::string& userId) {
        auto list = std::make_shared<PreviewMainView>();
        // The user id has to be there before the push, since the load that follows the push names
        // the user in its request.
        list->setUserId(userId);
        nav->pushViewController(list, false);
        settle();
        return list;
    }
    // Gives the ids as text in list order, so one comparison checks the members, their order and
    // that none comes twice.
    static std::vector<std::string> ids(const PreviewMainView& list) {
        std::vector<std::string> out;
        for (const auto& app : list.totalArray()) out.push_back(app["id"].description());
        return out;
    }
    // Null when the table has no cell for the row or the cell is of another class, so callers
    // assert on the result before using it.
    static std::shared_ptr<PreviewMainCell> cell(const PreviewMainView& list, int row) {
        return std::dynamic_pointer_cast<PreviewMainCell>(
            list.myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    static double rowHeight(const PreviewMainView& list, int row) {
        return list.myTableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height();
    }
    // The statuses of the push.ws updatePushRecordStatus calls since the last clearRequests().
    std::vector<std::string> pushStatuses() {
        std::vector<std::string> statuses;
        for (const auto& r : server.lastRequests()) {
            // The log also holds requests that are not SOAP calls, such as icon downloads; these
            // give no call and are passed over.
            auto call = platform_server::parseSoapCall(r.body);
            if (call && call->method == "updatePushRecordStatus")
                statuses.push_back(nlohmann::json::parse(call->parameters["json"])["status"]);
        }
        return statuses;
    }
    std::optional<ns::Value> cache(const PreviewMainView& list) {
        // Read from disk at every call, so a comparison with an earlier result shows whether the
        // list has rewritten the file in between.
        return ns::PropertyList::readFile(ns::Sandbox::documents() / list.cacheFileName());
    }
    void search(PreviewMainView& list, const std::string& text) {
        // The text goes into the bar before the handler is called, since the search takes its
        // words from there. Setting the text alone starts no search in these tests.
        list.bar()->setText(text);
        list.searchBarSearchButtonClicked(*list.bar());
        settle();
    }
    void cancelSearch(PreviewMainView& list) {
        // The text must be emptied first: a cancel with text still in the bar keeps the filtered
        // list instead of loading the full one.
        list.bar()->setText("");
        list.searchBarCancelButtonClicked(*list.bar());
        settle();
    }

    // Apps 200001, 200002 ... of a user, as many as asked.
    void addApps(int userId, int count) {
        // The recursive query counts from 1 and adds a row while i is below count. For count 1001
        // it gives 1 to 1001, hence ids 200001 to 201001 in one statement. The starting row is
        // produced whatever the count is, so a count of 0 would still add one app. All rows share
        // one createTime, so that column alone cannot order them.
        server.database().execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(count) +
            ") INSERT INTO built_apps (appId, userId, name, createTime, folder) SELECT 200000 + i, " +
            std::to_string(userId) + ", 'App ' || i, '2026-01-01 00:00:00', 'no-such-folder' FROM n");
    }
    // Scrolls the list 10 points past its end, as a person does to see more.
    void scrollPastEnd(PreviewMainView& list) {
        auto table = list.myTableView();
        // The furthest regular offset is the content height less the visible height. With 1000
        // points of content and 400 visible that is 600, and the table is put at 610. The scroll
        // handler is then called by hand.
        table->setContentOffset({0, table->contentSize().height - table->bounds().height() + 10});
        list.scrollViewDidScroll(*table);
        settle();
    }
    // The pages asked for by the appList calls since the last clearRequests().
    std::vector<int> pagesAsked() {
        std::vector<int> pages;
        for (const auto& r : server.lastRequests()) {
            auto call = platform_server::parseSoapCall(r.body);
            // currPage must be a JSON number, as the conversion to int would throw on text. Pages
            // come out in the order of the request log, repeats included, so a page asked for
            // twice shows up twice.
            if (call && call->method == "appList")
                pages.push_back(nlohmann::json::parse(call->parameters["json"])["currPage"]);
        }
        return pages;
    }

    testing_support::TempDir package;
    // The bundle's own path, kept from SetUp() to TearDown() because usePictures() may replace it.
    fs::path savedBundle;
};

// Follows one user's list through a full load, two searches, both kinds of cancel and a second
// opening without an answer from the platform.
TEST_F(PreviewMainViewTest, ListsTheUsersAppsSearchesThemAndCachesOnlyTheFullList) {
    auto list = showList("7");
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"100001", "100002"}));
    EXPECT_EQ(list->myTableView()->visibleCells().size(), 2u);
    EXPECT_EQ(rowHeight(*list, 0), PreviewMainView::kRowHeight);
    // The last row has a height of its own, so with two apps row 0 has the common height and row 1
    // the closing one.
    EXPECT_EQ(rowHeight(*list, 1), PreviewMainView::kLastRowHeight);
    EXPECT_TRUE(list->noAppView()->isHidden());
    EXPECT_TRUE(shows("小小便笺 Notes"));
    EXPECT_TRUE(shows("(ID:100002)"));
    EXPECT_TRUE(shows("暂无浏览记录"));
    // Kept as the reference for the rest of the test: the searches below must leave the file equal
    // to this.
    const auto full = cache(*list);
    ASSERT_TRUE(full);
    EXPECT_EQ((*full)["item"].count(), 2u);

    // Looks for the raw text in the body rather than for parsed values. That pins the types as
    // well: a page sent as "1" in quotes would not match, nor would other key order or spacing.
    bool sentNumbers = false;
    for (const auto& r : server.lastRequests())
        if (r.body.find(R"({"userId":"7","currPage":1,"pageSize":1000,"userName":""})") != std::string::npos)
            sentNumbers = true;
    EXPECT_TRUE(sentNumbers);

    // The same search field finds an app by part of its name and by its id.
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, std::string>>{{"Notes", "100002"}, {"100001", "100001"}}) {
        search(*list, text);
        EXPECT_EQ(ids(*list), std::vector<std::string>{expected}) << text;
        // If a search result were cached, the next opening of the list would start with one app
        // instead of two.
        EXPECT_EQ(cache(*list), full);
    }
    // Cancelling with text left keeps the filtered list; with the text cleared the full list comes back.
    list->searchBarCancelButtonClicked(*list->bar());
    settle();
    // The last search was for 100001, so that single row is what must still be there.
    EXPECT_EQ(ids(*list), std::vector<std::string>{"100001"});
    cancelSearch(*list);
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"100001", "100002"}));

    // The next list of this user starts from the cache, before the platform answers.
    server.setFault("software.ws", "appList", {platform_server::Fault::Kind::Drop, 0});
    // The call is dropped, so these two rows cannot have come from a reply.
    auto again = showList("7");
    EXPECT_EQ(ids(*again), (std::vector<std::string>{"100001", "100002"}));
}

TEST_F(PreviewMainViewTest, ErrorRepliesKeepTheListAndItsCache) {
    auto list = showList("7");
    const auto full = cache(*list);
    using Kind = platform_server::Fault::Kind;
    // The first three kinds break the transport or the reply, and all give the same network toast.
    // Kind::None stands for a well-formed reply that refuses with retFlag false, where the
    // platform's own message is shown. It comes last because the handler it registers replaces the
    // normal one and nothing in the loop puts that back.
    for (Kind fault : {Kind::Http500, Kind::Garbage, Kind::Drop, Kind::None}) {
        SCOPED_TRACE(static_cast<int>(fault));
        if (fault == Kind::None)
            server.registerMethod("software.ws", "appList",
                                  [](const nlohmann::json&, platform_server::MethodContext&) {
                                      return nlohmann::json{{"retFlag", false}, {"retMsg", "服务器忙"}};
                                  });
        else
            server.setFault("software.ws", "appList", {fault, 0});
        list->refreshData();
        settle();
        EXPECT_EQ(ids(*list), (std::vector<std::string>{"100001", "100002"}));
        EXPECT_EQ(cache(*list), full);
        // A failed load has to stop the spinner too, or the screen would seem busy with nothing
        // under way.
        EXPECT_FALSE(list->dicView()->isAnimating());
        EXPECT_TRUE(shows(fault == Kind::None ? "服务器忙" : "网络连接失败！"));
        // Lets the toast go before the next round. Three rounds expect the same words, so a toast
        // left over would pass for the new one.
        advance(2);
        server.clearFaults();
    }
}

// With neither a reply nor a cache file there is nothing to list, so the view for an empty list
// appears together with the network toast.
TEST_F(PreviewMainViewTest, FirstStartWithoutNetworkShowsTheEmptyList) {
    server.setFault("software.ws", "appList", {platform_server::Fault::Kind::Drop, 0});
    auto list = showList("7");
    EXPECT_TRUE(list->totalArray().empty());
    EXPECT_FALSE(list->noAppView()->isHidden());
    EXPECT_TRUE(shows("网络连接失败！"));
}

TEST_F(PreviewMainViewTest, PagesOfAThousandAppsLoadAsTheUserScrolls) {
    // One more than the page size of 1000, so the first page is full and the second holds a single
    // app.
    addApps(8, 1001);
    auto list = showList("8");
    EXPECT_EQ(list->totalArray().size(), 1000u);
    // The platform's total, not the number of rows loaded so far; the difference between 1001 and
    // 1000 is what tells that a page is left.
    EXPECT_EQ(list->totalNum(), 1001);
    EXPECT_FALSE(list->isLoading());

    // Only the rows on screen have cells, and only their icons are fetched.
    auto table = list->myTableView();
    const auto shown = table->indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), 10u);
    EXPECT_EQ(getsUnder("/apps/"), shown.size());
    // Row 0 is app 200001, so row r shows app 200001 + r. Each visible icon is fetched exactly
    // once; together with the total above, this leaves no request for a row off screen.
    for (const auto& path : shown)
        EXPECT_EQ(getsUnder("/apps/" + std::to_string(200001 + path.row) + "/icon.png"), 1u) << path.row;

    const double end = table->contentSize().height - table->bounds().height();
    table->setContentOffset({0, end + 10});
    list->scrollViewDidScroll(*table);
    settle();
    EXPECT_EQ(list->totalArray().size(), 1001u);
    EXPECT_EQ(list->index(), 2);
    // With all 1001 apps loaded the flag stays up although no request is under way, and the
    // further scroll below asks for nothing. After the first page it was down, which let page 2 be
    // requested.
    EXPECT_TRUE(list->isLoading());
    EXPECT_EQ(list->totalArray().back()["id"].description(), "201001");

    // The list is complete: scrolling on asks for nothing more.
    server.clearRequests();
    list->scrollViewDidScroll(*table);
    settle();
    EXPECT_EQ(server.lastRequests().size(), 0u);
}

// Drops the second page once, then scrolls again. The failed try must leave the page counter, the
// flag and the layout as they were, or the last app could not be reached.
TEST_F(PreviewMainViewTest, AFurtherPageThatFailedIsAskedForAgainAndItsRowsShow) {
    addApps(8, 1001);
    auto list = showList("8");
    ASSERT_EQ(list->totalArray().size(), 1000u);

    server.setFault("software.ws", "appList", {platform_server::Fault::Kind::Drop, 0});
    server.clearRequests();
    scrollPastEnd(*list);
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_EQ(list->totalArray().size(), 1000u);
    EXPECT_EQ(list->index(), 1) << "the failed page is not counted as shown";
    // Were the flag still up, the next scroll would be ignored and the list would stay at 1000
    // rows.
    EXPECT_FALSE(list->isLoading());
    EXPECT_FALSE(list->activityIndicator()->isAnimating());
    // The spinner has stopped and the table has no extra room left under its rows.
    EXPECT_EQ(list->myTableView()->contentInset().bottom, 0);

    server.clearFaults();
    server.clearRequests();
    advance(2);
    scrollPastEnd(*list);
    // Page 2 again, not 3. Had the failure been counted, the next request would be for page 3,
    // which begins at app 2001 and is empty here, and app 201001 would never show.
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
    ASSERT_EQ(list->totalArray().size(), 1001u);
    EXPECT_EQ(list->totalArray().back()["id"].description(), "201001");
    EXPECT_EQ(list->index(), 2);
    EXPECT_TRUE(list->isLoading());
}

TEST_F(PreviewMainViewTest, PullingTheTableDownReloadsTheList) {
    auto list = showList("7");
    server.clearRequests();
    // The swipe is injected in window coordinates, and converting to a null view gives those.
    const ui::Point from = list->myTableView()->convertPointToView({300, 40}, nullptr);
    ASSERT_TRUE(ui::EventInjector(window).swipe(from, {from.x, from.y + 150}));
    advance(1);
    settle();
    size_t loads = 0;
    for (const auto& r : server.lastRequests()) {
        auto call = platform_server::parseSoapCall(r.body);
        if (call && call->method == "appList") ++loads;
    }
    // One drag moves the table through many offsets, yet it may start just one load.
    EXPECT_EQ(loads, 1u);
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"100001", "100002"}));
}

// Two loads overlap and their replies come back in the wrong order. The newer one must win, even
// though the older reply arrives last.
TEST_F(PreviewMainViewTest, AReplyToAnEarlierSearchIsDropped) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    int fullLists = 0;
    // The handler runs while the test goes on, so release and fullLists are shared between threads
    // and guarded by m. It blocks on the name "slow" and answers other requests at once.
    server.registerMethod(
        "software.ws", "appList", [&](const nlohmann::json& request, platform_server::MethodContext&) {
            auto app = [](const std::string& id) {
                return nlohmann::json{{"id", id},          {"name", id},
                                      {"iconUrl", ""},     {"isVip", false},
                                      {"isHandle", false}, {"updateTime", "2026-01-01 00:00:00"}};
            };
            std::unique_lock lock(m);
            if (request["userName"] == "slow") {
                // Waiting gives up the mutex, so the reload for the full list can enter the
                // handler meanwhile. The predicate covers a release that was set before the wait
                // began.
                cv.wait(lock, [&] { return release; });
                return nlohmann::json{{"retFlag", true}, {"count", 1}, {"item", {app("slow")}}};
            }
            // The number tells the loads apart: the first full list is a1, b1 and the reload after
            // the cancel is a2, b2, so old rows cannot be taken for new ones.
            const std::string n = std::to_string(++fullLists);
            return nlohmann::json{{"retFlag", true}, {"count", 2}, {"item", {app("a" + n), app("b" + n)}}};
        });
    auto list = showList("7");
    ASSERT_EQ(ids(*list), (std::vector<std::string>{"a1", "b1"}));

    // A search that the platform answers late, then a cancel that reloads the full list at once.
    list->bar()->setText("slow");
    // No settling here: the reply to this search cannot come until release is set, and the cancel
    // must overtake it.
    list->searchBarSearchButtonClicked(*list->bar());
    list->bar()->setText("");
    list->searchBarCancelButtonClicked(*list->bar());
    ASSERT_TRUE(runUntil([&] { return ids(*list) == std::vector<std::string>{"a2", "b2"}; }));
    {
        // Changed under the mutex so that the waiting handler cannot test the flag, miss the
        // change and then sleep through the notification.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    // Lets the late reply be processed before the rows are checked a second time.
    settle();
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"a2", "b2"}));
}

TEST_F(PreviewMainViewTest, RowsShowTheirIconBadgeAndManagePicture) {
    usePictures();
    // The second row's icon fails, so one list shows both outcomes: a fetched icon and a
    // placeholder that stays.
    server.setFault("files", "/apps/100002/icon.png", {platform_server::Fault::Kind::Http500, 0});
    auto list = showList("7");
    // Loaded from the very file the server hands out, which makes it the reference for the pixels
    // in row 0.
    auto icon = ui::Image::imageWithContentsOfFile(server.filesDir() / "apps" / "100001" / "icon.png");
    ASSERT_TRUE(icon);

    struct Row {
        bool iconArrives;  // else the placeholder stays (the fetch fails)
        bool vip;
        const char* manage;
    } rows[] = {{true, true, "sys_pre_appcmsnew.png"}, {false, false, "sys_pre_appcms.png"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto row = cell(*list, i);
        ASSERT_TRUE(row);
        auto shown = row->iconView()->image();
        ASSERT_TRUE(shown);
        if (rows[i].iconArrives) {
            EXPECT_EQ(shown->pixelWidth(), icon->pixelWidth());
            EXPECT_TRUE(std::equal(shown->pixels(),
                                   shown->pixels() + shown->pixelWidth() * shown->pixelHeight(),
                                   icon->pixels()));
        } else {
            EXPECT_EQ(fileName(shown), "sys_pre_icondefault.png");
        }
        EXPECT_EQ(row->vipView()->isHidden(), !rows[i].vip);
        EXPECT_EQ(fileName(row->manageButton()->image(ui::ControlStateNormal)), rows[i].manage);
    }
}

// Holds back the icon of row 0, scrolls until its cell serves another app, then lets the icon go.
// Widths tell the pictures apart: 8 for the placeholder, 20 for the plain icon, 30 for the late
// one.
TEST_F(PreviewMainViewTest, AReusedRowShowsItsNewAppEvenWhenTheOldIconComesLater) {
    usePictures();
    writePicture(server.filesDir() / "late.png", {30, 30});
    writePicture(server.filesDir() / "plain.png", {20, 20});
    server.setFault("files", "/late.png", {platform_server::Fault::Kind::Hold, 0, 0});
    const std::string base = server.baseUrl();
    // Item 0 alone is a VIP, is handled and has the late icon, so any trace of it on a reused cell
    // stands out against the other eleven.
    server.registerMethod("software.ws", "appList",
                          [base](const nlohmann::json&, platform_server::MethodContext&) {
                              nlohmann::json items = nlohmann::json::array();
                              for (int i = 0; i < 12; ++i)
                                  items.push_back({{"id", std::to_string(300000 + i)},
                                                   {"name", "App " + std::to_string(i)},
                                                   {"iconUrl", base + (i == 0 ? "late.png" : "plain.png")},
                                                   {"isVip", i == 0},
                                                   {"isHandle", i == 0},
                                                   {"updateTime", "2026-01-01 00:00:00"}});
                              return nlohmann::json{{"retFlag", true}, {"count", 12}, {"item", items}};
                          });
    // Pushed by hand and not through showList(), so that the wait below can end on row 1's icon
    // while row 0's is still held.
    auto list = std::make_shared<PreviewMainView>();
    list->setUserId("7");
    nav->pushViewController(list, false);
    // Row 0's icon is held on the way; the others arrive.
    ASSERT_TRUE(runUntil([&] {
        auto second = cell(*list, 1);
        return second && second->iconView()->image() && second->iconView()->image()->pixelWidth() == 20;
    }));
    auto first = cell(*list, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(fileName(first->iconView()->image()), "sys_pre_icondefault.png");

    // Scrolled down by six rows, the first row's cell serves another app.
    auto table = list->myTableView();
    table->setContentOffset({0, 6 * PreviewMainView::kRowHeight});
    // Asks which row this same cell object serves now. The result must be a row other than 0, or
    // the rest of the test would prove nothing about reuse.
    auto path = table->indexPathForCell(*first);
    ASSERT_TRUE(path);
    ASSERT_NE(path->row, 0);
    server.releaseHeld();
    settle();

    const ns::Value& app = list->totalArray()[static_cast<size_t>(path->row)];
    ASSERT_TRUE(first->iconView()->image());
    // 30 here would mean that the late icon was put on the cell although the cell had moved on to
    // another app.
    EXPECT_EQ(first->iconView()->image()->pixelWidth(), 20);
    EXPECT_TRUE(first->vipView()->isHidden());
    EXPECT_EQ(fileName(first->manageButton()->image(ui::ControlStateNormal)), "sys_pre_appcms.png");
    EXPECT_EQ(first->nameLabel()->text(), app["name"].description());
    EXPECT_EQ(first->idLabel()->text(), "(ID:" + app["id"].description() + ")");
    // The button carries its app as a std::any. The pointer form of any_cast gives null for
    // another type instead of throwing, which the assertion turns into a plain failure.
    const auto* carried = std::any_cast<ns::Value>(&first->openButton()->object());
    ASSERT_TRUE(carried);
    EXPECT_EQ(*carried, app);
}

// The list reports when it appears, but a status that was already delivered is not sent again.
// Starting from the "1" of the first showing, the steps give "0", nothing, then "1".
TEST_F(PreviewMainViewTest, EveryAppearanceReportsTheUsersPushFlag) {
    defaults().setObject(ns::Value(ns::Dictionary{{"userId", "7"}}), PreviewKeys::kLoginUserDefaults);
    std::string token;
    // Builds 32 distinct bytes, 0x20 to 0x3f, to stand as a device token; deviceTokenText() turns
    // them into the text that is stored.
    for (int i = 0; i < 32; ++i) token += static_cast<char>(0x20 + i);
    defaults().setObject(LumoraAppDelegate::deviceTokenText(token), "deviceTokenUserDefaults");

    auto list = showList("7");
    EXPECT_EQ(pushStatuses(), std::vector<std::string>{"1"}) << "absent: push on";
    struct Step {
        bool on;
        std::vector<std::string> sent;
    } steps[] = {
        {false, {"0"}},
        {false, {}},  // the platform has it already
        {true, {"1"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.on ? "on" : "off");
        defaults().setBool(step.on, std::string("preViewPushStatusUserDefaults7"));
        server.clearRequests();
        // Covering the list and uncovering it makes the same list object appear again, without a
        // new one being built.
        nav->pushViewController(std::make_shared<ui::ViewController>(), false);
        nav->popViewController(false);
        settle();
        EXPECT_EQ(pushStatuses(), step.sent);
    }
}

// The app was updated on 2026-12-01 at 12:00:00. A stored time equal to that is not new, an
// earlier one is, and no stored time counts as new. Text that is no date gives an empty time and
// no mark.
TEST_F(PreviewMainViewTest, RowTimeAndNewVersionMark) {
    struct Case {
        const char* stored;  // nullptr: never opened
        const char* text;
        bool isNew;
    };
    const Case cases[] = {
        {nullptr, "暂无浏览记录", true},
        {"2026-12-01 12:00:00", "2026/12/01 12:00", false},
        {"2026-11-30 08:05:00", "2026/11/30 08:05", true},
        {"yesterday", "", false},
    };
    const ns::Value app(ns::Dictionary{{"id", "100001"}, {"updateTime", "2026-12-01 12:00:00"}});
    for (const auto& c : cases) {
        if (c.stored)
            defaults().setObject(c.stored, PreviewKeys::updateTimeKey("100001"));
        else
            defaults().removeObjectForKey(PreviewKeys::updateTimeKey("100001"));
        const auto time = PreviewMainCell::rowTime(app);
        EXPECT_EQ(time.text, c.text);
        EXPECT_EQ(time.isNew, c.isNew) << time.text;
    }
}

// Opens an app through a real tap, then hands the handler ids that are not plain names. The id
// becomes a folder name under the documents folder, so such ids must change neither the current
// app nor the disk.
TEST_F(PreviewMainViewTest, OpeningARowMakesTheAppCurrentOnlyForAPlainId) {
    // The app opened before this one.
    AppState::shared().openApp("100001");
    auto list = showList("7");
    auto row = cell(*list, 1);
    ASSERT_TRUE(row);
    server.clearRequests();
    ASSERT_TRUE(ui::EventInjector(window).tapView(row->openButton()));
    loop().drain();
    const auto& app = AppState::shared();
    EXPECT_EQ(app.myCilentFlag, "100002");
    // The tap returns before the app's first request has reached the server, so the test waits for
    // a request header to appear.
    ASSERT_TRUE(runUntil([&] { return !appIdHeaders("app").empty(); }));
    EXPECT_EQ(appIdHeaders("app"), std::vector<std::string>{"100002"});
    EXPECT_EQ(app.clientResourcesDir, (ns::Sandbox::documents() / "100002").string());
    EXPECT_TRUE(ns::FileManager::fileExists(ns::Sandbox::documents() / "100002"));
    EXPECT_EQ(defaults().stringForKey("init_flag__100002"), "YES");
    auto loader = std::dynamic_pointer_cast<PreviewLoadingView>(nav->topViewController());
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->appDict()["name"].description(), "小小便笺 Notes");
    nav->popViewController(false);
    settle();
    advance(1);

    // As folder names these would mean the parent folder, a folder beside documents, a nested
    // folder, and the documents folder itself.
    for (const char* id : {"..", "../x", "a/b", ""}) {
        auto button = CustomButton::buttonWithType();
        button->setObject(ns::Value(ns::Dictionary{{"id", id}, {"name", "bad"}}));
        list->viewBtn(*button);
        EXPECT_EQ(AppState::shared().myCilentFlag, "100002") << id;
        EXPECT_EQ(nav->topViewController(), list);
        EXPECT_FALSE(defaults().stringForKey(std::string("init_flag__") + id));
    }
    // The full listing proves that the refused ids left nothing in the documents folder: it holds
    // the opened app's folder and the list's cache file.
    EXPECT_EQ(*ns::FileManager::contentsOfDirectory(ns::Sandbox::documents()),
              (std::vector<std::string>{"100002", list->cacheFileName()}));
    settle();
}

// A list left while its apps are on their way is let go at once: the late reply neither shows nor
// writes the cache.
TEST_F(PreviewMainViewTest, AListLeftDuringItsLoadIsLetGoAndTheLateReplyIsDropped) {
    server.setFault("software.ws", "appList", {platform_server::Fault::Kind::Hold, 0, 0});
    auto list = std::make_shared<PreviewMainView>();
    list->setUserId("7");
    nav->pushViewController(list, false);
    // The request must have reached the server before the list is left, or there would be no load
    // under way to test.
    ASSERT_TRUE(runUntilServer([&] { return received("appList"); }));
    // Taken while the list still exists, because leaving it is expected to destroy it.
    const auto cacheFile = ns::Sandbox::documents() / list->cacheFileName();
    auto weak = leave(list);
    EXPECT_TRUE(weak.expired()) << "no worker keeps the list";
    releaseAndSettle();
    EXPECT_FALSE(fs::exists(cacheFile));
}

}  // namespace
