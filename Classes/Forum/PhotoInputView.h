#pragma once

#include <memory>
#include <vector>

#include "Classes/Forum/DirectionView.h"
#include "Classes/Forum/PhotoItemInfo.h"
#include "Platform/PhotoAlbum/ImagePickerController.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/ScrollViewDelegate.h"
#include "Platform/UIKit/ViewController.h"

// Told how many photos the strip holds.
class PhotoInputViewDelegate {
public:
    virtual ~PhotoInputViewDelegate() = default;
    virtual void updatePhotoShowNum(int count) = 0;
};

// The photo strip in the place of the keyboard: up to nine photos taken or picked from the album,
// each in a slot with a remove button, reordered by dragging; the add button follows the last one.
class PhotoInputView : public ui::ImageView,
                       public ui::ScrollViewDelegate,
                       public ui::ActionSheetDelegate,
                       public ui::ImagePickerControllerDelegate,
                       public DirectionDelegate {
public:
    static constexpr int kMaxPhotos = 9;
    static constexpr double kSlotWidth = 104;
    enum Reason { kAdded = 1000, kRemoved = 1001, kExchanged = 1002 };

    // initWithFrame:parentController:
    static std::shared_ptr<PhotoInputView> create(
        ui::Rect frame, const std::shared_ptr<ui::ViewController>& parentController);
    using ui::ImageView::ImageView;

    std::weak_ptr<PhotoInputViewDelegate> delegate;

    const std::vector<PhotoItemInfo>& photoArray() const { return photoArray_; }
    int photoCount() const { return photoCount_; }
    // Empties the strip (after the photos were sent).
    void removeAllPhotos();

    void selectPicBtn();
    void photoCloseBtn(const std::shared_ptr<ui::View>& slot);
    void addPhoto(std::shared_ptr<const ui::Image> image);
    void freshContentFor(Reason reason);

    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;
    void didFinishPickingMediaWithInfo(ui::ImagePickerController& picker,
                                       const ui::PickedMedia& info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
    void toucheMovedWith(DirectionView& view, ui::Point location, ui::GestureRecognizer& gesture) override;
    void toucheDidEndMoved(DirectionView& view, ui::Point location, ui::GestureRecognizer& gesture) override;

    const std::shared_ptr<ui::ScrollView>& baseScrollView() const { return baseScrollView_; }
    const std::shared_ptr<ui::Button>& selectPicButton() const { return selectPicBtn_; }
    const std::shared_ptr<ui::Label>& defaultLabel() const { return defaultLabel_; }

private:
    // The slot under a strip position, or -1.
    int indexOfLocation(double x) const;
    int positionOfTag(int tag) const;
    void openPicker(ui::ImagePickerSourceType source);
    void restoreStatusBar();
    void layoutLabel();

    std::weak_ptr<ui::ViewController> parentController_;
    std::shared_ptr<ui::ScrollView> baseScrollView_;
    std::shared_ptr<ui::Button> selectPicBtn_;
    std::shared_ptr<ui::Label> defaultLabel_;
    std::vector<PhotoItemInfo> photoArray_;
    int photoCount_ = 0;
    int photoTag_ = 0;
};
