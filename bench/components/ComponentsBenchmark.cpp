// Drawing pages made of component items (tables, grids, galleries, maps and web components), with
// the picture cache and without it, and scrolling a table list component to its end.
#include <benchmark/benchmark.h>

#include "bench/support/Comparison.h"
#include "bench/support/PageRun.h"
#include "bench/support/TableScroll.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Classes/StaticItemView/TableListView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace fs = std::filesystem;

namespace {

fs::path workDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("lumora-bench-components-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// The sample app's pictures, and the generated page files beside them.
fs::path resourceDir() {
    static const fs::path dir = [] {
        const fs::path d = workDir() / "app";
        fs::create_directories(d);
        fs::copy(fs::path(LUMORA_SOURCE_DIR) / "Resources/BuiltApp", d,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        return d;
    }();
    return dir;
}

struct Kind {
    double height;
    std::string fields;  // the item's keys after its frame
};

// The keys of a table list item before its rows.
const std::string kTableList =
    R"("sys_moduleType":"7","style_bgType":"1","style_bgColor":"F7F1E3","style_bgAlpha":"100","style_rowBgType":"1","style_rowHeight":"60","style_rowBgColor":"FFFFFF","style_rowBgAlpha":"100","style_leftPicWidth":"40","style_leftPicHeight":"40","style_rowLineBgType":"1","style_rowLineHeight":"1","style_rowLineColor":"E8DFC8","style_rowLineBgAlpha":"100","style_text1Size":"15","style_text1Color":"3E2C1C","style_text1Bold":"1","style_text2Size":"12","style_text2Color":"8A7B66","style_showText2":"1")";

// One of each component, as the sample app's pages write them.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> list = {
        {130,
         kTableList +
             R"(,"item":[{"data_leftPic":"tea_green.png","data_rightPic":"arrow.png","data_text1":"本季茶单 Seasonal menu","data_text2":"龙井、大红袍 Longjing, Da Hong Pao","nFlag":"1","nPageId":"1003","nPageType":"0"},{"data_leftPic":"tea_oolong.png","data_rightPic":"arrow.png","data_text1":"关于我们 About us","data_text2":"门店与服务 Store and services","nFlag":"1","nPageId":"1004","nPageType":"0"}])"},
        {170,
         R"("sys_moduleType":"9","style_bgType":"1","style_bgColor":"F5EFE0","style_bgAlpha":"100","style_columnNum":"4","style_columnSpace":"8","style_rowSpace":"8","style_margin":"10","style_text1Size":"12","style_text1Color":"333333","item":[{"sys_seq":"1","data_pic":"b_grid_gallery.png","data_text":"相册 Gallery","nFlag":"1","nPageId":"1102","nPageType":"0"},{"sys_seq":"2","data_pic":"b_grid_map.png","data_text":"门店 Map","nFlag":"1","nPageId":"1103","nPageType":"0"},{"sys_seq":"3","data_pic":"b_grid_components.png","data_text":"组件 Parts","nFlag":"1","nPageId":"1104","nPageType":"0"},{"sys_seq":"4","data_pic":"b_grid_news.png","data_text":"新闻 News","nFlag":"1","nPageId":"1105","nPageType":"0"}])"},
        {180,
         R"("sys_moduleType":"10","style_bgType":"0","style_bgAlpha":"100","style_autoPlayFlag":"1","style_playDuration":"3000","style_showNum":"0","item":[{"sys_seq":"1","data_pic":"b_gallery_spring.png","data_text":"明前龙井 Spring Longjing","nFlag":"1","nPageId":"1110","nPageType":"0"},{"sys_seq":"2","data_pic":"b_gallery_garden.png","data_text":"梅家坞茶园 Meijiawu Garden","nFlag":"1","nPageId":"1107","nPageType":"0"},{"sys_seq":"3","data_pic":"b_gallery_tasting.png","data_text":"周末品茶会 Weekend Tasting","nFlag":"1","nPageId":"1106","nPageType":"0"}])"},
        {200,
         R"("sys_moduleType":"16","style_bgType":"0","item":[{"pic":"b_map_pin.png","text1":"茶语小铺 西湖店","text2":"West Lake","longitude":"120.1496","latitude":"30.2592","rightBtnPic":"b_map_callout.png","nFlag":"1","nPageId":"1105","nPageType":"0"},{"pic":"b_map_pin.png","text1":"茶语小铺 龙井村店","text2":"Longjing Village","longitude":"120.1166","latitude":"30.2236","rightBtnPic":"b_map_callout.png","nFlag":"0","nPageId":"","nPageType":"0"}])"},
        {120,
         R"("sys_moduleType":"14","style_bgType":"1","style_bgColor":"FFFFFF","style_bgAlpha":"100","data_text":"<div><b>一杯好茶 A Good Cup</b><br/>水温八十五度，投茶三克。</div>")"},
        {160,
         R"("sys_moduleType":"15","style_bgType":"0","style_barBgType":"1","style_barBgColor":"2E5E3E","style_barBgAlpha":"100","style_showNavFlag":"1","data_url":"www.teacorner.example/blog","style_prePagePic":"b_web_prev.png","style_nextPagePic":"b_web_next.png","style_refPagePic":"b_web_refresh.png","style_gesture":"1")"},
        {160,
         R"("sys_moduleType":"5008","style_bgType":"1","style_bgColor":"FFFFFF","style_bgAlpha":"100","data_mapURL":"http://maps.teacorner.example/shops?city=hangzhou")"},
    };
    return list;
}

// A page file of n component items, cycling through the kinds down the body.
std::string generatedPage(int n) {
    std::string items;
    double y = 0;
    for (int i = 0; i < n; ++i) {
        const Kind& kind = kinds()[static_cast<size_t>(i) % kinds().size()];
        if (!items.empty()) items += ",";
        items += R"({"sys_x":"0","sys_y":")" + std::to_string(static_cast<int>(y)) +
                 R"(","sys_w":"320","sys_h":")" + std::to_string(static_cast<int>(kind.height)) + "\"," +
                 kind.fields + "}";
        y += kind.height + 10;
    }
    return R"({"sys_pageID":"9100","style_bgType":"1","style_bgColor":"F7F1E3","item":[)" + items + "]}";
}

// A fresh client whose resources are the sample app's pictures and a page file of that text.
void freshClientWithPage(const std::string& file, const std::string& text) {
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    std::ofstream(resourceDir() / file) << text;
    ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
    ns::Sandbox::setHome(workDir() / "home");
    ui::Application::resetShared();
    LumoraAppDelegate::resetShared();
    AppState::shared().clientResourcesDir = resourceDir().string();
}

// Draws a page of state.range(0) component items: the page's view tree, and (with snapshot) its
// picture.
void renderPage(benchmark::State& state, bool snapshot) {
    const int n = static_cast<int>(state.range(0));
    const std::string file = "page_c" + std::to_string(n) + ".json";
    freshClientWithPage(file, generatedPage(n));
    runPageBenchmark(state, file, resourceDir(), n, snapshot);
}

void BM_LoadPageOfComponents(benchmark::State& state) {
    renderPage(state, false);
}
void BM_LoadAndSnapshotPageOfComponents(benchmark::State& state) {
    renderPage(state, true);
}
BENCHMARK(BM_LoadPageOfComponents)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndSnapshotPageOfComponents)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same page with a picture cache that keeps nothing: every picture is decoded at every use, as
// before decoded pictures were kept.
void BM_LoadPageOfComponentsDecodingEveryUse(benchmark::State& state) {
    PictureCacheOff off;
    renderPage(state, false);
}
BENCHMARK(BM_LoadPageOfComponentsDecodingEveryUse)->Arg(20)->Unit(benchmark::kMicrosecond);

