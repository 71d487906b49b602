/*
 * Shows the addresses in a table whose row 0 is the add row and whose row n stands for entry n - 1
 * of totalArray_. Each appearance calls refreshData, which hands the contacts request to
 * ScreenWork::run and passes the parsed records to reloadTable. That method replaces the array and
 * reloads the table, so the rows are drawn from the array alone. Taps lead on to the add form or,
 * with the chosen record, to the detail screen.
 */
#include "Classes/Shop/AddressListView.h"

#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/Shop/AddAddressView.h"
#include "Classes/Shop/AddressDetailView.h"
#include "Classes/Shop/AddressLook.h"
#include "Classes/Shop/AddressRecord.h"
#include "Classes/Shop/AddressService.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

using namespace AddressLook;

namespace {
// The tags let cellForRowAtIndexPath find the changing views again in a recycled cell, so each one
// must be unique inside the cell's content view.
enum Tag { kDefaultMark = 111, kName = 112, kPhone = 113, kAddress = 114, kPostalCode = 115 };
constexpr const char* kCellIdentifier = "AddressCell";

std::shared_ptr<ui::Label> valueLabel(ui::Rect frame, int tag) {
    auto value = label(frame, ui::Font::boldSystemFont(14), ui::Color::grayColor());
    value->setTag(tag);
    return value;
}

// Builds what is the same for every address. The texts, the default mark's visibility and the
// address height are set by cellForRowAtIndexPath on each use, because a cell serves many records
// in turn.
std::shared_ptr<ui::TableViewCell> newAddressCell(double tableWidth) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setBackgroundColor(ui::Color::clear());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    cell->setClipsToBounds(false);
    // The panel keeps 10 points free on either side, so a 320-point table gives a 300-point panel.
    // Its height of 140 in a row of 150 leaves the gap between two panels.
    auto panel = ui::View::create({10, 0, tableWidth - 20, 140});
    panel->setBackgroundColor(ui::Color::rgba(254 / 255.0, 244 / 255.0, 211 / 255.0));
    panel->layer().cornerRadius = 5;
    panel->setClipsToBounds(true);
    cell->contentView()->addSubview(panel);
    auto mark = picture({270, 0, 40, 40}, "buy_img_default.png");
    mark->setTag(kDefaultMark);
    panel->addSubview(mark);
    // The address line at 60 has 40 points before the postal code at 100, twice the height of a
    // value label, which leaves room for a second line.
    const struct {
        double y;
        const char* caption;
        int tag;
    } rows[] = {{10, "姓名:", kName},
                {35, "电话号码:", kPhone},
                {60, "详细地址:", kAddress},
                {100, "邮政编码:", kPostalCode}};
    for (const auto& row : rows) {
        auto caption = label({0, row.y, 80, 20}, ui::Font::boldSystemFont(14), ui::Color::blackColor(),
                             ui::TextAlignment::Right);
        caption->setText(row.caption);
        panel->addSubview(caption);
        panel->addSubview(valueLabel({85, row.y, 215, 20}, row.tag));
    }
    return cell;
}
}  // namespace

// Needs the screen to be owned by a shared_ptr already, so it cannot be used from a constructor.
std::shared_ptr<AddressListView> AddressListView::self() {
    return std::static_pointer_cast<AddressListView>(shared_from_this());
}

// The header exists only once the view has loaded, hence the check.
AddressListView::~AddressListView() {
    if (refreshHeader_) refreshHeader_->removeFromSuperview();
}

void AddressListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0));
    auto statusStrip = ui::View::create({0, -20, w, 20});
    statusStrip->setBackgroundColor(ui::Color::blackColor());
    s->addSubview(statusStrip);
    auto strip = addTopBar(s, "地址管理");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", 13, call(self(), &AddressListView::backBtn));

    table_ = ui::TableView::create({0, 44, w, h - 44}, ui::TableViewStyle::Plain);
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table_->setBackgroundColor(ui::Color::clear());
    table_->setDataSource(self());
    table_->setDelegate(self());
    s->addSubview(table_);
    refreshHeader_ = RVRefreshDataPromptView3::create(table_, self());
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    dicView_ = addBusyIndicator(s);
}

// Coming back from the detail screen passes through here too, so an address changed there is
// fetched anew.
void AddressListView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    refreshData();
}

