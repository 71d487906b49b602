#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/ImageView.h"

// The busy indicator: an 80 x 80 box with a spinning picture in the middle of the first window.
// Once hidden it is not shown again; the next wait makes a new one.
class TiebaWaitingView : public ui::ImageView {
public:
    // init: the contents are built and spinning.
    static std::shared_ptr<TiebaWaitingView> create();
    // initWithFrame: a bare view without contents.
    explicit TiebaWaitingView(ui::Rect frame = {});

    bool isShowing() const { return isShowing_; }
    void setIsShowing(bool showing) { isShowing_ = showing; }

    void show();
    void hidden();
    void onRemoveWaiting();
    void setup();

    // The turning of the spinning picture's layer: a full turn a second, repeated.
    struct Spin {
        std::string key;
        std::string keyPath;
        float toValue = 0;
        double duration = 0;
        double repeatCount = 0;
        bool cumulative = false;
        bool removedOnCompletion = true;
        bool fillsForwards = false;
    };

    // The spinning picture and its turning, once set up.
    const std::shared_ptr<ui::ImageView>& rotationView() const { return rotationView_; }
    const Spin& spin() const { return spin_; }
    static constexpr double kRemoveDelay = 0.5;

private:
    bool isShowing_ = false;
    std::shared_ptr<ui::ImageView> rotationView_;
    Spin spin_;
};
