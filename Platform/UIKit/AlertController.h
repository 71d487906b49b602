#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/ViewController.h"

namespace ui {

enum class AlertControllerStyle { ActionSheet = 0, Alert = 1 };
enum class AlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

struct AlertAction {
    std::string title;
    AlertActionStyle style = AlertActionStyle::Default;
    std::function<void(const AlertAction&)> handler;
};

// An alert or action sheet presented over the window like a controller; its view takes added
// subviews. Choosing an action dismisses it, then runs the action's handler.
class AlertController : public ViewController, public Alert {
public:
    static std::shared_ptr<AlertController> create(std::string title, std::string message,
                                                   AlertControllerStyle style);
    AlertController(std::string title, std::string message, AlertControllerStyle style);

    const std::string& message() const { return message_; }
    AlertControllerStyle preferredStyle() const { return style_; }
    void addAction(AlertAction action) { actions_.push_back(std::move(action)); }
    const std::vector<AlertAction>& actions() const { return actions_; }

    std::string alertTitle() const override { return title(); }
    std::string alertMessage() const override { return message_; }
    std::vector<std::string> buttonTitles() const override;
    bool isVisible() const override { return presentingViewController() != nullptr; }
    using Alert::chooseButton;
    bool chooseButton(size_t index) override;

    // Draws the title, the message and the actions over a dimmed window.
    void viewWillAppear(bool animated) override;

private:
    std::string message_;
    AlertControllerStyle style_;
    std::vector<AlertAction> actions_;
    std::shared_ptr<View> panel_;
};

}  // namespace ui
