/*
 * Shows the member's forum menu: a top bar over a table whose first row is a spacer and whose
 * other rows open screens. viewDidLoad builds the views, keeps the stored forum object in dict_
 * and observes new-message notifications; a count that arrives goes through updateNewMessageShow,
 * which reloads the table so that the messages row can show its badge. A tap builds a fresh record
 * from dict_ and hands it to the screen that is pushed. The look table, the heights, the badge and
 * the taps all depend on the same row numbers.
 */
#include "Classes/Forum/MemberMyTieBaViewViewController.h"

#include "Classes/Config/ClientBaseJson.h"
#include "Classes/Config/TiebaInfoJson.h"
#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumNewMessages.h"
#include "Classes/Forum/TiebaMyCollectView.h"
#include "Classes/Forum/TiebaMyHistoryView.h"
#include "Classes/Forum/TiebaMyMessageView.h"
#include "Classes/Forum/TiebaMyTopicView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BaseTopView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TableViewCell.h"

namespace {

struct RowLook {
    const char* picture;
    const char* title;
};
// Indexed directly by table row: row 2 gives "icon_15" and "浏览记录". The empty first slot stands for
// the spacer row and saves an offset. The order has to stay in step with the row constants that
// decide what a tap opens.
constexpr RowLook kRows[5] = {{"", ""},
                              {"icon_11", "我的帖子"},
                              {"icon_15", "浏览记录"},
                              {"icon_21", "我的收藏"},
                              {"icon_17", "我的消息"}};

// A picture that cannot be found leaves the view empty but in place, so callers can add the result
// without a test.
std::shared_ptr<ui::ImageView> pictureView(ui::Rect frame, const std::string& picture) {
    auto view = ui::ImageView::create(frame);
    view->setContentMode(ui::ContentMode::ScaleAspectFit);
    view->setBackgroundColor(ui::Color::clear());
    if (auto image = ui::Image::imageNamed(picture)) view->setImage(image);
    return view;
}

}  // namespace

MemberMyTieBaViewViewController::~MemberMyTieBaViewViewController() {
    // The observer was registered under this pointer, so the registration must not outlive the
    // object.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void MemberMyTieBaViewViewController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    sView()->setBackgroundColor(ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0));
    initTopView();
    // Read once and kept unparsed; a value stored later is not picked up by a screen that is
    // already loaded.
    dict_ = ns::UserDefaults::standardUserDefaults().objectForKey("TieBaInfo");

    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    myTableView_ = ui::TableView::create({0, 44, width, height - 44}, ui::TableViewStyle::Plain);
    myTableView_->setBackgroundColor(ui::Color::clear());
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    myTableView_->setShowsVerticalScrollIndicator(false);
    // shared_from_this needs the screen to be held by a shared_ptr already, so the view cannot be
    // loaded from a plain local object.
    auto me = std::static_pointer_cast<MemberMyTieBaViewViewController>(shared_from_this());
    myTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
    myTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    sView()->addSubview(myTableView_);

    // The callback holds the screen weakly. A strong pointer kept by the notification centre would
    // hold the screen alive, and the destructor that removes the observer would not run.
    std::weak_ptr<MemberMyTieBaViewViewController> weak = me;
    ns::NotificationCenter::defaultCenter().addObserver(
        this, ForumNewMessages::kNotification, nullptr, [weak](const ns::Notification& n) {
            if (auto self = weak.lock()) self->updateNewMessageShow(n.userInfo.description());
        });
    // Comes after the observer is registered, so that a count posted at once is not missed.
    ForumNewMessages::check();
}

void MemberMyTieBaViewViewController::initTopView() {
    const double width = sView()->bounds().width();
    auto bar = BaseTopView::create(BaseTopView::frameIn(width));
    bar->setUserInteractionEnabled(true);
    const std::string& colour = AppState::shared().mcNavBgColor;
    // A configured colour takes the place of the background picture; the picture is loaded only
    // when the colour is empty.
    if (!colour.empty()) {
        bar->setBackgroundColor(PublicMethod::getColor(colour, 1));
    } else {
        bar->setContentMode(ui::ContentMode::ScaleAspectFill);
        if (auto image = ui::Image::imageNamed("buy_topmenubg.png")) bar->setImage(image);
    }
    // Title and back button are placed relative to this strip, which starts 20 points down to
    // leave room for the status bar: the button's y of 7 is 27 in the bar.
    auto strip = ui::View::create({0, 20, width, 44});
    strip->setBackgroundColor(ui::Color::clear());
    bar->addSubview(strip);
    auto title = ForumLook::makeLabel(18, "ffffff", true);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setFrame({60, 0, 200, 44});
    title->setText("我的贴吧");
    strip->addSubview(title);
    auto back = ui::Button::buttonWithType(ui::ButtonType::Custom);
    back->setFrame({0, 7, 50, 30});
    back->setBackgroundColor(ui::Color::clear());
    back->setContentMode(ui::ContentMode::Center);
    if (auto image = ui::Image::imageNamed("buy_btn_back.png")) back->setImage(image);
    auto me = std::static_pointer_cast<MemberMyTieBaViewViewController>(shared_from_this());
    ForumLook::onTap(back, ForumLook::call(me, &MemberMyTieBaViewViewController::backBtn));
    strip->addSubview(back);
    sView()->addSubview(bar);
}

