/*
 * Keeps data_ parallel to the table, one entry per row: a spacer, the add row, then a spacer and a
 * record for each address. refreshData fetches the contacts and reloadTable rebuilds data_ from
 * the reply, while a deletion takes one pair out through removeRecord. isEdit_ and isSelect_
 * together decide what a tap or a menu button does with a record: open its detail or hand it to
 * onPick_. The cells learn of a mode change by notification, and cellForRowAtIndexPath brings
 * recycled ones into line.
 */
#include "Classes/Shop/AddressListViewController.h"

#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/Shop/AddAddressView.h"
#include "Classes/Shop/AddressDetailView.h"
#include "Classes/Shop/AddressListViewCell.h"
#include "Classes/Shop/AddressLook.h"
#include "Classes/Shop/AddressRecord.h"
#include "Classes/Shop/AddressService.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"

using namespace AddressLook;

namespace {
constexpr double kSpacerHeight = 35;
constexpr double kAddRowHeight = 44;
// Fills the entries of data_ that stand for spacers and the add row, so that a row number can be
// used directly as an index.
const ns::Value kPlaceholder("1");
}  // namespace

std::shared_ptr<AddressListViewController> AddressListViewController::initWIthIsSelect(bool isSelect) {
    auto list = std::make_shared<AddressListViewController>();
    list->setIsSelect(isSelect);
    return list;
}

std::shared_ptr<AddressListViewController> AddressListViewController::self() {
    return std::static_pointer_cast<AddressListViewController>(shared_from_this());
}

// The refresh header may not exist if the view was never loaded.
AddressListViewController::~AddressListViewController() {
    if (refreshHeader_) refreshHeader_->removeFromSuperview();
}

void AddressListViewController::viewDidLoad() {
    DASwipeViewController::viewDidLoad();
    const auto& s = sView();
    auto strip = addTopBar(s, "地址管理");
    editBtn_ =
        addBarButton(strip, kRightButton, "", "编辑", 14, call(self(), &AddressListViewController::editBtn));
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", 13,
                 call(self(), &AddressListViewController::backBtn));
    isEdit_ = false;
}

void AddressListViewController::viewWillAppear(bool animated) {
    DASwipeViewController::viewWillAppear(animated);
    // Returning from another screen ends the edit mode, and editBtn can be used for that because
    // it toggles. After the add form the mode is kept; isAdd_ is cleared below, so the exception
    // holds for one return only.
    if (!isAdd_ && isEdit_) editBtn();
    isAdd_ = false;
    refreshData();
}

void AddressListViewController::refreshData() {
    // The total stays 0 until a reply brings its own count.
    totalNum_ = 0;
    dicView_->startAnimating();
    const ns::Value request = AddressService::contactsRequest();
    // The work holds just a copy of the request; the screen's members are touched only in the
    // second function.
    ScreenWork::run(
        self(), [request] { return AddressService::call("contacts", request); },
        [](AddressListViewController& me, std::optional<ns::Value> reply) {
            me.reloadTable(std::move(reply));
        });
}

void AddressListViewController::reloadTable(std::optional<ns::Value> reply) {
    // Stopped before the check for a reply, so that a failed request does not leave the indicator
    // spinning.
    dicView_->stopAnimating();
    // Without a reply the list keeps what it shows.
    if (!reply) return;
    totalNum_ = (*reply)["count"].longLongValue();
    // Starts again with the spacer and the add row, then adds a pair per record. Two addresses
    // give six entries, with the records at 3 and 5.
    data_ = {kPlaceholder, kPlaceholder};
    for (auto& record : AddressRecord::fromContactsReply(*reply)) {
        data_.push_back(kPlaceholder);
        data_.push_back(std::move(record));
    }
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    // The table is bound to this screen with the first reply, when data_ has its rows; later
    // replies only reload it.
    if (!loaded_) {
        loaded_ = true;
        tableView_->setDataSource(self());
        tableView_->setDelegate(self());
    }
    tableView_->reloadData();
}

// Records sit at odd indexes from 3 up. With six entries, rows 3 and 5 qualify, while 1 is the add
// row, 4 a spacer and 7 out of range. Callers rely on this check before they index data_.
bool AddressListViewController::isAddressRow(int row) const {
    return row >= 3 && row % 2 == 1 && row < static_cast<int>(data_.size());
}

double AddressListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.row % 2 == 0) return kSpacerHeight;
    // Has to come before the address check, which is false for row 1 and would give the add row no
    // height.
    if (indexPath.row == 1) return kAddRowHeight;
    if (!isAddressRow(indexPath.row)) return 0;
    return AddressListViewCell::heightFor(data_[static_cast<size_t>(indexPath.row)]);
}

std::shared_ptr<ui::TableViewCell> AddressListViewController::spacerRow() const {
    auto cell = ui::TableViewCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->contentView()->addSubview(
        line({0, 0, ui::Screen::main().bounds().width(), kSpacerHeight}, color("f0efed")));
    return cell;
}

std::shared_ptr<ui::TableViewCell> AddressListViewController::addRow() const {
    const double width = ui::Screen::main().bounds().width();
    auto cell = ui::TableViewCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    cell->contentView()->addSubview(picture({15, 10, 25, 25}, "icon_38"));
    auto text = label({50, 0, 200, 44}, ui::Font::systemFont(14), ui::Color::white(0.702));
    text->setText("添加收货地址");
    cell->contentView()->addSubview(text);
    // The arrow ends 15 points before the screen's right edge: 320 wide gives 297 to 305, matching
    // the picture's margin of 15 on the left.
    auto arrow = picture({width - 23, 14, 8, 13}, "icon_55");
    arrow->setContentMode(ui::ContentMode::ScaleAspectFit);
    cell->contentView()->addSubview(arrow);
    cell->contentView()->addSubview(line({0, 0, 320, 0.5}, color("e1e1e1")));
    // 43.5 plus the thickness of 0.5 ends exactly at the row height of 44.
    cell->contentView()->addSubview(line({0, 43.5, 320, 0.5}, color("e1e1e1")));
    return cell;
}

