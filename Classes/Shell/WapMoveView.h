#pragma once

#include <memory>

#include "Platform/UIKit/ImageView.h"

namespace ns {
class Timer;
}

class WapMoveView;

// Told when the floating button was tapped (touched without being moved).
class WapMoveViewDelegate {
public:
    virtual ~WapMoveViewDelegate() = default;
    virtual void wapMoveViewTouchesEnded(WapMoveView& view) {}
};

// The floating button that the user drags anywhere inside its superview; it never leaves it.
class WapMoveView : public ui::ImageView {
public:
    static std::shared_ptr<WapMoveView> create(ui::Rect frame = {});
    explicit WapMoveView(ui::Rect frame = {});

    std::shared_ptr<WapMoveViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WapMoveViewDelegate> d) { delegate_ = std::move(d); }

    void touchesBegan(ui::Point p) override;
    void touchesMoved(ui::Point p) override;
    void touchesEnded(ui::Point p) override;
    void touchesCancelled(ui::Point p) override {}

    // Fades the button to half alpha after 3.0 s.
    void alphaDes();
    void alphaTimer();

    bool moved() const { return moved_; }

private:
    void cancelAlphaTimer();

    std::weak_ptr<WapMoveViewDelegate> delegate_;
    std::shared_ptr<ns::Timer> alphaTimer_;
    bool fistMove_ = false;
    bool moved_ = false;
    double offX_ = 0;
    double offY_ = 0;
};
