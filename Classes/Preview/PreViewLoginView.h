#pragma once

#include "Platform/UIKit/ViewController.h"

// The preview sign-in screen: the root of the client's navigation controller. Its sign-in form
// and the road to the app list come with the preview client; for now it is an empty screen.
class PreViewLoginView : public ui::ViewController {
public:
    PreViewLoginView();
    void viewDidLoad() override;
};
