/*
 * Runs the template loader against a local test server: a template address leads to a description,
 * the description to a list of files, and the files to a page shown on top of the loader. The
 * tests write descriptions and files into the server's folder, open the address, let the work
 * settle, and then look at the navigation stack, the alert and the app's directory on disk. Faults
 * and holds are set before the step that sends the request they are meant for. The server, the
 * navigation stack and that directory are shared by all steps of a test, so loops return to the
 * bottom screen between rows.
 */
#include "Classes/Preview/TemplateLoadingView.h"

#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "Classes/Preview/PreviewCodeView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Camera/QrPicture.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UIKit/AlertView.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

namespace fs = std::filesystem;
using Kind = platform_server::Fault::Kind;

// Every regular file under a folder with its content, by path relative to it.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // If the root cannot be opened, the error goes into ec and the iterator equals the end, so a
    // missing folder gives an empty map instead of an exception.
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file())
            files[fs::relative(it->path(), root).string()] = *ns::FileManager::readFile(it->path());
    return files;
}

// Converts through iconv. GB18030 needs at most four bytes for a character, so four output bytes
// per input byte are always enough; iconv moves o forward and lowers outLeft, and the final resize
// cuts off the unused rest.
std::string toGb18030(const std::string& utf8) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* o = out.data();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// Expected when the request for the description is dropped, finds no server or brings an empty
// body, and for a file that fails.
const char* const kNetworkFailed = "更新失败,请检查网络或稍后重试";
// Expected when the description is answered with an HTTP 500 or a body that cannot be used, and
// when the downloaded page cannot be drawn.
const char* const kDescriptionFailed = "更新失败,是否重试？";

// A small page of the sample app's format: one text item.
std::string pageJson(const std::string& text, const std::string& headId = "",
                     const std::string& footId = "") {
    // An empty id writes its bar's flag as "0", any other id writes "1" and the id: pageJson("A",
    // "h1") gives style_tFlag "1", style_tNavID "h1" and style_bFlag "0". The values go in
    // unescaped, so they must not contain quotes or backslashes.
    return R"({"sys_pageID":"1","data_pageName":"t","style_tFlag":")" +
           std::string(headId.empty() ? "0" : "1") + R"(","style_tNavID":")" + headId +
           R"(","style_bFlag":")" + (footId.empty() ? "0" : "1") + R"(","style_bNavID":")" + footId +
           R"(","style_bgType":"0","item":[{"sys_x":"0","sys_y":"10","sys_w":"300","sys_h":"40",)"
           R"("sys_moduleType":"3","style_textSize":"14","data_text":")" +
           text + R"("}]})";
}

class TemplateLoadingViewTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        LumoraAppDelegate::shared().previewListView = bottom;
    }

    // Opens the address and waits until the work is over, so callers see the final state. Tests
    // that look at a run half way call openTemplate() themselves and settle later.
    std::shared_ptr<TemplateLoadingView> open(const std::string& url) {
        auto loader = TemplateLoadingView::openTemplate(url);
        settle();
        return loader;
    }

    // Serves files under /tpl/ and a description of them; returns the template address.
    std::string publish(const std::map<std::string, std::string>& files, const std::string& name,
                        const std::string& descriptionName = "desc.json") {
        std::string list;
        // The map is walked in name order, which fixes the order of the description's list. The
        // progress tests rely on it: with a.json, b.png and c.png, holding or failing b.png leaves
        // exactly one file finished.
        for (const auto& [file, content] : files) {
            write("tpl/" + file, content);
            list += (list.empty() ? "\"" : ",\"") + server.baseUrl() + "tpl/" + file + "\"";
        }
        write("tpl/" + descriptionName, R"({"files":[)" + list + R"(],"name":")" + name + "\"}");
        // The templateId query matters: openTemplate() refuses the same address without it.
        return server.baseUrl() + "tpl/" + descriptionName + "?templateId=1";
    }
    void write(const std::string& path, const std::string& content) {
        // An ofstream creates no folders, so the parents must exist before the file is opened.
        fs::create_directories((server.filesDir() / path).parent_path());
        std::ofstream(server.filesDir() / path, std::ios::binary) << content;
    }

    static fs::path dir() { return PreviewKeys::appDirectory("99999"); }
    std::string seedUrl() const { return server.baseUrl() + "getMobilePageJson?templateId=7001"; }
    // Null when the top screen is no MainController, so asserting the result also checks that a
    // page was opened.
    std::shared_ptr<MainController> shownPage() {
        return std::dynamic_pointer_cast<MainController>(nav->topViewController());
    }

    void expectAlert(int tag, const std::string& title) {
        auto alert = std::dynamic_pointer_cast<ui::AlertView>(visibleAlert());
        // A failed ASSERT ends only this helper, not the test calling it. Callers that go on to
        // use the alert still have to expect that it may be missing.
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), tag);
        EXPECT_EQ(alert->alertTitle(), title);
        EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"返回", "重试"}));
    }
};

