#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/ShareFunction/CenteringZoomView.h"
#include "Classes/ShareFunction/OneWPItemView.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/Error.h"

class MainController;
namespace ui {
class ActionSheet;
class GestureRecognizer;
}  // namespace ui

// The full-screen picture of a page's picture item: zooms from 1 to 2.5, a tap closes it, a long
// press offers to save the picture to the photo album.
class BigPicScrollView : public CenteringZoomView,
                         public OneWPItemViewDelegate,
                         public ui::ActionSheetDelegate {
public:
    static constexpr int kSaveSheetTag = 2;

    // initWithFrame:picUrl:image:. A non-empty address replaces the picture once it has loaded.
    static std::shared_ptr<BigPicScrollView> create(ui::Rect frame, const std::string& picUrl,
                                                    std::shared_ptr<const ui::Image> image);
    explicit BigPicScrollView(ui::Rect frame);

    const std::shared_ptr<OneWPItemView>& contextImageView() const { return contextImageView_; }
    const std::string& picUrl() const { return picUrl_; }
    void setPicUrl(std::string url) { picUrl_ = std::move(url); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    void setMainController(std::weak_ptr<MainController> c) { mainController_ = std::move(c); }
    // Whether the save sheet is open.
    bool isSaveSheetOpen() const { return longPressed_; }

    void longPress(ui::GestureRecognizer& recognizer);
    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;
    // The album's answer to a save: its failure description, or nothing on success.
    void didFinishSaving(const std::optional<ui::Error>& error);
    void backBtn();

    void oneWPItemViewtouchesEnded(OneWPItemView& view) override;
    void oneWPItemViewSetImage(OneWPItemView& view) override {}

private:
    std::shared_ptr<ui::View> zoomedView() const override { return contextImageView_; }

    std::shared_ptr<OneWPItemView> contextImageView_;
    std::string picUrl_;
    std::weak_ptr<MainController> mainController_;
    bool longPressed_ = false;
};
