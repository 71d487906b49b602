#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Preview/PreviewListPaging.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/PickerView.h"
#include "Platform/UIKit/SearchBar.h"
#include "Platform/UIKit/TableView.h"

// The orders of one order group (business.ws ordersList), ten to a page: filtered by status with a
// picker that counts the orders of each status, searched by order number, pulled down to reload
// and scrolled past its end for the next page. A row opens the order's detail screen, which
// writes the order's new status into the row's record.
class PreviewGroupCMSView : public IOS7ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ui::SearchBarDelegate,
                            public ui::PickerViewDataSource,
                            public ui::PickerViewDelegate,
                            public RVRefreshDataPromptView2Delegate {
public:
    static constexpr int kPageSize = 10;
    static constexpr int32_t kAllOrders = -2;

    // An order record, shared with the detail screen that writes its status back.
    using Order = std::shared_ptr<ns::Value>;

    // The picker title of a status filter value with its count ("全部订单(3)", ...); empty for a
    // value outside -2 to 4.
    static std::string filterTitle(int32_t status, int count);
    // The filter rows {title, status} of a reply's numItem: the statuses from -2 to 4 in that
    // order, each element counted once under its own status.
    static ns::Array filterRows(const ns::Value& numItem);

    // The group record of the order groups screen (its id and name are read).
    void setGroupDict(ns::Value group) { groupDict_ = std::move(group); }
    const ns::Value& groupDict() const { return groupDict_; }
    void setAppId(std::string appId) { appId_ = std::move(appId); }
    const std::string& appId() const { return appId_; }

    void viewDidLoad() override;
    // Shows the loaded orders again (a detail screen may have changed a status); no request.
    void viewWillAppear(bool animated) override;

    void refreshData() override;
    // The values of one ordersList request, taken on the main thread when the load starts.
    struct Request {
        long long page = 1;
        int32_t status = kAllOrders;
        std::string number;
        long long generation = 0;
    };
    // One ordersList request on a worker; its reply comes back to applyReply.
    void loadData(const Request& request);
    void updateOrderNumLabel();
    void reloadTable();
    // Asks for the next page under the rows, when one is left and nothing loads.
    void loadingForMoreData();
    void backBtn();

    void orderSelBtn();
    void pickerViewMoveUp();
    void pickerViewMoveDown();
    void pickerDoneBtn();
    void pickerCancelBtn();
    int numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    int numberOfRowsInComponent(ui::PickerView& pickerView, int component) override;
    std::string titleForRow(ui::PickerView& pickerView, int row, int component) override;
    void didSelectRow(ui::PickerView& pickerView, int row, int component) override;

    bool searchBarShouldBeginEditing(ui::SearchBar& bar) override;
    void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& bar) override;
    void tapTouch();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    const std::vector<Order>& totalArray() const { return totalArray_; }
    const ns::Array& pickData() const { return pickData_; }
    int32_t selType() const { return selType_; }
    int totalNum() const { return static_cast<int>(paging_.pages().totalNum()); }
    // The last page shown.
    int index() const { return static_cast<int>(paging_.pages().index()); }
    // Whether no further page starts now: one loads or every page is shown.
    bool isLoading() const { return paging_.isLoading(); }

    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ui::SearchBar>& bar() const { return bar_; }
    const std::shared_ptr<ui::View>& shadowView() const { return shadowView_; }
    const std::shared_ptr<ui::Label>& orderNumLabel() const { return orderNumLabel_; }
    const std::shared_ptr<ui::View>& pickerView() const { return pickerView_; }
    const std::shared_ptr<ui::PickerView>& picker() const { return picker_; }
    const std::shared_ptr<ui::ImageView>& noAppView() const { return noAppView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const {
        return paging_.footerIndicator();
    }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    const std::shared_ptr<RVRefreshDataPromptView2>& refreshView() const { return paging_.refreshView(); }

private:
    std::shared_ptr<PreviewGroupCMSView> self();
    void buildLayout();
    void buildPicker();
    void startLoad(long long page, long long generation);
    void applyReply(const std::optional<ns::Value>& reply, const Request& request);
    // The title of the last filter row of the status; none when no row has it.
    std::optional<std::string> titleOf(int32_t status) const;

    ns::Value groupDict_;
    std::string appId_;
    std::vector<Order> totalArray_;
    ns::Array pickData_;
    int32_t selType_ = kAllOrders;
    PreviewListPaging paging_{kPageSize};
    // The filter label's text when the panel opened, shown again when the choice is cancelled.
    std::string labelBeforePicker_;

    std::shared_ptr<ui::View> moveView_;
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::SearchBar> bar_;
    std::shared_ptr<ui::View> shadowView_;
    std::shared_ptr<ui::Label> orderNumLabel_;
    std::shared_ptr<ui::View> pickerView_;
    std::shared_ptr<ui::PickerView> picker_;
    std::shared_ptr<ui::ImageView> noAppView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
