/*
 * Builds the common frame of the account editors and carries one save from the button to the
 * stored session. An editor calls buildFrame() once, then in doneBtn() makes a request() and
 * passes it to send(). The call runs on a worker, and finish() takes the reply, shows a toast and
 * on success hands the request to the editor's saved(). The sending_ flag spans that whole path
 * and lets one save run at a time.
 */
#include "Classes/Member/ProfileEditorView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextField.h"

using namespace MemberLook;

void ProfileEditorView::buildFrame(const std::string& title, const ui::Color& background, bool backButton,
                                   const std::string& saveText, const std::string& savePicture) {
    const auto& s = sView();
    const ui::Rect b = s->bounds();
    s->setBackgroundColor(background);
    // The body fills what the 44-point bar leaves: on a screen 568 high it is 524 high. It is
    // added before the bar and the busy indicator, so both lie above whatever an editor puts into
    // it.
    moveView_ = makeLine({0, 44, b.width(), b.height() - 44}, ui::Color::clear());
    s->addSubview(moveView_);
    // The button handlers hold the screen weakly, since the screen owns the buttons through its
    // views and a strong pointer would make a cycle.
    std::weak_ptr<ProfileEditorView> weak = std::static_pointer_cast<ProfileEditorView>(shared_from_this());
    TopBar top = addTopBar(s);
    addTitle(top, title, true, false);
    if (backButton)
        addBarButton(top, kBackButton, "buy_btn_back.png", [weak] {
            if (auto me = weak.lock()) me->backBtn();
        });
    auto save = addBarButton(top, kRightButton, savePicture, [weak] {
        if (auto me = weak.lock()) me->doneBtn();
    });
    if (!saveText.empty()) {
        save->setTitle(saveText);
        save->setTitleColor(ui::Color::whiteColor());
        save->titleLabel()->setFont(ui::Font::systemFont(13));
    }
    dicView_ = addBusyIndicator(s);
}

ns::Value ProfileEditorView::request(std::initializer_list<std::pair<std::string, std::string>> values) {
    const auto& app = AppState::shared();
    ns::Value request(ns::Dictionary{{"appId", app.myCilentFlag}, {"id", app.userId}});
    for (const auto& [key, value] : values) request.set(key, value);
    return request;
}

void ProfileEditorView::send(const Save& save, const ns::Value& request) {
    // A second press during a save is dropped, not queued.
    if (sending_) return;
    sending_ = true;
    startBusy(dicView_);
    const std::string method = save.method;
    ScreenWork::run(
        std::static_pointer_cast<ProfileEditorView>(shared_from_this()),
        [method, request] { return ServiceReply::call("member.ws", method, request); },
        [save, request](ProfileEditorView& me, const std::optional<ns::Value>& reply) {
            me.finish(save, request, reply);
        });
}

void ProfileEditorView::finish(const Save& save, const ns::Value& request,
                               const std::optional<ns::Value>& reply) {
    // Cleared before the outcome is looked at, so that a failed save can be tried again.
    sending_ = false;
    dicView_->stopAnimating();
    // An absent reply means that the call did not get through; a refusal does have a reply, whose
    // own message goes before the editor's text.
    if (!reply) return toastTop(ServiceReply::kNetworkFailure);
    if (!ServiceReply::succeeded(*reply)) return toastTop(ServiceReply::message(*reply, save.failure));
    toastTop(ServiceReply::message(*reply, save.success));
    // The editor gets the request that was sent, not the fields, which may have been changed while
    // the call was running.
    saved(request);
}

// Reads the whole record, changes one key and writes it back, so the other keys survive. A missing
// or malformed record is replaced by an empty one first.
void ProfileEditorView::writeSession(const std::string& key, const std::string& value) {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    ns::Value record = defaults.objectForKey(MemberSession::kDefaultsKey);
    if (!record.isDictionary()) record = ns::Value(ns::Dictionary{});
    record.set(key, value);
    defaults.setObject(record, MemberSession::kDefaultsKey);
    defaults.synchronize();
}

void ProfileEditorView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

bool ProfileEditorView::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}
