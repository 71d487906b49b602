/*
 * Lists the scanned codes and opens a chosen one again. The file is read once, when the view
 * loads, and the table methods index into that array. A tapped entry goes through
 * PreviewCodeView's routing, which leads to a dialog, another screen or the system. The dialogs
 * share shown_, and their buttons act on appId_ and appUrl_, so these must be set before a dialog
 * appears. Clearing the history ends by leaving the screen.
 */
#include "Classes/Preview/CodeScanHistoryView.h"

#include <cstdio>
#include <ctime>

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/PreviewCodeView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/Preview/ScanTextCtr.h"
#include "Classes/Preview/TemplateLoadingView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

// The entry's time: the local "yyyy-MM-dd HH:mm:ss" text this client writes, or a property-list
// date ("2015-03-01T08:00:00Z", universal time).
std::optional<ns::Date> entryDate(const ns::Value& time) {
    if (!time.isString()) return std::nullopt;
    const std::string text(time.string());
    // The local form is tried first; only a text that does not fit it goes on to the universal
    // form below.
    if (auto local = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text)) return local;
    std::tm tm{};
    char zone = 0;
    int consumed = 0;
    // Seven fields must be read, because %n does not count in the result. It stores the length
    // consumed, 20 for "2015-03-01T08:00:00Z", and comparing that with the text's size rejects
    // anything after the Z.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &zone, &consumed) != 7 ||
        zone != 'Z' || size_t(consumed) != text.size())
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so March 2015 becomes 115 and 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm takes the fields as universal time, where mktime would take them as local. Its
    // failure value of -1 is turned into no date.
    const time_t t = timegm(&tm);
    if (t == time_t(-1)) return std::nullopt;
    return ns::Date(double(t));
}

std::shared_ptr<ui::ImageView> picture(const ui::Rect& frame, const std::shared_ptr<ui::Image>& image) {
    auto view = ui::ImageView::create(frame);
    view->setImage(image);
    return view;
}

std::shared_ptr<ui::Label> rowLabel(const ui::Rect& frame, double fontSize, int tag) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setTextColor(ui::Color::whiteColor());
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTag(tag);
    return label;
}

}  // namespace

// An entry of "2015-03-01 08:05:00" shows as "08:05" on that day and as "03/01" on any other; a
// time that cannot be read gives an empty text. The current time is passed in, so the result
// depends only on the arguments and the time zone.
std::string CodeScanHistoryView::timeText(const ns::Value& time, ns::Date now) {
    const auto date = entryDate(time);
    if (!date) return {};
    const ns::DateFormatter day("yyyy-MM-dd");
    // Days are compared as formatted text, so an entry from late last evening counts as another
    // day even when it is less than 24 hours old.
    const bool today = day.stringFromDate(*date) == day.stringFromDate(now);
    return ns::DateFormatter(today ? "HH:mm" : "MM/dd").stringFromDate(*date);
}

// Works only once a shared_ptr owns the screen, so it must not be called from the constructor.
std::shared_ptr<CodeScanHistoryView> CodeScanHistoryView::self() {
    return std::static_pointer_cast<CodeScanHistoryView>(shared_from_this());
}

void CodeScanHistoryView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const double w = sView()->bounds().width();
    // The button handlers capture this weak pointer, so that the screen does not own itself
    // through its buttons.
    std::weak_ptr<CodeScanHistoryView> weak = self();
    auto screen = PreviewLook::addListScreen(
        sView(), "历史记录",
        [weak] {
            if (auto me = weak.lock()) me->backBtn();
        },
        self(), self());
    myTableView_ = screen.list;
    deleteButton_ = PreviewLook::makeButton({w - 44, 20, 44, 44}, "sys_pre_delete.png", [weak] {
        if (auto me = weak.lock()) me->deleteBtn();
    });
    screen.bar->addSubview(deleteButton_);

    // The array has to be filled before reloadData, since the row count, heights and cells are
    // taken from it. With no entries there is nothing to clear, so the delete button is hidden.
    totalArray_ = CodeScanHistory::readCacheFromFile();
    deleteButton_->setHidden(totalArray_.empty());
    myTableView_->reloadData();
}

int CodeScanHistoryView::numberOfRowsInSection(ui::TableView&, int) {
    return int(totalArray_.size());
}

double CodeScanHistoryView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Adding 1 to the row, rather than taking 1 from the unsigned size, avoids wrapping round when
    // the array is empty. With 3 entries, row 2 gets the last row's height.
    return size_t(indexPath.row) + 1 == totalArray_.size() ? kLastRowHeight : kRowHeight;
}

std::shared_ptr<ui::TableViewCell> CodeScanHistoryView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    static const std::string kIdentifier = "ExampleCell";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kIdentifier);
    // The pictures and labels are added only to a new cell. A reused one has them already, and
    // adding them again would stack them.
    if (!cell) {
        cell = PreviewLook::makeCardCell(kIdentifier);
        const auto& content = cell->contentView();
        const double w = tableView.bounds().width();
        auto shadow = ui::Image::imageNamed("sys_pre_shadowbg.png");
        content->addSubview(
            picture({5.5, 6, w - 11, 47}, shadow ? shadow->resizableImage({10, 10, 10, 10}) : nullptr));
        content->addSubview(picture({8, 11, 36, 36}, ui::Image::imageNamed("sys_pre_hisleft.png")));
        content->addSubview(picture({280, 11, 36, 36}, ui::Image::imageNamed("sys_pre_hisright.png")));
        content->addSubview(rowLabel({46, 8, 195, 42}, 14, kTitleTag));
        content->addSubview(rowLabel({244, 8, 40, 42}, 12, kTimeTag));
    }
    // The row is not checked here: it must lie below the count given by numberOfRowsInSection.
    const ns::Value& entry = totalArray_[size_t(indexPath.row)];
    const auto& content = cell->contentView();
    // The labels are found by their tags, as the cell has no members for them. The text is set
    // even when the entry has none, or a reused cell would keep the text of its former row.
    if (auto title = std::dynamic_pointer_cast<ui::Label>(content->viewWithTag(kTitleTag)))
        title->setText(entry["title"].isString() ? std::string(entry["title"].string()) : std::string());
    if (auto time = std::dynamic_pointer_cast<ui::Label>(content->viewWithTag(kTimeTag)))
        time->setText(timeText(entry["time"], ns::Date::now()));
    return cell;
}