TEST_F(TemplateLoadingViewTest, AScannedTemplateIsDownloadedAndShownWithItsBars) {
    auto scanner = std::make_shared<PreviewCodeView>();
    nav->pushViewController(scanner, false);
    loop().drain();
    auto picture = camera::QrPicture::make(seedUrl());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(scanner->reader()->captureFrame(*picture));
    settle();

    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    EXPECT_EQ(state.myCilentFlag, "99999");
    EXPECT_EQ(state.clientResourcesDir, dir().string());
    EXPECT_TRUE(state.appPreView);

    // The page on the loader on the scanner.
    const auto& stack = nav->viewControllers();
    // From the bottom: the app list, the scanner, the loader and the page.
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_EQ(stack[1], scanner);
    auto loader = std::dynamic_pointer_cast<TemplateLoadingView>(stack[2]);
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->templateUrl(), seedUrl());
    auto page = shownPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->pageInfo);
    EXPECT_EQ(page->pageInfo->pageId, "7001");
    EXPECT_TRUE(page->isMainView);
    EXPECT_EQ(page->rootController, app.rootController);
    ASSERT_TRUE(page->topInfo);
    EXPECT_EQ(page->topInfo->bgPic, "tpl_topbar.png");
    ASSERT_TRUE(page->bottomInfo);
    EXPECT_EQ(page->bottomInfo->items.size(), 2u);
    EXPECT_TRUE(page->preHoverView) << "the preview bar";
    EXPECT_TRUE(shows("明前龙井 新茶预约"));
    EXPECT_TRUE(shows("立即预约 Book now"));

    // Every file of the template, byte for byte.
    const auto seed = tree(platform_server::Server::defaultSeedDir() / "templates" / "7001");
    // tree() gives an empty map for a missing folder, so the count makes sure that the comparison
    // below is not between two empty maps.
    ASSERT_EQ(seed.size(), 7u);
    EXPECT_EQ(tree(dir()), seed);
    EXPECT_DOUBLE_EQ(loader->progressNum(), 1);
    EXPECT_DOUBLE_EQ(loader->loadingOnView()->frame().width(), TemplateLoadingView::kTrackWidth);

    // The page's back button (like a swipe) leaves for the app list.
    page->preBackBtn(*ui::Button::buttonWithType());
    loop().drain();
    EXPECT_EQ(nav->topViewController(), bottom);
}

TEST_F(TemplateLoadingViewTest, TheBarGrowsWithEachFileAndStartsOverOnARefresh) {
    const std::string url = publish({{"a.json", pageJson("A")}, {"b.png", "b"}, {"c.png", "c"}}, "a.json");
    // b.png is second in the list, so the run stops after one finished file until the hold is
    // released.
    server.setFault("files", "/tpl/b.png", {platform_server::Fault::Kind::Hold, 0, 0});
    auto loader = TemplateLoadingView::openTemplate(url);
    ASSERT_TRUE(loader);
    const auto width = [&] { return loader->loadingOnView()->frame().width(); };
    // One of three files is in: 213 / 3 = 71. The value passes through a division, hence the
    // tolerance.
    EXPECT_TRUE(runUntil([&] { return std::abs(width() - 71) < 1e-9; }));
    EXPECT_NEAR(loader->progressNum(), 1.0 / 3, 1e-12);
    EXPECT_EQ(loader->loadingOnView()->frame().x(), 54);
    EXPECT_EQ(loader->loadingOnView()->frame().height(), 17);
    server.releaseHeld();
    settle();
    EXPECT_DOUBLE_EQ(width(), 213);
    ASSERT_TRUE(shownPage());

    // A refresh: the full bar stays until the first file of the new run is in, then starts over.
    server.setFault("files", "/tpl/b.png", {platform_server::Fault::Kind::Hold, 0, 0});
    ns::NotificationCenter::defaultCenter().post(MainController::kPreviewRefreshNotification);
    // No loop turn lies between the post and this check: the loader is back on top by the time
    // post() returns, and the bar still has its full width.
    EXPECT_EQ(nav->topViewController(), loader);
    EXPECT_DOUBLE_EQ(width(), 213);
    EXPECT_TRUE(runUntil([&] { return std::abs(width() - 71) < 1e-9; }));
    server.releaseHeld();
    settle();
    EXPECT_DOUBLE_EQ(width(), 213);
    EXPECT_TRUE(shownPage());
}

