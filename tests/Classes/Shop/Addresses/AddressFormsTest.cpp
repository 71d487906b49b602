/*
 * Drives the add and edit address forms the way a user would, with taps, typed text and alert
 * choices, against a test platform server that records requests and can be told to refuse, drop or
 * hold them. A typical test opens a form over the base fixture's page, fills it, taps its save
 * button by title and then compares the toast, the recorded request and the screen left showing.
 * Some tests swap the bundle's resource folder first, because the region picker and the district's
 * postal code depend on the database found there. That path is shared by the whole process, so it
 * is put back after each test.
 */
#include <gtest/gtest.h>

#include "Classes/Shop/AddAddressView.h"
#include "Classes/Shop/AddressDetailView.h"
#include "Classes/Shop/AddressRecord.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Keyboard.h"
#include "tests/Classes/Shop/Addresses/AddressTestBase.h"

namespace {

using platform_server::Fault;

class AddressFormsTest : public AddressTestBase {
protected:
    void SetUp() override {
        AddressTestBase::SetUp();
        signIn();
    }

    // Presents the form over page without animation and drains the loop, so the form is ready for
    // taps on return. A test that presents several forms in a loop dismisses each one before
    // asking for the next.
    std::shared_ptr<AddAddressView> presentAdd() {
        auto add = std::make_shared<AddAddressView>();
        page->presentViewController(add, false);
        loop().drain();
        return add;
    }
    std::shared_ptr<AddressDetailView> pushDetail(const ns::Value& record) {
        auto detail = std::make_shared<AddressDetailView>();
        detail->setAddressDict(record);
        return push(detail);
    }
    // Address 27 as the lists hand it over.
    static ns::Value address27() {
        // Each value is a string, the id and the default flag too. The areaId 330106 is what the
        // picker preselects, while address1 is the text the form shows before any picker opens.
        return ns::Value(ns::Dictionary{{"id", "27"},
                                        {"name", "林小茶"},
                                        {"phone", "13800138000"},
                                        {"areaId", "330106"},
                                        {"address1", "浙江省杭州市西湖区"},
                                        {"address2", "龙井路18号"},
                                        {"postalcode", "310013"},
                                        {"isDefault", "1"}});
    }
    // Sets the text directly, with no focus and no keyboard. The street and the region are left to
    // the test, since the refusal cases need to spoil them separately.
    void fill(AddressFormView& form, const std::string& name, const std::string& phone) {
        form.nameField()->setText(name);
        form.phoneField()->setText(phone);
    }
    // The title picks the form: the add form saves with 保存, the detail with 完成. A failed
    // ASSERT_TRUE leaves only this helper, so the calling test would run on without settling.
    void tapSave(const std::string& title) {
        ASSERT_TRUE(ui::EventInjector(window).tapText(title));
        settle();
    }
    // Points the bundle's resources at a folder holding only a region database with 北京市东城区
    // (postal code 100010) and 北京市西城区 (none), or at an empty folder when withDatabase is false.
    void useRegionFixture(bool withDatabase) {
        // Tests call this before presenting the form, so the region data is already switched when
        // the picker is first opened.
        resources = std::make_unique<testing_support::TempDir>();
        if (withDatabase) {
            // The fixture object lives only in this block, so it is destroyed before the bundle is
            // pointed at the folder.
            RegionFixture regions(resources->path() / "db_city.db");
            // The last column links each row to its parent: both areas name city 110100, which
            // names province 110000. The district is therefore reached through 市辖区, though the
            // form's text leaves that name out and reads 北京市东城区.
            regions.run(
                "INSERT INTO proviences VALUES (1, '110000', '北京市');"
                "INSERT INTO citys VALUES (1, '110100', '市辖区', '110000');"
                "INSERT INTO areas VALUES ('110101', '100010', '东城区', '110100'), ('110102', NULL, "
                "'西城区', '110100');");
        }
        ns::Bundle::mainBundle().setResourcePath(resources->path());
    }
    // Runs for tests that never changed the path as well, where it sets the usual folder again.
    // The path is restored while resources still holds the temporary folder, so the bundle never
    // points at a folder already released.
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        AddressTestBase::TearDown();
    }

    // Kept as a member because the bundle's path refers to this folder until TearDown; it is null
    // in tests that don't call useRegionFixture.
    std::unique_ptr<testing_support::TempDir> resources;
};

