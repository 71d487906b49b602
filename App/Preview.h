#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "App/ScriptHost.h"

class MainController;

namespace ui {
class View;
class Window;
}  // namespace ui

namespace app {

// The client running on the stand-in platform for the program: its window and the operations
// a scripted session drives.
class Preview : public ScriptHost {
public:
    // Starts on the real clock with the Pango measurer, makes the sandbox folder and shows the
    // first screen in the key window. Returns an empty text, or why it could not start.
    std::string start(const std::filesystem::path& home);
    // Opens the built app that ships in the application package and waits for its first page.
    std::string openPackagedApp();
    // Waits (real time, at most the bound) until the app's main page is on screen.
    std::string waitForMainPage(double boundSeconds);
    const std::shared_ptr<ui::Window>& window() const { return window_; }

    // The preview client's main road against the platform at the service settings' address:
    // sign in, the app list, the sample app (start and main page, a tap and back), the list again,
    // and the second app opened by scanning a QR picture of its address. Every screen on the way
    // goes to a PNG in the folder; each file's path and a summary are printed.
    std::string runMainRoad(const std::filesystem::path& out, const std::string& userName,
                            const std::string& password);
    // The seconds of the main road that the apps' own timers take: the sample app's 2.0 s splash,
    // the loader's 0.2 s hand-over of the first app, and the scanner dialog's 0.3 s fade, within
    // which the second app's download and hand-over run.
    static constexpr double kMainRoadTimerSeconds = 2.0 + 0.2 + 0.3;

    std::string tapText(const std::string& text) override;
    std::string tapPoint(double x, double y) override;
    std::string type(const std::string& text) override;
    std::string key(ScriptKey key) override;
    std::string swipe(SwipeDirection direction) override;
    std::string stroke(double x, double y, double dx, double dy) override;
    std::string wait(double seconds) override;
    // Writes the window's picture (making the folder it goes in) and prints the file's path.
    std::string snapshot(const std::filesystem::path& file) override;
    // Waits up to 10 s of real time for a view showing the text.
    std::string expect(const std::string& text) override;
    std::string pay(int resultStatus) override;

private:
    std::string shoot(const std::filesystem::path& file, const std::string& summary);
    std::string signIn(const std::string& userName, const std::string& password);
    std::string openFromList(const std::string& appId);
    std::string scanAppCode(const std::filesystem::path& out, const std::string& appId);
    // A tap on the view showing the text in the scrolling body of the app's page on screen.
    std::string tapLink(const std::string& text);
    // The app's page on screen: the top of the root stack, or of the selected tab of a tab bar
    // controller there; null when it is no page of the app.
    static std::shared_ptr<MainController> pageOnScreen();
    // Real time until the condition holds, at most the bound.
    static bool waitFor(const std::function<bool()>& done, double boundSeconds);

    std::shared_ptr<ui::Window> window_;
    int shots_ = 0;
};

}  // namespace app
