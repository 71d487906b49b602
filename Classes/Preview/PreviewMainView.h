#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Preview/PreviewListPaging.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/TableView.h"

class CustomButton;

// "我的应用": the signed-in platform user's apps, one row per app, searched and paged on the
// platform's side; the last full list is cached in Documents for the next start.
class PreviewMainView : public IOS7ViewController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::SearchBarDelegate,
                        public RVRefreshDataPromptView2Delegate {
public:
    static constexpr int kPageSize = 1000;
    static constexpr double kRowHeight = 116;
    static constexpr double kLastRowHeight = 126;

    void setUserId(std::string v) { userId_ = std::move(v); }
    void setUserName(std::string v) { userName_ = std::move(v); }
    void setUserPicUrl(std::string v) { userPicUrl_ = std::move(v); }
    const std::string& userId() const { return userId_; }
    const std::string& userName() const { return userName_; }
    const std::string& userPicUrl() const { return userPicUrl_; }
    void setLoginView(std::weak_ptr<ui::ViewController> v) { loginView_ = std::move(v); }
    std::shared_ptr<ui::ViewController> loginView() const { return loginView_.lock(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Worker: software.ws previewUser; the reply is not used.
    static void previewUser(const std::string& userId);
    void refreshData() override;
    // One appList request of a page for the search text, on a worker, with the centre spinner
    // turning; the reply counts only for the load generation it was sent in.
    void loadData(long long page, long long generation);
    void reloadTable();
    // Asks for the next page under the rows, when one is left and nothing loads.
    void loadingForMoreData();

    void viewBtn(CustomButton& sender);
    // Opens the order groups of the button's app.
    void manageBtn(CustomButton& sender);

    bool searchBarShouldBeginEditing(ui::SearchBar& bar) override;
    void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& bar) override;
    void tapTouch();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    // Removes the files and marks of scanned apps that are not in the list (the scan history
    // calls it when it is cleared).
    void clearScanHistoryCache();

    // Opens the More screen for the signed-in platform user.
    void moreBtn();
    // Bytes of the downloaded files of the listed apps, the template and the scanned apps; a
    // directory is counted once.
    uint64_t contentSizeOfCache();
    // Bytes of the regular files under a directory, hidden files and folders left out.
    static uint64_t contentSizeOfDirectoryAtURL(const std::filesystem::path& directory);
    // Removes those files and the apps' marks, with a toast; true when every removal succeeded.
    bool clearCache();

    const ns::Array& totalArray() const { return totalArray_; }
    int totalNum() const { return static_cast<int>(paging_.pages().totalNum()); }
    // The last page shown.
    int index() const { return static_cast<int>(paging_.pages().index()); }
    // Whether no further page starts now: one loads or every page is shown.
    bool isLoading() const { return paging_.isLoading(); }
    std::string cacheFileName() const;
    // Documents/cacheFileName(); nothing when that name is not plain (a user id from outside).
    std::optional<std::string> cacheFile() const;

    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ui::SearchBar>& bar() const { return bar_; }
    const std::shared_ptr<ui::View>& shadowView() const { return shadowView_; }
    const std::shared_ptr<ui::ImageView>& noAppView() const { return noAppView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const {
        return paging_.footerIndicator();
    }
    const std::shared_ptr<RVRefreshDataPromptView2>& refreshView() const { return paging_.refreshView(); }

private:
    std::shared_ptr<PreviewMainView> self();
    void buildLayout();
    void applyReply(const ns::Value& reply, long long page, const std::string& search, long long generation);

    std::string userId_, userName_, userPicUrl_;
    std::weak_ptr<ui::ViewController> loginView_;
    ns::Array totalArray_;
    PreviewListPaging paging_{kPageSize};

    std::shared_ptr<ui::View> moveView_;
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::SearchBar> bar_;
    std::shared_ptr<ui::View> shadowView_;
    std::shared_ptr<ui::ImageView> noAppView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
