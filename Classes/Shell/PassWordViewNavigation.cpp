/*
 * Handles the password cover's back button: the keyboard goes away first, then the root controller
 * is asked to go back.
 */
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/PassWordView.h"
#include "Classes/Shell/RootController.h"

void PassWordView::backBtn(ui::Control&) {
    textView_->resignFirstResponder();
    if (auto root = appDelegate_.rootController) root->loadMainView("", "3", mainController());
}
