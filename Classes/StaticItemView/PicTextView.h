#pragma once

#include <memory>

#include "Classes/Config/PicTextViewInfo.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/WebView.h"

class MainController;

// The picture-and-text component (module type code 14): the item's background and, over it, a
// transparent web view showing the record's HTML, which has no base address.
class PicTextView : public ui::View {
public:
    static std::shared_ptr<PicTextView> create(ui::Rect frame, std::shared_ptr<PicTextViewInfo> info);
    PicTextView(ui::Rect frame, std::shared_ptr<PicTextViewInfo> info);

    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    const std::shared_ptr<ui::WebView>& myWeb() const { return myWeb_; }

    // Hides the picture views inside the web view's scroll views (its edge shadows).
    static void hideEdgeShadows(ui::WebView& webView);

private:
    std::shared_ptr<PicTextViewInfo> info_;
    std::weak_ptr<MainController> mainController_;
    std::shared_ptr<ui::WebView> myWeb_;
};
