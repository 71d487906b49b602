/*
 * Shows a grouped settings list whose sections depend on whether a member is signed in, and
 * carries out the actions behind its rows. Cell building and row selection share one mapping from
 * table section to group, so both must change together. pushStatus_ is the state of the push
 * choice; swicth_ displays it and may run ahead of it while a question is open. Callbacks that can
 * outlive the screen hold weak pointers to it.
 */
#include "Classes/Member/MemberSettingView.h"

#include <cstdio>

#include "Classes/Member/ChangePasswordView.h"
#include "Classes/Member/HeadPictureCache.h"
#include "Classes/Member/MemberInfoView.h"
#include "Classes/Member/MemberLook.h"
#include "Classes/Member/PushRecordLink.h"
#include "Classes/ShareFunction/AlertBlock.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/PushFlag.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/AlertController.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

using namespace MemberLook;

namespace {

ui::Color hairlineColor() {
    return PublicMethod::getColor("e2e2e2", 1);
}

}  // namespace

std::shared_ptr<MemberSettingView> MemberSettingView::self() {
    return std::static_pointer_cast<MemberSettingView>(shared_from_this());
}

// Divides by 1024 twice and keeps one decimal: 5242880 bytes give "5.0 M", 1600000 give "1.5 M".
// Even the largest uint64_t needs just 18 characters, so the buffer suffices.
std::string MemberSettingView::cacheSizeText(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f M", static_cast<double>(bytes) / 1024 / 1024);
    return text;
}

void MemberSettingView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    // The switch shows the choice kept for the platform user.
    pushStatus_ = PushFlag::isOn(PushFlag::platformUserId());
    const auto& s = sView();
    myTableView_ = addListFrame(s, "设置", call(self(), &MemberSettingView::backBtn), self(), self());
    myTableView_->setShowsVerticalScrollIndicator(false);
    dicView_ = addBusyIndicator(s);
}

int MemberSettingView::numberOfSectionsInTableView(ui::TableView&) {
    // The single section without a member still has index 0, for which numberOfRowsInSection gives
    // 3: the spacer, the push row and the cache row.
    return PublicMethod::checkUserLogin() ? 3 : 1;
}

double MemberSettingView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Row 0 of each section is an empty spacer that separates the groups; the real rows start at
    // 1.
    return indexPath.row == 0 ? 35 : 44;
}

std::shared_ptr<ui::TableViewCell> MemberSettingView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
    if (indexPath.row == 0) return spacerCell(35);
    const double width = ui::Screen::main().bounds().width();
    // Without a member the one section holds the push and cache rows.
    const int section = tableView.numberOfSections() == 1 ? 1 : indexPath.section;
    auto rounded = [](const ListRow& row) {
        row.panel->layer().cornerRadius = 5;
        row.panel->setClipsToBounds(true);
    };
    ListRow row;
    if (section == 0) {
        row =
            indexPath.row == 1 ? listRow("icon_05", "基本资料", true) : listRow("icon_12", "修改密码", true);
    } else if (section == 1 && indexPath.row == 1) {
        row = listRow("icon_24", "接收消息通知", false);
        // A rebuilt row creates a new switch, and swicth_ then points to the latest one.
        swicth_ = ui::Switch::create();
        swicth_->setFrame({width - 15 - 51, 8, 51, 31});
        swicth_->setOn(pushStatus_);
        row.cell->contentView()->addSubview(swicth_);
        // A transparent view with the switch's frame, added after it, takes the taps. The switch
        // therefore does not flip by itself; pushState decides and moves it with setOn.
        auto cover = makeLine(swicth_->frame(), ui::Color::clear());
        std::weak_ptr<MemberSettingView> weak = self();
        cover->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
                if (auto me = weak.lock()) me->pushState();
            }));
        row.cell->contentView()->addSubview(cover);
    } else if (section == 1) {
        row = listRow("icon_35", "清除缓存", true);
        auto size = ui::Label::create();
        size->setBackgroundColor(ui::Color::clear());
        size->setFont(ui::Font::systemFont(13));
        size->setTextColor(ui::Color::white(0.702));
        size->setText(cacheSizeText(net::ImageCache::shared().diskSize()));
        // The label is measured first so that its right edge can be fixed at width - 34: on a
        // 320-point screen a text 40 wide starts at 246 and ends at 286.
        size->sizeToFit();
        const double w = size->frame().width();
        size->setFrame({width - 34 - w, 15, w, 14});
        row.cell->contentView()->addSubview(size);
    } else {
        row = listRow("icon_41", "退出登录", false);
        // The panel is made clear so that the red of the cell behind it shows through.
        row.cell->setBackgroundColor(ui::Color::redColor());
        row.panel->setBackgroundColor(ui::Color::clear());
        row.title->setTextColor(ui::Color::whiteColor());
        row.cell->contentView()->addSubview(makePicture({width - 23, 14, 8, 13}, "icon_56"));
    }
    rounded(row);
    // The first real row also gets a line along its top. The lower line sits at 43.5, just inside
    // the 44-point row, and starts at 60 except in the cache row, where it runs from the left
    // edge.
    if (indexPath.row == 1) addHairline(row, 0, 0, hairlineColor());
    const bool cacheRow = section == 1 && indexPath.row == 2;
    addHairline(row, cacheRow ? 0 : 60, 43.5, hairlineColor());
    return row.cell;
}