// Each case spoils one input and leaves the others valid, so the toast tells which check refused.
// Blanks count as empty: a name of three spaces and a phone of a space and a newline get the
// "empty" messages, while "12" and "1380013800a" get the format message.
TEST_F(AddressFormsTest, TheSaveChecksRefuseInOrderAndSendNothing) {
    struct Case {
        const char* name;
        const char* phone;
        bool region;
        const char* street;
        const char* message;
    } cases[] = {
        {"   ", "13800138000", true, "路1号", "收货人姓名为空，请重新输入！"},
        {"林", " \n", true, "路1号", "手机号码为空，请重新输入！"},
        {"林", "12", true, "路1号", "手机号码格式不对，请重新输入！"},
        {"林", "1380013800a", true, "路1号", "手机号码格式不对，请重新输入！"},
        {"林", "13800138000", false, "路1号", "所在地区为空，请重新输入！"},
        {"林", "13800138000", true, "  ", "详细地址为空，请重新输入！"},
    };
    for (const auto& c : cases) {
        auto add = presentAdd();
        fill(*add, c.name, c.phone);
        add->streetField()->setText(c.street);
        // Opening the picker and pressing Done without scrolling accepts the row it starts on.
        // Skipping both leaves the region empty, which is what the fifth case needs.
        if (c.region) {
            add->areaBtn();
            add->regionPicker()->pickerDoneBtn();
        }
        tapSave("保存");
        EXPECT_TRUE(shows(c.message)) << c.message;
        EXPECT_EQ(page->presentedViewController(), add);
        // Two cases in a row expect the same phone format message, so without clearing the toasts
        // the second could pass on the toast of the first.
        page->dismissViewController(false);
        clearToasts();
    }
    // Checked once after the loop, which covers all the cases: a single request from any of them
    // would fail here.
    EXPECT_TRUE(requestsOf("saveOrUpdateContact").empty());
}

// Follows one save from typed text to stored contact. The blanks around the name, phone and street
// are trimmed: "  王小二 " goes out as "王小二" and "13912345678\n" without its newline.
TEST_F(AddressFormsTest, AnAddedAddressIsSavedWithTheDistrictsPostalCodeAndTheFormCloses) {
    useRegionFixture(true);
    auto add = presentAdd();
    fill(*add, "  王小二 ", "13912345678\n");
    add->streetField()->setText(" 123456 ");  // digits only are accepted
    // Opening the picker already writes its starting row into the region field, before Done is
    // pressed.
    add->areaBtn();
    EXPECT_EQ(add->areaField()->text(), "北京市东城区");
    add->regionPicker()->pickerDoneBtn();
    // The label names what the next tap would do, not the present state. Two taps turn the flag on
    // and off again, so the request below carries isDefault "0".
    add->defaultBtn();
    EXPECT_EQ(add->defaultLabel()->text(), "取消设置成默认收货地址");
    add->defaultBtn();
    EXPECT_EQ(add->defaultLabel()->text(), "设置成默认收货地址");
    tapSave("保存");

    const auto sent = requestsOf("saveOrUpdateContact");
    ASSERT_EQ(sent.size(), 1u);
    // A new address is sent with id "0". The postal code 100010 comes from the fixture's row for
    // district 110101, and the region travels only as areaId, without its text.
    EXPECT_EQ(sent[0], (nlohmann::json{{"appId", "100001"},
                                       {"id", "0"},
                                       {"name", "王小二"},
                                       {"phone", "13912345678"},
                                       {"postalcode", "100010"},
                                       {"areaId", "110101"},
                                       {"address2", "123456"},
                                       {"isDefault", "0"},
                                       {"memberId", "31"}}));
    EXPECT_TRUE(shows("添加收货地址成功！"));
    EXPECT_EQ(page->presentedViewController(), nullptr);
    const auto stored = storedContacts(31);
    // Member 31 starts with five stored contacts, so one accepted save makes six.
    ASSERT_EQ(stored.size(), 6u);
    // The request held no address1, so this text was filled in on the platform's side from the
    // areaId.
    EXPECT_EQ(stored.back()["address1"], "北京市东城区");
}

TEST_F(AddressFormsTest, ADistrictWithoutAPostalCodeSendsTheFormsOwn) {
    useRegionFixture(true);
    auto add = presentAdd();
    fill(*add, "王小二", "13912345678");
    add->streetField()->setText("路1号");
    add->areaBtn();
    // Row 1 of component 2, both counted from zero: the second district, 110102, whose postal code
    // is NULL in the fixture.
    add->regionPicker()->picker()->scrollToRow(1, 2);
    add->regionPicker()->pickerDoneBtn();
    tapSave("保存");
    const auto sent = requestsOf("saveOrUpdateContact");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["areaId"], "110102");
    // A NULL postal code gives neither an empty string nor the neighbouring district's 100010; the
    // form falls back to its own value.
    EXPECT_EQ(sent[0]["postalcode"], "417000");
}