TEST_F(TemplateLoadingViewTest, BodiesAreReadAsUtf8ElseGb18030) {
    const std::string utf8 = "页面模板";
    const std::string gb = toGb18030(utf8);
    // If the conversion had changed nothing, the second row below would be read as UTF-8 and the
    // fallback would go untested.
    ASSERT_NE(gb, utf8);
    struct Case {
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {utf8, utf8}, {gb, utf8},   {"{\"a\":1}", "{\"a\":1}"},
        {"", ""},     {"\x81", ""},  // a lone lead byte: neither
    };
    for (const auto& c : cases) EXPECT_EQ(TemplateLoadingView::decodeBody(c.body), c.text) << c.body;

    // A whole description in GB18030 loads.
    publish({{"p.json", pageJson("春")}}, "p.json", "unused.json");
    // The Chinese title makes the two encodings differ. A description in plain ASCII would have
    // the same bytes in both and would load without the fallback. The page file itself stays
    // UTF-8, so each body is decoded on its own.
    write("tpl/gb.json", toGb18030(R"({"title":"春茶页面模板","files":[")" + server.baseUrl() +
                                   R"(tpl/p.json"],"name":"p.json"})"));
    open(server.baseUrl() + "tpl/gb.json?templateId=2");
    ASSERT_TRUE(shownPage());
    EXPECT_TRUE(shows("春"));
}

TEST_F(TemplateLoadingViewTest, AFailedDescriptionOffersRetryAndTheWayBack) {
    // An address where nothing listens, on this machine.
    platform_server::Server closed;
    ASSERT_TRUE(closed.start());
    const std::string unreachable = closed.baseUrl() + "getMobilePageJson?templateId=7001";
    closed.stop();
    // Puts p.json on the server. The description written here is replaced on the next line by one
    // whose list is empty.
    publish({{"p.json", pageJson("P")}}, "p.json", "empty-list.json");
    write("tpl/empty-list.json", R"({"files":[],"name":"p.json"})");
    write("tpl/array.json", R"(["p.json"])");
    write("tpl/no-files.json", R"({"name":"p.json"})");
    write("tpl/empty.json", "");

    struct Case {
        std::string url;
        Kind fault;  // of the seeded template's description
        const char* title;
    };
    // The title depends on whether a usable answer came back. A dropped connection, a closed port
    // and an empty body count as network trouble; an HTTP 500, garbage, an empty list, a top-level
    // array and a missing list count as a bad description. The alert's tag is the same for all of
    // them.
    const Case cases[] = {
        {seedUrl(), Kind::Http500, kDescriptionFailed},
        {seedUrl(), Kind::Garbage, kDescriptionFailed},
        {seedUrl(), Kind::Drop, kNetworkFailed},
        {unreachable, Kind::None, kNetworkFailed},
        {server.baseUrl() + "tpl/empty.json?templateId=1", Kind::None, kNetworkFailed},
        {server.baseUrl() + "tpl/empty-list.json?templateId=1", Kind::None, kDescriptionFailed},
        {server.baseUrl() + "tpl/array.json?templateId=1", Kind::None, kDescriptionFailed},
        {server.baseUrl() + "tpl/no-files.json?templateId=1", Kind::None, kDescriptionFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " " + std::to_string(static_cast<int>(c.fault)));
        // Set for every row, also for those that open another address, so that Kind::None replaces
        // the fault of the row before.
        server.setFault("files", "/getMobilePageJson", {c.fault, 0});
        auto loader = open(c.url);
        expectAlert(TemplateLoadingView::DescriptionFailed, c.title);
        EXPECT_EQ(nav->topViewController(), loader);
        // The preview flag is set once a template has opened; a failed description leaves it off.
        EXPECT_FALSE(AppState::shared().appPreView);
        // Going back to the bottom screen gives the next row the same starting point.
        ASSERT_TRUE(visibleAlert()->chooseButton("返回"));
        loop().drain();
        EXPECT_EQ(nav->topViewController(), bottom);
    }

    // "重试" fetches again: with the platform back, the template opens.
    server.setFault("files", "/getMobilePageJson", {Kind::Http500, 0});
    open(seedUrl());
    // The fault must be gone before "重试" is chosen, since that sends the request again.
    server.clearFaults();
    ASSERT_TRUE(visibleAlert()->chooseButton("重试"));
    settle();
    ASSERT_TRUE(shownPage());
    EXPECT_EQ(shownPage()->pageInfo->pageId, "7001");
}