const bool pageComparison =
    addComparison("picture cache, building a page of 20 components",
                  {"decoding at every use", "BM_LoadPageOfComponentsDecodingEveryUse/20"},
                  {"with the cache", "BM_LoadPageOfComponents/20"});

// A page holding one table list component of n rows of 60 points in a frame of 480 points.
std::string tableListPage(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) {
        if (i) rows += ",";
        rows += R"({"data_leftPic":")" + std::string(i % 2 ? "tea_green.png" : "tea_oolong.png") +
                R"(","data_rightPic":"arrow.png","data_text1":"茶单 Menu )" + std::to_string(i) +
                R"(","data_text2":"龙井 Longjing","nFlag":"1","nPageId":"1003","nPageType":"0"})";
    }
    return R"({"sys_pageID":"9200","style_bgType":"1","style_bgColor":"F7F1E3","item":[{"sys_x":"0","sys_y":"0","sys_w":"320","sys_h":"480",)" +
           kTableList + R"(,"item":[)" + rows + "]}]}";
}

std::shared_ptr<TableListView> findTableList(const std::shared_ptr<ui::View>& view) {
    if (auto list = std::dynamic_pointer_cast<TableListView>(view)) return list;
    for (const auto& sub : view->subviews())
        if (auto list = findTableList(sub)) return list;
    return nullptr;
}

// Scrolls a table list component of state.range(0) rows from its top to its end, a screen of rows
// at a time, reporting the time per row.
void BM_ScrollTableList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string file = "page_t" + std::to_string(n) + ".json";
    freshClientWithPage(file, tableListPage(n));
    auto page = std::make_shared<MainController>();
    page->rootController = std::make_shared<RootController>();
    page->pageInfo = LumoraPageInfoJson().parserJson(file, resourceDir().string());
    auto list = findTableList(page->view());
    if (!list) {
        state.SkipWithError("the page has no table list");
        return;
    }
    runScrollToEnd(state, *list->myTableView(), n);
}
BENCHMARK(BM_ScrollTableList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

const bool scrollComparison = addComparison(
    "table layout, a table list component: cost per row of scrolling to the end",
    {"10 000 rows", "BM_ScrollTableList/10000"}, {"1000 rows", "BM_ScrollTableList/1000"}, "time_per_row");

}  // namespace