void MemberSettingView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Spacers do nothing. The push row has no branch below either, since its cover view handles
    // the tap.
    if (indexPath.row == 0) return;
    const int section = tableView.numberOfSections() == 1 ? 1 : indexPath.section;
    auto navigation = navigationController();
    if (section == 0 && navigation) {
        if (indexPath.row == 1) navigation->pushViewController(std::make_shared<MemberInfoView>(), true);
        if (indexPath.row == 2) navigation->pushViewController(std::make_shared<ChangePasswordView>(), true);
    } else if (section == 1 && indexPath.row == 2) {
        std::weak_ptr<MemberSettingView> weak = self();
        confirm(
            "是否清除缓存?", kClearCacheAlert,
            [weak] {
                if (auto me = weak.lock()) me->clearCache();
            },
            nullptr);
    } else if (section == 2) {
        logoutBtn();
    }
}

void MemberSettingView::confirm(const std::string& message, int tag, std::function<void()> confirmed,
                                std::function<void()> cancelled) {
    // Both kinds of alert end in the same two callbacks, and either may be null, as the cache
    // question shows. The tag applies to the older alert alone, where index 0 is cancel and 1 is
    // confirm.
    if (AppState::shared().systemVersion >= 8) {
        auto alert = ui::AlertController::create("确认窗口", message, ui::AlertControllerStyle::Alert);
        alert->addAction({"取 消", ui::AlertActionStyle::Cancel, [cancelled](const ui::AlertAction&) {
                              if (cancelled) cancelled();
                          }});
        alert->addAction({"确 定", ui::AlertActionStyle::Default, [confirmed](const ui::AlertAction&) {
                              if (confirmed) confirmed();
                          }});
        presentViewController(alert, true);
        return;
    }
    auto alert = AlertBlock::create("确认窗口", message, "取 消", std::string("确 定"), [=](long index) {
        if (index == 1 && confirmed) confirmed();
        if (index == 0 && cancelled) cancelled();
    });
    alert->setTag(tag);
    alert->show();
}

void MemberSettingView::pushState() {
    if (!pushStatus_) {
        swicth_->setOn(true, true);
        return choosePush(true);
    }
    // The switch moves to off while the question is open, but pushStatus_ stays true until the
    // answer: confirming goes through choosePush, cancelling moves the switch back.
    swicth_->setOn(false, true);
    std::weak_ptr<MemberSettingView> weak = self();
    confirm(
        "关闭之后将接收不到推送", kPushOffAlert,
        [weak] {
            if (auto me = weak.lock()) me->choosePush(false);
        },
        [weak] {
            if (auto me = weak.lock()) me->swicth_->setOn(true, true);
        });
}

// Stores the choice first and undoes it if it is not accepted. Turning push on sets the flag to
// true; a refusal sets it back to false and returns the switch to off.
void MemberSettingView::choosePush(bool on) {
    const std::string user = PushFlag::platformUserId();
    pushStatus_ = on;
    PushFlag::set(user, on);
    std::weak_ptr<MemberSettingView> weak = self();
    // The user is captured by value so that the undo reaches the same user's flag, even if the
    // screen has closed by then; just the switch and pushStatus_ need the screen.
    auto done = [weak, user, on](bool accepted) {
        if (accepted) return;
        // The platform keeps sending as before: so does the switch.
        PushFlag::set(user, !on);
        toastCentre("推送设置失败！");
        if (auto me = weak.lock()) {
            me->pushStatus_ = !on;
            if (me->swicth_) me->swicth_->setOn(!on, true);
        }
    };
    // With no handler installed, nobody would call done, so the choice is undone at once.
    if (ScreenDirectory::installed(links::updatePushRecord))
        ScreenDirectory::open(links::updatePushRecord, on, done);
    else
        done(false);
}

void MemberSettingView::clearCache() {
    PublicMethod::waitingViewShow();
    net::ImageCache::shared().clearDisk();
    std::weak_ptr<MemberSettingView> weak = self();
    ns::RunLoop::main().performAfterDelay(1.0, [weak] {
        if (auto me = weak.lock()) me->reportResult();
    });
}

void MemberSettingView::reportResult() {
    PublicMethod::waitingViewHidden();
    PublicMethod::popToastView(0, "清理缓存成功!", 1500);
    // Rebuilding the rows makes the cache row read the disk size again; its label does not update
    // by itself.
    myTableView_->reloadData();
}

void MemberSettingView::logoutBtn() {
    std::weak_ptr<MemberSettingView> weak = self();
    auto alert = AlertBlock::create("", "确定退出当前账号？", "否", std::string("是"), [weak](long index) {
        // Index 1 is "是"; any other answer leaves the member signed in.
        if (index != 1) return;
        if (auto me = weak.lock()) me->logout();
    });
    alert->show();
}

void MemberSettingView::logout() {
    HeadPictureCache::remove();
    // The session ends before the notification is posted, so observers that look up the sign-in
    // state find the member signed out.
    MemberSession::end();
    toastCentre("注销成功！");
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", this);
    backBtn();
}

void MemberSettingView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