TEST_F(TemplateLoadingViewTest, AFailedFileOffersRetryOfEveryFile) {
    const std::string url = publish({{"a.json", pageJson("A")}, {"b.png", "b"}, {"c.png", "c"}}, "a.json");
    // An error answer and a broken connection must end alike, in the same alert and with the same
    // files on disk.
    for (Kind fault : {Kind::Http500, Kind::Drop}) {
        SCOPED_TRACE(static_cast<int>(fault));
        server.setFault("files", "/tpl/b.png", {fault, 0});
        auto loader = open(url);
        expectAlert(TemplateLoadingView::FileFailed, kNetworkFailed);
        EXPECT_EQ(nav->topViewController(), loader);
        // What came before stays; the failed file is not written.
        EXPECT_TRUE(ns::FileManager::fileExists(dir() / "a.json"));
        EXPECT_FALSE(ns::FileManager::fileExists(dir() / "b.png"));
        // c.png stands after the failed file in the list and was not written either: the run ends
        // at the first failure.
        EXPECT_FALSE(ns::FileManager::fileExists(dir() / "c.png"));
        // Progress stays at the one file of three that was finished.
        EXPECT_NEAR(loader->progressNum(), 1.0 / 3, 1e-12);
        ASSERT_TRUE(visibleAlert()->chooseButton("返回"));
        loop().drain();
        EXPECT_EQ(nav->topViewController(), bottom);
    }

    server.setFault("files", "/tpl/b.png", {Kind::Http500, 0});
    open(url);
    server.clearFaults();
    // Clears the requests of the failed run, so that the count below holds only those of the
    // retry.
    server.clearRequests();
    ASSERT_TRUE(visibleAlert()->chooseButton("重试"));
    settle();
    // The description lies under /tpl/ as well, so a fourth request would mean that it had been
    // fetched again.
    EXPECT_EQ(getsUnder("/tpl/"), 3u) << "every file again, and no new description";
    ASSERT_TRUE(shownPage());
    EXPECT_EQ(ns::FileManager::readFile(dir() / "c.png"), "c");
}

