/*
 * Drives a configurable form from end to end: layout, filling in, checks, submission to a local
 * test server, and the pickers and keyboard. A test builds a DynamicCommitInfo from field
 * descriptions or the sample page, shows it on the base class's page, and acts through a
 * FormDriver by field index. It then inspects three results: the views, the toasts, and the
 * request bodies the server recorded. Network work finishes only when the run loop is driven, so
 * settle() has to come between a submission and the checks on its outcome.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

#include "Classes/Forms/DynamicCommitView.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UIKit/ImageView.h"
#include "tests/Classes/Forms/FormDriver.h"
#include "tests/Classes/Forms/FormFixture.h"
#include "tests/Classes/Forms/FormsTestBase.h"

namespace {

class DynamicCommitViewTest : public FormsTestBase {
protected:
    // Puts the form on the page as the app would: created, added to the page's scroll view, then
    // given its controller. The loop is drained afterwards so that work queued while building is
    // done before a test looks at the views.
    std::shared_ptr<DynamicCommitView> show(std::shared_ptr<DynamicCommitInfo> info, double height = 500) {
        auto form = DynamicCommitView::create({0, 0, 320, height}, std::move(info), page);
        page->sView()->addSubview(form);
        form->setMainController(page);
        loop().drain();
        return form;
    }

    // The sign-up form of the sample app (form 88 of app 100001), as its page item gives it.
    std::shared_ptr<DynamicCommitInfo> sampleForm() {
        std::ifstream in(testing_support::sourceDir() / "Resources/BuiltApp/page_1106.json");
        std::stringstream text;
        text << in.rdbuf();
        auto page = JSONValue(text.str());
        // The form is found by its module type and not by its position, so other items may be
        // added to the page. Without such an item the result is null.
        for (const auto& item : (*page)["item"].array())
            if (item["sys_moduleType"].description() == "5001") return DynamicCommitJson().parserJson(item);
        return nullptr;
    }

    // Writes the time in the format of the date fields. It has no seconds, so the text can be
    // compared with that of a form built moments earlier.
    std::string nowText() { return ns::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(ns::Date::now()); }

    // The view of the scroll view at a frame, of a kind.
    template <class T>
    std::shared_ptr<T> viewAt(const DynamicCommitView& form, ui::Rect frame) {
        // Searches direct subviews only and returns the first match. The frame must match exactly,
        // and T also accepts derived classes, so asking for ui::View finds any kind of view at
        // that place.
        for (const auto& view : form.scrollView()->subviews())
            if (auto found = std::dynamic_pointer_cast<T>(view); found && found->frame() == frame)
                return found;
        return nullptr;
    }

    // Returns the answers' JSON of the recorded submissions, in the order of bodiesOf. Parsing is
    // told not to throw, so a malformed body becomes a discarded value that fails a later
    // comparison instead of ending the test.
    std::vector<nlohmann::json> submissions() {
        std::vector<nlohmann::json> out;
        for (const auto& body : bodiesOf("submitForm"))
            out.push_back(nlohmann::json::parse(elementText(body, "paramJson"), nullptr, false));
        return out;
    }
};

// Stacks one field of each kind and follows the vertical positions. The first label ends at 88 +
// 17 = 105, its control starts 10 lower at 115 and ends at 163, and the next label follows 20
// lower at 183. Text fields repeat the pattern, 325 + 32 + 20 + 17 + 10 = 404. A changed height or
// gap therefore moves every later row of the table.
TEST_F(DynamicCommitViewTest, LaysOutEveryKindOfField) {
    // The last field has a kind the form does not know, 9. It gets a label but no control, and the
    // fields around it must still be laid out.
    const std::string fields =
        "[" + field("1", "Tea", "1", "0", "0", true, kTeaOptions) + "," +
        field("2", "Likes", "2", "0", "0", false, R"([{"id":"a","label":"Art"},{"id":"b","label":"Cups"}])") +
        "," + field("3", "Name", "3", "0", "32", true) + "," + field("4", "Phone", "3", "1", "32", false) +
        "," + field("5", "Mail", "3", "2", "32", false) + "," + field("6", "When", "3", "3", "40", false) +
        "," + field("7", "Skip", "9", "0", "0", false) + "]";
    auto form = show(formWithFields(fields), 500);
    auto& scroll = *form->scrollView();

    // Title 280 x 34; the one-line description (12 pt high at size 10) and the separator below it;
    // the first label 10 points further down. Labels are 17 points high at size 14 and as wide as
    // their text.
    struct Expected {
        const char* what;
        std::shared_ptr<ui::View> view;
        ui::Rect frame;
    };
    // Widths follow from the text: "Tea" at size 14 is 3 x 7 = 21 wide, so its mark starts at 10 +
    // 21 = 31. The options are 34 high each, so two fill a box of 68, and the second starts at 205
    // + 34 = 239.
    const std::vector<Expected> table = {
        {"title", viewAt<ui::Label>(*form, {10, 10, 280, 34}), {10, 10, 280, 34}},
        {"description", viewAt<ui::Label>(*form, {10, 44, 300, 12}), {10, 44, 300, 12}},
        {"separator", viewAt<ui::View>(*form, {10, 66, 300, 2}), {10, 66, 300, 2}},
        {"single label", viewAt<ui::Label>(*form, {10, 88, 21, 17}), {10, 88, 21, 17}},
        {"required mark", viewAt<ui::Label>(*form, {31, 88, 15, 19}), {31, 88, 15, 19}},
        {"single choice", form->fieldControl(0), {10, 115, 300, 48}},
        {"single picture", viewAt<ui::ImageView>(*form, {10, 115, 300, 48}), {10, 115, 300, 48}},
        {"multiple label", viewAt<ui::Label>(*form, {10, 183, 35, 17}), {10, 183, 35, 17}},
        {"multiple box", viewAt<ui::View>(*form, {10, 205, 300, 68}), {10, 205, 300, 68}},
        {"option 1", FormDriver(form, window).optionButton(1, 0), {10, 205, 300, 34}},
        {"option 1 tick", viewAt<ui::ImageView>(*form, {20, 210, 24, 24}), {20, 210, 24, 24}},
        {"option 1 label", viewAt<ui::Label>(*form, {54, 210, 266, 24}), {54, 210, 266, 24}},
        {"option 2", FormDriver(form, window).optionButton(1, 1), {10, 239, 300, 34}},
        {"text label", viewAt<ui::Label>(*form, {10, 298, 28, 17}), {10, 298, 28, 17}},
        {"text", form->fieldControl(2), {10, 325, 300, 32}},
        {"telephone", form->fieldControl(3), {10, 404, 300, 32}},
        {"e-mail", form->fieldControl(4), {10, 483, 300, 32}},
        {"date", form->fieldControl(5), {10, 562, 300, 40}},
        {"other kind's label", viewAt<ui::Label>(*form, {10, 622, 28, 17}), {10, 622, 28, 17}},
        {"submit", form->submitButton(), {60, 649, 200, 40}},
    };
    for (const auto& row : table) {
        // A view missing at its expected frame ends the test here, before it is dereferenced.
        ASSERT_NE(row.view, nullptr) << row.what;
        EXPECT_EQ(row.view->frame(), row.frame) << row.what;
    }
    // The button ends at 649 + 40 = 689, and 20 points of margin close the content at 709.
    EXPECT_EQ(scroll.contentSize(), (ui::Size{320, 709}));
    // The divider under the last option is hidden; the other one shows.
    EXPECT_FALSE(viewAt<ui::View>(*form, {10, 239, 300, 1})->isHidden());
    EXPECT_TRUE(viewAt<ui::View>(*form, {10, 273, 300, 1})->isHidden());
    EXPECT_EQ(viewAt<ui::Label>(*form, {31, 88, 15, 19})->text(), "*");
    // An optional field has the mark's label too, only with an empty text, so required and
    // optional fields share one layout.
    EXPECT_EQ(viewAt<ui::Label>(*form, {45, 183, 15, 19})->text(), "");
    // Every field kind starts at its first answer: the first option, nothing ticked, the time of
    // building, empty texts; the keyboards follow the input types.
    FormDriver driver(form, window);
    EXPECT_EQ(driver.choice(0), "Longjing");
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(form->fieldControl(5))->title(ui::ControlStateNormal),
              nowText());
    EXPECT_EQ(std::dynamic_pointer_cast<ui::TextView>(form->fieldControl(3))->keyboardType(),
              ui::KeyboardType::NumbersAndPunctuation);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::TextView>(form->fieldControl(4))->keyboardType(),
              ui::KeyboardType::EmailAddress);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::TextView>(form->fieldControl(2))->keyboardType(),
              ui::KeyboardType::Default);
    // The panel waits below the page's content view; the date picker is hidden at the bottom.
    EXPECT_EQ(form->pickerPanel()->frame(), (ui::Rect{0, page->sView()->bounds().height(), 320, 260}));
    // The panel belongs to the page's scroll view and not to the form, so its position is measured
    // against the page's height.
    EXPECT_EQ(form->pickerPanel()->superview(), page->sView());
    EXPECT_TRUE(form->datePicker()->isHidden());
    // The picker is 216 high and sits at the bottom of the form: 500 - 216 = 284.
    EXPECT_EQ(form->datePicker()->frame(), (ui::Rect{0, 284, 320, 216}));
}

// Each row: the fields, what the person does, and the toast that stops the submission, or (no
// toast) the answers sent.
struct CheckCase {
    const char* name;
    std::string fields;
    std::function<void(FormDriver&)> fill;
    std::string toast;
    // Null in the rows that end in a toast. In the others an empty array is a real expectation:
    // the form is sent although nothing was answered.
    nlohmann::json answers;
};

TEST_F(DynamicCommitViewTest, ChecksStopTheSubmissionWithTheirToast) {
    // Replaces the server's own handling with one that accepts anything, since these forms use
    // made-up fields. What is tested is the check made before sending.
    server.registerMethod("form.ws", "submitForm",
                          [](const nlohmann::json&, platform_server::MethodContext&) {
                              return nlohmann::json{{"retFlag", true}};
                          });
    const auto nothing = [](FormDriver&) {};
    const std::vector<CheckCase> table = {
        {"required single choice without options", "[" + field("1", "Tea", "1", "0", "0", true, "[]") + "]",
         nothing, "Tea栏不能为空!", nullptr},
        {"single choice never opened sends its first option",
         "[" + field("1", "Tea", "1", "0", "0", true, kTeaOptions) + "]", nothing, "",
         nlohmann::json::parse(R"([{"itemId":"1","answer":"1"}])")},
        {"required multiple choice with nothing ticked",
         "[" + field("2", "Likes", "2", "0", "0", true, kTeaOptions) + "]", nothing, "Likes栏不能为空!",
         nullptr},
        {"ticked and unticked option is left out",
         "[" + field("2", "Likes", "2", "0", "0", false, kTeaOptions) + "]",
         [](FormDriver& d) {
             // Ticks the third and second options, then ticks and unticks the first. The answer
             // "2,3" shows that ids are joined in the order of the options, not of the taps, and
             // that the unticked one is gone.
             d.tick(0, 2);
             d.tick(0, 1);
             d.tick(0, 0);
             d.tick(0, 0);
         },
         "", nlohmann::json::parse(R"([{"itemId":"2","answer":"2,3"}])")},
        {"required text of blanks", "[" + field("3", "Name", "3", "0", "32", true) + "]",
         [](FormDriver& d) { d.typeInto(0, "   "); }, "Name栏不能为空!", nullptr},
        {"empty required telephone", "[" + field("4", "Phone", "3", "1", "32", true) + "]", nothing,
         "Phone栏不能为空!", nullptr},
        {"three digits in an optional telephone", "[" + field("4", "Phone", "3", "1", "32", false) + "]",
         [](FormDriver& d) { d.typeInto(0, "123"); }, "Phone栏格式不正确!", nullptr},
        {"letters in a telephone of the right length", "[" + field("4", "Phone", "3", "1", "32", false) + "]",
         [](FormDriver& d) { d.typeInto(0, "1380013800a"); }, "Phone栏格式不正确!", nullptr},
        {"malformed e-mail", "[" + field("5", "Mail", "3", "2", "32", false) + "]",
         [](FormDriver& d) { d.typeInto(0, "lin@tea"); }, "Mail栏格式不正确!", nullptr},
        {"e-mail with a long final part", "[" + field("5", "Mail", "3", "2", "32", true) + "]",
         [](FormDriver& d) { d.typeInto(0, " lin@tea.house "); }, "",
         nlohmann::json::parse(R"([{"itemId":"5","answer":"lin@tea.house"}])")},
        {"first failing field stops",
         "[" + field("3", "Name", "3", "0", "32", true) + "," + field("4", "Phone", "3", "1", "32", false) +
             "]",
         [](FormDriver& d) { d.typeInto(1, "12"); }, "Name栏不能为空!", nullptr},
        {"all optional and empty",
         "[" + field("3", "Name", "3", "0", "32", false) + "," + field("4", "Phone", "3", "1", "32", false) +
             "]",
         nothing, "", nlohmann::json::array()},
        {"text of another input type is read as free text",
         "[" + field("8", "Other", "3", "7", "32", true) + "]",
         [](FormDriver& d) { d.typeInto(0, "  yes  "); }, "",
         nlohmann::json::parse(R"([{"itemId":"8","answer":"yes"}])")},
        // The time of building the form, written as "yyyy-MM-dd HH:mm" (below).
        {"a date field always sends a value", "[" + field("6", "When", "3", "3", "40", false) + "]", nothing,
         "", nlohmann::json::parse(R"([{"itemId":"6","answer":"built"}])")},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Requests are forgotten for each row, so that the count below covers this row's
        // submission alone.
        server.clearRequests();
        auto form = show(formWithFields(row.fields));
        // Taken right after building, because an untouched date field sends the time at which the
        // form was built.
        const std::string built = nowText();
        FormDriver driver(form, window);
        row.fill(driver);
        ASSERT_TRUE(driver.submit());
        settle();
        const auto sent = submissions();
        if (!row.toast.empty()) {
            EXPECT_TRUE(shows(row.toast));
            // A failed check must stop the form before anything reaches the network, not merely
            // show its toast.
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            nlohmann::json expected = row.answers;
            // The table is written before the form exists, so "built" holds the place of the time
            // and is replaced here. Rows without that answer pass through unchanged.
            for (auto& answer : expected)
                if (answer["answer"] == "built") answer["answer"] = built;
            EXPECT_EQ(sent[0]["answers"], expected);
            EXPECT_TRUE(shows("提交成功！"));
        }
        // The page is shared by all rows. The old form and its toast have to go, or the next row
        // could find the success message of this one.
        form->removeFromSuperview();
        clearToasts();
    }
}

// Fills the sample form completely except for the date, which keeps its initial time, and the last
// text, which is optional. It then follows the answers into the request and the database, and
// checks that success clears both the views and the stored ticks.
TEST_F(DynamicCommitViewTest, SendsTheFilledFormAndStartsAfreshAfterSuccess) {
    auto form = show(sampleForm());
    FormDriver d(form, window);
    ASSERT_TRUE(d.typeInto(0, "  Lin  "));
    ASSERT_TRUE(d.typeInto(1, "13800138000"));
    ASSERT_TRUE(d.typeInto(2, "lin@tea.test"));
    // Field 4 is the single choice; row 2 is its third option, sent below as "3". The panel has to
    // be closed with its button before the next field is used.
    ASSERT_TRUE(d.choose(4, 2));
    ASSERT_TRUE(d.input.tapText("完成"));
    ASSERT_TRUE(d.tick(5, 1));
    ASSERT_TRUE(d.tick(5, 2));
    // The date field was not touched, so its answer is expected to be the current time to the
    // minute.
    const std::string visit = nowText();
    ASSERT_TRUE(d.submit());
    settle();

    const auto bodies = bodiesOf("submitForm");
    ASSERT_EQ(bodies.size(), 1u);
    // The form service's own parameter and namespace.
    EXPECT_NE(bodies[0].find("<submitForm xmlns=\"" + std::string(kFormNamespace) + "\">"),
              std::string::npos);
    EXPECT_EQ(bodies[0].find("<json>"), std::string::npos);
    const auto request = nlohmann::json::parse(elementText(bodies[0], "paramJson"));
    EXPECT_EQ(request, nlohmann::json::parse(R"({"formId":"88","phoneId":"DEVICE-0001","answers":[
        {"itemId":"8801","answer":"Lin"},{"itemId":"8802","answer":"13800138000"},
        {"itemId":"8803","answer":"lin@tea.test"},{"itemId":"8804","answer":")" +
                                             visit + R"("},
        {"itemId":"8805","answer":"3"},{"itemId":"8806","answer":"2,3"}]})"));
    EXPECT_TRUE(shows("提交成功！"));
    const auto stored = server.database().query(
        "SELECT fieldId, answer FROM form_answers JOIN form_submissions ON id = submissionId "
        "WHERE formId = 88 AND phoneId = 'DEVICE-0001' ORDER BY fieldId");
    // Six of the seven fields were answered; the empty optional text is neither sent nor stored.
    EXPECT_EQ(stored.size(), 6u);

    // The form is built again: empty texts, the first option, nothing ticked.
    for (size_t i : {0u, 1u, 2u, 6u})
        EXPECT_EQ(std::dynamic_pointer_cast<ui::TextView>(form->fieldControl(i))->text(), "") << i;
    EXPECT_EQ(d.choice(4), "龙井 Longjing");
    // The ticks live in the info's option dictionaries, not only in the views. Left at "1", they
    // would be sent again with the next form.
    for (const auto& option : form->info()->cellItems[5]->options)
        EXPECT_EQ(option.find("select")->description(), "0");
    EXPECT_TRUE(form->submitButton()->isEnabled());
    EXPECT_FALSE(form->busyIndicator()->isAnimating());

    // A second submission sends none of the earlier ticks.
    clearToasts();
    // Only the name and telephone are filled this time, which is enough to pass the checks.
    ASSERT_TRUE(d.typeInto(0, "Lin"));
    ASSERT_TRUE(d.typeInto(1, "13800138000"));
    ASSERT_TRUE(d.submit());
    settle();
    // The last body has to be the new one. Had the second submission not been sent, this would be
    // the first body again, whose answer for 8806 would fail the check below.
    const auto second = nlohmann::json::parse(elementText(bodiesOf("submitForm").back(), "paramJson"));
    for (const auto& answer : second["answers"]) EXPECT_NE(answer["itemId"], "8806");
}

// A failure must leave the form ready for another try, with the typed text, the ticks and the
// button as they were. A refusal by the service and an error page share one toast; a dropped
// connection has its own.
TEST_F(DynamicCommitViewTest, RefusalOrNetworkFailureKeepsTheAnswers) {
    struct Case {
        const char* name;
        std::string formId;
        platform_server::Fault::Kind fault;
        const char* toast;
    };
    const std::vector<Case> table = {
        {"unknown form", "77", platform_server::Fault::Kind::None, "提交失败！"},
        {"error page", "88", platform_server::Fault::Kind::Http500, "提交失败！"},
        {"connection dropped", "88", platform_server::Fault::Kind::Drop, "网络连接失败！"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Faults stay on the server until cleared, so the one set for the previous row is removed
        // first.
        server.clearFaults();
        if (row.fault != platform_server::Fault::Kind::None)
            server.setFault("form.ws", "submitForm", {row.fault});
        auto info = formWithFields("[" + field("8801", "Name", "3", "0", "32", true) + "," +
                                       field("8806", "Likes", "2", "0", "0", false, kTeaOptions) + "]",
                                   row.formId);
        auto form = show(info);
        FormDriver d(form, window);
        ASSERT_TRUE(d.typeInto(0, "Lin"));
        ASSERT_TRUE(d.tick(1, 1));
        ASSERT_TRUE(d.submit());
        settle();
        EXPECT_TRUE(shows(row.toast));
        EXPECT_EQ(std::dynamic_pointer_cast<ui::TextView>(form->fieldControl(0))->text(), "Lin");
        // The tick is checked in the info itself, because that is where the next submission takes
        // it from.
        EXPECT_EQ(form->info()->cellItems[1]->options[1].find("select")->description(), "1");
        EXPECT_TRUE(form->submitButton()->isEnabled());
        EXPECT_FALSE(form->busyIndicator()->isAnimating());
        form->removeFromSuperview();
        clearToasts();
    }
}

// Holds the server's reply so that the form can be examined while a submission is under way, then
// tries to send again in two ways. Exactly one request may arrive.
TEST_F(DynamicCommitViewTest, ASecondTapWhileSendingSendsNothing) {
    server.registerMethod("form.ws", "submitForm",
                          [](const nlohmann::json&, platform_server::MethodContext&) {
                              return nlohmann::json{{"retFlag", true}};
                          });
    server.setFault("form.ws", "submitForm", {platform_server::Fault::Kind::Hold});
    auto form = show(formWithFields("[" + field("8801", "Name", "3", "0", "32", true) + "]"));
    FormDriver d(form, window);
    ASSERT_TRUE(d.typeInto(0, "Lin"));
    ASSERT_TRUE(d.submit());
    // Runs the queued work while the reply is still held back, so the form is in its sending state
    // for the next checks.
    loop().drain();
    EXPECT_FALSE(form->submitButton()->isEnabled());
    EXPECT_TRUE(form->busyIndicator()->isAnimating());
    // The result is not asserted, because the button is disabled at this point and the tap need
    // not reach it.
    d.submit();
    // Calls the action directly, past the disabled button, so the action itself has to refuse
    // while a request is running.
    form->commitAction();
    server.releaseHeld();
    settle();
    EXPECT_EQ(bodiesOf("submitForm").size(), 1u);
    EXPECT_TRUE(shows("提交成功！"));
    // The button has to come back once the reply is in, or the form could be sent only once.
    EXPECT_TRUE(form->submitButton()->isEnabled());
}

// Both fields share one panel and one picker, so each opening has to load the field's own row.
// Turning the picker changes the field at once, which means that cancelling must restore the
// earlier row and not just close the panel.
TEST_F(DynamicCommitViewTest, EachSingleChoiceKeepsItsOwnRowAndCancelGivesItBack) {
    auto form = show(formWithFields("[" + field("1", "Tea", "1", "0", "0", true, kTeaOptions) + "," +
                                    field("2", "Second", "1", "0", "0", true, kTeaOptions) + "]"));
    FormDriver d(form, window);
    const double bottom = page->sView()->bounds().height();

    // A chosen row takes effect at once; "完成" closes the panel and keeps it.
    ASSERT_TRUE(d.choose(0, 2));
    // The panel is 260 high, so its centre lies 130 above the page's bottom when open and 130
    // below it when closed.
    EXPECT_EQ(form->pickerPanel()->center(), (ui::Point{160, bottom - 130}));
    EXPECT_EQ(d.choice(0), "Oolong");
    ASSERT_TRUE(d.input.tapText("完成"));
    EXPECT_EQ(form->pickerPanel()->center(), (ui::Point{160, bottom + 130}));
    EXPECT_EQ(d.choice(0), "Oolong");

    // Opening the second field shows its own choice, not the row chosen in the first.
    ASSERT_TRUE(d.tap(form->fieldControl(1)));
    // The picker last stood at row 2 for the first field; row 0 here shows that opening loads the
    // second field's choice.
    EXPECT_EQ(form->picker()->selectedRowInComponent(0), 0);
    EXPECT_EQ(d.choice(1), "Longjing");
    // "取消" gives the field back the row it had when the panel opened.
    form->picker()->scrollToRow(1, 0);
    EXPECT_EQ(d.choice(1), "Puer");
    ASSERT_TRUE(d.input.tapText("取消"));
    EXPECT_EQ(d.choice(1), "Longjing");
    // The restored choice has to be in the option dictionaries too, since the caption alone would
    // not decide what is sent.
    EXPECT_EQ(form->info()->cellItems[1]->options[0].find("select")->description(), "1");
    EXPECT_EQ(form->info()->cellItems[1]->options[1].find("select")->description(), "0");

    // Reopening the first field shows its row, and a tap on a picker row below the chosen one
    // turns to it.
    ASSERT_TRUE(d.tap(form->fieldControl(0)));
    EXPECT_EQ(form->picker()->selectedRowInComponent(0), 2);
    ASSERT_TRUE(d.input.tapText("取消"));
    EXPECT_EQ(d.choice(0), "Oolong");
    ASSERT_TRUE(d.tap(form->fieldControl(1)));
    // The row under the chosen one: the picker's middle band is 92 points below its top, 44 below
    // the panel's, which stands 260 above the bottom of the window.
    ASSERT_TRUE(d.input.tap({160, 568 - 260 + 44 + 92 + 32 + 16}));
    // The tap is at 568 - 260 + 44 + 92 + 32 + 16 = 492: past the 32 points of the middle band and
    // 16 into the next row, its centre. It moves the field from row 0 to row 1.
    EXPECT_EQ(d.choice(1), "Puer");
}

// Makes sure that a form longer than its view can be scrolled to the end by touch, even when the
// stroke begins on a control. Strokes must not be taken for taps, which would open the keyboard or
// a picker.
TEST_F(DynamicCommitViewTest, StrokesUpTheFormBringItsSubmitButtonIntoSightWithoutEditing) {
    auto form = show(sampleForm());
    auto& scroll = *form->scrollView();
    const auto button = form->submitButton();
    EXPECT_GE(scroll.contentSize().height, button->frame().maxY() + 20);
    // Fields without a control give null and are skipped; the others must all end above the
    // button.
    for (size_t i = 0; i < form->info()->cellItems.size(); ++i)
        if (auto control = form->fieldControl(i)) EXPECT_LT(control->frame().maxY(), button->frame().y());

    // A stroke up that starts on a text field moves the form, as do strokes up the middle of the
    // screen wherever they start: on a label, a choice or a text field.
    auto name = form->fieldControl(0);
    // Touches are given in window coordinates, so the field's bounds are converted before its
    // middle is used.
    const ui::Rect field = name->convertRectToView(name->bounds(), nullptr);
    ASSERT_TRUE(input().swipe(ui::SwipeDirectionUp, {field.midX(), field.midY()}, 100));
    settle();
    EXPECT_EQ(scroll.contentOffset().y, 100);
    // The strokes add up to more than the form needs and the offset stops at its maximum, so the
    // exact count does not matter.
    for (int stroke = 0; stroke < 8; ++stroke) {
        ASSERT_TRUE(input().swipe(ui::SwipeDirectionUp, {160, 284}, 100));
        settle();
    }
    EXPECT_EQ(scroll.contentOffset().y, scroll.maximumContentOffset().y);
    const ui::Rect shown = form->convertRectToView(form->bounds(), nullptr);
    // Both rectangles are brought into window coordinates, since the button's own frame is
    // measured in the scrolled content.
    const ui::Rect onScreen = button->convertRectToView(button->bounds(), nullptr);
    EXPECT_GE(onScreen.minY(), shown.minY());
    EXPECT_LE(onScreen.maxY(), shown.maxY()) << "the submit button is in sight";
    EXPECT_FALSE(form->fieldControl(0)->isFirstResponder()) << "no field was edited";

    ASSERT_TRUE(input().tapView(button));
    settle();
    // The toast for the empty name proves that the tap reached the button where it now stands.
    EXPECT_TRUE(shows("姓名 Name栏不能为空!"));
    clearToasts();

    // And back down to the first field.
    for (int stroke = 0; stroke < 8; ++stroke) {
        ASSERT_TRUE(input().swipe(ui::SwipeDirectionDown, {160, 284}, 100));
        settle();
    }
    EXPECT_EQ(scroll.contentOffset().y, 0);
}

// Covers the helpers that two kinds of field share: the keyboard for the text view and one date
// picker for both date buttons. The order of the taps matters, as a tap both toggles the picker
// and decides which field its changes go to.
TEST_F(DynamicCommitViewTest, KeyboardDatePickerAndTouchesOnTheForm) {
    auto form = show(formWithFields("[" + field("6", "When", "3", "3", "40", false) + "," +
                                    field("7", "Later", "3", "3", "40", false) + "," +
                                    field("3", "Name", "3", "0", "32", false) + "]"));
    FormDriver d(form, window);
    auto first = std::dynamic_pointer_cast<ui::Button>(form->fieldControl(0));
    auto second = std::dynamic_pointer_cast<ui::Button>(form->fieldControl(1));
    auto text = std::dynamic_pointer_cast<ui::TextView>(form->fieldControl(2));
    // Kept from before editing, to show that the added length is removed again afterwards.
    const ui::Size contentSize = form->scrollView()->contentSize();

    // While a text is edited the content is 250 points longer, with the text view 20 points below
    // the top; the return key closes the keyboard, inserts nothing and puts the content back.
    ASSERT_TRUE(d.tap(text));
    EXPECT_EQ(form->scrollView()->contentSize().height, contentSize.height + 250);
    EXPECT_EQ(form->scrollView()->contentOffset().y, text->frame().y() - 20);
    ASSERT_TRUE(d.input.typeText("Lin\n"));
    EXPECT_EQ(text->text(), "Lin");
    EXPECT_FALSE(text->isEditing());
    EXPECT_EQ(form->scrollView()->contentSize(), contentSize);

    // One date picker serves both date fields: a tap shows or hides it, and its changes go to the
    // field tapped last.
    form->scrollView()->setContentOffset({0, 0});
    ASSERT_TRUE(d.input.tapView(first));
    EXPECT_FALSE(form->datePicker()->isHidden());
    ASSERT_TRUE(d.input.tapView(first));
    EXPECT_TRUE(form->datePicker()->isHidden());
    ASSERT_TRUE(d.input.tapView(first));
    // The picker is open from the tap before, so this one hides it, yet it makes the second field
    // the target. The changes below therefore reach the second field although the picker is not
    // visible.
    ASSERT_TRUE(d.input.tapView(second));
    EXPECT_TRUE(form->datePicker()->isHidden());
    // A day and an hour ahead, so that the new text differs from the building time in both its
    // date and its hour.
    const ns::Date later = ns::Date::now().addingTimeInterval(86400 + 3600);
    form->datePicker()->turnToDate(later);
    EXPECT_EQ(second->title(ui::ControlStateNormal),
              ns::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(later));
    // The first field keeps its time, which shows that the shared picker writes to one field only.
    EXPECT_EQ(first->title(ui::ControlStateNormal), nowText());
    // Not before the form was built.
    form->datePicker()->turnToDate(ns::Date::now().addingTimeInterval(-86400));
    // A day in the past is below the picker's minimum, so the field falls back to the time of
    // building.
    EXPECT_EQ(second->title(ui::ControlStateNormal), nowText());

    // A touch on the form outside its controls closes the date picker and the keyboard.
    ASSERT_TRUE(d.tap(text));
    EXPECT_TRUE(text->isEditing());
    // Editing has scrolled the text view towards the top, so the form is put back for the touches
    // that follow. At offset 0 the title ends at x = 290, and the later touch at x = 300 falls
    // beside it, on no control.
    form->scrollView()->setContentOffset({0, 0});
    ASSERT_TRUE(d.input.tapView(first));
    EXPECT_FALSE(form->datePicker()->isHidden());
    ASSERT_TRUE(d.input.tap({300, 20 + 30}));
    EXPECT_TRUE(form->datePicker()->isHidden());
    // One touch has to close both helpers, since the keyboard and the date picker were open
    // together.
    EXPECT_FALSE(text->isEditing());
}

}  // namespace
