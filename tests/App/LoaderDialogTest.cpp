/*
 * Drives the whole preview against a platform server running inside the test, to see what a user
 * meets when opening an app fails. The fixture points the shared service settings at that server,
 * and scripts then sign in, open the app and retry. A fault switched on between two scripts makes
 * the opening fail, and clearing it lets the retry succeed. Application, run loop, web engine and
 * settings are shared by the whole process, so they are put back after the test.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "App/Preview.h"
#include "App/Script.h"
#include "App/ScriptRunner.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/WebEngine.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

namespace {

class LoaderDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.error();
        ServiceSettings settings = ServiceSettings::current();
        // The copy must be taken before the fields change, since it is what TearDown restores.
        saved = settings;
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "http://ws.lumora.test";
        ServiceSettings::set(settings);
    }
    void TearDown() override {
        // Workers are joined first, so none is still running while the shared objects below are
        // reset.
        ns::RunLoop::main().joinWorkers();
        ui::Application::resetShared();
        ui::TextMeasurer::install(nullptr);
        ui::WebEngine::install(nullptr);
        ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>());
        ServiceSettings::set(saved);
    }
    // Returns an empty text on success and otherwise the parser's or the runner's error, so
    // comparing with "" prints the reason for a failure. A script that does not parse runs none of
    // its commands.
    std::string run(app::Preview& preview, const std::string& text) {
        app::Script script;
        auto commands = script.parse(text);
        if (!commands) return script.error();
        app::ScriptRunner runner(preview);
        return runner.run(*commands) ? std::string() : runner.error();
    }

    platform_server::Server server;
    ServiceSettings saved;
    testing_support::TempDir home;
};

TEST_F(LoaderDialogTest, AFailedFirstPreviewShowsItsDialogAndRetryOpensTheApp) {
    app::Preview preview;
    ASSERT_EQ(preview.start(home.path() / "sandbox"), "");
    ASSERT_EQ(run(preview,
                  "tap 160 151\ntype \"chayu_maker\"\ntap 160 189\ntype \"secret123\"\ntap 160 237\n"
                  "expect \"茶语小铺 Tea Corner\"\n"),
              "");
    // Set only after the app list has shown, so signing in and listing meet no fault. It stays in
    // force until clearFaults.
    server.setFault("software.ws", "app", {platform_server::Fault::Kind::Http500, 0});
    const auto shot = home.path() / "dialog.png";
    ASSERT_EQ(run(preview, "tap 80 204\nexpect \"更新失败,请检查网络或稍后重试\"\nsnapshot \"" +
                               shot.string() + "\"\n"),
              "");
    auto alert = ui::Application::shared().visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"返回", "重试"}));
    // The dialog is on the picture: a dimmed screen around a light panel with dark text.
    auto picture = render::Bitmap::readPng(shot);
    ASSERT_TRUE(picture);
    picture->writePng(testing_support::outDir() / "loader-failure-dialog.png");
    // The picture has two pixels to a point, so this is the point (160, 20), above the panel. A
    // red value below 200 shows the dimming.
    EXPECT_LT(picture->pixel(320, 40).red, 200);
    // Counts dark pixels between the points (40, 250) and (280, 320). Over 100 of the 67200 must
    // be dark, which a panel without text would not give.
    int darkInPanel = 0;
    for (int y = 500; y < 640; ++y)
        for (int x = 80; x < 560; ++x) darkInPanel += picture->pixel(x, y).red < 90;
    EXPECT_GT(darkInPanel, 100);

    // The fault must go before the tap, or the retry would fail in the same way.
    server.clearFaults();
    ASSERT_EQ(run(preview, "tap \"重试\"\nexpect \"九宫格 Grid\"\n"), "");
    EXPECT_FALSE(ui::Application::shared().visibleAlert());
}

}  // namespace
