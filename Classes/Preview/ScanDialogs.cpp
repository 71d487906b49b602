/*
 * Builds the contents of two dialogs, one for an app and one for a web address, and shows them
 * centred in an area. Both contents start from the same frame and fill a Buttons record, through
 * which the caller can reach the buttons later. Shown keeps the dialog on screen together with
 * that record, so at most one dialog per Shown is current. openApp and openAddress carry out the
 * opening itself: the first resets the app's local state and pushes a loading screen, the second
 * hands the address to the system.
 */
#include "Classes/Preview/ScanDialogs.h"

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextView.h"

namespace ScanDialogs {

namespace {

ui::Color dialogTextColor() {
    return ui::Color::rgba(217 / 255.0, 245 / 255.0, 1);
}

// The background picture, the title and the close button that both dialogs have.
std::shared_ptr<ui::View> frameContent(const std::string& title, const Actions& actions, Buttons& buttons) {
    auto content = ui::View::create({0, 0, kWidth, kHeight});
    content->setBackgroundColor(ui::Color::clear());
    // Added first so that the title, the close button and whatever the callers add lie above the
    // picture.
    auto background = ui::ImageView::create({0, 0, kWidth, kHeight});
    background->setImage(ui::Image::imageNamed("sys_pre_alertbg.png"));
    background->setUserInteractionEnabled(true);
    content->addSubview(background);
    content->addSubview(PreviewLook::makeLabel({0, 0, kWidth, 44}, title, ui::Font::boldSystemFont(20),
                                               ui::Color::whiteColor(), ui::TextAlignment::Center));
    buttons.close = PreviewLook::makeButton({235, 4, 36, 36}, "sys_pre_alertclose.png", actions.close);
    content->addSubview(buttons.close);
    return content;
}

}  // namespace

std::shared_ptr<ui::View> appContent(const ns::Value& app, const Actions& actions, Buttons& buttons) {
    auto content = frameContent("应用预览", actions, buttons);
    // A white rounded plate behind the icon: it starts 1.5 points further left and up (28.5
    // against 30) and is 3 points larger (60 against 57), which leaves an even 1.5 point border.
    auto iconFrame = ui::View::create({28.5, 58.5, 60, 60});
    iconFrame->setBackgroundColor(ui::Color::whiteColor());
    iconFrame->layer().cornerRadius = 10;
    iconFrame->setClipsToBounds(true);
    content->addSubview(iconFrame);
    auto icon = ui::ImageView::create({30, 60, 57, 57});
    icon->layer().cornerRadius = 10;
    icon->setClipsToBounds(true);
    net::WebImage::setImageWithURL(icon, app["iconUrl"].description(),
                                   ui::Image::imageNamed("sys_pre_icondefault.png"));
    content->addSubview(icon);
    content->addSubview(PreviewLook::makeLabel({96, 60, 176, 30}, app["name"].description(),
                                               ui::Font::boldSystemFont(15), ui::Color::whiteColor(),
                                               ui::TextAlignment::Left));
    content->addSubview(PreviewLook::makeLabel(
        {96, 87, 176, 30},
        "版本:" + app["appVersion"].description() + "  大小:" + app["iphoneSize"].description(),
        ui::Font::systemFont(12), dialogTextColor(), ui::TextAlignment::Left));
    buttons.preview = PreviewLook::makeButton({16, 138, 117, 40}, "sys_pre_alertview.png", actions.preview);
    content->addSubview(buttons.preview);
    buttons.open = PreviewLook::makeButton({144, 138, 117, 40}, "sys_pre_alertdownload.png", actions.open);
    content->addSubview(buttons.open);
    return content;
}

std::shared_ptr<ui::View> linkContent(const std::string& text, double fontSize, const Actions& actions,
                                      Buttons& buttons) {
    auto content = frameContent("访问网址", actions, buttons);
    auto address = ui::TextView::create({20, 60, 236, 100});
    address->setBackgroundColor(ui::Color::clear());
    address->setEditable(false);
    address->setText(text);
    address->setFont(ui::Font::systemFont(fontSize));
    address->setTextColor(dialogTextColor());
    content->addSubview(address);
    // This dialog has no preview button, and the record may still hold one from an earlier
    // appContent call.
    buttons.preview.reset();
    // Added after the text view, so it stays on top where the two overlap, from y 138 to 160.
    buttons.open = PreviewLook::makeButton({80, 138, 117, 40}, "sys_pre_linkview.png", actions.open);
    content->addSubview(buttons.open);
    return content;
}

// Ends the dialog still on show before its pointer is replaced. The buttons are left alone,
// because building the content has already filled them for the new dialog.
void Shown::show(const std::shared_ptr<ui::View>& content, const ui::Rect& area) {
    if (dialog) dialog->over();
    dialog = ScanDialogs::show(content, area);
}

// Can be called with nothing on show. Clearing the buttons as well drops the handles to views of
// the closed dialog.
void Shown::close() {
    if (dialog) dialog->over();
    dialog.reset();
    buttons = {};
}

std::shared_ptr<CommonDialog> show(const std::shared_ptr<ui::View>& content, const ui::Rect& area) {
    auto dialog = CommonDialog::create();
    // Only the area's size counts, not its origin: an area 40 points wider than the dialog leaves
    // 20 on either side.
    dialog->showedDialogByView(content,
                               {(area.width() - kWidth) / 2, (area.height() - kHeight) / 2, kWidth, kHeight});
    dialog->changeModalBackgroundViewColor(ui::Color::blackColor());
    dialog->show();
    return dialog;
}

// Starts an app from a clean slate: its directory is emptied, its update time forgotten and its
// init flag set before the loading screen is pushed.
void openApp(const std::string& appId) {
    // Must stay ahead of everything else, as the id goes into the defaults keys and into the path
    // of the directory that is deleted below.
    if (!PreviewKeys::isPlainAppId(appId)) return;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const ns::Value app = defaults.objectForKey(PreviewKeys::previewDetailKey(appId));
    auto& delegate = AppState::shared();
    delegate.openApp(appId);
    const auto dir = PreviewKeys::appDirectory(appId);
    delegate.clientResourcesDir = dir.string();
    // Removed and created again further down, so no file of an earlier run survives in it.
    if (ns::FileManager::fileExists(dir)) ns::FileManager::removeItem(dir);
    defaults.removeObjectForKey(PreviewKeys::updateTimeKey(appId));
    defaults.synchronize();
    ns::FileManager::createDirectory(dir, true);
    defaults.setObject("YES", delegate.initFlagKey(appId));
    defaults.synchronize();

    auto loader = std::make_shared<PreviewLoadingView>();
    loader->setAppDict(app);
    // Without a navigation controller the reset above has still happened, but no loading screen
    // appears.
    if (delegate.navigationController) delegate.navigationController->pushViewController(loader, true);
}

// Returns whether the system accepted the address; a refusal is also shown to the user as a toast.
bool openAddress(const std::string& url) {
    if (ui::Application::shared().openURL(url)) return true;
    PreviewLook::toastCentre("打开地址失败!");
    return false;
}

}  // namespace ScanDialogs
