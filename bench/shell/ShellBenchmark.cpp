// Opening the sample built app to its main page, drawing pages of many items (with the picture
// cache and without it), and writing the sample app's screens as PNG files (with Cairo's writer and
// with the platform's).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "bench/support/Comparison.h"
#include "bench/support/PageRun.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/LumoraMain.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"

namespace fs = std::filesystem;

namespace {

// The static is filled on the first call, so the folder is created once per process. The process
// id in its name keeps two runs at the same time out of each other's files.
fs::path workDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("lumora-bench-shell-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// The application package as the program carries it.
fs::path samplePackage() {
    // The copy is made on the first call only. With overwrite_existing, a folder left by an
    // earlier process of the same id is refilled, where a plain copy would throw on the files
    // already there.
    static const fs::path package = [] {
        const fs::path resources = fs::path(LUMORA_SOURCE_DIR) / "Resources";
        const fs::path p = workDir() / "package";
        fs::create_directories(p);
        fs::copy(resources / "appId.plist", p / "appId.plist", fs::copy_options::overwrite_existing);
        // A recursive copy of a directory puts its contents straight into p, without a BuiltApp
        // level. renderPage relies on this when it takes btn_bg.png from the top of the package.
        fs::copy(resources / "BuiltApp", p,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        return p;
    }();
    return package;
}

// Gives the next launch its own start: a run loop on a manual clock that begins at 1000, the given
// home, and new shared application and delegate objects. It must run before LumoraMain::launch,
// since all four are process-wide and would otherwise carry over from the previous run.
void freshClient(const fs::path& home) {
    ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
    ns::Sandbox::setHome(home);
    ui::Application::resetShared();
    LumoraAppDelegate::resetShared();
}

// Follows the controllers down to the page on show: the top of the main stack, then the selected
// tab if that is a tab bar, then the top of that tab's own stack. A cast that fails leaves `top`
// as it was, so a page without tabs is found by the same path. The main navigation controller must
// exist, as it is used unchecked.
std::string visiblePageId() {
    auto top = AppState::shared().navigationController->topViewController();
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(top))
        top = tabs->selectedViewController();
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(top)) top = nav->topViewController();
    auto page = std::dynamic_pointer_cast<MainController>(top);
    // Anything but a MainController with page info gives an empty string, so the callers'
    // comparisons with a page id simply fail while no page is up.
    return page && page->pageInfo ? page->pageInfo->pageId : std::string();
}

// Linux gives ru_maxrss in kilobytes. It is the high-water mark of the whole process, so it
// includes the benchmarks that ran earlier and does not fall between runs.
long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// From a fresh home: start-up, the first-start copy and tables, the start page, the 2.0 s splash
// and the main page with its tab bar.
void BM_OpenSampleAppToMainPage(benchmark::State& state) {
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    ns::Bundle::mainBundle().setResourcePath(samplePackage());
    // Saved settings stay with their home for the process: every run takes a new one.
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The library may call this function several times while it looks for an iteration count.
        // `run` is static so that the numbering goes on (home0, home1, ...) across those calls
        // instead of starting again at home0.
        const fs::path home = workDir() / ("home" + std::to_string(run++));
        fs::remove_all(home);
        freshClient(home);
        state.ResumeTiming();

        LumoraMain::launch();
        LumoraMain::openApp();
        // The result is not looked at here: the check for page 1002 after the splash decides
        // whether the run counts.
        ns::RunLoop::main().runUntil([] { return visiblePageId() == "1001"; }, 30);
        ns::RunLoop::main().advance(2.0);
        if (visiblePageId() != "1002") {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break.
            state.SkipWithError("the main page did not come");
            break;
        }

        state.PauseTiming();
        ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
        fs::remove_all(home);
        // The library stops the timer itself after the last iteration, so timing has to be running
        // again when the loop body ends.
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peakResidentKilobytes() / 1024.0;
}
BENCHMARK(BM_OpenSampleAppToMainPage)->Unit(benchmark::kMillisecond);

// A page file of n items, cycling through buttons, pictures and texts down the body.
std::string generatedPage(int n) {
    std::string items;
    for (int i = 0; i < n; ++i) {
        // Items are 44 high and start every 50, which leaves a gap of 6: item 0 is at 10, item 1
        // at 60, item 3 at 160.
        const std::string y = std::to_string(10 + i * 50);
        if (!items.empty()) items += ",";
        // With n = 20 this gives 7 buttons, 7 pictures and 6 texts. An n of 0 gives a valid page
        // with an empty item list.
        switch (i % 3) {
            case 0:
                items +=
                    R"({"sys_x":"10","sys_y":")" + y +
                    R"(","sys_w":"140","sys_h":"44","sys_moduleType":"1","style_bgType":"1","style_bgColor":"5B7F3A","style_bgAlpha":"100","data_text":"按钮 Button )" +
                    std::to_string(i) +
                    R"(","style_textColor":"FFFFFF","style_textSize":"15","nPageId":"1002","nPageType":"0"})";
                break;
            case 1:
                // Each picture item names the same file, so a cache that keeps decoded pictures
                // has something to reuse within one page.
                items +=
                    R"({"sys_x":"0","sys_y":")" + y +
                    R"(","sys_w":"320","sys_h":"44","sys_moduleType":"2","data_pic":"btn_bg.png","style_eventType":"2","nFlag":"1","nPageId":"1003","nPageType":"0"})";
                break;
            default:
                items +=
                    R"({"sys_x":"10","sys_y":")" + y +
                    R"(","sys_w":"300","sys_h":"44","sys_moduleType":"3","data_text":"一盏清茶，半日闲情。A quiet cup of tea.","style_textColor":"333333","style_textSize":"14","style_textAlign":"1"})";
                break;
        }
    }
    return R"({"sys_pageID":"9000","style_bgType":"1","style_bgColor":"F7F1E3","item":[)" + items + "]}";
}

