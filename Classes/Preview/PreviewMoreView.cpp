/*
 * Shows the platform user's settings and carries out their rows. viewDidLoad() builds the fixed
 * layout in a scroll view; taps then reach itemBtn() by row tag, and rows that need consent open a
 * dialog whose answer comes back to didDismissWithButtonIndex() by dialog tag. The cache size and
 * the removal are left to the app list, held weakly, and the size label doubles as the record of
 * whether there is anything to clear. Logging out first reports the device token on a worker and
 * ends the stored session after the platform accepts, or at once when there is nothing to report.
 */
#include "Classes/Preview/PreviewMoreView.h"

#include <cstdio>

#include "Classes/Preview/PreViewLoginView.h"
#include "Classes/Preview/PreviewAboutView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/PushFlag.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keychain.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

constexpr const char* kDeviceTokenKey = "deviceTokenUserDefaults";
constexpr const char* kPushOn = "sys_pre_pushon.png";
constexpr const char* kPushOff = "sys_pre_pushoff.png";
constexpr double kRowHeight = 44;

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const std::string& text, const ui::Color& color) {
    return PreviewLook::makeLabel(frame, text, ui::Font::systemFont(16), color);
}

}  // namespace

std::shared_ptr<PreviewMoreView> PreviewMoreView::self() {
    return std::static_pointer_cast<PreviewMoreView>(shared_from_this());
}

std::string PreviewMoreView::cacheSizeText(uint64_t bytes) {
    // An empty text means more than a blank label: clearCache() on this screen reads it as nothing
    // to remove.
    if (bytes == 0) return {};
    const float n = static_cast<float>(bytes);
    char text[64];
    const float m = n / 1000000.0f;
    // The tests are strict, so a value of exactly one unit stays in the smaller one: 1000000 bytes
    // give (1000K) and 1000 bytes give (1000B), while 2500000 give (2.50M) and 12345 give (12K).
    if (m > 1) {
        std::snprintf(text, sizeof text, "(%.2fM)", static_cast<double>(m));
    } else if (const float k = n / 1000.0f; k > 1) {
        std::snprintf(text, sizeof text, "(%.0fK)", static_cast<double>(k));
    } else {
        std::snprintf(text, sizeof text, "(%.0fB)", static_cast<double>(n));
    }
    return text;
}

void PreviewMoreView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    // Read before loadSubViews(), which picks the switch picture from it.
    pushStatus_ = PushFlag::isOn(PushFlag::platformUserId());
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    PreviewLook::addBackdrop(s);
    scrollView_ = ui::ScrollView::create({0, 44, w, h - 44});
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBounces(true);
    s->addSubview(scrollView_);
    // The bar keeps this handler and the screen keeps the bar's parent view, so a strong pointer
    // here would hold the screen alive in a circle.
    std::weak_ptr<PreviewMoreView> weak = self();
    PreviewLook::addTopBar(s, "更多", [weak] {
        if (auto me = weak.lock()) me->backBtn();
    });
    loadSubViews();
    dicView_ = PreviewLook::addIndicator(s);
}

void PreviewMoreView::viewDidAppear(bool animated) {
    IOS7ViewController::viewDidAppear(animated);
    // Measured at each appearance and not in viewDidLoad(), so the figure is also renewed on
    // return from a screen pushed above this one. The walk over the files runs on the calling
    // thread.
    updateCacheSize();
}

std::shared_ptr<ui::View> PreviewMoreView::addPanel(double y, double height) {
    const double w = scrollView_->bounds().width();
    auto panel = ui::View::create({8, y, w - 16, height});
    panel->setBackgroundColor(ui::Color::clear());
    // The shadow reaches past the panel: for a width of 320 the panel is 304 wide and the shadow
    // 309, 2.5 more on either side, with 2 points above and 3 below.
    auto shadow = ui::ImageView::create({-2.5, -2, w - 11, height + 5});
    if (auto picture = ui::Image::imageNamed("sys_pre_shadowbg.png"))
        shadow->setImage(picture->resizableImage({10, 10, 10, 10}));
    panel->addSubview(shadow);
    scrollView_->addSubview(panel);
    return panel;
}

std::shared_ptr<ui::Button> PreviewMoreView::addRow(const std::shared_ptr<ui::View>& panel, int tag, double y,
                                                    const std::string& name, const std::string& arrow) {
    auto row = ui::Button::buttonWithType(ui::ButtonType::Custom);
    row->setFrame({0, y, panel->bounds().width(), kRowHeight});
    row->setBackgroundColor(ui::Color::clear());
    row->setTag(tag);
    // Tag 0 marks a row that does nothing when tapped, such as the push row, whose switch is a
    // button of its own.
    if (tag != 0) {
        std::weak_ptr<PreviewMoreView> weak = self();
        row->addTarget(
            [weak](ui::Control& sender) {
                if (auto me = weak.lock()) me->itemBtn(sender);
            },
            ui::ControlEventTouchUpInside);
    }
    if (!name.empty()) row->addSubview(makeLabel({12, 0, 195, kRowHeight}, name, ui::Color::whiteColor()));
    if (!arrow.empty()) row->addSubview(PreviewLook::makePicture({252, 4, 36, 36}, arrow));
    panel->addSubview(row);
    return row;
}