// With no database the picker has zero rows, so Done is pressed with nothing to select. It must
// cope with that and leave the region empty, which the ordinary empty-region check then catches
// before anything is sent.
TEST_F(AddressFormsTest, WithoutTheRegionDatabaseTheRegionStaysEmptyAndTheSaveIsRefused) {
    useRegionFixture(false);
    auto add = presentAdd();
    fill(*add, "王小二", "13912345678");
    add->streetField()->setText("路1号");
    add->areaBtn();
    EXPECT_EQ(add->regionPicker()->picker()->numberOfRowsInComponent(0), 0);
    add->regionPicker()->pickerDoneBtn();
    tapSave("保存");
    EXPECT_TRUE(shows("所在地区为空，请重新输入！"));
    EXPECT_TRUE(requestsOf("saveOrUpdateContact").empty());
}

// The platform's retMsg is shown when it is a string; when it is missing or null the form uses its
// own failure text. A dropped connection has no reply to read and gets a message of its own.
TEST_F(AddressFormsTest, ARefusedOrFailedSaveTellsWhyAndKeepsTheForm) {
    struct Case {
        nlohmann::json reply;
        Fault::Kind fault;
        const char* message;
    } cases[] = {
        {{{"retFlag", 0}, {"retMsg", "地址数量已达上限"}}, Fault::Kind::None, "地址数量已达上限"},
        {{{"retFlag", 0}}, Fault::Kind::None, "添加收货地址失败！"},
        {{{"retFlag", 0}, {"retMsg", nullptr}}, Fault::Kind::None, "添加收货地址失败！"},
        {nullptr, Fault::Kind::Drop, "网络连接失败！"},
    };
    for (const auto& c : cases) {
        // Set anew in each round, before the form is saved, so each save meets the reply and fault
        // of its own case.
        answerWith("member.ws", "saveOrUpdateContact", c.reply, c.fault);
        auto add = presentAdd();
        fill(*add, "王小二", "13912345678");
        add->streetField()->setText("路1号");
        add->areaBtn();
        add->regionPicker()->pickerDoneBtn();
        tapSave("保存");
        EXPECT_TRUE(shows(c.message)) << c.message;
        EXPECT_EQ(page->presentedViewController(), add);
        // What was typed must survive a failed save, so the user can try again without filling the
        // form in a second time.
        EXPECT_EQ(add->nameField()->text(), "王小二");
        page->dismissViewController(false);
        clearToasts();
    }
}

TEST_F(AddressFormsTest, ASecondSaveWaitsForTheFirst) {
    // Hold keeps the reply back until releaseHeld, which leaves a span in which a second tap can
    // be tried while the first save is still open.
    server.setFault("member.ws", "saveOrUpdateContact", {Fault::Kind::Hold});
    auto add = presentAdd();
    fill(*add, "王小二", "13912345678");
    add->streetField()->setText("路1号");
    add->areaBtn();
    add->regionPicker()->pickerDoneBtn();
    ASSERT_TRUE(ui::EventInjector(window).tapText("保存"));
    // Only drains the loop here instead of using tapSave, because the test has to look at the form
    // while the request is still unanswered.
    loop().drain();
    EXPECT_TRUE(add->isRequestRunning());
    ASSERT_TRUE(ui::EventInjector(window).tapText("保存"));
    server.releaseHeld();
    settle();
    // The second tap did reach the button, as its ASSERT_TRUE shows, but it neither sent a request
    // nor queued one for after the release.
    EXPECT_EQ(requestsOf("saveOrUpdateContact").size(), 1u);
    EXPECT_EQ(storedContacts(31).size(), 6u);
}

TEST_F(AddressFormsTest, AFieldBeingEditedShowsItsClearButtonAndATapOnItEmptiesIt) {
    auto add = presentAdd();
    fill(*add, "王小二", "13912345678");
    // Text alone isn't enough for the clear button: these fields hold "x" but none is being
    // edited. The later check on name adds focus, and that makes the difference.
    for (const auto& field : {add->nameField(), add->phoneField(), add->streetField()}) {
        field->setText("x");
        EXPECT_FALSE(field->showsClearButton());
    }
    auto name = add->nameField();
    name->setText("王小二");
    ASSERT_TRUE(name->becomeFirstResponder());
    loop().drain();
    EXPECT_TRUE(name->showsClearButton());
    // The injector taps in window coordinates, so the button's rectangle is converted from the
    // field's own; a null target view stands for the window.
    const ui::Rect button = name->convertRectToView(name->clearButtonRect(), nullptr);
    ASSERT_TRUE(ui::EventInjector(window).tap({button.midX(), button.midY()}));
    EXPECT_EQ(name->text(), "");
    // Clearing must not end editing: the field is empty but keeps the focus, ready for new text.
    EXPECT_TRUE(name->isFirstResponder());
}

