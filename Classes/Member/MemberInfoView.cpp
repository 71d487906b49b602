/*
 * Shows the member's session data as a six-row table and replaces the head picture. The session
 * dictionary is read from user defaults at each appearance, and the rows draw from that copy. A
 * new picture travels from the action sheet to the picker, then through updateHeadPic to a worker
 * that uploads it. Back in applyUpload, the address goes into the dictionary, the defaults and
 * AppState before the cache and the table are refreshed, because those later steps read the
 * address from the dictionary.
 */
#include "Classes/Member/MemberInfoView.h"

#include "Classes/Member/ChangeEmailView.h"
#include "Classes/Member/ChangePersonSignView.h"
#include "Classes/Member/HeadPictureCache.h"
#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ZRBase64.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/ImageRepresentation.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/Window.h"

using namespace MemberLook;

namespace {

// Stands in while the real picture is being downloaded, and whenever a load ends with no picture.
constexpr const char* kDefaultHead = "icon_80";

ui::Color hairlineColor() {
    return PublicMethod::getColor("e2e2e2", 1);
}

}  // namespace

// shared_from_this needs the screen to be owned by a shared_ptr already, so this can't be called
// from a constructor or destructor.
std::shared_ptr<MemberInfoView> MemberInfoView::self() {
    return std::static_pointer_cast<MemberInfoView>(shared_from_this());
}

void MemberInfoView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    myTableView_ = addListFrame(s, "基本资料", call(self(), &MemberInfoView::backBtn), self(), self());
    myTableView_->setShowsVerticalScrollIndicator(false);
    dicView_ = addBusyIndicator(s);
}

void MemberInfoView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    userInfoDict_ = ns::UserDefaults::standardUserDefaults().objectForKey(MemberSession::kDefaultsKey);
    // A missing or mistyped session becomes an empty dictionary, so the row lookups give empty
    // text and applyUpload has a dictionary to set the address in.
    if (!userInfoDict_.isDictionary()) userInfoDict_ = ns::Value(ns::Dictionary{});
    myTableView_->reloadData();
}

// This also runs when an editor is pushed on top, so observers can get the notification several
// times in one visit to the profile.
void MemberInfoView::viewDidDisappear(bool) {
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", this);
}

// Missing and null values give empty text, which lets the signature row test for empty and show
// its prompt. Other values go through description(), so they need not be strings.
std::string MemberInfoView::sessionText(const char* key) const {
    const ns::Value& value = userInfoDict_[key];
    return value.isMissing() || value.isNull() ? std::string() : value.description();
}

// These heights must match what cellForRowAtIndexPath draws: a spacer of 35, the head picture row
// of 59 and four rows of 44, together 270 points.
double MemberInfoView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    switch (indexPath.row) {
        case 0:
            return 35;
        case 1:
            return 59;
        default:
            return 44;
    }
}