void CodeScanHistoryView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const ns::Value& url = totalArray_[size_t(indexPath.row)]["url"];
    // A url that is missing or no string is routed as an empty text.
    openEntry(url.isString() ? std::string(url.string()) : std::string());
}

void CodeScanHistoryView::openEntry(const std::string& url) {
    using Route = PreviewCodeView::Route;
    const Route r = PreviewCodeView::route(url);
    switch (r.kind) {
        case Route::AppDetails: {
            // Both are kept for the dialog's buttons, which run later and receive no entry of
            // their own.
            appId_ = r.appId;
            appUrl_ = url;
            // The app's details come from what was stored under its key in the user defaults.
            // Unless that is a dictionary with content, the plain link dialog takes its place.
            const ns::Value app =
                ns::UserDefaults::standardUserDefaults().objectForKey(PreviewKeys::previewDetailKey(r.appId));
            if (app.isDictionary() && app.count() > 0) {
                std::weak_ptr<CodeScanHistoryView> weak = self();
                // The dialog opens on a later turn of the main loop, after the row selection has
                // finished. The details travel by value, and a screen gone by then is skipped.
                ns::RunLoop::main().post([weak, app] {
                    if (auto me = weak.lock()) me->appDetailAlert(app);
                });
            } else {
                httpUrlOpenAlert(url);
            }
            return;
        }
        case Route::LinkDialog:
            httpUrlOpenAlert(url);
            return;
        case Route::System:
            ScanDialogs::openAddress(url);
            return;
        case Route::Text: {
            auto screen = std::make_shared<ScanTextCtr>();
            screen->setText(url);
            if (auto nav = AppState::shared().navigationController) nav->pushViewController(screen, true);
            return;
        }
        case Route::Template:
            TemplateLoadingView::openTemplate(url);
            return;
        case Route::Nothing:
            return;
    }
}

void CodeScanHistoryView::appDetailAlert(const ns::Value& app) {
    shown_.show(ScanDialogs::appContent(app, dialogActions(), shown_.buttons), sView()->bounds());
}

// Keeps the text as the address for alertDownloadBtn; on the way from AppDetails it is the same
// url again.
void CodeScanHistoryView::httpUrlOpenAlert(const std::string& text) {
    appUrl_ = text;
    shown_.show(ScanDialogs::linkContent(text, 14, dialogActions(), shown_.buttons), sView()->bounds());
}

// Both dialogs get the same three handlers, bound to this screen, so a handler cannot tell which
// dialog it was pressed in.
ScanDialogs::Actions CodeScanHistoryView::dialogActions() {
    return ScanDialogs::actionsFor(self(), &CodeScanHistoryView::alerCloseBtn,
                                   &CodeScanHistoryView::alertViewBtn,
                                   &CodeScanHistoryView::alertDownloadBtn);
}

void CodeScanHistoryView::alerCloseBtn() {
    shown_.close();
}

void CodeScanHistoryView::alertViewBtn() {
    shown_.close();
    // Relies on the id that openEntry stored for the last AppDetails entry.
    ScanDialogs::openApp(appId_);
}

void CodeScanHistoryView::alertDownloadBtn() {
    shown_.close();
    ScanDialogs::openAddress(appUrl_);
}

void CodeScanHistoryView::deleteBtn() {
    auto alert = CustomAlertView::create("是否清除当前历史记录？", "", self(), "取消", {"确定"});
    // The tag lets didDismissWithButtonIndex recognise this alert.
    alert->setTag(kClearAlertTag);
    alert->show();
}

void CodeScanHistoryView::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    // Index 1 is the "确定" button, the one after cancel; any other button or alert changes nothing.
    if (alert.tag() != kClearAlertTag || index != 1) return;
    std::weak_ptr<CodeScanHistoryView> weak = self();
    // deleteHistory pops this screen, so it is put off until the alert's callback has returned.
    ns::RunLoop::main().post([weak] {
        if (auto me = weak.lock()) me->deleteHistory();
    });
}

void CodeScanHistoryView::deleteHistory() {
    auto& delegate = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    // The main preview screen is told to clear its own history cache as well as the file being
    // removed. The cast gives null when no such screen is set, and the step is then skipped.
    if (auto list = std::dynamic_pointer_cast<PreviewMainView>(delegate.previewListView))
        list->clearScanHistoryCache();
    const auto file = ns::Sandbox::documents() / PreviewKeys::kScanHistoryFile;
    if (ns::FileManager::fileExists(file)) ns::FileManager::removeItem(file);
    // totalArray_ keeps its entries, as the screen that shows them is leaving.
    if (state.navigationController) state.navigationController->popViewController(true);
}

void CodeScanHistoryView::backBtn() {
    if (auto nav = AppState::shared().navigationController) nav->popViewController(true);
}