TEST_F(TemplateLoadingViewTest, RefreshFetchesAgainAndOverwritesANewTemplateStartsEmpty) {
    auto loader = open(seedUrl());
    auto first = shownPage();
    ASSERT_TRUE(first);
    // A file that no description lists. It shows below whether the directory was kept, as on a
    // refresh, or emptied, as for a new template.
    std::ofstream(dir() / "stray.png") << "from before";

    // The platform changes the page; the preview bar's refresh brings the loader back.
    const fs::path served = server.filesDir() / "templates" / "7001" / "page_7001.json";
    std::string page = *ns::FileManager::readFile(served);
    // The old text has to be in the served page: if find() came back with npos, replace() would
    // throw std::out_of_range and the test would fail here.
    page.replace(page.find("明前龙井 新茶预约"), std::string("明前龙井 新茶预约").size(),
                 "雨前龙井 Refreshed");
    std::ofstream(served, std::ios::binary | std::ios::trunc) << page;
    // Drops the requests of the first run, leaving only the refresh to be counted.
    server.clearRequests();
    ui::EventInjector input;
    ASSERT_TRUE(input.tap({160, 200}));
    // The refresh takes two taps on the page, this one at y = 20 + 548 - 55 + 20 = 533. The loader
    // is on top again before the work has settled.
    ASSERT_TRUE(input.tap({100, 20 + 548 - 55 + 20}));
    EXPECT_EQ(nav->topViewController(), loader);
    settle();

    // A refresh asks for the description again and then for all seven files, unlike the retry
    // after a failed file, which keeps the description it has.
    EXPECT_EQ(getsUnder("/getMobilePageJson"), 1u);
    EXPECT_EQ(getsUnder("/templates/7001/"), 7u);
    EXPECT_EQ(ns::FileManager::readFile(dir() / "page_7001.json"), page);
    auto second = shownPage();
    ASSERT_TRUE(second);
    // The test still holds the first page, so a new page cannot have been given the same address
    // by chance.
    EXPECT_NE(second, first);
    // The bottom screen, the loader and one page: the new page takes the place of the old one
    // instead of being stacked on it.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_TRUE(shows("雨前龙井 Refreshed"));
    EXPECT_FALSE(shows("明前龙井 新茶预约"));
    EXPECT_TRUE(ns::FileManager::fileExists(dir() / "stray.png")) << "a refresh keeps the directory";

    // Two files of the same name: the later one is kept. A new template starts in an empty
    // directory.
    write("other/a.json", pageJson("second"));
    const std::string url = publish({{"a.json", pageJson("first")}}, "a.json");
    // Replaces the description from publish() with one listing two addresses that both end in
    // a.json.
    write("tpl/desc.json", R"({"files":[")" + server.baseUrl() + "tpl/a.json\",\"" + server.baseUrl() +
                               R"(other/a.json"],"name":"a.json"})");
    nav->popToRootViewController(false);
    open(url);
    ASSERT_TRUE(shownPage());
    EXPECT_TRUE(shows("second"));
    // Compares the whole directory: stray.png and the files of template 7001 are gone, and a.json
    // has the content of the address listed last.
    EXPECT_EQ(tree(dir()), (std::map<std::string, std::string>{{"a.json", pageJson("second")}}));
}

TEST_F(TemplateLoadingViewTest, NamesFromTheDescriptionStayInsideTheTemplateDirectory) {
    // The sandbox inside a folder that also holds files of its own.
    testing_support::TempDir outer;
    // With the sandbox moved into this folder, a name that climbs out of the template directory
    // lands somewhere the snapshot covers.
    ASSERT_TRUE(ns::Sandbox::setHome(outer.path() / "sandbox"));
    std::ofstream(outer.path() / "x") << "keep me";
    std::ofstream(outer.path() / "sandbox" / "page.json") << "keep me too";
    // A snapshot of everything except the template directory, with contents. Comparing it with the
    // one taken before shows a new file as well as an overwritten one.
    const auto outside = [&] {
        auto all = tree(outer.path());
        std::erase_if(all, [](const auto& e) { return e.first.starts_with("sandbox/Documents/99999/"); });
        return all;
    };
    const auto before = outside();
    const std::string good = server.baseUrl() + "tpl/page.json";
    write("tpl/page.json", pageJson("good"));
    write("tpl/x", "bad");

    struct Case {
        std::string files;  // JSON list
        std::string name;
        int tag;
    };
    // The first three rows list a good file and then an address whose last part is no plain file
    // name; "%2E%2E%2Fx" is "../x" once percent-decoded. These fail as files. The last three rows
    // list only the good file but name the page by a path or by nothing, and fail as descriptions.
    const Case cases[] = {
        {"\"" + good + "\",\"" + server.baseUrl() + "tpl/%2E%2E%2Fx\"", "page.json",
         TemplateLoadingView::FileFailed},
        {"\"" + good + "\",\"../x\"", "page.json", TemplateLoadingView::FileFailed},
        {"\"" + good + "\",\"" + server.baseUrl() + "tpl/..\"", "page.json", TemplateLoadingView::FileFailed},
        {"\"" + good + "\"", "../page.json", TemplateLoadingView::DescriptionFailed},
        {"\"" + good + "\"", "tpl/page.json", TemplateLoadingView::DescriptionFailed},
        {"\"" + good + "\"", "", TemplateLoadingView::DescriptionFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files + " " + c.name);
        write("tpl/desc.json", R"({"files":[)" + c.files + R"(],"name":")" + c.name + "\"}");
        auto loader = open(server.baseUrl() + "tpl/desc.json?templateId=1");
        expectAlert(c.tag, c.tag == TemplateLoadingView::FileFailed ? kNetworkFailed : kDescriptionFailed);
        EXPECT_EQ(nav->topViewController(), loader);
        EXPECT_EQ(outside(), before);
        visibleAlert()->chooseButton("返回");
        loop().drain();
    }

    // Bar ids that are no plain names: the page opens without those bars.
    write("tpl/page.json", pageJson("barless", "../../x", "a/b"));
    write("tpl/desc.json", R"({"files":[")" + good + R"("],"name":"page.json"})");
    open(server.baseUrl() + "tpl/desc.json?templateId=1");
    auto page = shownPage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->topInfo);
    EXPECT_FALSE(page->bottomInfo);
    EXPECT_TRUE(shows("barless"));
    EXPECT_EQ(outside(), before);

    // The page file must be one this description lists, not one left from the last run.
    write("tpl/desc.json", R"({"files":[")" + good + R"("],"name":"old.json"})");
    // Planted so that the named page does exist on disk. Only the check against the description's
    // list can refuse it.
    std::ofstream(dir() / "old.json") << pageJson("old");
    // A refresh instead of a new open(), which would empty the directory and remove old.json
    // before the check.
    ns::NotificationCenter::defaultCenter().post(MainController::kPreviewRefreshNotification);
    settle();
    expectAlert(TemplateLoadingView::DescriptionFailed, kDescriptionFailed);
    EXPECT_FALSE(shows("old"));
}