std::shared_ptr<ui::TableViewCell> MemberInfoView::cellForRowAtIndexPath(ui::TableView&,
                                                                         const ui::IndexPath& indexPath) {
    const double width = ui::Screen::main().bounds().width();
    if (indexPath.row == 0) return spacerCell(35);
    static const char* const titles[] = {"", "头像", "昵称", "邮箱", "签名", "手机号码"};
    // The rows that get an arrow; keep them in step with the cases of didSelectRowAtIndexPath.
    const bool opens = indexPath.row == 1 || indexPath.row == 3 || indexPath.row == 4;
    // The arrow is declined here because listRow fixes it at y 14 for a 44-point row. It is added
    // below, centred on the real height: y 23 in the 59-point row, 15.5 in the others.
    ListRow row = listRow("", titles[indexPath.row], false);
    const double height = indexPath.row == 1 ? 59 : 44;
    row.panel->setFrame({0, 0, width, height});
    row.panel->layer().cornerRadius = 5;
    row.panel->setClipsToBounds(true);
    row.title->setFrame({15, (height - 20) / 2, 170, 20});
    auto content = row.cell->contentView();
    if (opens) content->addSubview(makePicture({width - 15, (height - 13) / 2, 8, 13}, "icon_55"));

    if (indexPath.row == 1) {
        // The image view is built once and kept across reloads, so the cache lookup and a possible
        // download happen only when this row is first drawn.
        if (!headerImage_) {
            headerImage_ = ui::ImageView::create({width - 73, 9, 40, 40});
            headerImage_->setClipsToBounds(true);
            headerImage_->layer().cornerRadius = 20;
            headerImage_->setImage(ui::Image::imageNamed(kDefaultHead));
            const std::string url = sessionText("headFace");
            if (auto kept = HeadPictureCache::load(url)) {
                showHeadPicture(kept);
            } else {
                ScreenWork::run(
                    self(),
                    [url] { return std::shared_ptr<const ui::Image>(HeadPictureCache::download(url)); },
                    [](MemberInfoView& me, std::shared_ptr<const ui::Image> picture) {
                        me.showHeadPicture(picture);
                    });
            }
        }
        // The single image view moves from the cell of the previous reload to the new one.
        headerImage_->removeFromSuperview();
        content->addSubview(headerImage_);
        addHairline(row, 0, 0, hairlineColor());
        addHairline(row, 15, 58.5, hairlineColor());
        return row.cell;
    }

    std::string value;
    switch (indexPath.row) {
        case 2:
            value = sessionText("nickName");
            break;
        case 3:
            value = sessionText("email");
            break;
        case 4:
            value = sessionText("signName");
            if (value.empty()) value = "未填写个性签名";
            break;
        default:
            value = sessionText("phone");
            break;
    }
    auto label = ui::Label::create();
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::systemFont(13));
    label->setTextColor(PublicMethod::getColor("999999", 1));
    label->setText(value);
    label->sizeToFit();
    const ui::Size size = label->frame().size;
    // Right-aligned to end 33 points from the edge: on a 320-point screen a label 100 wide starts
    // at 187 and ends at 287, leaving 18 points before an arrow at 305.
    label->setFrame({width - 33 - size.width, (44 - size.height) / 2, size.width, size.height});
    content->addSubview(label);
    // The last row closes the list with a full-width line; the others are inset by 15. At 43.5,
    // the half-point line ends exactly at the row's foot.
    addHairline(row, indexPath.row == 5 ? 0 : 15, 43.5, hairlineColor());
    return row.cell;
}

void MemberInfoView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    auto navigation = navigationController();
    switch (indexPath.row) {
        case 1:
            return headPicBtn();
        case 3:
            if (navigation) navigation->pushViewController(std::make_shared<ChangeEmailView>(), true);
            return;
        case 4:
            if (navigation) navigation->pushViewController(std::make_shared<ChangePersonSignView>(), true);
            return;
        default:
            return;
    }
}

void MemberInfoView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// The sheet goes over the whole window when there is one, otherwise over this screen's content
// view. The order of the two titles fixes the indexes that didDismissWithButtonIndex tests.
void MemberInfoView::headPicBtn() {
    auto sheet = ui::ActionSheet::create("", self(), "取消", "", {"拍照", "手机相册"});
    sheet->setTag(kSourceSheetTag);
    auto window = AppState::shared().window;
    sheet->showInView(window ? std::static_pointer_cast<ui::View>(window) : sView());
}

// Index 0 is the camera and 1 the photo library; cancelling gives neither and does nothing.
void MemberInfoView::didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) {
    if (sheet.tag() != kSourceSheetTag) return;
    if (index == 0) camera();
    if (index == 1) photoLibrary();
}

void MemberInfoView::camera() {
    // On a device without a camera the choice ends here and no picker opens.
    if (!ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera)) return;
    openPicker(ui::ImagePickerSourceType::Camera);
}

void MemberInfoView::photoLibrary() {
    openPicker(ui::ImagePickerSourceType::PhotoLibrary);
}

// The picker is kept in picker_ so that closePicker can tell whether there is one to dismiss. The
// status bar style set once it is shown is undone there too.
void MemberInfoView::openPicker(ui::ImagePickerSourceType source) {
    picker_ = std::make_shared<ui::ImagePickerController>();
    picker_->setSourceType(source);
    picker_->setShowsCameraControls(true);
    picker_->setAllowsEditing(true);
    picker_->setDelegate(self());
    presentViewController(picker_, true,
                          [] { ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default); });
}

// Safe to reach without an open picker: the dismissal is skipped and only the status bar is put
// back, light from system version 7 on and hidden according to the full-screen flag.
void MemberInfoView::closePicker() {
    if (picker_) dismissViewController(true);
    picker_.reset();
    auto& application = ui::Application::shared();
    if (AppState::shared().systemVersion >= 7)
        application.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    application.setStatusBarHidden(IOS7ViewController::hidesStatusBar(AppState::shared().fullScreenFlag));
}