void AddressListView::refreshData() {
    dicView_->startAnimating();
    const ns::Value request = AddressService::contactsRequest();
    // The work captures only the request and touches no member of the screen; the result reaches
    // the screen through the second function.
    ScreenWork::run(
        self(),
        [request] {
            // An unset optional means that no reply came. It has to stay distinct from an empty
            // list, which would clear the rows.
            std::optional<std::vector<ns::Value>> records;
            if (auto reply = AddressService::call("contacts", request))
                records = AddressRecord::fromContactsReply(*reply);
            return records;
        },
        [](AddressListView& me, const std::optional<std::vector<ns::Value>>& records) {
            me.reloadTable(records);
        });
}

// Runs with or without records, since the busy indicator and the refresh header must leave their
// loading state in both cases.
void AddressListView::reloadTable(const std::optional<std::vector<ns::Value>>& records) {
    dicView_->stopAnimating();
    // Without a reply the list keeps what it shows.
    if (records) totalArray_ = *records;
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    table_->reloadData();
}

// This cell is created without the address cells' identifier, so a cell dequeued under that
// identifier has the tagged views that cellForRowAtIndexPath looks up.
std::shared_ptr<ui::TableViewCell> AddressListView::addRow() {
    auto cell = ui::TableViewCell::create();
    cell->setBackgroundColor(ui::Color::clear());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    cell->setClipsToBounds(false);
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({10, 16, 300, 44});
    button->setBackgroundColor(ui::Color::whiteColor());
    button->layer().cornerRadius = 5;
    onTap(button, call(self(), &AddressListView::addAddressBtn));
    cell->contentView()->addSubview(button);
    cell->contentView()->addSubview(picture({22, 30, 16, 16}, "buy_addressitem.png"));
    auto text = label({45, 21, 250, 33}, ui::Font::systemFont(14), ui::Color::grayColor());
    text->setText("添加");
    // The caption lies on top of the button and must let touches through to it.
    text->setUserInteractionEnabled(false);
    cell->contentView()->addSubview(text);
    return cell;
}

std::shared_ptr<ui::TableViewCell> AddressListView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    if (indexPath.row == 0) return addRow();
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = newAddressCell(tableView.bounds().width());
    // Row 1 shows entry 0, because the add row takes the first place.
    const size_t index = static_cast<size_t>(indexPath.row - 1);
    // A row beyond the array gets its cell without a record being read.
    if (index >= totalArray_.size()) return cell;
    const ns::Value& record = totalArray_[index];
    const auto& content = cell->contentView();
    // Set in both directions, as a recycled cell may still show the mark of its former address.
    content->viewWithTag(kDefaultMark)->setHidden(!AddressRecord::isDefault(record));
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kName))
        ->setText(AddressRecord::text(record, "name"));
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kPhone))
        ->setText(AddressRecord::text(record, "phone"));
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kPostalCode))
        ->setText(AddressRecord::text(record, "postalcode"));
    auto address = std::static_pointer_cast<ui::Label>(content->viewWithTag(kAddress));
    address->setText(AddressRecord::withoutIdeographicSpaces(AddressRecord::text(record, "address1") +
                                                             AddressRecord::text(record, "address2")));
    // Wrapping and the line count go back to their unrestricted values before measuring, because a
    // recycled cell may still be limited to two lines.
    address->setLineBreakMode(ui::LineBreakMode::WordWrap);
    address->setNumberOfLines(0);
    double height = 20;
    // A text measured at 17 points keeps the height of 20, while one of 34 points gets two lines
    // in 40 points with the rest cut off at the tail. The label then ends at 60 + 40 = 100, where
    // the postal code begins.
    if (textHeight(address->text(), address->font(), 215) > 25) {
        address->setNumberOfLines(2);
        address->setLineBreakMode(ui::LineBreakMode::TruncateTail);
        height = 40;
    }
    address->setFrame({address->frame().x(), 60, 215, height});
    return cell;
}

void AddressListView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // For the add row the subtraction gives -1, which turns into a huge unsigned number; the test
    // below rejects row 0 explicitly and any index past the end. Taps on the add row are handled
    // by its button instead.
    const size_t index = static_cast<size_t>(indexPath.row - 1);
    if (indexPath.row == 0 || index >= totalArray_.size()) return;
    auto detail = std::make_shared<AddressDetailView>();
    // The record is handed over before the push, so it is in place when the detail screen comes
    // up.
    detail->setAddressDict(totalArray_[index]);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void AddressListView::addAddressBtn() {
    // The add form is presented over the list, whereas the detail screen is pushed onto the
    // navigation stack.
    presentViewController(std::make_shared<AddAddressView>(), true, [] {});
}

void AddressListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
