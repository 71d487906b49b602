#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "App/ScriptHost.h"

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

    std::string tapText(const std::string& text) override;
    std::string tapPoint(double x, double y) override;
    std::string type(const std::string& text) override;
    std::string swipe(SwipeDirection direction) override;
    std::string wait(double seconds) override;
    // Writes the window's picture (making the folder it goes in) and prints the file's path.
    std::string snapshot(const std::filesystem::path& file) override;

private:
    std::shared_ptr<ui::Window> window_;
};

}  // namespace app