// Draws a page of state.range(0) items: the page's view tree, and (with snapshot) its picture.
void renderPage(benchmark::State& state, bool snapshot) {
    const int n = static_cast<int>(state.range(0));
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    const fs::path dir = workDir() / "pages";
    fs::create_directories(dir);
    // The picture items name btn_bg.png without a folder, so it is put beside the page file in the
    // directory that becomes the client's resource directory.
    fs::copy(samplePackage() / "btn_bg.png", dir / "btn_bg.png", fs::copy_options::overwrite_existing);
    const std::string file = "page_n" + std::to_string(n) + ".json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before runPageBenchmark parses it.
    std::ofstream(dir / file) << generatedPage(n);
    freshClient(workDir() / "page-home");
    AppState::shared().clientResourcesDir = dir.string();
    runPageBenchmark(state, file, dir, n, snapshot);
}

void BM_LoadPageOfItems(benchmark::State& state) {
    renderPage(state, false);
}
void BM_LoadAndSnapshotPageOfItems(benchmark::State& state) {
    renderPage(state, true);
}
BENCHMARK(BM_LoadPageOfItems)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndSnapshotPageOfItems)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same page with a picture cache that keeps nothing: every picture is decoded at every use, as
// before decoded pictures were kept.
void BM_LoadPageOfItemsDecodingEveryUse(benchmark::State& state) {
    // This has to be a named local: it holds the cache limit at 0 until the function returns, then
    // puts the old limit back. An unnamed temporary would restore it before renderPage began.
    PictureCacheOff off;
    renderPage(state, false);
}
BENCHMARK(BM_LoadPageOfItemsDecodingEveryUse)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// Initialising this constant registers the comparisons before main starts. addComparison returns
// true, so && goes on to the second. The run names must match the registered benchmark name and
// argument; there is none for 2000 items because the run without the cache is registered for 20
// and 200 only.
const bool pageComparisons =
    addComparison("picture cache, building a 20-item page",
                  {"decoding at every use", "BM_LoadPageOfItemsDecodingEveryUse/20"},
                  {"with the cache", "BM_LoadPageOfItems/20"}) &&
    addComparison("picture cache, building a 200-item page",
                  {"decoding at every use", "BM_LoadPageOfItemsDecodingEveryUse/200"},
                  {"with the cache", "BM_LoadPageOfItems/200"});

// The sample app's start page and main page as the main job draws them, over the whole screen.
struct Screens {
    // The 1 by 1 bitmaps only hold the place until sampleScreens assigns the real pictures.
    render::Bitmap start{1, 1};
    render::Bitmap main{1, 1};
};

