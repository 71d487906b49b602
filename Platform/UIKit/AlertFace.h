#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/View.h"

namespace ui {

enum class AlertButtonStyle { Default, Cancel, Destructive };

struct AlertButton {
    std::string title;
    AlertButtonStyle style = AlertButtonStyle::Default;
};

// What a shown alert or sheet looks like on the phone: a dimmed backdrop over the whole window and
// a panel on it (an alert in the middle, a sheet at the bottom) with the title, the message and
// the buttons. A tap on a button calls back with the button's number in the given list.
class AlertFace {
public:
    enum class Kind { Alert, Sheet };
    using Choose = std::function<void(size_t index)>;

    // Fills backdrop (sized to cover area) with panel and the drawn texts and buttons of the panel.
    static void build(View& backdrop, const std::shared_ptr<View>& panel, Kind kind, Rect area,
                      const std::string& title, const std::string& message,
                      const std::vector<AlertButton>& buttons, Choose choose);
    // A backdrop of its own over the key window holding panel; none when no window is shown.
    static std::shared_ptr<View> showOverKeyWindow(const std::shared_ptr<View>& panel, Kind kind,
                                                   const std::string& title, const std::string& message,
                                                   const std::vector<AlertButton>& buttons, Choose choose);
};

}  // namespace ui
