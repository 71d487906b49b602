// The member's head picture download stops, like every picture download, once the reply is longer
// than any picture may be.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "Classes/Member/HeadPictureCache.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/Sandbox.h"
#include "tests/support/TestSupport.h"

namespace {

// On 127.0.0.1: "/endless" sends chunks of zeros until the client goes or `kOffered` are sent, and
// counts what it sent.
class EndlessServer {
public:
    static constexpr size_t kOffered = 4 * ui::Image::kMaxBytes;

    EndlessServer() {
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("image/png", [this](size_t, httplib::DataSink& sink) {
                static const std::string chunk(1 << 20, '\0');
                if (sent >= kOffered) {
                    sink.done();
                    return true;
                }
                if (!sink.write(chunk.data(), chunk.size())) return false;  // the client went
                sent += chunk.size();
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EndlessServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/endless"; }

    std::atomic<size_t> sent{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(HeadPictureCacheTest, ADownloadLongerThanAnyPictureIsCutShortAndNotKept) {
    testing_support::TempDir home;
    ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
    AppState::reset();
    AppState::shared().myCilentFlag = "100001";
    EndlessServer server;
    EXPECT_FALSE(HeadPictureCache::download(server.url()));
    EXPECT_LT(server.sent.load(), 2 * ui::Image::kMaxBytes) << "the reply was read to its end";
    EXPECT_FALSE(std::filesystem::exists(*HeadPictureCache::path()));
    AppState::reset();
}

}  // namespace
