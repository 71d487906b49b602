#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "Classes/ShareFunction/RefreshHeaderTableDelegate.h"
#include "Classes/Shop/ShopCartCell.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"

// The member's shopping cart: quantities changed in edit mode, rows removed, and an order started
// from the rows on sale with at least one piece.
class ShopCartListView : public IOS7ViewController,
                         public ui::TableViewDataSource,
                         public RefreshHeaderTableDelegate,
                         public ui::TextFieldDelegate,
                         public RVRefreshDataPromptView3Delegate {
public:
    ~ShopCartListView() override;

    void setPreViewController(std::weak_ptr<ui::ViewController> controller) {
        preViewController_ = std::move(controller);
    }
    std::shared_ptr<ui::ViewController> preViewController() const { return preViewController_.lock(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refreshData() override;
    // Pops back to the screen that opened the cart (the order result's done button).
    void TempOrderResultViewDoneBtn();
    void backBtn();
    void editBtn();
    void commitBtn();
    void reduceBtn(CustomButton& sender);
    void addBtn(CustomButton& sender);
    void deleteBtn(CustomButton& sender);
    void selectBtn(CustomButton& sender);
    // "完成" over the quantity field's keyboard: ends editing of the whole view.
    void textFieldDoneBtn();
    void deleteRow(const std::string& rowId);

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(totalArray_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 164; }
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                            const ui::IndexPath& indexPath) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;

    const std::vector<ns::Value>& totalArray() const { return totalArray_; }
    // The last cart reply with values: the platform's totals of the whole cart.
    const ns::Value& dataDict() const { return dataDict_; }
    bool isEditing() const { return editing_; }
    bool isCommitting() const { return committing_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<ui::Label>& totalsLabel() const { return totals_; }
    const std::shared_ptr<ui::View>& emptyView() const { return emptyView_; }
    const std::shared_ptr<ui::View>& bottomBar() const { return bottomBar_; }
    const std::shared_ptr<ui::Button>& editButton() const { return editButton_; }
    const std::shared_ptr<ui::Button>& orderButton() const { return orderButton_; }

    // The rows that count for the totals and an order: on sale (status other than 1).
    static bool isOnSale(const ns::Value& row) { return row["status"].intValue() != 1; }
    // The most pieces of one product a cart row holds, as the platform allows.
    static constexpr int kMostPieces = 999;
    // A row's quantity from the platform or the keyboard, held within 0 to kMostPieces.
    static int quantity(const ns::Value& number);

private:
    std::shared_ptr<ShopCartListView> self();
    void reloadTable(const std::optional<ns::Value>& reply);
    void showTotals();
    void changeNumber(long row, int delta);
    ns::Array quantities() const;
    void saveNumbers();
    void createOrders();
    void endCommit();
    void observeKeyboard();

    std::vector<ns::Value> totalArray_;
    ns::Value dataDict_;
    std::weak_ptr<ui::ViewController> preViewController_;
    bool editing_ = false;
    bool committing_ = false;
    std::weak_ptr<ui::TextField> editedField_;
    ui::Point savedOffset_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::View> emptyView_, bottomBar_;
    std::shared_ptr<ui::Label> totals_;
    std::shared_ptr<ui::Button> editButton_, orderButton_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
};
