/*
 * Keeps three dependent lists, three row numbers, and the region text and id that follow from
 * them. Turning a column or opening the panel runs updatePickerViewData, which reloads the lower
 * lists and rebuilds text and id; showChoice then passes the text to the form and brings the
 * wheels into line. Opening first saves the state in beforeOpening_, which cancelling puts back,
 * while "完成" simply closes because the choice has been applied all along.
 */
#include "Classes/Shop/RegionPicker.h"

#include "Classes/ShareFunction/PickerPanel.h"
#include "Classes/Shop/AddressRecord.h"
#include "Platform/Foundation/Value.h"

namespace {
constexpr double kMoveDuration = 0.4;

bool below(long long row, size_t count) {
    // The sign is tested first because a negative row, such as -1 for no selection, would turn
    // into a huge number when cast to size_t.
    return row >= 0 && static_cast<size_t>(row) < count;
}
}  // namespace

RegionPicker::RegionPicker(std::shared_ptr<ui::View> sView, std::shared_ptr<RegionDatabase> database)
    : sView_(sView), database_(std::move(database)) {}

std::shared_ptr<RegionPicker> RegionPicker::create(const std::shared_ptr<ui::View>& sView, int barStyle,
                                                   std::shared_ptr<RegionDatabase> database) {
    // The constructor is private, which rules out make_shared. build() is a separate step because
    // weak_from_this() yields a usable pointer only once a shared_ptr owns the picker.
    std::shared_ptr<RegionPicker> picker(new RegionPicker(sView, std::move(database)));
    picker->pickLeftData_ = picker->database_->provinces();
    picker->build(barStyle);
    return picker;
}

void RegionPicker::build(int barStyle) {
    auto sView = sView_.lock();
    const double width = sView->bounds().width(), height = sView->bounds().height();
    // The picker owns the panel, and the panel's buttons and wheel refer back to the picker; weak
    // references keep that from becoming a cycle that would never be freed.
    std::weak_ptr<RegionPicker> weak = weak_from_this();
    PickerPanel panel = PickerPanel::create(
        {0, height, width, kPanelHeight},
        [weak] {
            if (auto me = weak.lock()) me->pickerCancelBtn();
        },
        [weak] {
            if (auto me = weak.lock()) me->pickerDoneBtn();
        },
        weak, weak, {ui::Color::blackColor(), ui::Color::rgba(0, 122.0 / 255, 1)});
    if (barStyle == 2) panel.bar->setBarTintColor(ui::Color::white(0.1, 0.8));
    panel_ = panel.view;
    bar_ = panel.bar;
    picker_ = panel.picker;
    sView->addSubview(panel_);
}

// Only the text and id are set, not the rows. Opening the panel replaces both with what the rows
// say, so a form with a known area should also call preselect.
void RegionPicker::setRegion(std::string areaStr, std::string areaId) {
    areaStr_ = std::move(areaStr);
    areaId_ = std::move(areaId);
}

const std::vector<StatInfo>* RegionPicker::column(int component) const {
    switch (component) {
        case 0:
            return &pickLeftData_;
        case 1:
            return &pickMiddleData_;
        case 2:
            return &pickRightData_;
        default:
            return nullptr;
    }
}

int RegionPicker::numberOfRowsInComponent(ui::PickerView&, int component) {
    const auto* rows = column(component);
    return rows ? static_cast<int>(rows->size()) : 0;
}

std::string RegionPicker::titleForRow(ui::PickerView&, int row, int component) {
    const auto* rows = column(component);
    if (!rows || !below(row, rows->size())) return {};
    return (*rows)[static_cast<size_t>(row)].endTime;
}

void RegionPicker::didSelectRow(ui::PickerView& picker, int, int component) {
    // All three rows are read from the wheel instead of from the row argument, so the stored rows
    // match what it shows before the lower ones are reset.
    leftRow_ = picker.selectedRowInComponent(0);
    middleRow_ = picker.selectedRowInComponent(1);
    rightRow_ = picker.selectedRowInComponent(2);
    // A new province starts at its first city, a new city at its first area.
    if (component == 0) middleRow_ = 0;
    if (component <= 1) rightRow_ = 0;
    updatePickerViewData();
}

