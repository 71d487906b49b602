#pragma once

#include <memory>
#include <optional>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/PhotoAlbum/ImagePickerController.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// The signed-in member's profile ("基本资料"): head picture, nickname, e-mail address, signature and
// phone number from the member session. A new head picture comes from the camera or the photo
// library and goes to member.ws updateHeadFace; the e-mail and signature rows open their editors.
// Every disappearance posts "MemberInfoUpdate".
class MemberInfoView : public IOS7ViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public ui::ActionSheetDelegate,
                       public ui::ImagePickerControllerDelegate {
public:
    enum { kSourceSheetTag = 1 };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override { return 6; }
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void backBtn();
    void headPicBtn();
    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;
    void camera();
    void photoLibrary();
    void didFinishPickingMediaWithInfo(ui::ImagePickerController& picker,
                                       const ui::PickedMedia& info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
    void updateHeadPic(std::shared_ptr<const ui::Image> picture);
    // Worker: member.ws updateHeadFace, the request's appId and id with the picture as base64 of
    // its PNG bytes; its reply.
    static std::optional<ns::Value> updateHeadFace(ns::Value request,
                                                   std::shared_ptr<const ui::Image> picture);
    void refreshHeadFace(std::shared_ptr<const ui::Image> picture);

    const ns::Value& userInfoDict() const { return userInfoDict_; }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ui::ImageView>& headerImage() const { return headerImage_; }
    const std::shared_ptr<const ui::Image>& newImage() const { return newImage_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

private:
    std::shared_ptr<MemberInfoView> self();
    std::string sessionText(const char* key) const;
    void openPicker(ui::ImagePickerSourceType source);
    void closePicker();
    void applyUpload(const std::optional<ns::Value>& reply, std::shared_ptr<const ui::Image> picture);
    void showHeadPicture(std::shared_ptr<const ui::Image> picture);

    ns::Value userInfoDict_;
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::ImageView> headerImage_;
    std::shared_ptr<const ui::Image> newImage_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<ui::ImagePickerController> picker_;
};