void MemberMyTieBaViewViewController::backBtn() {
    if (navigationController()) navigationController()->popViewController(true);
}

void MemberMyTieBaViewViewController::updateNewMessageShow(const std::string& count) {
    // Stored before the reload, because the cells read it while they are rebuilt. Without a table
    // it is simply kept.
    newMsgCount_ = count;
    if (myTableView_) myTableView_->reloadData();
}

double MemberMyTieBaViewViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // Has to agree with the background heights in cellForRowAtIndexPath, since the cells do not
    // clip what reaches beyond them.
    return path.row == 0 ? 35 : 44;
}

std::shared_ptr<ui::TableViewCell> MemberMyTieBaViewViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
    const double screenWidth = ui::Screen::main().bounds().width();
    // A new cell is made at each call instead of reusing one, so no badge or separator of another
    // row has to be undone.
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->setClipsToBounds(false);
    const auto& content = cell->contentView();

    auto background = ui::View::create({0, 0, screenWidth, 44});
    background->setBackgroundColor(ui::Color::whiteColor());
    background->layer().cornerRadius = 5;
    background->setClipsToBounds(true);
    content->addSubview(background);
    // The row has to lie between 0 and 4, the slots of kRows.
    const RowLook& look = kRows[path.row];
    content->addSubview(pictureView({15, 7, 30, 30}, look.picture));
    auto text = ForumLook::makeLabel(14, "000000");
    text->setTextAlignment(ui::TextAlignment::Center);
    text->setFrame({60, 12, 170, 20});
    text->setText(look.title);
    content->addSubview(text);
    auto badge = pictureView({280, 13, 16, 16}, "buy_list_dot.png");
    badge->setContentMode(ui::ContentMode::ScaleToFill);
    badge->setHidden(true);
    auto badgeLabel = ForumLook::makeLabel(12, "ffffff", true);
    badgeLabel->setTextAlignment(ui::TextAlignment::Center);
    badgeLabel->setFrame({0, 0, 16, 16});
    // The label sits inside the badge, so hiding or showing the badge covers both.
    badge->addSubview(badgeLabel);
    content->addSubview(badge);

    // The spacer returns early and so gets no separator, arrow or badge text.
    if (path.row == 0) {
        background->setFrame({0, 0, screenWidth, 35});
        background->setBackgroundColor(ForumLook::colour("f0efed"));
        return cell;
    }
    // The line fills the last half point of the 44-point row and starts at 60, level with the
    // title's frame. The messages row goes without one.
    if (path.row != kMessagesRow)
        content->addSubview(ForumLook::makeLine({60, 43.5, screenWidth - 60, 0.5}, "e2e2e2"));
    content->addSubview(pictureView({screenWidth - 15, 14, 8, 13}, "icon_55"));
    if (path.row == kMessagesRow && ForumNewMessages::hasNew(newMsgCount_)) {
        badgeLabel->setText(newMsgCount_);
        badge->setHidden(false);
    }
    return cell;
}

std::shared_ptr<TiebaInfo> MemberMyTieBaViewViewController::forumRecord() const {
    // Each call parses a new record, so the colour set below does not reach dict_ or a record
    // given to an earlier screen.
    auto record = TiebaInfoJson().parserJson(dict_);
    // Replaces the forum's own colour with the one clientBase.json names for the user centre, so
    // the pushed screens receive that one.
    record->tbColor = ClientBaseJson()
                          .parserJson("clientBase.json", AppState::shared().clientResourcesDir)
                          ->userCenterNavBgColor;
    return record;
}

void MemberMyTieBaViewViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (navigationController()) navigationController()->pushViewController(screen, true);
}

void MemberMyTieBaViewViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    if (path.row == 0) return;
    auto record = forumRecord();
    // Handled ahead of the checks below, because the history comes from a file on the device and
    // needs neither network nor login.
    if (path.row == kHistoryRow) return push(std::make_shared<TiebaMyHistoryView>(record));
    // The login check runs only when there is a network; if either check fails, the tap opens none
    // of the remaining screens.
    if (!PublicMethod::isNetworkEnabled() || !PublicMethod::checkUserLogin(shared_from_this())) return;
    if (path.row == kPostsRow) return push(std::make_shared<TiebaMyTopicView>(record));
    if (path.row == kCollectionsRow) return push(std::make_shared<TiebaMyCollectView>(record));
    // The messages are marked read once the messages screen has shown them.
    if (path.row == kMessagesRow) push(std::make_shared<TiebaMyMessageView>(record));
}
