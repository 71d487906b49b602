// Pictures of the address screens as a person sees them (build/default/out/addresses-*.png), with
// the pixels each must show.
#include <gtest/gtest.h>

#include "Classes/Shop/AddAddressView.h"
#include "Classes/Shop/AddressDetailView.h"
#include "Classes/Shop/AddressListView.h"
#include "Classes/Shop/AddressListViewCell.h"
#include "Classes/Shop/AddressListViewController.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Shop/Addresses/AddressTestBase.h"
#include "tests/support/PixelChecks.h"

namespace {

using testing_support::at;
using testing_support::marked;
using testing_support::near;

class AddressSnapshotTest : public AddressTestBase {
protected:
    void SetUp() override {
        AddressTestBase::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        signIn();
    }
    render::Bitmap shoot(const std::string& name) {
        settle();
        advance(3);  // toasts and animations over
        settle();
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("addresses-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
};

TEST_F(AddressSnapshotTest, TheFunctionPageList) {
    push(std::make_shared<AddressListView>());
    auto shot = shoot("list");
    // The add row's white button, then the first address panel in its yellow.
    EXPECT_TRUE(near(at(shot, 300, 20 + 44 + 20), 255, 255, 255));
    EXPECT_TRUE(near(at(shot, 30, 20 + 44 + 70 + 130), 254, 244, 211));
    // Captions and values of the first panel: the name row is written.
    EXPECT_TRUE(marked(shot, {10, 20 + 44 + 70 + 10, 80, 20}, 254, 244, 211));
    EXPECT_TRUE(marked(shot, {95, 20 + 44 + 70 + 10, 150, 20}, 254, 244, 211));
}

TEST_F(AddressSnapshotTest, TheSelectionListWithASwipedRow) {
    auto list = push(std::make_shared<AddressListViewController>());
    auto table = list->tableView();
    const ui::Rect row = table->rectForRowAtIndexPath(ui::IndexPath::forRow(5, 0));
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(5, 0));
    ASSERT_TRUE(cell);
    const ui::Rect frame = cell->convertRectToView(cell->bounds(), nullptr);
    ASSERT_TRUE(
        ui::EventInjector(window).swipe({frame.x() + 200, frame.y() + 20}, {frame.x() + 80, frame.y() + 20}));
    auto shot = shoot("selection-swiped");
    const double top = 20 + 44 + row.y();
    // The row's menu at its right end, its content moved aside; the row above stays in place.
    EXPECT_TRUE(near(at(shot, 320 - 30, top + 70), 230, 230, 230));
    EXPECT_TRUE(near(at(shot, 150, top + 70), 255, 255, 255));
    EXPECT_TRUE(marked(shot, {0, 20 + 44 + 35, 320, 44}, 255, 255, 255));  // the add row's text
}

TEST_F(AddressSnapshotTest, TheAddFormWithThePickerOpen) {
    auto add = std::make_shared<AddAddressView>();
    page->presentViewController(add, false);
    loop().drain();
    add->nameField()->setText("赵小川");
    add->areaBtn();
    auto shot = shoot("add-picker");
    // The white form, the region written in its field, and the picker's panel at the bottom.
    EXPECT_TRUE(near(at(shot, 160, 20 + 44 + 200), 255, 255, 255));
    EXPECT_TRUE(marked(shot, {80, 20 + 44 + 88, 220, 44}, 255, 255, 255));
    EXPECT_EQ(add->areaField()->text(), "北京市东城区");
    EXPECT_TRUE(marked(shot, {0, 568 - 216, 320, 216}, 255, 255, 255));
    EXPECT_TRUE(near(at(shot, 160, 20 + 44 + 260), 244, 244, 243));  // the ground between form and panel
}

TEST_F(AddressSnapshotTest, TheDetailForm) {
    auto detail = std::make_shared<AddressDetailView>();
    detail->setAddressDict(ns::Value(ns::Dictionary{{"id", "29"},
                                                    {"name", "陈茗"},
                                                    {"phone", "13912345678"},
                                                    {"areaId", "440305"},
                                                    {"address1", "广东省深圳市南山区"},
                                                    {"address2", "科技园南区高新南七道数字技术园B座十二层"},
                                                    {"isDefault", "0"}}));
    push(detail);
    auto shot = shoot("detail");
    const double deleteTop = 20 + 44 + detail->deleteButton()->frame().y();
    EXPECT_TRUE(near(at(shot, 160, deleteTop + 3), 240, 108, 78));
    EXPECT_TRUE(marked(shot, {10, deleteTop, 300, 40}, 240, 108, 78));  // "删除收货地址"
    EXPECT_TRUE(marked(shot, {80, 20 + 44 + 132, 220, detail->textView()->frame().height()}, 255, 255, 255));
}

}  // namespace
