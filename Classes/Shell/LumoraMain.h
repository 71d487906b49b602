#pragma once

#include <memory>

#include "Platform/Foundation/Value.h"

class RootController;

// The client's entry, as the platform's application main runs it: the window, the application
// delegate and start-up.
class LumoraMain {
public:
    // Makes the window (AppState), fills the screen directory with the shell's and the modules'
    // entries (ShellScreens) and launches the application with the options. The preview client's
    // sign-in screen is installed before (PreviewScreens).
    static bool launch(const ns::Value& launchOptions = ns::Value());
    // The status bar's network indicator follows the running service calls (part of launch).
    static void followNetworkActivity();
    // launch, then the main loop until it is stopped; the program's exit code.
    static int main(const ns::Value& launchOptions = ns::Value());
    // Opens the built app of the delegate's app id as the preview client opens a chosen app: a new
    // RootController becomes the delegate's root controller and is pushed, without animation, on
    // the root navigation controller.
    static std::shared_ptr<RootController> openApp();
};