// The sums for the name field, 314, and for the street field, 446, both stay below 548, so the
// form is expected to rest at y 44 in both cases.
TEST_F(AddressFormsTest, TheKeyboardMovesTheFormOnlyWhenItWouldCoverTheField) {
    auto add = presentAdd();
    add->nameField()->becomeFirstResponder();
    loop().drain();
    EXPECT_EQ(add->moveView()->frame().y(), 44);  // 216 + 0 + 44 + 54 fits in 548
    // Return hands the focus from name to phone and from phone to street. On the street, the last
    // field, it ends editing instead.
    add->textFieldShouldReturn(*add->nameField());
    add->textFieldShouldReturn(*add->phoneField());
    loop().drain();
    EXPECT_TRUE(add->streetField()->isFirstResponder());
    // 216 + 132 + 44 + 54 = 446 fits too; a shorter screen would move.
    EXPECT_EQ(add->moveView()->frame().y(), 44);
    add->textFieldShouldReturn(*add->streetField());
    loop().drain();
    EXPECT_FALSE(add->streetField()->isFirstResponder());

    // Opening the picker closes the keyboard; a field starting to edit closes the picker.
    add->nameField()->becomeFirstResponder();
    // The name field is given the focus first, so that opening the picker has a keyboard to close.
    // Focusing the phone field then checks the opposite direction: keyboard and picker are never
    // meant to be up together.
    add->areaBtn();
    loop().drain();
    EXPECT_FALSE(add->nameField()->isFirstResponder());
    EXPECT_TRUE(add->regionPicker()->isUp());
    add->phoneField()->becomeFirstResponder();
    loop().drain();
    EXPECT_FALSE(add->regionPicker()->isUp());
}

// Saves without touching a field or the picker, so the id, region and default flag in the request
// can only come from the record given to the form.
TEST_F(AddressFormsTest, TheDetailShowsTheRecordAndSavesItUnchangedWithItsOwnIdAndRegion) {
    auto detail = pushDetail(address27());
    EXPECT_EQ(detail->nameField()->text(), "林小茶");
    EXPECT_EQ(detail->areaField()->text(), "浙江省杭州市西湖区");
    EXPECT_EQ(detail->textView()->text(), "龙井路18号");
    EXPECT_TRUE(detail->isDefault());
    EXPECT_EQ(detail->defaultLabel()->text(), "取消设置成默认收货地址");
    tapSave("完成");
    const auto sent = requestsOf("saveOrUpdateContact");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"appId", "100001"},
                                       {"id", "27"},
                                       {"name", "林小茶"},
                                       {"phone", "13800138000"},
                                       {"postalcode", "518000"},
                                       {"areaId", "330106"},
                                       {"address2", "龙井路18号"},
                                       {"isDefault", "1"},
                                       {"memberId", "31"}}));
    EXPECT_TRUE(shows("修改收货地址成功！"));
    // A successful edit leaves the detail by itself and returns to the page it was pushed on.
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(AddressFormsTest, TheDetailsFirstPickerOpeningPreselectsTheRecordsRegionAndCancelKeepsIt) {
    auto detail = pushDetail(address27());
    detail->areaBtn();
    const auto& picker = detail->regionPicker();
    // Each column's selected row is an index into that column's data, and endTime holds the
    // region's name there. The selection is found from the record's areaId 330106.
    EXPECT_EQ(picker->pickLeftData()[static_cast<size_t>(picker->leftRow())].endTime, "浙江省");
    EXPECT_EQ(picker->pickMiddleData()[static_cast<size_t>(picker->middleRow())].endTime, "杭州市");
    EXPECT_EQ(picker->pickRightData()[static_cast<size_t>(picker->rightRow())].endTime, "西湖区");
    EXPECT_EQ(detail->areaField()->text(), "浙江省杭州市西湖区");
    // Scrolling the province column to its first row resets the columns below as well, so areaId
    // jumps from 330106 to 110101.
    picker->picker()->scrollToRow(0, 0);
    EXPECT_EQ(picker->areaId(), "110101");
    // Cancel has to undo the scroll in the picker as well as keep the field's text. Otherwise the
    // form would show one region while the picker held the code of another.
    picker->pickerCancelBtn();
    EXPECT_EQ(detail->areaField()->text(), "浙江省杭州市西湖区");
    EXPECT_EQ(picker->areaId(), "330106");
}

