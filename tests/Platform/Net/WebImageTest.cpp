/*
 * Loads pictures into views through WebImage and follows them from the web server through the disk
 * and memory caches to the view. A local server hands out pictures whose width tells which address
 * they came from, and counts the requests, so a test can tell a fetch from a cache hit. Loads
 * finish on the main loop, so tests wait with runUntil for the completion callback before they
 * look at the view. The caches are shared by the whole program; each test therefore gets a fresh
 * home folder and an emptied memory cache.
 */
#include "Platform/Net/WebImage.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "Platform/Foundation/Sandbox.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageMemoryCache.h"
#include "Platform/UIKit/ImageRepresentation.h"
#include "Platform/UIKit/ImageView.h"
#include "tests/support/TestSupport.h"

namespace {

// A square of one colour; its side is what the tests later recognise the picture by.
std::string png(const ui::Color& color, int side) {
    return *ui::imagePNGRepresentation(*ui::Image::imageWithColor(color, {double(side), double(side)}));
}

// Pictures on 127.0.0.1: "/slow.png" answers only once released, "/huge.png" is a picture followed by
// more bytes than any picture may have; every request is counted.
class PictureServer {
public:
    PictureServer() {
        server_.Get(R"(/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted on arrival, before any waiting, so a held "/slow.png" is already in the
            // total.
            ++hits;
            std::string name = req.matches[1];
            if (name == "slow") {
                std::unique_lock lock(mutex_);
                // The predicate also covers a release() that came before the request: the wait
                // then ends at once.
                released_.wait(lock, [this] { return open_; });
            }
            if (name == "missing") {
                res.status = 404;
                return;
            }
            // The widths differ so that a picture shows its origin: 3 for slow, 5 for fast and 7
            // for the others.
            int side = name == "slow" ? 3 : name == "fast" ? 5 : 7;
            std::string body = png(ui::Color::redColor(), side);
            // The PNG stays intact at the front and zero bytes fill it up to one byte over the
            // limit, so only its size can be the reason to refuse it.
            if (name == "huge") body.resize(ui::Image::kMaxBytes + 1);
            res.set_content(body, "image/png");
        });
        // The port is chosen by the system and known before the constructor returns, so url() can
        // be used straight away.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: connections wait until the thread accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~PictureServer() {
        // A handler still waiting for "/slow.png" has to be let go first, or the server could not
        // finish and join() would hang.
        release();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + name + ".png";
    }
    void release() {
        std::lock_guard lock(mutex_);
        open_ = true;
        released_.notify_all();
    }
    std::atomic<int> hits{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

class WebImageTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        net::ImageCache::shared().clearMemory();
    }
    void TearDown() override {
        // The order matters: a worker may be waiting for the slow picture, and joining it before
        // the release would block. Memory is cleared only after the workers have ended, so none of
        // them can fill it again.
        server.release();
        loop().joinWorkers();
        net::ImageCache::shared().clearMemory();
        ManualClockTest::TearDown();
    }
    // No picture counts as width 0, which the table of failures below uses as its expected value.
    static int side(const std::shared_ptr<const ui::Image>& image) { return image ? image->pixelWidth() : 0; }

    testing_support::TempDir home;
    PictureServer server;
    std::shared_ptr<const ui::Image> placeholder = ui::Image::imageWithColor(ui::Color::grayColor(), {1, 1});
};

TEST_F(WebImageTest, OnlyTheNewestRequestOfAViewIsApplied) {
    auto view = ui::ImageView::create();
    int done = 0;
    net::WebImage::setImageWithURL(view, server.url("slow"), placeholder, [&](auto) { ++done; });
    EXPECT_EQ(view->image(), placeholder) << "the placeholder shows at once";
    net::WebImage::setImageWithURL(view, server.url("fast"), placeholder, [&](auto image) {
        ++done;
        EXPECT_EQ(side(image), 5);
    });
    // The slow request is still held by the server here, so the one callback can only be the fast
    // one's.
    ASSERT_TRUE(runUntil([&] { return done == 1; }));
    EXPECT_EQ(side(view->image()), 5);

    // The earlier answer arrives last and is dropped.
    server.release();
    // Waiting for the worker and then giving the loop a turn makes sure the late answer has been
    // handled; otherwise the checks could pass merely because it was still on its way.
    loop().joinWorkers();
    advance(0);
    EXPECT_EQ(side(view->image()), 5);
    EXPECT_EQ(done, 1);
    // Both requests did reach the server, so the first was overtaken and not skipped.
    EXPECT_EQ(server.hits, 2);
}

