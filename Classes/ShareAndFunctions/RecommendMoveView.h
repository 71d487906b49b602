#pragma once

#include <memory>

#include "Platform/UIKit/Button.h"

// The floating recommend button: a tap without any movement sends its touch-up-inside actions
// (its targets are held as their callables capture them: the button outlives pages); a drag moves
// it up and down, its top never less than 10 points below its superview's top and its bottom
// inside it, and sends nothing. No other control event is sent.
class RecommendMoveView : public ui::Button {
public:
    static std::shared_ptr<RecommendMoveView> create() {
        return std::make_shared<RecommendMoveView>(ui::ButtonType::Custom);
    }
    using ui::Button::Button;

    void touchesBegan(ui::Point p) override;
    void touchesMoved(ui::Point p) override;
    void touchesEnded(ui::Point p) override;
    void touchesCancelled(ui::Point p) override {}

    bool moved() const { return moved_; }

private:
    bool moved_ = false;
    bool fistMove_ = false;
    double offX_ = 0;
    double offY_ = 0;
};