// The fallback text is the edit form's own, not the add form's. The last case is a success,
// retFlag 1, whose retMsg 已更新 is shown in place of the usual success text.
TEST_F(AddressFormsTest, ARefusedEditTellsWhyWithTheEditsOwnText) {
    struct Case {
        nlohmann::json reply;
        const char* message;
    } cases[] = {{{{"retFlag", 0}, {"retMsg", "收货地址不存在"}}, "收货地址不存在"},
                 {{{"retFlag", 0}}, "修改收货地址失败！"},
                 {{{"retFlag", 1}, {"retMsg", "已更新"}}, "已更新"}};
    for (const auto& c : cases) {
        answerWith("member.ws", "saveOrUpdateContact", c.reply, Fault::Kind::None);
        auto detail = pushDetail(address27());
        tapSave("完成");
        EXPECT_TRUE(shows(c.message)) << c.message;
        // Names its target instead of popping one level, because an accepted edit goes back to the
        // page on its own, while a refused one leaves the detail on top.
        nav->popToViewController(page, false);
        clearToasts();
    }
}

TEST_F(AddressFormsTest, TheStreetTextViewGrowsWithItsLinesAndReturnClosesIt) {
    auto shortOne = pushDetail(address27());
    EXPECT_EQ(shortOne->textView()->frame().height(), 44);
    // Read before the short form is popped, as the baseline for how far the tall form pushes its
    // button down.
    const double shortDelete = shortOne->deleteButton()->frame().y();
    nav->popViewController(false);

    ns::Value record = address27();
    record.set("address2", "科技园南区高新南七道数字技术园B座十二层一二零六室前台代收请于工作日送达");
    auto tall = pushDetail(record);
    const double h = tall->textView()->frame().height();
    EXPECT_GT(h, 44);
    // What lies under the street view moves with its height h. At 44 the button is at 132 + 44 +
    // 44 = 220; if h were 84 it would be at 260, lower by h - 44 = 40, and the panel would grow by
    // the same 40.
    EXPECT_EQ(tall->deleteButton()->frame().y(), 132 + h + 44);
    EXPECT_EQ(tall->deleteButton()->frame().y() - shortDelete, h - 44);
    EXPECT_EQ(tall->panel()->frame().height(), 132 + h + 34);

    tall->textView()->becomeFirstResponder();
    // Returning false keeps the newline out of the text; Return is taken as "done" and gives up
    // the focus. An ordinary character such as 号 is let through.
    EXPECT_FALSE(tall->shouldChangeTextInRange(*tall->textView(), {0, 0}, "\n"));
    EXPECT_FALSE(tall->textView()->isFirstResponder());
    EXPECT_TRUE(tall->shouldChangeTextInRange(*tall->textView(), {0, 0}, "号"));
}

// Two ways a delete can come to nothing: the user cancels the alert, so no request goes out, or
// the platform refuses, so its reason is shown and the detail stays on top.
TEST_F(AddressFormsTest, DeletingAsksFirstAndGoesBackOnlyWhenThePlatformDeleted) {
    auto detail = pushDetail(address27());
    ASSERT_TRUE(ui::EventInjector(window).tapText("删除收货地址"));
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("取消"));
    settle();
    EXPECT_TRUE(requestsOf("deleteContact").empty());

    answerWith("member.ws", "deleteContact", {{"retFlag", 0}, {"retMsg", "订单使用中"}}, Fault::Kind::None);
    ASSERT_TRUE(ui::EventInjector(window).tapText("删除收货地址"));
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("确定"));
    settle();
    EXPECT_TRUE(shows("订单使用中"));
    EXPECT_EQ(nav->topViewController(), detail);
}

// No canned reply is set here, so the test server handles the delete itself and the member's five
// stored contacts become four.
TEST_F(AddressFormsTest, AConfirmedDeleteRemovesTheAddressAndGoesBack) {
    pushDetail(address27());
    ASSERT_TRUE(ui::EventInjector(window).tapText("删除收货地址"));
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("确定"));
    settle();
    const auto sent = requestsOf("deleteContact");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"appId", "100001"}, {"id", "27"}, {"memberId", "31"}}));
    EXPECT_TRUE(shows("删除收货地址成功！"));
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_EQ(storedContacts(31).size(), 4u);
}

}  // namespace
