#pragma once

#include <memory>
#include <optional>

#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/View.h"

// The preview client's modal dialog: a content view of the caller's over everything on the window,
// above a dim view that takes every touch outside it; it bounces in and fades out.
class CommonDialog : public ui::View {
public:
    static std::shared_ptr<CommonDialog> create();
    CommonDialog();

    // The content view and its frame inside the dialog.
    void showedDialogByView(std::shared_ptr<ui::View> content, ui::Rect frame);
    // The dim view's colour, at alpha 0.5.
    void changeModalBackgroundViewColor(const ui::Color& color);
    void show();
    void over();

    void sizeToFitOrientation(bool applyRotation);
    ui::AffineTransform transformForOrientation() const;
    void bounce1AnimationStopped();
    void bounce2AnimationStopped();
    void postDismissCleanup();

    // Whether the device is an iPad.
    static bool isPad();

    const std::shared_ptr<ui::View>& webView() const { return webView_; }
    const std::shared_ptr<ui::View>& modalBackgroundView() const { return modalBackgroundView_; }
    // The orientation read at the last size fitting; none before.
    std::optional<ui::InterfaceOrientation> orientation() const { return orientation_; }

private:
    std::shared_ptr<ui::View> webView_;
    ui::Rect webFrame_;
    std::shared_ptr<ui::View> modalBackgroundView_;
    std::optional<ui::InterfaceOrientation> orientation_;
    // The rotation the dialog was shown with; it keeps it until it closes.
    ui::AffineTransform rotation_;
};
