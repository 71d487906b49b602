#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TextView.h"

// "二维码信息": a scanned text that leads nowhere else, with a QR picture of it; a long press on
// the picture offers to save it to the photo album.
class ScanTextCtr : public IOS7ViewController, public ui::ActionSheetDelegate {
public:
    static constexpr int kSheetTag = 3;
    static constexpr int kCodeSize = 200;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    void viewDidLoad() override;
    void backBtn();
    // The picture's long-press recogniser: opens the save sheet once per press.
    void longPress();
    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;
    // The photo album's answer: the failure's description, or empty when the picture was saved.
    void imageDidFinishSaving(const std::string& errorDescription);

    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::ImageView>& codeView() const { return codeView_; }
    const std::shared_ptr<const ui::Image>& codeImage() const { return codeImage_; }
    bool isLongPressing() const { return longPress_; }

private:
    std::shared_ptr<ScanTextCtr> self();

    std::string text_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::ImageView> codeView_;
    std::shared_ptr<const ui::Image> codeImage_;
    bool longPress_ = false;
};
