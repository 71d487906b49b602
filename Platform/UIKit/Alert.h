#pragma once

#include <string>
#include <vector>

namespace ui {

// What alert views, action sheets and alert controllers share once shown: their texts and the
// buttons a person (or a test) can choose.
class Alert {
public:
    virtual ~Alert() = default;
    virtual std::string alertTitle() const = 0;
    virtual std::string alertMessage() const = 0;
    // The buttons in the order the platform numbers them.
    virtual std::vector<std::string> buttonTitles() const = 0;
    virtual bool isVisible() const = 0;
    // Chooses a button as a tap would: the delegate or handler sequence runs and the alert goes.
    // False when there is no such button or the alert is not shown.
    virtual bool chooseButton(size_t index) = 0;
    bool chooseButton(const std::string& title);
};

}  // namespace ui
