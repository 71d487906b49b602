/*
 * Draws the member centre as one table with a stretching header picture. create derives the rows
 * from the module flags, builds the table and header and subscribes to member changes; each change
 * runs updateTableHeaderView, which replaces the header's contents to suit the sign-in state. The
 * table callbacks share one index scheme over rowArray_, whose entry 0 has no row in the list
 * section. Taps pass through openForMember where a signed-in member is needed, and end in push,
 * which uses the navigation controller of the page holding this view.
 */
#include "Classes/Member/MemberCenterView.h"

#include <algorithm>
#include <cctype>

#include "Classes/Member/HeadPictureCache.h"
#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberRegisterView.h"
#include "Classes/Member/SMSRegistViewController.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TableViewCell.h"

namespace {

constexpr double kRowHeight = 44, kSpacerHeight = 35;
const char* const kDefaultHead = "icon_80";

ui::Color spacerColor() {
    return PublicMethod::getColor("f0efed", 1);
}

}  // namespace

// Set-up is done here and not in the constructor because the table's data source, the button
// actions and the weak observer all need a shared_ptr that already owns the view. The rows are
// filled in before the table gets its data source.
std::shared_ptr<MemberCenterView> MemberCenterView::create(ui::Rect frame,
                                                           std::shared_ptr<MemberCenterInfo> info,
                                                           std::weak_ptr<ui::ViewController> mainController,
                                                           const ClientBaseProperty& modules) {
    auto view = std::make_shared<MemberCenterView>(frame, std::move(info), std::move(mainController));
    view->rowArray_ = rowsFor(modules);
    const ui::Rect bounds = view->bounds();
    view->myTableView_ =
        ui::TableView::create({0, 0, bounds.width(), bounds.height()}, ui::TableViewStyle::Plain);
    view->myTableView_->setDataSource(view);
    view->myTableView_->setDelegate(view);
    view->myTableView_->setShowsVerticalScrollIndicator(false);
    view->myTableView_->setBackgroundColor(ui::Color::clear());
    view->myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The header lies inside the table's own content, at y -140 to 0. The inset makes that band
    // reachable by scrolling, and the start offset of -140 below brings it into view.
    view->myTableView_->setContentInset({kHeaderHeight, 0, 0, 0});
    view->addSubview(view->myTableView_);
    view->initTableHeaderView();
    view->updateTableHeaderView();
    view->myTableView_->setContentOffset({0, -kHeaderHeight});
    // The observer holds the view weakly: a strong pointer in the notification centre would keep
    // the view alive, and the destructor that removes the observer would not run.
    std::weak_ptr<MemberCenterView> weak = view;
    ns::NotificationCenter::defaultCenter().addObserver(view.get(), "MemberInfoUpdate", nullptr,
                                                        [weak](const ns::Notification&) {
                                                            if (auto me = weak.lock()) me->memberInfoUpdate();
                                                        });
    return view;
}

MemberCenterView::MemberCenterView(ui::Rect frame, std::shared_ptr<MemberCenterInfo> info,
                                   std::weak_ptr<ui::ViewController> mainController)
    : ui::View(frame), mcInfo_(std::move(info)), mainController_(std::move(mainController)) {
    setClipsToBounds(true);
    setBackgroundColor(spacerColor());
}

MemberCenterView::~MemberCenterView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<MemberCenterView> MemberCenterView::self() {
    return std::static_pointer_cast<MemberCenterView>(shared_from_this());
}