// Both screens come from a single launch, made on the first call and then shared by the four
// writing benchmarks. They ask for it while passing arguments to writeScreen, so the launch stays
// outside the timed loop.
const Screens& sampleScreens() {
    static const Screens screens = [] {
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        ns::Bundle::mainBundle().setResourcePath(samplePackage());
        const fs::path home = workDir() / "screens-home";
        fs::remove_all(home);
        freshClient(home);
        LumoraMain::launch();
        LumoraMain::openApp();
        Screens s;
        auto& window = *AppState::shared().window;
        ns::RunLoop::main().runUntil([] { return visiblePageId() == "1001"; }, 30);
        // The start page has to be drawn before the clock is advanced, since the 2.0 s that follow
        // replace it with the main page.
        s.start = render::Snapshot::render(window);
        ns::RunLoop::main().advance(2.0);
        s.main = render::Snapshot::render(window);
        // Worker threads are joined here so that none is still busy while the PNG writing is
        // timed.
        ns::RunLoop::main().joinWorkers();
        return s;
    }();
    return screens;
}

// Whether two PNG files hold the same pixels.
bool samePixels(const fs::path& a, const fs::path& b) {
    auto x = render::Bitmap::readPng(a), y = render::Bitmap::readPng(b);
    if (!x || !y || x->width() != y->width() || x->height() != y->height()) return false;
    const int stride = cairo_image_surface_get_stride(x->surface());
    return stride == cairo_image_surface_get_stride(y->surface()) &&
           std::memcmp(cairo_image_surface_get_data(x->surface()), cairo_image_surface_get_data(y->surface()),
                       static_cast<size_t>(stride) * x->height()) == 0;
}

enum class Writer { Cairo, Platform };

// Writes one screen as a PNG file per iteration; first checks that both writers give the same
// pixels.
void writeScreen(benchmark::State& state, const render::Bitmap& screen, Writer writer) {
    const fs::path ours = workDir() / "ours.png", cairos = workDir() / "cairo.png";
    // The order matters: both files must be written before samePixels reads them, and || stops at
    // the first failure.
    if (!screen.writePng(ours) ||
        cairo_surface_write_to_png(screen.surface(), cairos.c_str()) != CAIRO_STATUS_SUCCESS ||
        !samePixels(ours, cairos)) {
        state.SkipWithError("the writers do not give the same pixels");
        return;
    }
    // Each iteration overwrites the same file, so the size reported at the end is that of the last
    // write.
    const fs::path& file = writer == Writer::Cairo ? cairos : ours;
    for (auto _ : state) {
        const bool written =
            writer == Writer::Cairo
                ? cairo_surface_write_to_png(screen.surface(), file.c_str()) == CAIRO_STATUS_SUCCESS
                : screen.writePng(file);
        if (!written) state.SkipWithError("the file was not written");
    }
    state.counters["file_kB"] = static_cast<double>(fs::file_size(file)) / 1024;
}

void BM_WriteStartScreenPngWithCairo(benchmark::State& state) {
    writeScreen(state, sampleScreens().start, Writer::Cairo);
}
void BM_WriteStartScreenPng(benchmark::State& state) {
    writeScreen(state, sampleScreens().start, Writer::Platform);
}
void BM_WriteMainScreenPngWithCairo(benchmark::State& state) {
    writeScreen(state, sampleScreens().main, Writer::Cairo);
}
void BM_WriteMainScreenPng(benchmark::State& state) {
    writeScreen(state, sampleScreens().main, Writer::Platform);
}
BENCHMARK(BM_WriteStartScreenPngWithCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteStartScreenPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMainScreenPngWithCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMainScreenPng)->Unit(benchmark::kMillisecond);

// These benchmarks are registered without an Arg, so the bare function name is the full run name.
const bool writingComparisons =
    addComparison("PNG writing, the start page screen", {"Cairo's writer", "BM_WriteStartScreenPngWithCairo"},
                  {"the platform's", "BM_WriteStartScreenPng"}) &&
    addComparison("PNG writing, the main page screen", {"Cairo's writer", "BM_WriteMainScreenPngWithCairo"},
                  {"the platform's", "BM_WriteMainScreenPng"});

}  // namespace
