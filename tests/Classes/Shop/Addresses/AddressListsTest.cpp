/*
 * Covers the two address lists: the function page's list, and the selection list with its swipe
 * menu, edit mode and picking. Tests open a list through the screen directory or build it
 * directly, let its first contacts request finish, then tap or swipe rows and check the rows, the
 * requests and the navigation stack. In the selection list addresses sit on the odd rows from 3,
 * each after a spacer, and a row number is also the index into data(). Helpers scroll a row into
 * view before touching it, so a cell or position read earlier may be out of date after they run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/ShareFunction/Screens.h"
#include "Classes/Shop/AddAddressView.h"
#include "Classes/Shop/AddressDetailView.h"
#include "Classes/Shop/AddressListView.h"
#include "Classes/Shop/AddressListViewCell.h"
#include "Classes/Shop/AddressListViewController.h"
#include "Classes/Shop/ShopScreens.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/Shop/Addresses/AddressTestBase.h"

namespace {

using platform_server::Fault;

class AddressListsTest : public AddressTestBase {
protected:
    void SetUp() override {
        AddressTestBase::SetUp();
        // Must come before a test opens a shop screen through ScreenDirectory, since the tests
        // look these screens up by their identifiers.
        ShopScreens::install();
        signIn();
    }

    // Scrolls the row to the top of the table and returns its cell. The offset is capped at the
    // end of the content: with 800 points of content in a 500-point table, a row at y 400 gives
    // offset 300. Content shorter than the table gives 0. The layout pass must come before the
    // lookup, because a table has cells only for the rows it is showing.
    static std::shared_ptr<ui::TableViewCell> cell(const std::shared_ptr<ui::TableView>& table, int row) {
        const ui::Rect rect = table->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        const double last = std::max(0.0, table->contentSize().height - table->bounds().height());
        table->setContentOffset({0, std::min(rect.y(), last)});
        table->layoutIfNeeded();
        return table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    }
    // Null when the cell has no view with this tag or when that view isn't a label. Callers use
    // the result at once, so a changed tag stops the test hard instead of failing an expectation.
    static std::shared_ptr<ui::Label> labelTagged(const std::shared_ptr<ui::TableViewCell>& cell, int tag) {
        return std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(tag));
    }
    // Draining runs the tap's own work, such as a push or a presentation, before settling waits
    // for what that started. A failed tap ends only this helper, not the test.
    void tapRow(const std::shared_ptr<ui::TableView>& table, int row) {
        ASSERT_TRUE(ui::EventInjector(window).tapView(cell(table, row)));
        loop().drain();
        settle();
    }
    // Swipes an address row of the selection list to the left.
    void swipeOpen(const std::shared_ptr<AddressListViewController>& list, int row) {
        auto shown = cell(list->tableView(), row);
        // Taken after cell() has scrolled and in window coordinates, which the injector expects.
        // The swipe runs 100 points to the left at a fixed height, 20 points below the row's top,
        // so it stays within the one row.
        const ui::Rect frame = shown->convertRectToView(shown->bounds(), nullptr);
        const ui::Point from{frame.x() + 200, frame.y() + 20};
        ASSERT_TRUE(ui::EventInjector(window).swipe(from, {from.x - 100, from.y}));
        // Gives the menu's opening movement time to finish, so that its buttons are in place when
        // the test taps them.
        advance(1);
        loop().drain();
    }
    std::shared_ptr<AddressListViewController> openManager() {
        auto list = std::dynamic_pointer_cast<AddressListViewController>(
            ScreenDirectory::open(screens::shop::addressManager));
        return push(list);
    }
    // Goes through description() so that ids can be compared as plain text.
    static std::string id(const ns::Value& record) { return record["id"].description(); }
};

// The canned reply gives two addresses that differ on purpose: the first is the default, short and
// with a postal code; the second isn't the default, wraps to two lines, has no postal code and
// holds an ideographic space in address1.
TEST_F(AddressListsTest, TheFunctionPageListShowsEachAddressUnderTheAddRow) {
    answerWith("member.ws", "contacts",
               {{"retFlag", 1},
                {"count", 2},
                {"item",
                 {{{"id", 5},
                   {"name", "甲"},
                   {"phone", "13800000001"},
                   {"areaId", "110105"},
                   {"address1", "北京市朝阳区"},
                   {"address2", "一号"},
                   {"postalcode", "100020"},
                   {"isDefault", 1}},
                  {{"id", 6},
                   {"name", "乙"},
                   {"phone", "13800000002"},
                   {"areaId", "330106"},
                   {"address1", "浙江省　杭州市西湖区"},
                   {"address2", "龙井路十八号茶园小区三幢二单元五零一室"},
                   {"isDefault", 0}}}}},
               Fault::Kind::None);
    auto list = std::dynamic_pointer_cast<AddressListView>(ScreenDirectory::open(screens::shop::addresses));
    ASSERT_TRUE(list);
    push(list);
    // The add row comes first, so two addresses make three rows and address n, counted from one,
    // is at row n.
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    const auto sent = requestsOf("contacts");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        sent[0],
        (nlohmann::json{{"appId", "100001"}, {"memberId", "31"}, {"pageSize", "1000"}, {"currPage", "1"}}));

    auto first = cell(list->tableView(), 1);
    EXPECT_FALSE(first->contentView()->viewWithTag(111)->isHidden());
    EXPECT_EQ(labelTagged(first, 112)->text(), "甲");
    EXPECT_EQ(labelTagged(first, 114)->text(), "北京市朝阳区一号");
    EXPECT_EQ(labelTagged(first, 114)->frame().height(), 20);
    EXPECT_EQ(labelTagged(first, 115)->text(), "100020");

    auto second = cell(list->tableView(), 2);
    EXPECT_TRUE(second->contentView()->viewWithTag(111)->isHidden());
    // The label joins address1 and address2 and drops the ideographic space. That happens for
    // display only, as the check on the detail's record shows below.
    EXPECT_EQ(labelTagged(second, 114)->text(), "浙江省杭州市西湖区龙井路十八号茶园小区三幢二单元五零一室");
    // One line of text takes 20 points and two take 40, so the height follows the wrapped text.
    EXPECT_EQ(labelTagged(second, 114)->frame().height(), 40);
    EXPECT_EQ(labelTagged(second, 114)->numberOfLines(), 2);
    // A missing postal code shows nothing, not "(null)".
    EXPECT_EQ(labelTagged(second, 115)->text(), "");

    // The detail gets the record itself, its ideographic space kept.
    tapRow(list->tableView(), 2);
    auto detail = std::dynamic_pointer_cast<AddressDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->addressDict()["address1"], ns::Value("浙江省　杭州市西湖区"));
    EXPECT_EQ(detail->addressDict()["id"], ns::Value("6"));

    // Coming back reloads.
    nav->popViewController(false);
    settle();
    // One request came from opening the list and the second from returning to it, so a change made
    // in the detail would show.
    EXPECT_EQ(requestsOf("contacts").size(), 2u);
}

TEST_F(AddressListsTest, AMemberWithoutAddressesSeesTheAddRowWhichOpensTheAddForm) {
    // Replaces the member signed in by SetUp, and has to happen before the list is built so that
    // its first request is already for member 33.
    signIn("33");
    auto list = push(std::make_shared<AddressListView>());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    ASSERT_TRUE(ui::EventInjector(window).tapText("添加"));
    loop().drain();
    auto add = std::dynamic_pointer_cast<AddAddressView>(list->presentedViewController());
    ASSERT_TRUE(add);
    add->backBtn();
    settle();
    // Closing the add form reloads the list even though nothing was saved: one request for
    // opening, one for coming back.
    EXPECT_EQ(requestsOf("contacts").size(), 2u);
}

// Row 0 is a spacer and row 1 the add row, then each address brings a spacer and its own row. Five
// addresses give 2 + 2 * 5 = 12 rows, and address i, counted from zero, is at row 3 + 2i.
TEST_F(AddressListsTest, TheSelectionListLaysOutSpacersTheAddRowAndTheAddresses) {
    auto list = openManager();
    const auto& table = list->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 12);
    EXPECT_EQ(list->totalNum(), 5);
    std::vector<std::string> ids;
    // Starts at the first address and steps over the spacers: entries 3, 5, 7, 9 and 11.
    for (size_t entry = 3; entry < list->data().size(); entry += 2) ids.push_back(id(list->data()[entry]));
    EXPECT_EQ(ids, (std::vector<std::string>{"8101", "27", "28", "29", "8102"}));
    for (int row : {0, 2, 4, 6, 8, 10})
        EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height(), 35);
    EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).height(), 44);

    // A short address: one 88-point row with the text at y 44; the long street of 29 makes its row
    // the text's height + 74 with the text at y 59.
    auto shortRow = std::dynamic_pointer_cast<AddressListViewCell>(cell(table, 5));
    ASSERT_TRUE(shortRow);
    EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(5, 0)).height(), 88);
    EXPECT_EQ(shortRow->addressLabel()->frame().y(), 44);
    EXPECT_TRUE(shortRow->isStatuImageView()->isHidden());
    auto longRow = std::dynamic_pointer_cast<AddressListViewCell>(cell(table, 9));
    const double h = longRow->addressLabel()->frame().height();
    EXPECT_GT(h, 44);
    EXPECT_EQ(longRow->addressLabel()->frame().y(), 59);
    // The text starts 59 points down and h + 74 leaves 15 points below it. Text and row must be
    // measured alike, or a long street would be cut off or leave a gap.
    EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(9, 0)).height(), h + 74);
    // Row 3 shows its status image while row 5 hides it, so both states are checked on one loaded
    // list.
    EXPECT_FALSE(
        std::dynamic_pointer_cast<AddressListViewCell>(cell(table, 3))->isStatuImageView()->isHidden());
}

TEST_F(AddressListsTest, ASwipedOutDeleteRemovesTheRowsOnlyWhenThePlatformDeleted) {
    auto list = openManager();
    swipeOpen(list, 5);
    EXPECT_TRUE(list->customEditing());
    ASSERT_TRUE(list->overlayView());
    EXPECT_TRUE(list->overlayView()->superview());

    // The platform is held: the screen keeps working and the rows stay while it waits.
    server.setFault("member.ws", "deleteContact", {Fault::Kind::Hold});
    auto table = list->tableView();
    auto row = std::dynamic_pointer_cast<AddressListViewCell>(cell(table, 5));
    // Asks the table directly instead of using cell(), which would scroll and spoil the position
    // recorded next.
    auto next = table->cellForRowAtIndexPath(ui::IndexPath::forRow(7, 0));
    ASSERT_TRUE(next) << "the next address is on screen";
    const double nextTop = next->frame().y();
    ASSERT_TRUE(ui::EventInjector(window).tapView(row->deleteButton()));
    loop().drain();
    // While the request waits the menu is already closed and the delete is marked as running, but
    // the rows are untouched: they go only after a successful reply.
    EXPECT_TRUE(list->isDeleting());
    EXPECT_EQ(table->numberOfRowsInSection(0), 12);
    EXPECT_FALSE(list->customEditing());
    server.releaseHeld();
    settle();
    EXPECT_TRUE(shows("删除收货地址成功！"));
    // An address leaves together with one spacer, so 12 rows become 10 and the spacers and
    // addresses still alternate.
    ASSERT_EQ(table->numberOfRowsInSection(0), 10);
    // The deleted row slides out while the next address moves up into its place.
    EXPECT_EQ(table->cellForRowAtIndexPath(ui::IndexPath::forRow(5, 0)), next);
    // The frame jumps to its final place at once, while presentation() follows the animation. With
    // nextTop 200 and a rise of 120, the frame's top is at 80 and halfway through the drawn top
    // must lie strictly between 80 and 200.
    const double rise = nextTop - next->frame().y();
    EXPECT_GT(rise, 0);
    // The deleted row's cell stays in the table until its slide ends, and is taken out only after
    // the second half of the animation.
    EXPECT_EQ(row->superview(), table);
    advance(ui::TableView::kRowAnimationDuration / 2);
    EXPECT_LT(row->presentation().center.x, 160);
    EXPECT_LT(next->presentation().center.y - next->frame().height() / 2, nextTop);
    EXPECT_GT(next->presentation().center.y - next->frame().height() / 2, nextTop - rise);
    advance(ui::TableView::kRowAnimationDuration / 2);
    loop().drain();
    EXPECT_FALSE(row->superview());
    EXPECT_EQ(next->presentation().center.y, next->frame().midY());
    // The data has moved along with the rows: 28 now stands at entry 5, where 27 was, and 8101
    // before it is unchanged.
    EXPECT_EQ(id(list->data()[3]), "8101");
    EXPECT_EQ(id(list->data()[5]), "28");
    EXPECT_EQ(list->totalNum(), 4);
    const auto sent = requestsOf("deleteContact");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"appId", "100001"}, {"id", "27"}, {"memberId", "31"}}));
}

TEST_F(AddressListsTest, ARefusedOrFailedDeleteKeepsTheRowAndSaysSo) {
    struct Case {
        nlohmann::json reply;
        Fault::Kind fault;
        const char* message;
    } cases[] = {
        {{{"retFlag", 0}, {"retMsg", "该地址已被订单使用"}}, Fault::Kind::None, "该地址已被订单使用"},
        {{{"retFlag", 0}}, Fault::Kind::None, "删除收货地址失败！"},
        {nullptr, Fault::Kind::Drop, "网络连接失败！"}};
    // One list serves all three cases, because a failed delete must leave row 3 as it was and
    // ready to be swiped again.
    auto list = openManager();
    for (const auto& c : cases) {
        answerWith("member.ws", "deleteContact", c.reply, c.fault);
        swipeOpen(list, 3);
        auto row = std::dynamic_pointer_cast<AddressListViewCell>(cell(list->tableView(), 3));
        ASSERT_TRUE(ui::EventInjector(window).tapView(row->deleteButton()));
        // The row count and the first id are checked after each failure, so a list that removed
        // the row early and didn't put it back would be caught.
        settle();
        EXPECT_TRUE(shows(c.message)) << c.message;
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 12);
        EXPECT_EQ(id(list->data()[3]), "8101");
        clearToasts();
    }
}

TEST_F(AddressListsTest, TheMoreButtonOfARowsMenuOpensItsDetail) {
    auto list = openManager();
    // Row 9 is the fourth address, (9 - 3) / 2 = 3 counted from zero, which has id 29.
    swipeOpen(list, 9);
    auto row = std::dynamic_pointer_cast<AddressListViewCell>(cell(list->tableView(), 9));
    ASSERT_TRUE(ui::EventInjector(window).tapView(row->moreOptionsButton()));
    loop().drain();
    auto detail = std::dynamic_pointer_cast<AddressDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(id(detail->addressDict()), "29");
}

TEST_F(AddressListsTest, ATouchOutsideTheOpenRowClosesItsMenuAndGoesNoFurther) {
    auto list = openManager();
    swipeOpen(list, 5);
    ASSERT_TRUE(list->customEditing());
    // The tap is aimed at the edit button, but while a menu is open the touch only closes the
    // menu. That is why isEdit stays false below.
    ASSERT_TRUE(ui::EventInjector(window).tapText("编辑"));
    advance(1);
    loop().drain();
    EXPECT_FALSE(list->customEditing());
    EXPECT_FALSE(list->isEdit());
    // The overlay leaves the view tree but the list still holds it, so it can be asked for its
    // superview here.
    EXPECT_FALSE(list->overlayView()->superview());

    // A touch on the open row's own content closes its menu too: nothing is picked or opened.
    std::vector<ns::Value> picked;
    // Picking is switched on so that a tap that got through would leave a trace: it would hand
    // over a record and leave the list.
    list->setIsSelect(true);
    list->setOnPick([&](const ns::Value& record) { picked.push_back(record); });
    swipeOpen(list, 5);
    ASSERT_TRUE(list->customEditing());
    // Measured again after the swipe, since opening the menu scrolls the row first. The point lies
    // in the row's content, not on a menu button.
    auto row = cell(list->tableView(), 5);
    const ui::Rect frame = row->convertRectToView(row->bounds(), nullptr);
    ASSERT_TRUE(ui::EventInjector(window).tap({frame.x() + 100, frame.y() + 20}));
    advance(1);
    loop().drain();
    EXPECT_FALSE(list->customEditing());
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(AddressListsTest, EditModeOpensTheDetailAndTheListComesBackInNormalMode) {
    auto list = openManager();
    ASSERT_TRUE(ui::EventInjector(window).tapText("编辑"));
    loop().drain();
    EXPECT_TRUE(list->isEdit());
    EXPECT_EQ(list->editButton()->title(), "完成");
    auto row = std::dynamic_pointer_cast<AddressListViewCell>(cell(list->tableView(), 5));
    EXPECT_TRUE(row->isInEditLayout());
    // Swiping is turned off in edit mode, so a row can't have its menu open and its edit layout on
    // at once.
    EXPECT_FALSE(row->panRecognizer()->isEnabled());
    EXPECT_FALSE(row->editImageView()->isHidden());

    tapRow(list->tableView(), 5);
    auto detail = std::dynamic_pointer_cast<AddressDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(id(detail->addressDict()), "27");
    nav->popViewController(false);
    settle();
    // Returning from the detail ends edit mode, and the visible rows must follow: their edit
    // layout goes and swiping works again. The row is fetched anew because the list may have
    // replaced its cell meanwhile.
    EXPECT_FALSE(list->isEdit());
    EXPECT_EQ(list->editButton()->title(), "编辑");
    row = std::dynamic_pointer_cast<AddressListViewCell>(cell(list->tableView(), 5));
    EXPECT_FALSE(row->isInEditLayout());
    EXPECT_TRUE(row->panRecognizer()->isEnabled());

    // After the add form the list keeps its mode.
    ASSERT_TRUE(ui::EventInjector(window).tapText("编辑"));
    tapRow(list->tableView(), 1);
    auto add = std::dynamic_pointer_cast<AddAddressView>(list->presentedViewController());
    ASSERT_TRUE(add);
    add->backBtn();
    settle();
    // Row 1 presents the add form over the list, where the detail is pushed. Closing the form
    // keeps edit mode, unlike coming back from the detail.
    EXPECT_TRUE(list->isEdit());
}

TEST_F(AddressListsTest, PickingHandsThePickedAddressBackAndReturns) {
    // Declared before the list because the callback refers to it and the list keeps that callback.
    std::vector<ns::Value> picked;
    auto list = std::dynamic_pointer_cast<AddressListViewController>(ScreenDirectory::open(
        screens::shop::pickAddress,
        std::function<void(const ns::Value&)>([&](const ns::Value& r) { picked.push_back(r); })));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isSelect());
    push(list);

    // In edit mode a tap opens the detail instead of picking.
    ASSERT_TRUE(ui::EventInjector(window).tapText("编辑"));
    // The same row is tapped twice in this test. The first tap is in edit mode and must not reach
    // the callback; coming back from the detail ends that mode, so the second tap picks.
    tapRow(list->tableView(), 9);
    EXPECT_TRUE(picked.empty());
    ASSERT_TRUE(std::dynamic_pointer_cast<AddressDetailView>(nav->topViewController()));
    nav->popViewController(false);
    settle();

    tapRow(list->tableView(), 9);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(id(picked[0]), "29");
    EXPECT_EQ(picked[0]["address1"], ns::Value("广东省深圳市南山区"));
    EXPECT_EQ(picked[0]["name"], ns::Value("陈茗"));
    // After the callback has run once, the list takes itself off the stack and the page that
    // opened it is on top.
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(AddressListsTest, WithoutAReplyTheSelectionListKeepsWhatItShows) {
    auto list = openManager();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 12);
    // Set only after the first load has filled the list, so the dropped request is the reload and
    // there are rows to lose.
    answerWith("member.ws", "contacts", nullptr, Fault::Kind::Drop);
    list->refreshData();
    settle();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 12);
    // The busy indicator must stop on failure too, or the list would look as if it were still
    // loading.
    EXPECT_FALSE(list->busyIndicator()->isAnimating());
}

}  // namespace
