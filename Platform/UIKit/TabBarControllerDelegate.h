/*
 * Lets a delegate veto tab selections and hear of them; the controller calls both methods for taps
 * only.
 */
#pragma once

namespace ui {

class TabBarController;
class ViewController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    // Allows each selection unless overridden.
    virtual bool shouldSelectViewController(TabBarController& tabBarController, ViewController& controller) {
        return true;
    }
    virtual void didSelectViewController(TabBarController& tabBarController, ViewController& controller) {}
};

}  // namespace ui
