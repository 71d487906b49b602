/*
 * Checks the answers, sends them and brings the form back to a usable state. commitAction builds
 * the whole request from the fields and controls first, then hands it to loadData through
 * ScreenWork, so the sending step needs no view. submitting_, the disabled button and the busy
 * indicator are switched on together before the work starts and off together in submissionEnded.
 */
#include "Classes/Forms/CommitScrollView.h"
#include "Classes/Forms/DynamicCommitView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Foundation/Text.h"

namespace {

void toast(const std::string& text) {
    iToast::showText(text, iToast::Center, 1000);
}

// A field titled "电话" turns "%@栏不能为空!" into "电话栏不能为空!".
std::string fieldMessage(const char* format, const std::string& title) {
    return ns::replaceAll(format, "%@", title);
}

}  // namespace

// Fields are checked in form order and the first failure ends the walk, so the user sees one
// message at a time and no partial request is returned.
std::optional<ns::Value> DynamicCommitView::answerDictionary() {
    ns::Array answers;
    for (size_t i = 0; i < info_->cellItems.size(); ++i) {
        const DynamicCommitCellInfo& field = *info_->cellItems[i];
        const bool required = ns::textIntValue(field.fillFlag) == 1;
        std::optional<ns::Value> answer;
        if (field.type == "1") {
            for (const auto& option : field.options) {
                if (optionValue(option, "select").boolValue()) {
                    // The id keeps its own value type here, while a multiple choice below always
                    // answers with text.
                    answer = optionValue(option, "id");
                    break;
                }
            }
        } else if (field.type == "2") {
            std::string joined;
            for (const auto& option : field.options) {
                if (!optionValue(option, "select").boolValue()) continue;
                // With ids 4, 7 and 9, of which the first and last are selected, the answer is
                // "4,9".
                if (!joined.empty()) joined += ",";
                joined += optionValue(option, "id").description();
            }
            if (!joined.empty()) answer = ns::Value(joined);
        } else if (field.type == "3") {
            std::string value;
            auto control = fieldControl(i);
            if (field.inputType == "3") {
                // A date's answer is the title on its button, where changeDateTime puts the
                // formatted date.
                if (auto button = std::dynamic_pointer_cast<ui::Button>(control))
                    value = button->title(ui::ControlStateNormal);
            } else if (auto text = std::dynamic_pointer_cast<ui::TextView>(control)) {
                value = ns::trim(text->text());
            }
            // The format is checked only for a filled field; an empty one goes on to the required
            // check below.
            if (!value.empty() && ((field.inputType == "1" && !PublicMethod::validateTelephone(value)) ||
                                   (field.inputType == "2" && !PublicMethod::validateEmail(value)))) {
                toast(fieldMessage("%@栏格式不正确!", field.title));
                return std::nullopt;
            }
            if (!value.empty()) answer = ns::Value(value);
        } else {
            // Fields of other types are neither checked nor sent, even when marked as required.
            continue;
        }
        if (!answer) {
            // An optional field without an answer is left out of the list rather than sent empty.
            if (!required) continue;
            toast(fieldMessage("%@栏不能为空!", field.title));
            return std::nullopt;
        }
        ns::Value entry{ns::Dictionary{}};
        entry.set("itemId", field.cellId);
        entry.set("answer", *answer);
        answers.push_back(std::move(entry));
    }
    ns::Value request{ns::Dictionary{}};
    request.set("formId", info_->itemId);
    request.set("phoneId", AppState::shared().unqueSN);
    request.set("answers", ns::Value(std::move(answers)));
    return request;
}

void DynamicCommitView::commitAction() {
    if (submitting_) return;
    // Checked before anything is locked, so after a failed check the button still works.
    auto request = answerDictionary();
    if (!request) return;
    submitting_ = true;
    commitButton_->setEnabled(false);
    bringSubviewToFront(activityView_);
    activityView_->startAnimating();
    ScreenWork::run(
        self(), [request = std::move(*request)] { return loadData(request); },
        [](DynamicCommitView& me, bool succeeded) {
            me.submissionEnded();
            // Only a form that was taken is rebuilt; after a failure the user's entries stay for
            // another try.
            if (succeeded) me.resetItems();
        });
}

bool DynamicCommitView::loadData(const ns::Value& request) {
    auto json = JSONRepresentation(request);
    // A request that cannot be written as JSON goes out as an empty object.
    auto reply = ServiceCall::send("form.ws", "submitForm", json.value_or("{}"));
    bool succeeded = false;
    if (!reply) {
        toast("网络连接失败！");
    } else {
        auto value = JSONValue(*reply);
        // The order of the tests matters: a reply that is not JSON, or not a dictionary, counts as
        // a failure before its "retFlag" is read.
        succeeded = value && value->isDictionary() && (*value)["retFlag"].boolValue();
        toast(succeeded ? "提交成功！" : "提交失败！");
    }
    return succeeded;
}

void DynamicCommitView::submissionEnded() {
    submitting_ = false;
    commitButton_->setEnabled(true);
    activityView_->stopAnimating();
}