std::shared_ptr<ui::TableViewCell> AddressListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.row == 1) return addRow();
    if (!isAddressRow(indexPath.row)) return spacerRow();
    auto cell = std::dynamic_pointer_cast<AddressListViewCell>(
        tableView.dequeueReusableCellWithIdentifier(AddressListViewCell::kIdentifier));
    if (!cell) cell = AddressListViewCell::create();
    cell->setDelegate(self());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setDataDic(data_[static_cast<size_t>(indexPath.row)]);
    cell->fillData();
    // A recycled cell may come from the other mode, so the layout is set on every use. The call
    // does nothing if the cell already has the right one.
    isEdit_ ? cell->startEdit() : cell->endEdit();
    // The pan recogniser is off while editing; recycled cells need it set again in either
    // direction.
    cell->panRecognizer()->setEnabled(!isEdit_);
    return cell;
}

// Toggles the mode, and the button's title then names the way back. The notification changes the
// layout of the cells that have subscribed, but the pan recogniser is switched here for the
// visible cells only; the others get it in cellForRowAtIndexPath.
void AddressListViewController::editBtn() {
    isEdit_ = !isEdit_;
    editBtn_->setTitle(isEdit_ ? "完成" : "编辑");
    if (!isEdit_) view()->endEditing(true);
    ns::NotificationCenter::defaultCenter().post(isEdit_ ? "StartEdit" : "EndEdit");
    for (const auto& cell : tableView_->visibleCells())
        if (auto row = std::dynamic_pointer_cast<AddressListViewCell>(cell))
            row->panRecognizer()->setEnabled(!isEdit_);
}

void AddressListViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.row == 1) {
        // Tells the next viewWillAppear that the add form was open, so the edit mode survives the
        // return.
        isAdd_ = true;
        return addAddressBtn();
    }
    if (!isAddressRow(indexPath.row)) return;
    const ns::Value record = data_[static_cast<size_t>(indexPath.row)];
    // The edit mode takes precedence over selecting. Outside both modes a tap on an address does
    // nothing.
    if (isEdit_) return openDetail(record);
    if (isSelect_) pick(record);
}

void AddressListViewController::pick(const ns::Value& record) {
    // The receiver gets the record before the list is popped, so it already has the choice when
    // its own screen shows again.
    if (onPick_) onPick_(record);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void AddressListViewController::openDetail(const ns::Value& record) {
    auto detail = std::make_shared<AddressDetailView>();
    detail->setAddressDict(record);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// In a selection list that is being edited this button picks the record, since a tap on the row
// opens the detail there. In the other cases it opens the detail. Cells of another type are
// ignored.
void AddressListViewController::moreOptionsButtonTapped(ui::ContextMenuCell& cell) {
    auto row = dynamic_cast<AddressListViewCell*>(&cell);
    if (!row) return;
    if (isSelect_ && isEdit_) return pick(row->dataDic());
    openDetail(row->dataDic());
}

void AddressListViewController::deleteButtonTapped(ui::ContextMenuCell& cell) {
    DASwipeViewController::deleteButtonTapped(cell);
    if (auto row = dynamic_cast<AddressListViewCell*>(&cell)) {
        // The menu is closed before the request starts, so the row does not stay open if the
        // deletion fails.
        cell.setMenuOptionsViewHidden(true, false);
        deleteContact(row->dataDic());
    }
}

void AddressListViewController::deleteContact(const ns::Value& record) {
    // Only one deletion runs at a time, and further requests are dropped, not queued. The flag is
    // cleared after success and failure alike.
    if (deleting_) return;
    deleting_ = true;
    dicView_->startAnimating();
    // The id is kept instead of the row number, because a refresh during the request can rebuild
    // data_ and move the record to another row.
    const std::string id = AddressRecord::text(record, "id");
    const ns::Value request = AddressService::deleteRequest(id);
    ScreenWork::run(
        self(),
        [request] {
            const auto outcome = ServiceReply::outcome(AddressService::call("deleteContact", request),
                                                       "删除收货地址成功！", "删除收货地址失败！");
            // Said also when the list has gone meanwhile.
            toastTop(outcome.message);
            return outcome.succeeded;
        },
        [id](AddressListViewController& me, bool succeeded) {
            me.deleting_ = false;
            me.dicView_->stopAnimating();
            if (succeeded) me.removeRecord(id);
        });
}

void AddressListViewController::removeRecord(const std::string& id) {
    // Steps over the records only, starting with the first at 3. If a refresh has already dropped
    // the id, nothing matches and the table is left alone.
    for (size_t r = 3; r < data_.size(); r += 2) {
        if (AddressRecord::text(data_[r], "id") != id) continue;
        // Removes the record together with the spacer above it: for r = 5 the entries 4 and 5 go,
        // and the alternation of spacers and records stays intact. data_ has to shrink before the
        // table deletes its rows, so that the row count it then finds agrees with the deletion.
        data_.erase(data_.begin() + static_cast<long>(r) - 1, data_.begin() + static_cast<long>(r) + 1);
        --totalNum_;
        const int row = static_cast<int>(r);
        tableView_->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row - 1, 0), ui::IndexPath::forRow(row, 0)},
                                           ui::TableViewRowAnimation::Automatic);
        return;
    }
}

void AddressListViewController::addAddressBtn() {
    presentViewController(std::make_shared<AddAddressView>(), true, [] {});
}

void AddressListViewController::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