TEST_F(TemplateLoadingViewTest, APageThatCannotBeDrawnLeavesTheLoaderWithItsAlert) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        int tag;
    } cases[] = {
        {"items that are a text",
         {{"a.json", R"({"sys_pageID":"1","item":"text"})"}},
         TemplateLoadingView::DescriptionFailed},
        {"a top bar of wrong types",
         {{"a.json", pageJson("A", "h1")}, {"head_h1.json", R"({"sys_h":{"value":"44"}})"}},
         TemplateLoadingView::DescriptionFailed},
        {"a cut-off page, which is no download",
         {{"a.json", R"({"sys_pageID":"1","item":[)"}},
         TemplateLoadingView::FileFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each call overwrites tpl/desc.json, so the address stays the same while the files it
        // lists change.
        auto loader = open(publish(c.files, "a.json"));
        expectAlert(c.tag, c.tag == TemplateLoadingView::FileFailed ? kNetworkFailed : kDescriptionFailed);
        EXPECT_EQ(nav->topViewController(), loader);
        // Asserted again because the one inside expectAlert() does not stop this loop, and the
        // next line uses the pointer.
        ASSERT_TRUE(visibleAlert());
        visibleAlert()->chooseButton("返回");
        loop().drain();
    }
}

TEST_F(TemplateLoadingViewTest, OnlyTemplateAddressesOpenALoaderAndItsSwipeLeaves) {
    const std::string url = publish({{"p.json", pageJson("P")}}, "p.json");
    // publish() has put this description on the server, so the refusal comes from the missing
    // templateId and not from a missing file.
    EXPECT_FALSE(TemplateLoadingView::openTemplate(server.baseUrl() + "tpl/desc.json"));
    EXPECT_EQ(nav->topViewController(), bottom);
    EXPECT_FALSE(ns::FileManager::fileExists(dir()));

    // A right swipe while the description is on its way: back to the app list, for good.
    server.setFault("files", "/tpl/desc.json", {platform_server::Fault::Kind::Hold, 0, 0});
    auto loader = TemplateLoadingView::openTemplate(url);
    ASSERT_TRUE(loader);
    // An accepted address has its directory at once, while the description is still held; the
    // refused one above left none.
    EXPECT_TRUE(ns::FileManager::fileExists(dir()));
    loop().drain();
    EXPECT_EQ(nav->topViewController(), loader);
    ASSERT_TRUE(ui::EventInjector().swipe(ui::SwipeDirectionRight, {60, 300}));
    loop().drain();
    EXPECT_EQ(nav->topViewController(), bottom);
    // The held answer comes only now, after the loader was left, and must bring back neither a
    // page nor an alert.
    server.releaseHeld();
    settle();
    EXPECT_EQ(nav->topViewController(), bottom);
    EXPECT_FALSE(visibleAlert());
}

}  // namespace