TEST_F(WebImageTest, ASecondLoadComesFromTheDiskCache) {
    auto first = ui::ImageView::create();
    bool loaded = false;
    net::WebImage::setImageWithURL(first, server.url("plain"), nullptr, [&](auto) { loaded = true; });
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    EXPECT_EQ(side(first->image()), 7);
    EXPECT_TRUE(std::filesystem::exists(net::ImageCache::diskPath(server.url("plain"))));
    EXPECT_EQ(net::ImageCache::diskPath(server.url("plain")).parent_path(),
              home.path() / "Library/Caches/ImageCache");
    EXPECT_GT(net::ImageCache::shared().diskSize(), 0u);

    // A fresh memory (the next run of the program): the file on disk serves the picture.
    net::ImageCache::shared().clearMemory();
    auto button = ui::Button::buttonWithType();
    loaded = false;
    net::WebImage::setImageWithURL(button, server.url("plain"), ui::ControlStateHighlighted, placeholder,
                                   [&](auto) { loaded = true; });
    // While the file is read from disk, the placeholder shows for the requested state; the normal
    // state never gets a picture.
    EXPECT_EQ(button->image(ui::ControlStateHighlighted), placeholder);
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    EXPECT_EQ(side(button->image(ui::ControlStateHighlighted)), 7);
    EXPECT_EQ(button->image(ui::ControlStateNormal), nullptr);
    // Still the single request of the first load, so the second picture came from disk.
    EXPECT_EQ(server.hits, 1);

    // Now in memory: set at once, without a worker.
    auto third = ui::ImageView::create();
    net::WebImage::setImageWithURL(third, server.url("plain"));
    // Checked without running the loop, which passes only if the picture was set during the call
    // itself.
    EXPECT_EQ(side(third->image()), 7);

    net::ImageCache::shared().clearDisk();
    EXPECT_EQ(net::ImageCache::shared().diskSize(), 0u);
}

// An address is a web address or nothing: a path or "file://" address from a reply reads no file.
// The app's own files load only when asked for as files.
TEST_F(WebImageTest, OnlyWebAddressesLoadAndFailuresKeepThePlaceholder) {
    std::ofstream(home.path() / "local.png", std::ios::binary) << png(ui::Color::blueColor(), 4);
    const std::string local = (home.path() / "local.png").string();
    // side is the expected width, 0 for a load that must fail; file selects setImageWithFile
    // instead of setImageWithURL.
    struct Case {
        std::string url;
        int side;
        bool file = false;
    };
    // The same local picture is refused as a path and as a file address in either letter case, yet
    // loads when asked for as a file. That shows the refusal is about how it was asked for and not
    // about the picture. Port 1 on the local machine stands for a refused connection.
    const Case cases[] = {
        {local, 0},
        {"file://" + local, 0},
        {"FILE://" + local, 0},
        {"ftp://127.0.0.1/local.png", 0},
        {server.url("missing"), 0},
        {"http://127.0.0.1:1/refused.png", 0},
        {server.url("huge"), 0},
        {local, 4, true},
        {(home.path() / "none.png").string(), 0, true},
    };
    for (const auto& c : cases) {
        auto view = ui::ImageView::create();
        bool finished = false;
        std::shared_ptr<const ui::Image> result;
        // The callback must come for failures too, with a null picture, or the wait below would
        // never be met.
        auto done = [&](auto image) {
            finished = true;
            result = image;
        };
        if (c.file)
            net::WebImage::setImageWithFile(view, c.url, placeholder, done);
        else
            net::WebImage::setImageWithURL(view, c.url, placeholder, done);
        ASSERT_TRUE(runUntil([&] { return finished; })) << c.url;
        EXPECT_EQ(side(result), c.side) << c.url;
        if (c.side == 0) {
            EXPECT_EQ(view->image(), placeholder) << c.url;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(net::ImageCache::diskPath(server.url("missing"))))
        << "an error page is not kept as a picture";
    EXPECT_FALSE(std::filesystem::exists(net::ImageCache::diskPath(server.url("huge"))));
    // The blocking call refuses local paths as well, so the rule does not hang on the view
    // functions.
    for (const std::string& url : {local, "file://" + local, std::string("/etc/hostname")})
        EXPECT_EQ(net::WebImage::loadImage(url), nullptr) << url;
}

TEST_F(WebImageTest, PicturesOfAddressesAndOfFilesShareOneBoundedMemoryCache) {
    auto& memory = ui::ImageMemoryCache::shared();
    std::ofstream(home.path() / "local.png", std::ios::binary) << png(ui::Color::blueColor(), 4);
    // Loaded first, which makes it the older entry when room runs out below.
    ASSERT_NE(ui::Image::imageWithContentsOfFile(home.path() / "local.png"), nullptr);
    auto view = ui::ImageView::create();
    bool loaded = false;
    net::WebImage::setImageWithURL(view, server.url("plain"), nullptr, [&](auto) { loaded = true; });
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    // Four bytes a pixel: 4 x 4 x 4 = 64 for the file and 7 x 7 x 4 = 196 for the address, 260
    // together.
    EXPECT_EQ(memory.bytes(), (4 * 4 + 7 * 7) * 4u);

    // With room for the newer picture only, the file's goes; the address's still comes at once.
    memory.setByteLimit(7 * 7 * 4);
    EXPECT_EQ(memory.bytes(), 7 * 7 * 4u);
    net::WebImage::setImageWithURL(view, server.url("plain"));
    EXPECT_EQ(side(view->image()), 7);
    // The cache is shared by the whole program, so the small limit must not outlast this test.
    memory.setByteLimit(ui::ImageMemoryCache::kDefaultByteLimit);
}

}  // namespace
