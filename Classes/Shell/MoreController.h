#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/BlurView.h"
#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/TableView.h"

namespace ui {
class Image;
class ImageView;
}  // namespace ui
class ShareView;

// The built app's More screen: rows that open the platform's about, introduction and disclaimer
// pages of the app, and a row that shares it.
class MoreController : public IOS7ViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public ui::ActionSheetDelegate {
public:
    static std::shared_ptr<MoreController> create() { return std::make_shared<MoreController>(); }

    // Where a row lies in its section; it picks the row's background piece.
    enum class RowPosition { Single, Top, Middle, Bottom };
    static RowPosition positionOf(int row, int rowCount);
    static std::string backgroundPicture(RowPosition position, bool highlighted);

    // The addresses of the platform's pages of an app.
    static std::string aboutUrl(const std::string& baseUrl, const std::string& appId);
    static std::string introductionUrl(const std::string& baseUrl, const std::string& appId);
    static std::string disclaimerUrl(const std::string& baseUrl, const std::string& appId);

    // The four values of the share sheet from the app's copyright settings. A key the settings
    // lack gives the empty text (never "(null)"); the link is the service base URL when the
    // settings hold an empty one.
    struct ShareContent {
        std::string text;
        std::string title;
        std::string description;
        std::string url;
    };
    static ShareContent shareContent(const ns::Value& copyright, const std::string& appName,
                                     const std::string& baseUrl);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backBtn();

    // Table.
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForHeaderInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
    void didHighlightRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didUnhighlightRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didDismissWithButtonIndex(ui::ActionSheet&, long) override {}

    const std::vector<std::vector<std::string>>& tableData() const { return tableData_; }
    const std::vector<std::vector<std::shared_ptr<const ui::Image>>>& imageData() const { return imageData_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    bool disclaimer() const { return disclaimer_; }
    std::optional<ui::IndexPath> selectIndexPath() const { return selectIndexPath_; }
    const std::shared_ptr<ui::BlurView>& blurView() const { return blurView_; }
    const std::shared_ptr<ShareView>& shareView() const { return shareView_; }

    // Tags of a row cell's views.
    static constexpr int kBackgroundTag = 1;
    static constexpr int kLineTag = 2;

private:
    std::shared_ptr<MoreController> me() {
        return std::static_pointer_cast<MoreController>(shared_from_this());
    }
    void buildRows();
    void setRowPicture(const ui::IndexPath& indexPath, bool highlighted);
    void openPage(const std::string& title, const std::string& url);
    void share();

    std::vector<std::vector<std::string>> tableData_;
    std::vector<std::vector<std::shared_ptr<const ui::Image>>> imageData_;
    std::shared_ptr<ui::TableView> tableView_;
    bool disclaimer_ = false;
    std::optional<ui::IndexPath> selectIndexPath_;
    std::shared_ptr<ui::BlurView> blurView_;
    std::shared_ptr<ShareView> shareView_;
};
