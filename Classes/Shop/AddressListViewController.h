#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/Shop/DASwipeViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"

// The member's delivery addresses with swipe-out row menus, to manage them or, opened from the
// order confirmation, to pick one. Rows: spacer strips between an add row and the addresses.
// In edit mode ("编辑" / "完成") a tap opens an address's detail; in normal mode a tap picks it when
// picking. A row's menu opens the detail (more) or deletes the address.
class AddressListViewController : public DASwipeViewController {
public:
    using PickHandler = std::function<void(const ns::Value& record)>;

    // Picking: the picked record goes to onPick and the list goes back.
    static std::shared_ptr<AddressListViewController> initWIthIsSelect(bool isSelect);
    void setIsSelect(bool isSelect) { isSelect_ = isSelect; }
    bool isSelect() const { return isSelect_; }
    void setOnPick(PickHandler onPick) { onPick_ = std::move(onPick); }

    ~AddressListViewController() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refreshData() override;
    void editBtn();
    void addAddressBtn();
    void backBtn();
    // Deletes an address on the platform; its rows go only when the platform has deleted it.
    void deleteContact(const ns::Value& record);

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(data_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void moreOptionsButtonTapped(ui::ContextMenuCell& cell) override;
    void deleteButtonTapped(ui::ContextMenuCell& cell) override;

    // The rows: two placeholders, then a placeholder and a record for each address.
    const std::vector<ns::Value>& data() const { return data_; }
    long long totalNum() const { return totalNum_; }
    bool isEdit() const { return isEdit_; }
    const std::shared_ptr<ui::Button>& editButton() const { return editBtn_; }
    bool isDeleting() const { return deleting_; }

private:
    std::shared_ptr<AddressListViewController> self();
    void reloadTable(std::optional<ns::Value> reply);
    bool isAddressRow(int row) const;
    void pick(const ns::Value& record);
    void openDetail(const ns::Value& record);
    void removeRecord(const std::string& id);
    std::shared_ptr<ui::TableViewCell> spacerRow() const;
    std::shared_ptr<ui::TableViewCell> addRow() const;

    std::vector<ns::Value> data_;
    long long totalNum_ = 0;
    bool isSelect_ = false;
    bool isEdit_ = false;
    bool isAdd_ = false;
    bool deleting_ = false;
    bool loaded_ = false;
    PickHandler onPick_;
    std::shared_ptr<ui::Button> editBtn_;
};