// The first character that is not white space decides: " yes", "True" and "1" are on; "0", "no",
// "01" and blank text are off.
bool MemberCenterView::flagIsOn(const std::string& text) {
    auto start = std::find_if(text.begin(), text.end(),
                              [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    if (start == text.end()) return false;
    const char c = *start;
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::vector<MemberCenterRowInfo> MemberCenterView::rowsFor(const ClientBaseProperty& modules) {
    const bool product = flagIsOn(modules.product), info = flagIsOn(modules.info),
               tieba = flagIsOn(modules.tieba);
    // The profile entry is always first and has no picture, as the list section skips it and shows
    // entries from index 1. With only the forum module on, the result is profile, forum,
    // collections; with all three modules off, profile alone.
    std::vector<MemberCenterRowInfo> rows{{kProfile, "", "个人信息"}};
    if (product) rows.push_back({kShopping, "icon_01.png", "我的购物"});
    if (tieba) rows.push_back({kForum, "icon_08.png", "我的贴吧"});
    if (product || info || tieba) rows.push_back({kCollections, "icon_20.png", "我的收藏"});
    return rows;
}

std::optional<std::filesystem::path> MemberCenterView::headFacePath() {
    return HeadPictureCache::path();
}

void MemberCenterView::initTableHeaderView() {
    tableHeaderView_ = ui::ImageView::create({0, -kHeaderHeight, bounds().width(), kHeaderHeight});
    // Image views take no touches by default in UIKit, and the buttons placed inside this one
    // would then get no taps.
    tableHeaderView_->setUserInteractionEnabled(true);
    tableHeaderView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    tableHeaderView_->setClipsToBounds(true);
    tableHeaderView_->setBackgroundColor(ui::Color::blackColor());
    const std::string& dir = AppState::shared().clientResourcesDir;
    if (!dir.empty())
        tableHeaderView_->setImage(
            ui::Image::imageWithContentsOfFile(std::filesystem::path(dir) / "bg_1.jpg"));
    // Added as a plain subview and not as the table's header view, so zoomInHeaderView is free to
    // set its frame.
    myTableView_->addSubview(tableHeaderView_);
}

// Rebuilds everything over the background picture from the stored member data. The old box is
// removed first, otherwise each update would stack another set of labels and buttons on the last.
void MemberCenterView::updateTableHeaderView() {
    if (tableHeaderBox_) tableHeaderBox_->removeFromSuperview();
    const ui::Rect header = tableHeaderView_->bounds();
    tableHeaderBox_ = ui::View::create({0, 0, bounds().width(), kHeaderHeight});
    // Centred on the present bounds, not on the resting size, since an update can arrive while the
    // header is stretched.
    tableHeaderBox_->setCenter({header.width() / 2, header.height() / 2});
    tableHeaderBox_->setBackgroundColor(ui::Color::clear());
    tableHeaderView_->addSubview(tableHeaderBox_);

    userInfoDict_ = ns::UserDefaults::standardUserDefaults().objectForKey(MemberSession::kDefaultsKey);
    // Anything but a dictionary is dropped here, so the lookups below do not read fields from a
    // value of another type.
    if (!userInfoDict_.isDictionary()) userInfoDict_ = ns::Value();
    const double width = ui::Screen::main().bounds().width();

    if (PublicMethod::checkUserLogin()) {
        headPicButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        headPicButton_->setFrame({129, 19, 61.5, 62});
        headPicButton_->setBackgroundColor(ui::Color::clear());
        MemberLook::onTap(headPicButton_, MemberLook::call(self(), &MemberCenterView::headFaceBtn));
        userHeaderView_ = ui::ImageView::create({0, 0, 61.5, 62});
        userHeaderView_->setClipsToBounds(true);
        userHeaderView_->layer().cornerRadius = 31;
        userHeaderView_->setBackgroundColor(ui::Color::clear());
        // The picture covers the whole button; with its own touches off, taps reach the button
        // beneath. The radius of 31 is half the height of 62, which makes the picture round.
        userHeaderView_->setUserInteractionEnabled(false);
        userHeaderView_->setImage(ui::Image::imageNamed(kDefaultHead));
        headPicButton_->addSubview(userHeaderView_);
        tableHeaderBox_->addSubview(headPicButton_);
        loadHeadPicture();

        auto nickName = ui::Label::create({0, 80, width, 34});
        nickName->setBackgroundColor(ui::Color::clear());
        nickName->setFont(ui::Font::systemFont(16));
        nickName->setTextColor(ui::Color::whiteColor());
        nickName->setTextAlignment(ui::TextAlignment::Center);
        nickName->setText(userInfoDict_.contains("nickName") ? userInfoDict_["nickName"].description() : "");
        tableHeaderBox_->addSubview(nickName);

        // This label starts at y 100 while the nickname's frame runs from 80 to 114. The clear
        // backgrounds keep the overlap from hiding text.
        auto signName = ui::Label::create({0, 100, width, 34});
        signName->setBackgroundColor(ui::Color::clear());
        signName->setFont(ui::Font::systemFont(13));
        signName->setTextColor(ui::Color::whiteColor());
        signName->setTextAlignment(ui::TextAlignment::Center);
        const std::string sign =
            userInfoDict_.contains("signName") ? userInfoDict_["signName"].description() : "";
        signName->setText(sign.empty() ? "未填写个性签名~" : sign);
        tableHeaderBox_->addSubview(signName);
    } else {
        // Dropped so that a picture arriving after sign-out finds no view to fill; showHeadPicture
        // tests for that.
        userHeaderView_.reset();
        headPicButton_.reset();
        auto head = ui::ImageView::create({129, 19, 61.5, 62});
        head->setBackgroundColor(ui::Color::clear());
        head->setImage(ui::Image::imageNamed(kDefaultHead));
        tableHeaderBox_->addSubview(head);
        auto button = [&](ui::Rect frame, const char* picture, void (MemberCenterView::*fn)()) {
            auto b = ui::Button::buttonWithType(ui::ButtonType::Custom);
            b->setFrame(frame);
            b->setBackgroundColor(ui::Color::clear());
            b->setImage(ui::Image::imageNamed(picture));
            MemberLook::onTap(b, MemberLook::call(self(), fn));
            tableHeaderBox_->addSubview(b);
        };
        button({65, 90, 90, 36}, "p_reg.png", &MemberCenterView::regBtn);
        button({170, 90, 90, 36}, "p_login.png", &MemberCenterView::loginBtn);
    }
}

// Shows the kept picture at once when it matches the member's address, otherwise downloads it
// through ScreenWork, with the default head in place meanwhile. A headFace that is missing or not
// text becomes an empty address, for which download gives none.
void MemberCenterView::loadHeadPicture() {
    const std::string url =
        userInfoDict_["headFace"].isString() ? std::string(userInfoDict_["headFace"].string()) : "";
    if (auto picture = HeadPictureCache::load(url)) return showHeadPicture(picture);
    ScreenWork::run(
        self(), [url] { return std::shared_ptr<const ui::Image>(HeadPictureCache::download(url)); },
        [](MemberCenterView& me, std::shared_ptr<const ui::Image> picture) { me.showHeadPicture(picture); });
}

// A null picture, from a failed download, falls back to the default head. newImage_ is set even
// when no header view is there to show it.
void MemberCenterView::showHeadPicture(std::shared_ptr<const ui::Image> picture) {
    if (!picture) picture = ui::Image::imageNamed(kDefaultHead);
    newImage_ = picture;
    if (userHeaderView_) userHeaderView_->setImage(picture);
}

// Stretches the header while the table is pulled down past its rest position, keeping the 320 to
// 140 proportion and the top edge at the visible top. At offset -180, d is -40, the height 180 and
// the width about 411, so the frame starts at x -46, y -180. The box is only centred again, so its
// labels and buttons keep their size.
void MemberCenterView::zoomInHeaderView() {
    const double d = myTableView_->contentOffset().y + kHeaderHeight;
    if (d >= 0) return;
    const double h = kHeaderHeight - d, w = h * 320 / kHeaderHeight;
    tableHeaderView_->setFrame({(320 - w) / 2, d - kHeaderHeight, w, h});
    tableHeaderBox_->setCenter({w / 2, h / 2});
}

// In section 1 the unlisted profile entry makes room for a closing spacer, so the row count equals
// the entry count: 4 entries give 3 rows of content and 1 spacer. The later sections hold one
// content row and one spacer each.
int MemberCenterView::numberOfRowsInSection(ui::TableView&, int section) {
    switch (section) {
        case 0:
            return 1;
        case 1:
            return static_cast<int>(rowArray_.size());
        default:
            return 2;
    }
}

// Must pick out the same content rows as cellForRowAtIndexPath, or cells and heights would not
// match. The single row of section 0 counts as a spacer.
double MemberCenterView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const int n = static_cast<int>(rowArray_.size());
    const bool content =
        (indexPath.section == 1 && indexPath.row < n - 1) || (indexPath.section >= 2 && indexPath.row == 0);
    return content ? kRowHeight : kSpacerHeight;
}

std::shared_ptr<ui::TableViewCell> MemberCenterView::contentCell(const std::string& picture,
                                                                 const std::string& title, bool topLine,
                                                                 bool indentedBottom) {
    const ui::Color lineColor = PublicMethod::getColor("e1e1e1", 1);
    MemberLook::ListRow row = MemberLook::listRow(picture, title, true);
    row.cell->setBackgroundColor(ui::Color::whiteColor());
    if (topLine) MemberLook::addHairline(row, 0, 0, lineColor);
    // The hairline at 43.5 lies at the very bottom of the 44 high row. An indent of 60 marks a row
    // followed by another; a full line closes the group.
    MemberLook::addHairline(row, indentedBottom ? 60 : 0, 43.5, lineColor);
    return row.cell;
}

std::shared_ptr<ui::TableViewCell> MemberCenterView::cellForRowAtIndexPath(ui::TableView&,
                                                                           const ui::IndexPath& indexPath) {
    const int n = static_cast<int>(rowArray_.size());
    if (indexPath.section == 1 && indexPath.row < n - 1) {
        // Row r shows entry r + 1, past the profile entry. With 4 entries, row 2 shows entry 3 and
        // is the last content row, as n - 2 is 2. didSelectRowAtIndexPath must use the same shift.
        const MemberCenterRowInfo& entry = rowArray_[indexPath.row + 1];
        const bool last = indexPath.row == n - 2;
        return contentCell(entry.picName, entry.text, entry.tag == kShopping, !last);
    }
    if (indexPath.section == 2 && indexPath.row == 0) return contentCell("icon_81", "系统通知", true, false);
    if (indexPath.section == 3 && indexPath.row == 0) return contentCell("icon_31", "设置", true, false);
    return MemberLook::spacerCell(kSpacerHeight);
}

void MemberCenterView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const int n = static_cast<int>(rowArray_.size());
    if (indexPath.section == 0) {
        openForMember(&MemberCenterView::memberInfo);
    } else if (indexPath.section == 1 && indexPath.row < n - 1) {
        switch (rowArray_[indexPath.row + 1].tag) {
            case kShopping:
                return openForMember(&MemberCenterView::memberMyProductView);
            case kForum:
                return openForMember(&MemberCenterView::memberTieBaView);
            case kCollections:
                return openForMember(&MemberCenterView::myCollectView);
            default:
                return;
        }
    } else if (indexPath.section == 2 && indexPath.row == 0) {
        // Notices and settings open without a sign-in check, unlike the member's own pages above.
        systemInfoView();
    } else if (indexPath.section == 3 && indexPath.row == 0) {
        memberSettingView();
    }
}

// The method to open is passed as a member pointer, so the sign-in test stands in one place for
// every row that needs it. Without a sign-in the tap ends here and the chosen page is not opened
// afterwards.
void MemberCenterView::openForMember(void (MemberCenterView::*open)()) {
    if (PublicMethod::checkUserLogin(mainController_.lock())) (this->*open)();
}

std::shared_ptr<ui::NavigationController> MemberCenterView::pageNavigation() const {
    auto page = mainController_.lock();
    return page ? page->navigationController() : nullptr;
}

// Does nothing when the directory gives no screen, or when the page is gone or stands outside a
// navigation controller.
void MemberCenterView::push(const std::shared_ptr<ui::ViewController>& screen) const {
    auto navigation = pageNavigation();
    if (screen && navigation) navigation->pushViewController(screen, true);
}

// Needs no sign-in check of its own, as the button is built only in the signed-in header.
void MemberCenterView::headFaceBtn() {
    memberInfo();
}

void MemberCenterView::regBtn() {
    if (AppState::shared().smsEnabled) return push(std::make_shared<SMSRegistViewController>());
    auto screen = std::make_shared<MemberRegisterView>();
    screen->setRootVC(mainController_);
    push(screen);
}

void MemberCenterView::loginBtn() {
    // Called for its effect alone: for a visitor who is not signed in, the check itself brings up
    // the sign-in screen.
    PublicMethod::checkUserLogin(mainController_.lock());
}

void MemberCenterView::memberInfo() {
    push(ScreenDirectory::open(screens::member::info));
}

void MemberCenterView::memberMyProductView() {
    push(ScreenDirectory::open(screens::member::shoppingHub));
}

void MemberCenterView::memberTieBaView() {
    push(ScreenDirectory::open(screens::forum::myForum));
}

void MemberCenterView::myCollectView() {
    push(ScreenDirectory::open(screens::member::collections));
}

void MemberCenterView::memberSettingView() {
    push(ScreenDirectory::open(screens::member::settings));
}

void MemberCenterView::systemInfoView() {
    push(ScreenDirectory::open(screens::member::notices));
}
