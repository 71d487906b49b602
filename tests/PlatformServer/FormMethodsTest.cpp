// form.ws submitForm: answers kept in SQLite, and the requests a form would refuse.
#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// Submits answers to form 90, which the server knows from the start, and reads the tables back to
// see what was kept. Its field 9001 is required text, 9002 a single choice and 9003 a multiple
// choice.
class FormMethodsTest : public ServerFixture {
protected:
    // The reply of submitForm as the client sends it: the JSON in paramJson.
    json submit(const json& request) { return soapReply("form.ws", "submitForm", request, {}, "paramJson"); }

    // Takes a list of pairs and not a JSON object, so that a test can name the same field twice
    // and the order of the answers stays as written.
    static json answers(std::initializer_list<std::pair<const char*, json>> list) {
        json out = json::array();
        for (const auto& [item, answer] : list) out.push_back({{"itemId", item}, {"answer", answer}});
        return out;
    }

    // Wraps the answers in a valid form and device id, which leaves the answers as the one
    // possible reason for a refusal.
    json feedback(json answerList) {
        return {{"formId", "90"}, {"phoneId", "DEVICE-9"}, {"answers", std::move(answerList)}};
    }
};

TEST_F(FormMethodsTest, KeepsTheAnswersOfAFilledForm) {
    // A multiple choice sends its option ids joined by commas in one string, as in 11,13.
    const json reply = submit(
        feedback(answers({{"9001", "Lin"}, {"9002", "5"}, {"9003", "11,13"}, {"9006", "2026-12-18 10:00"}})));
    EXPECT_EQ(reply["retFlag"], true);
    // The form id may come as a number; an answer as a number too.
    EXPECT_EQ(submit({{"formId", 90},
                      {"phoneId", "DEVICE-9"},
                      {"answers", answers({{"9001", "Wu"}, {"9002", 3}})}})["retFlag"],
              true);
    // Sorting by submission and then by field gives a fixed order: four rows of the first
    // submission, then two of the second.
    const auto rows = server.database().query(
        "SELECT s.id, s.phoneId, a.fieldId, a.answer FROM form_submissions s JOIN form_answers a ON "
        "a.submissionId = s.id "
        "WHERE s.formId = 90 ORDER BY s.id, a.fieldId");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0]["phoneId"], "DEVICE-9");
    // Answers are kept as text, so the number 3 comes back as "3", and 11,13 stays one answer and
    // is not split into rows.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"9001", "Lin"}, {"9002", "5"}, {"9003", "11,13"}, {"9006", "2026-12-18 10:00"},
        {"9001", "Wu"},  {"9002", "3"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i]["fieldId"], expected[i].first) << i;
        EXPECT_EQ(rows[i]["answer"], expected[i].second) << i;
    }
}

TEST_F(FormMethodsTest, RefusesWhatTheFormDoesNotAsk) {
    // The message tells which check refused the request. A missing form id gets the same answer as
    // an unknown form, and messages about one field begin with its title. Options 5 and 3 are each
    // valid alone, but "5,3" is refused because the field takes one; "11," fails for the empty
    // option after the comma.
    const struct {
        const char* name;
        json request;
        const char* message;
    } table[] = {
        {"unknown form", {{"formId", "77"}, {"phoneId", "D"}, {"answers", json::array()}}, "表单不存在"},
        {"no form id", {{"phoneId", "D"}, {"answers", json::array()}}, "表单不存在"},
        {"no device",
         {{"formId", "90"}, {"answers", answers({{"9001", "Lin"}, {"9002", "5"}})}},
         "设备标识无效"},
        {"answers not a list",
         {{"formId", "90"}, {"phoneId", "D"}, {"answers", "9001=Lin"}},
         "答案格式不正确"},
        {"field of another form", feedback(answers({{"9001", "Lin"}, {"9002", "5"}, {"8801", "x"}})),
         "表单项不存在"},
        {"same field twice", feedback(answers({{"9001", "Lin"}, {"9001", "Wu"}, {"9002", "5"}})),
         "答案格式不正确"},
        {"empty answer", feedback(answers({{"9001", ""}, {"9002", "5"}})), "答案格式不正确"},
        {"required field missing", feedback(answers({{"9002", "5"}})), "称呼 Name栏不能为空"},
        {"unknown option", feedback(answers({{"9001", "Lin"}, {"9002", "4"}})),
         "满意度 Rating栏的选项不存在"},
        {"two options of a single choice", feedback(answers({{"9001", "Lin"}, {"9002", "5,3"}})),
         "满意度 Rating栏的选项不存在"},
        {"option twice", feedback(answers({{"9001", "Lin"}, {"9002", "5"}, {"9003", "11,11"}})),
         "常用功能 Features used栏的选项不存在"},
        {"trailing comma", feedback(answers({{"9001", "Lin"}, {"9002", "5"}, {"9003", "11,"}})),
         "常用功能 Features used栏的选项不存在"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const json reply = submit(row.request);
        EXPECT_EQ(reply["retFlag"], false);
        EXPECT_EQ(reply["retMsg"], row.message);
    }
    // A refused form must leave nothing behind, even when good answers come before the bad one, as
    // with the field of another form.
    EXPECT_TRUE(server.database().query("SELECT id FROM form_submissions").empty());
}

}  // namespace