void PreviewMoreView::loadSubViews() {
    const ui::Color value = PreviewLook::valueColor();
    scrollView_->addSubview(PreviewLook::makePicture({66, 17, 188, 117}, "sys_pre_morelogo.png"));

    // Four rows of 44 make 176 points, so this panel ends at 319 and the second one at 330 leaves
    // a gap of 11.
    auto first = addPanel(143, 4 * kRowHeight);
    addRow(first, kAboutRow, 0, "关于Lumora助手", "sys_pre_moreright1.png");

    auto version = addRow(first, kVersionRow, kRowHeight, "应用版本", "sys_pre_moreright2.png");
    version->addSubview(makeLabel({80, 0, 50, kRowHeight}, "v2.0", value));
    newImageView_ = PreviewLook::makePicture({122, 14, 30, 16}, "sys_pre_morenew.png");
    auto login = loginView_.lock();
    // The same test as in updateCheck(), but made once at layout: the badge does not follow a
    // version record that arrives later.
    newImageView_->setHidden(!(login && login->versionDict().isDictionary()));
    version->addSubview(newImageView_);

    auto clear = addRow(first, kClearRow, 2 * kRowHeight, "清除缓存", "sys_pre_moreright3.png");
    cacheSizeLabel_ = makeLabel({82, 0, 100, kRowHeight}, "", value);
    clear->addSubview(cacheSizeLabel_);

    auto push = addRow(first, 0, 3 * kRowHeight, "接收消息通知", "");
    pushButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    pushButton_->setFrame({245, 4, 39, 36});
    pushButton_->setImage(ui::Image::imageNamed(pushStatus_ ? kPushOn : kPushOff));
    std::weak_ptr<PreviewMoreView> weak = self();
    pushButton_->addTarget(
        [weak](ui::Control& sender) {
            if (auto me = weak.lock()) me->pushBtn(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    push->addSubview(pushButton_);

    // Lines at 44, 88 and 132, between the four rows; added after the rows so that they lie on top
    // of them.
    for (int i = 1; i <= 3; ++i)
        first->addSubview(PreviewLook::makePicture({0, i * kRowHeight, first->bounds().width(), 1},
                                                   "sys_pre_applineh.png"));

    auto second = addPanel(330, kRowHeight);
    auto user = addRow(second, kUserRow, 0, "", "sys_pre_moreright4.png");
    userPicView_ = ui::ImageView::create({12, 6, 32, 32});
    user->addSubview(userPicView_);
    net::WebImage::setImageWithURL(userPicView_, userPicUrl_,
                                   ui::Image::imageNamed("sys_pre_moreheaddefault.png"));
    // The mask has the photo's frame and is added after it, so it covers the photo whenever that
    // finishes loading.
    user->addSubview(PreviewLook::makePicture({12, 6, 32, 32}, "sys_pre_moreheadmask.png"));
    user->addSubview(makeLabel({52, 0, 150, kRowHeight}, userName_, value));

    const ui::Rect b = scrollView_->bounds();
    // One point taller than the visible area, so the content can be dragged and bounces although
    // it may fit.
    scrollView_->setContentSize({b.width(), b.height() + 1});
}

void PreviewMoreView::updateCacheSize() {
    auto list = listView_.lock();
    cacheSizeLabel_->setText(cacheSizeText(list ? list->contentSizeOfCache() : 0));
}

void PreviewMoreView::itemBtn(ui::Control& sender) {
    switch (sender.tag()) {
        case kAboutRow: {
            auto about = std::make_shared<PreviewAboutView>();
            about->setAboutUrl(ServiceSettings::current().serviceBaseUrl + "/preview/index.html");
            if (auto& nav = AppState::shared().navigationController) nav->pushViewController(about, true);
            break;
        }
        case kVersionRow:
            updateCheck();
            break;
        case kClearRow:
            clearCache();
            break;
        case kUserRow:
            logOut();
            break;
        default:
            break;
    }
}

void PreviewMoreView::pushBtn(ui::Button& sender) {
    pushStatus_ = !pushStatus_;
    PushFlag::set(PushFlag::platformUserId(), pushStatus_);
    sender.setImage(ui::Image::imageNamed(pushStatus_ ? kPushOn : kPushOff));
    LumoraAppDelegate::shared().previewUpdatePushRecordStatus(pushStatus_);
}

void PreviewMoreView::updateCheck() {
    auto login = loginView_.lock();
    if (!login || !login->versionDict().isDictionary())
        return PreviewLook::toastCentre("当前版本为最新版本！");
    const ns::Value& record = login->versionDict();
    auto alert = CustomAlertView::create("提示", record["verTxt"].description(), self(), "取消", {"确定"});
    // The address travels in the dialog, so the confirmation opens the one this text belonged to
    // even if the record is replaced meanwhile.
    alert->setUrl(record["verUrl"].description());
    alert->setTag(kUpdateAlertTag);
    alert->show();
}

void PreviewMoreView::clearCache() {
    if (cacheSizeLabel_->text().empty()) return PreviewLook::toastCentre("没有缓存需要清理！");
    auto alert = ui::AlertView::create("确定清除缓存？", "", self(), "取消", {"确定"});
    alert->setTag(kClearAlertTag);
    alert->show();
}

void PreviewMoreView::logOut() {
    auto alert = ui::AlertView::create("是否退出当前账号重新登录？", "", self(), "取消", {"确定"});
    alert->setTag(kLogOutAlertTag);
    alert->show();
}

void PreviewMoreView::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    if (index != 1) return;
    switch (alert.tag()) {
        case kClearAlertTag:
            // After a full success the label is emptied without measuring. After a failure some
            // directories may be gone and others not, so the size is taken again.
            if (auto list = listView_.lock()) {
                if (list->clearCache())
                    cacheSizeLabel_->setText("");
                else
                    updateCacheSize();
            }
            break;
        case kLogOutAlertTag:
            // The device no longer receives the user's messages (NO: push off).
            previewUpdatePushRecordStatus(false);
            break;
        case kUpdateAlertTag:
            // As on the sign-in screen: the person confirmed the platform's address.
            if (auto* custom = dynamic_cast<CustomAlertView*>(&alert))
                ui::Application::shared().openURL(custom->url());
            break;
        default:
            break;
    }
}

void PreviewMoreView::previewUpdatePushRecordStatus(bool status) {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const std::string saved = defaults.stringForKey(kDeviceTokenKey).value_or("");
    const ns::Value userId = defaults.objectForKey(PreviewKeys::kLoginUserDefaults)["userId"];
    // Nothing to tell the platform: the session simply ends.
    if (ns::utf16Length(saved) <= 71 || userId.longLongValue() < 1) {
        endSession();
        return backBtn2();
    }

    ns::Value request(ns::Dictionary{});
    request.set("userId", userId);
    // The guard above asks for at least 72 units, so 71 characters are left after the first one is
    // dropped. For a 73-character text this takes positions 1 to 71 and leaves out both ends.
    request.set("token", saved.substr(1, 71));
    request.set("status", status ? "1" : "0");
    sView()->bringSubviewToFront(dicView_);
    dicView_->startAnimating();
    // The log-out is the member's, not the screen's: its answer ends the session and is told even
    // when he has left the screen meanwhile.
    std::weak_ptr<PreviewMoreView> weak = self();
    // The worker has the request by capture and touches no view; the answer is posted back to the
    // main loop, where the weak pointer is locked again.
    ns::RunLoop::main().detach([weak, request] {
        auto reply = PreviewService::call("push.ws", "updatePushRecordStatus", request);
        ns::RunLoop::main().post([weak, reply = std::move(reply)] {
            const auto me = weak.lock();
            if (me) me->dicView_->stopAnimating();
            // Both failure paths leave the session in place, so the user stays signed in and can
            // try again.
            if (!reply) return PreviewLook::toastCentre("网络连接失败！");
            if (!PreviewService::succeeded(*reply)) return PreviewLook::toastCentre("注销失败！");
            PreviewLook::toastCentre("注销成功！");
            // Works without the screen, since endSession() is static and uses no member; the
            // return to the earlier screens does need it.
            endSession();
            if (me) me->backBtn2();
        });
    });
}

void PreviewMoreView::endSession() {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(PreviewKeys::kLoginUserDefaults);
    // The next person on this device gets the name filled in, never the password.
    const ns::Value remembered = defaults.objectForKey(PreviewKeys::kUserInfoUserDefaults);
    if (remembered["userName"].isString()) {
        const std::string name(remembered["userName"].string());
        ui::Keychain::deletePassword(PreviewKeys::kPasswordService, name);
        // The record is replaced, not edited: whatever other fields it had are dropped and the
        // name alone stays.
        defaults.setObject(ns::Value(ns::Dictionary{{"userName", name}}), PreviewKeys::kUserInfoUserDefaults);
    }
    defaults.synchronize();
    // The platform's record of push messages now belongs to whoever signs in next: the list reports
    // his switch again.
    LumoraAppDelegate::shared().pushStatusOnce = -1;
}

void PreviewMoreView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

void PreviewMoreView::backBtn2() {
    auto& nav = AppState::shared().navigationController;
    // Only from the top: a screen left while its report ran pops nothing of others.
    if (!nav || nav->topViewController().get() != this) return;
    // Two levels are left in one go: this screen without animation, then the one below it with
    // animation. Animating both would start the second transition while the first still runs.
    nav->popViewController(false);
    nav->popViewController(true);
}