void MemberInfoView::didFinishPickingMediaWithInfo(ui::ImagePickerController&, const ui::PickedMedia& info) {
    std::shared_ptr<const ui::Image> picture = info.editedImage;
    auto me = self();
    // The upload and the closing run in a later pass of the main loop, after the picker's callback
    // has returned. The captured pointer keeps the screen alive until then.
    ns::RunLoop::main().post([me, picture] { me->updateHeadPic(picture); });
}

void MemberInfoView::imagePickerControllerDidCancel(ui::ImagePickerController&) {
    closePicker();
}

// Without a picture nothing is sent, but the picker still closes. With one, the picker closes at
// once and the busy indicator runs on until applyUpload gets the reply.
void MemberInfoView::updateHeadPic(std::shared_ptr<const ui::Image> picture) {
    if (picture) {
        startBusy(dicView_);
        const auto& app = AppState::shared();
        // The ids are read here, before the work is handed over, so the worker doesn't touch
        // AppState.
        ns::Value request(ns::Dictionary{{"appId", app.myCilentFlag}, {"id", app.userId}});
        ScreenWork::run(
            self(), [request, picture] { return updateHeadFace(request, picture); },
            [picture](MemberInfoView& me, const std::optional<ns::Value>& reply) {
                me.applyUpload(reply, picture);
            });
    }
    closePicker();
}

std::optional<ns::Value> MemberInfoView::updateHeadFace(ns::Value request,
                                                        std::shared_ptr<const ui::Image> picture) {
    const auto png = ui::imagePNGRepresentation(*picture);
    // A failed PNG encoding returns no reply, so applyUpload reports it with the same message as a
    // network failure.
    if (!png) return std::nullopt;
    request.set("headFace", ZRBase64::encode(reinterpret_cast<const uint8_t*>(png->data()), png->size()));
    return ServiceReply::call("member.ws", "updateHeadFace", request);
}

// Both failure paths return before anything is stored, so the session and the shown picture stay
// as they were.
void MemberInfoView::applyUpload(const std::optional<ns::Value>& reply,
                                 std::shared_ptr<const ui::Image> picture) {
    dicView_->stopAnimating();
    if (!reply) return toastCentre(ServiceReply::kNetworkFailure);
    if (!ServiceReply::succeeded(*reply)) return toastCentre(ServiceReply::message(*reply, "头像修改失败！"));
    // A reply without the stored picture's address keeps the address the session had.
    const ns::Value& address = (*reply)["headFace"];
    const std::string url = address.isString() && !address.string().empty() ? std::string(address.string())
                                                                            : sessionText("headFace");
    // The address must be in userInfoDict_ before refreshHeadFace runs, since that files the new
    // picture under sessionText("headFace").
    userInfoDict_.set("headFace", url);
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(userInfoDict_, MemberSession::kDefaultsKey);
    defaults.synchronize();
    AppState::shared().headFace = url;
    newImage_ = picture;
    toastCentre(ServiceReply::message(*reply, "头像修改成功！"));
    refreshHeadFace(picture);
}

void MemberInfoView::refreshHeadFace(std::shared_ptr<const ui::Image> picture) {
    if (!picture) {
        headerImage_->setImage(ui::Image::imageNamed(kDefaultHead));
        return;
    }
    // Removal comes before the store is started; the other way round it could take away the new
    // picture. The detached task holds its own picture and address and needs nothing from the
    // screen.
    HeadPictureCache::remove();
    const std::string url = sessionText("headFace");
    ns::RunLoop::main().detach([picture, url] {
        if (auto png = ui::imagePNGRepresentation(*picture)) HeadPictureCache::store(*png, url);
    });
    if (headerImage_) headerImage_->setImage(picture);
    myTableView_->reloadData();
}

// Serves both the cached picture and the download callback. A null picture is replaced by the
// default, which newImage_ then holds as well.
void MemberInfoView::showHeadPicture(std::shared_ptr<const ui::Image> picture) {
    if (!picture) picture = ui::Image::imageNamed(kDefaultHead);
    newImage_ = picture;
    if (headerImage_) headerImage_->setImage(picture);
}