void RegionPicker::updatePickerViewData() {
    // Works from left to right, each chosen row supplying the code that loads the next list. A row
    // outside its list adds nothing, so an empty city or area list leaves a shorter text, and the
    // id stays at the province code set below until an area replaces it.
    areaId_.clear();
    std::string text;
    if (below(leftRow_, pickLeftData_.size())) {
        const StatInfo& province = pickLeftData_[static_cast<size_t>(leftRow_)];
        pickMiddleData_ = database_->citiesOfProvince(province.startTime);
        text = province.endTime;
        // Emptied here so that a province without cities does not keep the areas of the one chosen
        // before.
        pickRightData_.clear();
        areaId_ = province.startTime;
    }
    if (below(middleRow_, pickMiddleData_.size())) {
        const StatInfo& city = pickMiddleData_[static_cast<size_t>(middleRow_)];
        pickRightData_ = database_->areasOfCity(city.startTime);
        // These two names only group areas and would read badly in an address: "北京市", "市辖区", "东城区"
        // gives "北京市东城区". The same goes for an area called "全市", though its id is still taken.
        if (city.endTime != "县" && city.endTime != "市辖区") text += city.endTime;
    }
    if (below(rightRow_, pickRightData_.size())) {
        const StatInfo& area = pickRightData_[static_cast<size_t>(rightRow_)];
        if (area.endTime != "全市") text += area.endTime;
        areaId_ = area.infoId;
    }
    areaStr_ = AddressRecord::withoutIdeographicSpaces(text);
    showChoice();
}

void RegionPicker::showChoice() {
    if (shown_) shown_(areaStr_);
    // The lists must be reloaded before rows are selected, as the wheel would otherwise still
    // count the rows of the old lists.
    picker_->reloadAllComponents();
    picker_->selectRow(static_cast<int>(leftRow_), 0, true);
    picker_->selectRow(static_cast<int>(middleRow_), 1, true);
    picker_->selectRow(static_cast<int>(rightRow_), 2, true);
}

void RegionPicker::moveCentreTo(double y) {
    auto sView = sView_.lock();
    if (!sView) return;
    const ui::Point centre{sView->bounds().width() / 2, y};
    // A local copy is captured so that the animation holds the panel itself and does not depend on
    // the picker.
    auto panel = panel_;
    ui::View::animate(kMoveDuration, 0, ui::AnimationOptionCurveEaseInOut,
                      [panel, centre] { panel->setCenter(centre); });
}

void RegionPicker::pickerViewMoveUp() {
    auto sView = sView_.lock();
    if (!sView) return;
    // Saved only when the panel is not up yet, so a second call while it is open does not
    // overwrite the region to return to. It has to precede updatePickerViewData, which replaces
    // the text and id given by setRegion.
    if (!up_)
        beforeOpening_ = {leftRow_,       middleRow_, rightRow_, pickMiddleData_,
                          pickRightData_, areaStr_,   areaId_};
    up_ = true;
    updatePickerViewData();
    sView->bringSubviewToFront(panel_);
    // The target is the panel's centre: in a view 568 high it is 568 - 130 = 438, so the panel
    // spans 308 to 568. Closing uses 568 + 130 = 698, which puts its top edge at 568, just out of
    // sight.
    moveCentreTo(sView->bounds().height() - kPanelHeight / 2);
}

void RegionPicker::pickerViewMoveDown() {
    auto sView = sView_.lock();
    if (!sView) return;
    up_ = false;
    moveCentreTo(sView->bounds().height() + kPanelHeight / 2);
}

void RegionPicker::pickerDoneBtn() {
    pickerViewMoveDown();
}

void RegionPicker::pickerCancelBtn() {
    if (up_) {
        const Choice& c = beforeOpening_;
        leftRow_ = c.leftRow;
        middleRow_ = c.middleRow;
        rightRow_ = c.rightRow;
        pickMiddleData_ = c.middle;
        pickRightData_ = c.right;
        areaStr_ = c.areaStr;
        areaId_ = c.areaId;
        // Calls showChoice and not updatePickerViewData, which would compute the text and id anew
        // from the rows and lose the ones just restored. The province list needs no restoring
        // because it is loaded once, in create().
        showChoice();
    }
    pickerViewMoveDown();
}

void RegionPicker::preselect(const std::string& areaId) {
    // Climbs from the area to its city and province through the parent code in totalTime, looking
    // up each one's position among its siblings. Only the row numbers change here; lists, text and
    // wheels follow at the next updatePickerViewData, for instance when the panel opens.
    auto areas = database_->areasWithId(areaId);
    if (areas.empty()) return;
    const StatInfo area = areas.front();
    auto siblings = database_->areasOfCity(area.totalTime);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].infoId == areaId) {
            rightRow_ = static_cast<long long>(i);
            break;
        }
    auto cities = database_->citiesWithCode(area.totalTime);
    if (cities.empty()) return;
    const StatInfo city = cities.front();
    auto cousins = database_->citiesOfProvince(city.totalTime);
    for (size_t i = 0; i < cousins.size(); ++i)
        if (cousins[i].startTime == city.startTime) {
            middleRow_ = static_cast<long long>(i);
            break;
        }
    auto provinces = database_->provincesWithCode(city.totalTime);
    // Province row ids run 1, 2, 3 in list order, so the id less one is the row: id 5 is row 4.
    if (!provinces.empty()) leftRow_ = ns::textIntValue(provinces.front().infoId) - 1;
}
