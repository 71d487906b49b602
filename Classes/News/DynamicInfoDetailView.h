#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/News/DynamicInfoCellInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/WebView.h"

// One news item: the article of info.ws detailNew in a web view under a bar with the item's title,
// and a bottom bar with the favourite toggle, the view count, sharing and the comments.
class DynamicInfoDetailView : public IOS7ViewController, public ui::WebViewDelegate {
public:
    DynamicInfoDetailView() = default;
    // Pushes the detail of a listed item with its counts, as the news lists open it.
    static void openFromList(const std::shared_ptr<ui::ViewController>& page, const DynamicInfoCellInfo& item,
                             std::weak_ptr<ui::View> listView);
    ~DynamicInfoDetailView() override;

    void setCellId(std::string id) { cellId_ = std::move(id); }
    void setCellInfo(DynamicInfoCellInfo info) { cellInfo_ = std::move(info); }
    void setShareCount(std::string count) { shareCount_ = std::move(count); }
    void setCommentCount(std::string count);
    void setBrowseCount(std::string count) { browseCount_ = std::move(count); }
    void setListView(std::weak_ptr<ui::View> view) { listView_ = std::move(view); }
    const std::string& cellId() const { return cellId_; }
    const std::string& commentCount() const { return commentCount_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refreshData();
    void reloadView(const ns::Value& reply);
    void favBtn();
    void commentBtn();
    void shareBtn();
    void backBtn();

    bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url,
                                    ui::WebViewNavigationType type) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;

    // The article as the reply holds it: "+" for blanks and percent escapes of UTF-8; none when
    // the escapes do not decode.
    static std::optional<std::string> decodedArticle(const std::string& content);

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Button>& favButton() const { return favButton_; }
    const std::shared_ptr<ui::Button>& shareButton() const { return shareButton_; }
    const std::shared_ptr<ui::Button>& commentButton() const { return commentButton_; }
    const std::shared_ptr<ui::Button>& browseButton() const { return browseButton_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::optional<ns::Value>& dataDict() const { return dataDict_; }
    bool isFavourite() const;
    // The picture the favourite button shows: "ico_fav" or "ico_fav_checked".
    const std::string& favouriteIcon() const { return favouriteIcon_; }

private:
    std::shared_ptr<DynamicInfoDetailView> self();
    std::shared_ptr<ui::Button> addCountButton(double x, const std::string& picture);
    void setFavouriteIcon(bool checked);
    static void showCount(ui::Button& button, const std::string& count);
    void saveFavorites(const std::optional<ns::Value>& reply);
    void deleteFavorites(const std::optional<ns::Value>& reply);
    void favouriteDone();
    void saveShare();

    std::string cellId_;
    std::optional<DynamicInfoCellInfo> cellInfo_;
    std::string shareCount_, commentCount_, browseCount_;
    std::weak_ptr<ui::View> listView_;
    std::optional<ns::Value> dataDict_;
    std::vector<std::string> picsArray_;
    std::string shareUrl_;
    long long latestShareCount_ = 0;
    bool sharing_ = false;
    std::shared_ptr<ui::View> shareSheet_;
    std::string favouriteIcon_ = "ico_fav";

    std::shared_ptr<ui::ActivityIndicatorView> busy_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::Button> favButton_, browseButton_, shareButton_, commentButton_;
};
