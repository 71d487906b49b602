/*
 * Puts a see-through web view over an item background and loads the record's HTML into it. The
 * constructor does all the work in one pass and reads info at once, so info must not be null.
 */
#include "Classes/StaticItemView/PicTextView.h"

#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ScrollView.h"

std::shared_ptr<PicTextView> PicTextView::create(ui::Rect frame, std::shared_ptr<PicTextViewInfo> info) {
    return std::make_shared<PicTextView>(frame, std::move(info));
}

PicTextView::PicTextView(ui::Rect frame, std::shared_ptr<PicTextViewInfo> info)
    : ui::View(frame), info_(std::move(info)) {
    const PicTextViewInfo& r = *info_;
    ComponentStyle::applyItemBackground(*this, r.bgType, r.bgColor, r.bgPic, r.bgAlpha);
    myWeb_ = ui::WebView::create({0, 0, frame.width(), frame.height()});
    myWeb_->setBackgroundColor(ui::Color::clear());
    // A clear colour is not enough: the web view must also be non-opaque for the background to
    // show through.
    myWeb_->setOpaque(false);
    hideEdgeShadows(*myWeb_);
    addSubview(myWeb_);
    myWeb_->loadHTMLString(r.text);
}

void PicTextView::hideEdgeShadows(ui::WebView& webView) {
    for (const auto& sub : webView.subviews()) {
        // Only image views directly inside a scroll view are hidden, so deeper ones stay visible.
        if (!dynamic_cast<ui::ScrollView*>(sub.get())) continue;
        for (const auto& inner : sub->subviews())
            if (dynamic_cast<ui::ImageView*>(inner.get())) inner->setHidden(true);
    }
}
