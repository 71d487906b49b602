/*
 * Gives web view tests a complete setting: real text measuring, the HTML engine, a local server
 * with files written by the test, and a window to draw. A test serves its pages, loads them by
 * url, waits until the delegate's log shows an end, then checks the log or counts coloured pixels
 * in a shot. Measurer, engine and application are shared by the whole process, so TearDown resets
 * them for the next test.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "Platform/Foundation/Sandbox.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/WebView.h"
#include "Platform/UIKit/Window.h"
#include "Platform/Web/HtmlWebEngine.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

namespace web_test {

using Log = std::vector<std::string>;
using Pixel = render::Bitmap::Pixel;

// Writes every delegate call of a web view as a line.
class DelegateLog : public ui::WebViewDelegate {
public:
    Log log;
    // Addresses containing this text are refused.
    std::string refuse;

    bool shouldStartLoadWithRequest(ui::WebView&, const std::string& url,
                                    ui::WebViewNavigationType type) override {
        const bool link = type == ui::WebViewNavigationType::LinkClicked;
        log.push_back(std::string(link ? "link " : "should ") + url);
        // The empty case must come first: find of an empty string returns 0, which would refuse
        // every address.
        return refuse.empty() || url.find(refuse) == std::string::npos;
    }
    void webViewDidStartLoad(ui::WebView&) override { log.push_back("started"); }
    void webViewDidFinishLoad(ui::WebView&) override { log.push_back("finished"); }
    void didFailLoadWithError(ui::WebView&, const ui::Error& e) override {
        log.push_back("failed " + std::to_string(e.code) + " " + e.localizedDescription);
    }
    // Looks at the last line only, so the lines of an earlier, ended load also count as an end
    // until the log is cleared or a new call is added. Failure lines carry a code and a text,
    // hence the prefix match.
    bool ended() const {
        return !log.empty() && (log.back() == "finished" || log.back().rfind("failed", 0) == 0);
    }
};

// A square picture of one colour as a PNG file.
inline void writeSquare(const std::filesystem::path& file, int side, double r, double g, double b) {
    render::Bitmap bitmap(side, side);
    cairo_t* cr = cairo_create(bitmap.surface());
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::filesystem::create_directories(file.parent_path());
    // A failed assertion here marks the test as failed but returns only from this helper; the
    // caller goes on.
    ASSERT_TRUE(bitmap.writePng(file));
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Binary mode keeps line endings as given.
    std::ofstream(file, std::ios::binary) << text;
}

// Pixels of a kind in a rectangle of points (scale 2).
template <typename Test>
int count(const render::Bitmap& b, ui::Rect r, Test test) {
    int n = 0;
    // A rectangle {10, 10, 5, 5} covers pixels 20 to 29 both ways. Parts beyond the right or
    // bottom edge of the bitmap are left out.
    for (int y = int(r.y() * 2); y < int(r.maxY() * 2) && y < b.height(); ++y)
        for (int x = int(r.x() * 2); x < int(r.maxX() * 2) && x < b.width(); ++x) n += test(b.pixel(x, y));
    return n;
}

// The three colour tests exclude each other, and blended edge pixels may match none, so counts are
// better compared with a margin than exactly.
inline bool dark(const Pixel& p) {
    return p.red < 100 && p.green < 100 && p.blue < 100;
}
inline bool red(const Pixel& p) {
    return p.red > 200 && p.green < 60 && p.blue < 60;
}
inline bool green(const Pixel& p) {
    return p.green > 200 && p.red < 60 && p.blue < 60;
}

// A window with a web view filling it below the status bar, the engine of the program, the Pango
// measurer, a sandbox and the platform server on loopback.
class WebTest : public testing_support::ManualClockTest {
protected:
    // Measurer, engine and server are in place before the web view is made. A failed assertion
    // leaves the rest of the setup undone, with window and web still null.
    void SetUp() override {
        ManualClockTest::SetUp();
        ui::Application::resetShared();
        ASSERT_TRUE(ns::Sandbox::setHome(home.path() / "sandbox"));
        net::ImageCache::shared().clearMemory();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        ui::WebEngine::install(std::make_shared<web::HtmlWebEngine>());
        ASSERT_TRUE(server.start()) << server.error();
        root = std::make_shared<ui::ViewController>();
        window = ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Starts at 20 and is 548 high, so it ends at 568, the bottom of the default window.
        web = ui::WebView::create({0, 20, 320, 548});
        web->setDelegate(delegate);
        root->view()->addSubview(web);
    }
    void TearDown() override {
        // Held answers are released before the workers are joined, and the server stops only after
        // that, so workers can end their requests while it still runs.
        server.releaseHeld();
        loop().joinWorkers();
        server.stop();
        ui::WebEngine::install(nullptr);
        ui::TextMeasurer::install(nullptr);
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }
    // Serves a file of the test at the path under the server's files.
    void serve(const std::string& path, const std::string& text) {
        // The path must be relative: joining an absolute one would replace the server's directory
        // instead of extending it.
        writeText(server.filesDir() / path, text);
    }
    std::string url(const std::string& path) const { return server.baseUrl() + path; }
    bool waitForEnd() {
        return runUntil([&] { return delegate->ended(); });
    }
    render::Bitmap shot(const std::string& name) {
        render::Bitmap b = render::Snapshot::render(*window);
        b.writePng(testing_support::outDir() / name);
        return b;
    }

    // Members are destroyed in reverse order, so the directory outlives the server and the views
    // declared after it.
    testing_support::TempDir home;
    platform_server::Server server;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::WebView> web;
    std::shared_ptr<DelegateLog> delegate = std::make_shared<DelegateLog>();
    ui::EventInjector input;
};

}  // namespace web_test
