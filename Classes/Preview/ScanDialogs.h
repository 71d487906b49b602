#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Preview/CommonDialog.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"

// The app dialog and the link dialog that the scanner and the scan history show, and what their
// buttons open. The screens keep the dialog and wire the buttons to their own actions.
namespace ScanDialogs {

inline constexpr double kWidth = 276, kHeight = 184;

struct Actions {
    std::function<void()> close, preview, open;
};
// The buttons of the dialog's content; the link dialog has no preview button.
struct Buttons {
    std::shared_ptr<ui::Button> close, preview, open;
};

// The dialog a screen has on show and its buttons.
struct Shown {
    std::shared_ptr<CommonDialog> dialog;
    Buttons buttons;

    // Shows a new dialog of the content over the area, in place of the one on show. The content
    // was made with `buttons`.
    void show(const std::shared_ptr<ui::View>& content, const ui::Rect& area);
    // Takes the dialog away and forgets its buttons.
    void close();
};

// The actions calling the screen's own handlers for as long as the screen lives.
template <class Screen>
Actions actionsFor(const std::shared_ptr<Screen>& screen, void (Screen::*close)(), void (Screen::*preview)(),
                   void (Screen::*open)()) {
    std::weak_ptr<Screen> weak = screen;
    auto call = [weak](void (Screen::*action)()) -> std::function<void()> {
        return [weak, action] {
            if (auto me = weak.lock()) (me.get()->*action)();
        };
    };
    return {call(close), call(preview), call(open)};
}

// "应用预览": the app's icon, name, version and size, with the close, preview and download buttons.
std::shared_ptr<ui::View> appContent(const ns::Value& app, const Actions& actions, Buttons& buttons);
// "访问网址": the address in a text view of that font size, with the close and open buttons.
std::shared_ptr<ui::View> linkContent(const std::string& text, double fontSize, const Actions& actions,
                                      Buttons& buttons);
// A new dialog with the content centred in the area, over a black dim, shown.
std::shared_ptr<CommonDialog> show(const std::shared_ptr<ui::View>& content, const ui::Rect& area);

// Opens a scanned app from the details stored under "preview_%@": the app becomes the current one,
// its folder and update time go so that every file is fetched again, its init flag is set and the
// app loader is pushed on the application delegate's navigation controller. Nothing happens for an
// app id that is not a plain name.
void openApp(const std::string& appId);
// Hands the address to the system; toasts "打开地址失败!" when it is refused.
bool openAddress(const std::string& url);

}  // namespace ScanDialogs
