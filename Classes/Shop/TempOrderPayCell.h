#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewCell.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"

// Who keeps the note and the pay type of each temporary order.
class TipsStringChange {
public:
    virtual ~TipsStringChange() = default;
    // The note of the order at that index, as it reads after an edit.
    virtual void tipsStringChange(long row, const std::string& text) = 0;
    // The pay type code chosen for the order at that index (1 online, 0 cash on delivery).
    virtual void payTypeChange(long row, int type) = 0;
};

// The payment row of a temporary order, 88 points high: the pay types its seller accepts ("在线支付",
// "货到付款") and a one-line note to the seller.
class TempOrderPayCell : public ui::TableViewCell, public ui::TextFieldDelegate {
public:
    ~TempOrderPayCell() override;
    static std::shared_ptr<TempOrderPayCell> create();

    void setTableView(std::weak_ptr<ui::TableView> table) { tableView_ = std::move(table); }
    void setIsOnLine(long flag) { isOnLine_ = flag != 0 ? 1 : 0; }
    void setIsOffLine(long flag) { isOffLine_ = flag != 0 ? 1 : 0; }
    void setRow(long row) { row_ = row; }
    long row() const { return row_; }
    void setDelegate(std::weak_ptr<TipsStringChange> delegate) { delegate_ = std::move(delegate); }
    // Pre-chooses from the accepted pay types; a type already chosen (1 or 0, or none: -1) and a note
    // already written are shown as they are.
    void configUI(int chosenType = -1, const std::string& note = {});

    void payOnLineBtnClicked();
    void payOffLineBtnClicked();

    bool textFieldShouldReturn(ui::TextField& field) override;
    // While the note is edited, a tap on the table ends the edit; the tap goes with the edit.
    void textFieldDidBeginEditing(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;

    std::shared_ptr<ui::Button> payOnLineBtn, payOfflineBtn;
    std::shared_ptr<ui::Label> payLabel, tipsLabel;
    std::shared_ptr<ui::TextField> noteTF;
    std::shared_ptr<ui::View> line1, line2, line3;

private:
    void choose(int type);
    void observe();

    long isOnLine_ = 0, isOffLine_ = 0, row_ = 0;
    std::weak_ptr<TipsStringChange> delegate_;
    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::GestureRecognizer> endEditTap_;
    ui::Point contentOffset_;
};
