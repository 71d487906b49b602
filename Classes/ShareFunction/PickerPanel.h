#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/NavigationBar.h"
#include "Platform/UIKit/PickerView.h"

// The panel that rises over a screen to choose with a picker: a white view, a 44-point navigation
// bar across its top with the bordered buttons "取消" on the left and "完成" on the right, and under
// the bar the 216-point picker with its selection indicator. Each screen tints the bar its own way;
// the buttons take the tints given, else the bar's.
struct PickerPanel {
    struct ButtonTints {
        std::optional<ui::Color> cancel, done;
    };
    static PickerPanel create(ui::Rect frame, std::function<void()> cancel, std::function<void()> done,
                              std::weak_ptr<ui::PickerViewDataSource> dataSource,
                              std::weak_ptr<ui::PickerViewDelegate> delegate, const ButtonTints& tints = {});

    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::NavigationBar> bar;
    std::shared_ptr<ui::PickerView> picker;
};
