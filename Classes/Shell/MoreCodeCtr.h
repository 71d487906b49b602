#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/ActionSheetDelegate.h"

namespace ui {
class Button;
class Image;
class ImageView;
}  // namespace ui

// The code picture from which the open built app is downloaded, on a white card; a tap on the
// picture offers to save it to the photo album.
class MoreCodeCtr : public IOS7ViewController, public ui::ActionSheetDelegate {
public:
    static std::shared_ptr<MoreCodeCtr> create() { return std::make_shared<MoreCodeCtr>(); }

    // The base address of the platform's download site, with a trailing "/".
    static std::string downloadHost();
    static void setDownloadHost(std::string host);
    // Where the code picture of an app lies on the download site.
    static std::string codePictureUrl(const std::string& host, const std::string& appId);

    // The background picture's frame on an application frame of that size: on a short screen it
    // reaches 44 points above and below.
    static ui::Rect backgroundFrame(double width, double height);

    static constexpr int kSheetTag = 2;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::shared_ptr<const ui::Image>& codeImage() const { return codeImage_; }

    void viewDidLoad() override;
    void codeBtn(ui::Button& sender);
    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;
    // The photo album's answer: a failure's description, or nothing.
    void imageDidFinishSaving(const std::string& errorDescription);
    void urlBtn();
    void backBtn();
    void closeBtn();

    const std::shared_ptr<ui::Button>& codeButton() const { return codeButton_; }
    const std::shared_ptr<ui::ImageView>& backgroundView() const { return backgroundView_; }

private:
    std::shared_ptr<MoreCodeCtr> me() { return std::static_pointer_cast<MoreCodeCtr>(shared_from_this()); }

    std::string text_;
    std::shared_ptr<const ui::Image> codeImage_;
    std::shared_ptr<ui::Button> codeButton_;
    std::shared_ptr<ui::ImageView> backgroundView_;
};
