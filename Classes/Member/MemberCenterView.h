#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Config/ClientBaseProperty.h"
#include "Classes/Config/MemberCenterInfo.h"
#include "Classes/Member/MemberCenterRowInfo.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"
#include "Platform/UIKit/ViewController.h"

// The member centre of a built app (page item 5006): a header with the member's head picture,
// nickname and signature, or the register and sign-in buttons, over the rows that open the
// member's screens. It rebuilds its header on "MemberInfoUpdate".
class MemberCenterView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kHeaderHeight = 140;
    enum Tag { kProfile = 500600, kShopping = 500601, kForum = 500603, kCollections = 500604 };

    // initWithFrame:withInfo:mainController: with the open app's module flags.
    static std::shared_ptr<MemberCenterView> create(ui::Rect frame, std::shared_ptr<MemberCenterInfo> info,
                                                    std::weak_ptr<ui::ViewController> mainController,
                                                    const ClientBaseProperty& modules);
    MemberCenterView(ui::Rect frame, std::shared_ptr<MemberCenterInfo> info,
                     std::weak_ptr<ui::ViewController> mainController);
    ~MemberCenterView() override;

    // A module flag of clientBase.json as a truth value.
    static bool flagIsOn(const std::string& text);
    static std::vector<MemberCenterRowInfo> rowsFor(const ClientBaseProperty& modules);
    // The head picture file: "headFace" in the folder of the open app's id in Documents; none
    // while the app id is not a plain id.
    static std::optional<std::filesystem::path> headFacePath();

    void initTableHeaderView();
    void updateTableHeaderView();
    void memberInfoUpdate() { updateTableHeaderView(); }
    void zoomInHeaderView();

    void headFaceBtn();
    void regBtn();
    void loginBtn();
    void memberInfo();
    void memberMyProductView();
    void memberTieBaView();
    void myCollectView();
    void memberSettingView();
    void systemInfoView();

    int numberOfSectionsInTableView(ui::TableView& tableView) override { return 4; }
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override { zoomInHeaderView(); }

    const std::vector<MemberCenterRowInfo>& rowArray() const { return rowArray_; }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ui::ImageView>& tableHeaderView() const { return tableHeaderView_; }
    const std::shared_ptr<ui::View>& tableHeaderBox() const { return tableHeaderBox_; }
    const std::shared_ptr<ui::ImageView>& userHeaderView() const { return userHeaderView_; }
    const std::shared_ptr<const ui::Image>& newImage() const { return newImage_; }
    const ns::Value& userInfoDict() const { return userInfoDict_; }

private:
    std::shared_ptr<MemberCenterView> self();
    std::shared_ptr<ui::NavigationController> pageNavigation() const;
    void push(const std::shared_ptr<ui::ViewController>& screen) const;
    // Opens the screen of a row only for a signed-in member; otherwise the sign-in screen shows.
    void openForMember(void (MemberCenterView::*open)());
    void loadHeadPicture();
    void showHeadPicture(std::shared_ptr<const ui::Image> picture);
    std::shared_ptr<ui::TableViewCell> contentCell(const std::string& picture, const std::string& title,
                                                   bool topLine, bool indentedBottom);

    std::shared_ptr<MemberCenterInfo> mcInfo_;
    std::weak_ptr<ui::ViewController> mainController_;
    std::vector<MemberCenterRowInfo> rowArray_;
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::ImageView> tableHeaderView_;
    std::shared_ptr<ui::View> tableHeaderBox_;
    std::shared_ptr<ui::ImageView> userHeaderView_;
    std::shared_ptr<ui::Button> headPicButton_;
    std::shared_ptr<const ui::Image> newImage_;
    ns::Value userInfoDict_;
};
