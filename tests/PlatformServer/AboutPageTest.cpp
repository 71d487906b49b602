/*
 * Starts a real server on a local port and requests its about page over HTTP. With default options
 * the page comes from the server itself; with a files folder that already holds a page at that
 * path, the folder's own copy is served.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <httplib.h>

#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

namespace {

// The about page is served from the start, also under the address the client forms (the base
// URL, which ends with "/", followed by "/preview/index.html").
TEST(AboutPageTest, IsServedUnderBothFormsOfItsAddress) {
    platform_server::Server server;
    ASSERT_TRUE(server.start()) << server.error();
    httplib::Client client("127.0.0.1", server.port());
    for (const char* path : {"/preview/index.html", "//preview/index.html"}) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->get_header_value("Content-Type"), "text/html") << path;
        EXPECT_NE(res->body.find("<title>关于Lumora助手</title>"), std::string::npos) << path;
    }
    EXPECT_EQ(client.Get("/preview/other.html")->status, 404);
    server.stop();
}

TEST(AboutPageTest, AFileAlreadyInTheFilesFolderIsKept) {
    testing_support::TempDir files;
    std::filesystem::create_directories(files.path() / "preview");
    // The file is written and closed within this statement, before the server starts, so the start
    // finds a complete file that it must not overwrite.
    std::ofstream(files.path() / "preview" / "index.html") << "<html>own</html>";
    platform_server::ServerOptions options;
    options.filesDir = files.path();
    platform_server::Server server(options);
    ASSERT_TRUE(server.start()) << server.error();
    auto res = httplib::Client("127.0.0.1", server.port()).Get("/preview/index.html");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "<html>own</html>");
    server.stop();
}

}  // namespace
