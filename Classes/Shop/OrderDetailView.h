/*
 * Declares the screen for a single order, which acts as data source and delegate of its own table
 * and as receiver of the delete request's result. The fetched order and the row plan made from it
 * are its central state: the table callbacks read them by row index, and the action methods read
 * the order's fields. The ids are set before the view loads, since loading the view starts the
 * first fetch.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Classes/Shop/JsonActionRequest.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// One order of the member: status, lines, totals, delivery address and pay type, with the actions
// its state allows: cancel with a reason and pay (unpaid), logistics and receipt (shipped), delete
// (cancelled).
class OrderDetailView : public IOS7ViewController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public JsonActionDelegate {
public:
    // The kinds of table row. Line and Spacer can occur more than once in a plan, so a kind alone
    // doesn't identify a row. A new kind needs a height, a cell and a place in the plan.
    enum class Row { Status, Line, Totals, Spacer, Address, Payment };

    void viewDidLoad() override;

    void setOrderId(std::string id) { orderId_ = std::move(id); }
    void setGroupId(std::string id) { groupId_ = std::move(id); }
    const std::string& orderId() const { return orderId_; }

    // Can be called again at any time after the view has loaded, and the actions use it to show
    // the order's new state.
    void loadData();
    void refreshUI();
    void configStatuImageView();
    void cancelOrderBtn();
    void payBtn();
    void viewExpressBtn();
    void receiptBtn();
    void deletOreder();
    void addReasonMsg();
    // The reason panel's close button: the panel goes, nothing is cancelled.
    void closeBtn();
    // The reason panel's send button: the order is cancelled with the reason.
    void doneBtn();
    void backBtn();

    void requestFinished(const JsonActionRequest& request) override;
    void requestFailed(const JsonActionRequest& request) override;

    // Zero until the first successful load, because the plan is empty until then.
    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(plan_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    const ns::Value& order() const { return order_; }
    const std::vector<Row>& plan() const { return plan_; }
    const std::shared_ptr<ui::View>& actionBar() const { return actionBar_; }
    const std::shared_ptr<ui::View>& reasonPanel() const { return reasonPanel_; }
    const std::shared_ptr<UIPlaceHolderTextView>& reasonText() const { return reasonText_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }

private:
    std::shared_ptr<OrderDetailView> self();
    void initAddMsgView();
    void movePanel(bool in);
    void cancelOrder();
    void receipt();
    void deleteConfirmed();
    void runAction(const std::string& method, ns::Value request, const std::string& success,
                   const std::string& failure);
    // The member function passed in runs only if the question is answered with yes.
    void ask(const std::string& question, void (OrderDetailView::*onYes)());

    std::string orderId_;
    // Unset means the receipt request carries no group id, which differs from an empty id that
    // would be sent.
    std::optional<std::string> groupId_;
    ns::Value order_;
    // Rebuilt with each successful load, together with order_ and payType_, and has to match
    // order_ because item rows index into its item array.
    std::vector<Row> plan_;
    int payType_ = 0;
    // True from a delete request being sent until its answer or failure, and blocks a second one.
    bool deleting_ = false;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::View> actionBar_, reasonPanel_;
    std::shared_ptr<UIPlaceHolderTextView> reasonText_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
};
