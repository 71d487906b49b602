// Pictures of the cart and order screens as a person sees them (build/default/out/shop-*.png), with
// the pixels each must show.
#include "Classes/Shop/OrderDetailView.h"
#include "Classes/Shop/OrderListView.h"
#include "Classes/Shop/TempOrderListView.h"
#include "Classes/Shop/TempOrderResultView.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Shop/ShopTestBase.h"
#include "tests/support/PixelChecks.h"

namespace {

using testing_support::at;
using testing_support::marked;
using testing_support::near;

class ShopSnapshotTest : public ShopTestBase {
protected:
    void SetUp() override {
        ShopTestBase::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
        fillCart({{4001, 3, 10}, {4002, 7, 1999}, {4061, 1, 12800}});
    }
    render::Bitmap shoot(const std::string& name) {
        settle();
        advance(3);  // toasts and animations over
        settle();
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("shop-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
    // Some pixel of the area is of about that colour.
    static bool has(const render::Bitmap& shot, ui::Rect area, int r, int g, int b) {
        for (double y = area.y(); y < area.maxY(); y += 0.5)
            for (double x = area.x(); x < area.maxX(); x += 0.5)
                if (std::abs(at(shot, x, y).red - r) < 16 && std::abs(at(shot, x, y).green - g) < 16 &&
                    std::abs(at(shot, x, y).blue - b) < 16)
                    return true;
        return false;
    }
    std::shared_ptr<OrderDetailView> openDetail(const std::string& id) {
        auto detail = std::make_shared<OrderDetailView>();
        detail->setOrderId(id);
        return push(detail);
    }
};

// The member bar colour 2E5E3E on top, the red totals f53218 in the bottom bar, the steppers in edit
// mode only.
TEST_F(ShopSnapshotTest, TheCartInBothModes) {
    auto cart = openCart();
    auto shot = shoot("cart");
    EXPECT_TRUE(near(at(shot, 300, 10), 0x2e, 0x5e, 0x3e));
    EXPECT_TRUE(has(shot, {15, 568 - 44, 250, 44}, 0xf5, 0x32, 0x18));
    EXPECT_TRUE(has(shot, {61, 20 + 44 + 120, 100, 44}, 0xf5, 0x32, 0x18));  // the first subtotal
    EXPECT_FALSE(has(shot, {209, 20 + 44 + 78, 27, 27}, 0xd0, 0xd0, 0xd0));  // no stepper
    ASSERT_TRUE(tapView(cart->editButton()));
    shot = shoot("cart-edit");
    EXPECT_TRUE(has(shot, {209, 20 + 44 + 78, 27, 27}, 0xd0, 0xd0, 0xd0));  // the minus
    EXPECT_TRUE(marked(shot, {278, 20 + 44 + 78, 27, 27}, 255, 255, 255));  // the plus
}

// The split notice f4f2db under the bar and the red total of the bottom bar.
TEST_F(ShopSnapshotTest, TheConfirmation) {
    auto cart = openCart();
    ASSERT_TRUE(tapView(cart->orderButton()));
    auto shot = shoot("confirmation");
    EXPECT_TRUE(near(at(shot, 300, 20 + 44 + 5), 0xf4, 0xf2, 0xdb));
    EXPECT_TRUE(has(shot, {55, 568 - 44, 100, 44}, 0xf5, 0x32, 0x18));
    EXPECT_TRUE(marked(shot, {15, 20 + 110 + 35, 290, 44}, 255, 255, 255));  // the address
}

// The green heading and the orange pay button of the unpaid online order.
TEST_F(ShopSnapshotTest, TheResultCards) {
    auto result = std::make_shared<TempOrderResultView>();
    result->setIds("1112,1109");
    push(result);
    auto shot = shoot("result");
    EXPECT_TRUE(has(shot, {60, 20 + 44, 200, 58}, 0, 183, 0));
    EXPECT_TRUE(has(shot, {107, 20 + 44 + 58 + 139, 105, 34}, 0xff, 0x8a, 0x00));
}

// The red stamp "待付款" of the newest order and its red total.
TEST_F(ShopSnapshotTest, TheOrderList) {
    push(std::make_shared<OrderListView>());
    auto shot = shoot("orders");
    EXPECT_TRUE(has(shot, {245, 20 + 44 + 35 + 9, 60, 26}, 0xf5, 0x32, 0x18));
    EXPECT_TRUE(has(shot, {200, 20 + 44 + 35 + 130, 105, 30}, 0xf5, 0x32, 0x18));
}

// The action bar of each state: red pay, red receipt, grey delete.
TEST_F(ShopSnapshotTest, TheDetailInThreeStates) {
    struct Case {
        const char* id;
        const char* name;
        ui::Rect red, grey;
    };
    const std::vector<Case> cases = {
        {"1112", "detail-unpaid", {160, 568 - 44 + 7, 80, 30}, {80, 568 - 44 + 7, 60, 30}},
        {"1111", "detail-shipped", {170, 568 - 44 + 7, 80, 30}, {70, 568 - 44 + 7, 80, 30}},
        {"1110", "detail-cancelled", {0, 0, 0, 0}, {120, 568 - 44 + 7, 80, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        openDetail(c.id);
        auto shot = shoot(c.name);
        if (c.red.width() > 0) {
            EXPECT_TRUE(has(shot, c.red, 0xf5, 0x32, 0x18));
        }
        EXPECT_TRUE(has(shot, c.grey, 0x9a, 0x9a, 0x9a));
        EXPECT_TRUE(marked(shot, {15, 20 + 44, 220, 44}, 255, 255, 255));  // the order number
        nav->popToRootViewController(false);
        loop().drain();
    }
}

}  // namespace
