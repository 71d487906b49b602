#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Shop/RegionDatabase.h"
#include "Platform/UIKit/NavigationBar.h"
#include "Platform/UIKit/PickerView.h"

// The three-column region picker of the address forms (province, city, area) on a 260-point panel
// that slides up from the bottom of the screen's content view. Turning a column rebuilds the region
// text and its id from the rows chosen; the columns below a turned one go back to their first row.
// "完成" keeps the region chosen; "取消" brings back the region shown before the panel opened.
class RegionPicker : public ui::PickerViewDataSource,
                     public ui::PickerViewDelegate,
                     public std::enable_shared_from_this<RegionPicker> {
public:
    static constexpr double kPanelHeight = 260;
    // The panel, added to sView just below its visible area; bar style 0 (add) or 2 (detail).
    static std::shared_ptr<RegionPicker> create(const std::shared_ptr<ui::View>& sView, int barStyle,
                                                std::shared_ptr<RegionDatabase> database);

    // Told the region text each time the picker sets or restores it (the form's region field).
    void setRegionShown(std::function<void(const std::string&)> shown) { shown_ = std::move(shown); }
    // The region a form starts with (the detail screen: the record's own), without showing it.
    void setRegion(std::string areaStr, std::string areaId);

    const std::string& areaStr() const { return areaStr_; }
    // The chosen area's id; the province code when the chosen city has no areas; empty for none.
    const std::string& areaId() const { return areaId_; }
    long long leftRow() const { return leftRow_; }
    long long middleRow() const { return middleRow_; }
    long long rightRow() const { return rightRow_; }
    const std::vector<StatInfo>& pickLeftData() const { return pickLeftData_; }
    const std::vector<StatInfo>& pickMiddleData() const { return pickMiddleData_; }
    const std::vector<StatInfo>& pickRightData() const { return pickRightData_; }
    const std::shared_ptr<ui::View>& pickerView() const { return panel_; }
    const std::shared_ptr<ui::PickerView>& picker() const { return picker_; }
    const std::shared_ptr<ui::NavigationBar>& bar() const { return bar_; }
    RegionDatabase& database() { return *database_; }
    bool isUp() const { return up_; }

    // Loads the lists of the chosen rows, rebuilds the region text and id, shows them and selects
    // the rows.
    void updatePickerViewData();
    void pickerViewMoveUp();
    void pickerViewMoveDown();
    void pickerDoneBtn();
    void pickerCancelBtn();
    // Points the columns at the province, city and area of an area id; nothing changes for an id
    // the database does not know.
    void preselect(const std::string& areaId);

    int numberOfComponentsInPickerView(ui::PickerView&) override { return 3; }
    int numberOfRowsInComponent(ui::PickerView&, int component) override;
    std::string titleForRow(ui::PickerView&, int row, int component) override;
    void didSelectRow(ui::PickerView& picker, int row, int component) override;

private:
    struct Choice {
        long long leftRow = 0, middleRow = 0, rightRow = 0;
        std::vector<StatInfo> middle, right;
        std::string areaStr, areaId;
    };
    RegionPicker(std::shared_ptr<ui::View> sView, std::shared_ptr<RegionDatabase> database);
    void build(int barStyle);
    const std::vector<StatInfo>* column(int component) const;
    void showChoice();
    void moveCentreTo(double y);

    std::weak_ptr<ui::View> sView_;
    std::shared_ptr<RegionDatabase> database_;
    std::shared_ptr<ui::View> panel_;
    std::shared_ptr<ui::NavigationBar> bar_;
    std::shared_ptr<ui::PickerView> picker_;
    std::function<void(const std::string&)> shown_;
    std::vector<StatInfo> pickLeftData_, pickMiddleData_, pickRightData_;
    long long leftRow_ = 0, middleRow_ = 0, rightRow_ = 0;
    std::string areaStr_, areaId_;
    Choice beforeOpening_;
    bool up_ = false;
};
