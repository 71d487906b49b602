/*
 * Accepts the answers to a form and stores them. submitForm loads the form's fields and their
 * options into a map, checks each answer against it, then looks for required fields without an
 * answer. The first problem ends the call with a refusal, and the database is written only after
 * the last check has passed.
 */
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "PlatformServer/MethodRegistry.h"

namespace platform_server {

namespace {

nlohmann::json refusal(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// A value sent as text or as a whole number, as text; absent for anything else.
std::optional<std::string> textOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // A boolean or a fraction such as 1.5 is not an integer to nlohmann::json and stays absent. 12
    // becomes "12", so a client may send an id in either form.
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return std::nullopt;
}

// type 1 is a single choice and 2 a multiple choice; for other types submitForm does not consult
// the options.
struct Field {
    std::string label;
    long long type = 0;
    bool required = false;
    std::set<std::string> options;
};

std::map<std::string, Field> fieldsOf(MethodContext& context, long long formId) {
    std::map<std::string, Field> fields;
    for (const auto& row : context.database.query(
             "SELECT fieldId, label, type, required FROM form_fields WHERE formId = ?", {formId}))
        fields[row["fieldId"].get<std::string>()] = {row["label"].get<std::string>(),
                                                     row["type"].get<long long>(),
                                                     row["required"].get<long long>() != 0,
                                                     {}};
    // Options come second because the loop above assigns whole Field values and would wipe them.
    for (const auto& row :
         context.database.query("SELECT fieldId, optionId FROM form_options WHERE formId = ?", {formId}))
        fields[row["fieldId"].get<std::string>()].options.insert(row["optionId"].get<std::string>());
    return fields;
}

// Whether a choice answer names options of the field: one for a single choice, one or more
// (comma-separated, none twice) for a multiple choice.
bool choosesOptions(const Field& field, const std::string& answer) {
    std::set<std::string> chosen;
    std::stringstream parts(answer);
    // "3,5" gives two parts, while "3,3" fails at the second insert.
    for (std::string id; std::getline(parts, id, ',');)
        if (!field.options.count(id) || !chosen.insert(id).second) return false;
    // getline yields no empty part after a final comma, so "3," needs its own test. Testing chosen
    // first keeps back() from being called on an empty answer.
    if (chosen.empty() || answer.back() == ',') return false;
    return field.type == 2 || chosen.size() == 1;
}

// form.ws submitForm {formId, phoneId, answers: [{itemId, answer}]}: the answers of one device to a
// form, kept when every answer belongs to a field of the form and every required field is answered.
nlohmann::json submitForm(const nlohmann::json& request, MethodContext& context) {
    auto formId = integerMember(request, "formId");
    if (!formId || context.database.query("SELECT id FROM forms WHERE id = ?", {*formId}).empty())
        return refusal("表单不存在");
    const nlohmann::json* phoneMember = requestMember(request, "phoneId");
    const auto phoneId = phoneMember ? textOf(*phoneMember) : std::nullopt;
    if (!phoneId) return refusal("设备标识无效");
    const nlohmann::json* answerList = requestMember(request, "answers");
    if (!answerList || !answerList->is_array()) return refusal("答案格式不正确");

    const auto fields = fieldsOf(context, *formId);
    std::map<std::string, std::string> answers;
    for (const auto& entry : *answerList) {
        const nlohmann::json* itemMember = requestMember(entry, "itemId");
        const nlohmann::json* answerMember = requestMember(entry, "answer");
        if (!itemMember || !answerMember) return refusal("答案格式不正确");
        const auto itemId = textOf(*itemMember);
        const auto answer = textOf(*answerMember);
        // An empty answer is refused even for an optional field; such a field has to be left out
        // of the list.
        if (!itemId || !answer || answer->empty()) return refusal("答案格式不正确");
        const auto field = fields.find(*itemId);
        if (field == fields.end()) return refusal("表单项不存在");
        if ((field->second.type == 1 || field->second.type == 2) && !choosesOptions(field->second, *answer))
            return refusal(field->second.label + "栏的选项不存在");
        // emplace does not overwrite, so a second answer to one field is refused, also when its id
        // comes once as 12 and once as "12".
        if (!answers.emplace(*itemId, *answer).second) return refusal("答案格式不正确");
    }
    // Presence is enough here, since empty answers were refused above.
    for (const auto& [fieldId, field] : fields)
        if (field.required && !answers.count(fieldId)) return refusal(field.label + "栏不能为空");

    const auto submission = context.database.query(
        "INSERT INTO form_submissions (formId, phoneId) VALUES (?, ?) RETURNING id", {*formId, *phoneId});
    const long long submissionId = submission[0]["id"].get<long long>();
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [fieldId, answer] : answers) rows.push_back({{"fieldId", fieldId}, {"answer", answer}});
    // One statement stores the whole set: json_each turns the array into one row per answer. An
    // empty array, possible when no field is required, adds no rows and leaves just the
    // submission.
    context.database.run(
        "INSERT INTO form_answers (submissionId, fieldId, answer) "
        "SELECT ?, json_extract(value, '$.fieldId'), json_extract(value, '$.answer') FROM json_each(?)",
        {submissionId, rows.dump()});
    return {{"retFlag", true}, {"retMsg", "提交成功"}};
}

}  // namespace

void registerFormMethods(MethodRegistry& registry) {
    registry.registerMethod("form.ws", "submitForm", submitForm);
}

}  // namespace platform_server
