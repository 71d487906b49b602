// A 50 KB article page: fetched from the platform server and drawn by a web view (warm: fonts and
// pictures already in their caches), against the same page laid out and drawn straight by
// litehtml on a Cairo context, in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/WebView.h"
#include "Platform/Web/DefaultStyle.h"
#include "Platform/Web/HtmlWebEngine.h"
#include "PlatformServer/Server.h"
#include "bench/support/Comparison.h"
#include "bench/web/CairoContainer.h"

namespace fs = std::filesystem;

namespace {

// An article of about 50 KB: headings, paragraphs of Chinese and English text, a picture, a list.
std::string article() {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>茶经</title><style>"
        "body{margin:0;padding:12px 14px;font-size:15px;line-height:1.6;color:#333}"
        "h2{font-size:18px;color:#2e5e3e;margin:14px 0 6px 0}img{width:72px;height:72px;float:right}"
        "</style></head><body><h1>茶经 The Classic of Tea</h1><img src='cup.png'>";
    // The limit counts bytes, not characters, and a Chinese character takes three in UTF-8. The
    // loop stops after the chapter that reaches 51200 bytes, so the page ends slightly above it.
    for (int i = 1; html.size() < 50 * 1024; ++i) {
        html += "<h2>第" + std::to_string(i) + "章 Chapter " + std::to_string(i) + "</h2>";
        html +=
            "<p>茶者，南方之嘉木也。一尺、二尺乃至数十尺。其巴山峡川，有两人合抱者，伐而掇之。"
            "Tea is a fine tree of the south, from one or two feet up to several tens of feet tall.</p>";
        html += "<ul><li>龙井 Longjing</li><li>乌龙 Oolong</li></ul>";
    }
    return html + "</body></html>";
}

struct Setup {
    fs::path dir = fs::temp_directory_path() / ("lumora-bench-web-" + std::to_string(::getpid()));
    std::string html = article();
    std::unique_ptr<platform_server::Server> server;

    Setup() {
        fs::create_directories(dir / "files" / "pages");
        std::ofstream(dir / "files" / "pages" / "article.html", std::ios::binary) << html;
        // The copy lies beside the article because the page names it by the relative address
        // cup.png.
        fs::copy_file(fs::path(LUMORA_SOURCE_DIR) / "Resources/BuiltApp/b_pictext_cup.png",
                      dir / "files" / "pages" / "cup.png", fs::copy_options::overwrite_existing);
        platform_server::ServerOptions options;
        options.filesDir = dir / "files";
        options.databasePath = dir / "platform.sqlite3";
        server = std::make_unique<platform_server::Server>(options);
        if (!server->start()) std::abort();
        // The real clock is needed here, as the page comes over a connection from a running server
        // and the wait for it is part of what is measured.
        ns::RunLoop::main().reset(std::make_shared<ns::RealClock>());
        ns::Sandbox::setHome(dir / "home");
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        ui::WebEngine::install(std::make_shared<web::HtmlWebEngine>());
    }
    // The loads' workers end before the program does.
    ~Setup() {
        // Workers are joined before the server stops, so that no load is left talking to a server
        // that has gone.
        ns::RunLoop::main().joinWorkers();
        server->stop();
    }
};

// Built on the first call and shared by both benchmarks, so files and server are prepared once,
// and not at all when neither runs.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_WebViewFetchAndDraw(benchmark::State& state) {
    Setup& s = setup();
    auto view = ui::WebView::create({0, 0, 320, 548});
    const std::string url = s.server->baseUrl() + "pages/article.html";
    auto loadAndDraw = [&] {
        view->loadRequest(url);
        // A load that takes over 30 seconds or ends without a page aborts the program, since its
        // time would mean nothing.
        if (!ns::RunLoop::main().runUntil([&] { return !view->isLoading(); }, 30) || !view->page())
            std::abort();
        render::Bitmap picture = render::Snapshot::render(*view);
        benchmark::DoNotOptimize(picture.pixel(100, 100));
    };
    loadAndDraw();  // warm: fonts, the picture in the cache
    for (auto _ : state) loadAndDraw();
    // Both benchmarks report the page height, which shows whether the two layouts came out alike.
    state.counters["height"] = view->pageSize().height;
}
// Real time is used because fetching includes waiting and work on other threads, which the main
// thread's CPU time leaves out.
BENCHMARK(BM_WebViewFetchAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LitehtmlOnCairo(benchmark::State& state) {
    Setup& s = setup();
    litehtml::context context;
    // The style sheet is parsed once, outside the timed loop, and the context is reused by each
    // document.
    context.load_master_stylesheet(web::kDefaultStyle);
    int height = 0;
    for (auto _ : state) {
        // 640 by 1096 is the 320 by 548 view at two pixels per point, hence the scale of 2 below.
        render::Bitmap picture(640, 1096);
        cairo_t* cr = cairo_create(picture.surface());
        cairo_scale(cr, 2, 2);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        {
            // The inner block ends the document, then the container, before cairo_destroy. The
            // document is declared second and so goes first, as it still calls the container while
            // being destroyed.
            CairoContainer container(cr);
            // The container is new in each iteration, so decoding this picture is part of the time
            // measured.
            container.addImage("cup.png", (s.dir / "files" / "pages" / "cup.png").string());
            auto document = litehtml::document::createFromUTF8(s.html.c_str(), &container, &context);
            // Layout at a width of 320 has to come before drawing, and it also settles the height
            // read below.
            document->render(320);
            // Only the first 548 points of the page are drawn, though all of it is laid out.
            litehtml::position clip(0, 0, 320, 548);
            document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
            height = document->height();
        }
        cairo_destroy(cr);
        benchmark::DoNotOptimize(picture.pixel(100, 100));
    }
    state.counters["height"] = height;
}
BENCHMARK(BM_LitehtmlOnCairo)->Unit(benchmark::kMillisecond)->UseRealTime();

// UseRealTime adds "/real_time" to the registered names. It can be left out here because the
// reporter keeps such runs under both forms.
const bool comparison =
    addComparison("50 KB article, web view fetch and draw against litehtml on Cairo",
                  {"web view", "BM_WebViewFetchAndDraw"}, {"litehtml on Cairo", "BM_LitehtmlOnCairo"});

}  // namespace
