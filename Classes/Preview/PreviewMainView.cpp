/*
 * Shows the user's apps as a paged list that can be searched, and opens an app or its management
 * screen from a row. Every load takes one path: paging_ calls loadData with a page and a
 * generation, a worker asks the service, and applyReply puts the rows into totalArray_, from which
 * the table draws. The generation lets a reply be dropped when a newer refresh or search has
 * overtaken it. Replies to loads without a search text are also written to a file for each user,
 * which fills the list at the next start before the network answers.
 */
#include "Classes/Preview/PreviewMainView.h"

#include <algorithm>

#include "Classes/Preview/PreviewAPPCMSView.h"
#include "Classes/Preview/PreviewCodeView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewMainCell.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Classes/ShareFunction/PushFlag.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

constexpr double kFooterHeight = 50;

}  // namespace

// Needs the screen to be owned by a shared_ptr already, so it cannot be used from a constructor.
std::shared_ptr<PreviewMainView> PreviewMainView::self() {
    return std::static_pointer_cast<PreviewMainView>(shared_from_this());
}

// The user id is part of the name, so one user's cached list is not shown to another.
std::string PreviewMainView::cacheFileName() const {
    return "preViewListViewFile_" + userId_ + ".plist";
}

// Empty when PlainName::join gives no path; reading and writing then skip the cache and the screen
// works from the network alone.
std::optional<std::string> PreviewMainView::cacheFile() const {
    return PlainName::join(ns::Sandbox::documents().string(), cacheFileName());
}

void PreviewMainView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildLayout();

    const auto file = cacheFile();
    // The cached rows bridge the time until the load that viewWillAppear starts; a missing or
    // empty file just leaves the list blank until then.
    auto cached = file ? ns::PropertyList::dictionaryWithContentsOfFile(*file) : std::nullopt;
    if (cached && cached->count() > 0) {
        // The file holds a whole reply, so the rows stand under the same key as in applyReply.
        const ns::Value& items = (*cached)["item"];
        totalArray_ = items.isArray() ? items.array() : ns::Array{};
        reloadTable();
    }

    // Runs on a thread of its own because the call waits for the network. It takes a copy of the
    // id and nothing of the screen, which may be gone before the call ends.
    ns::RunLoop::main().detach([userId = userId_] { previewUser(userId); });
}

void PreviewMainView::buildLayout() {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    PreviewLook::addBackdrop(s);
    // The closures below are kept by views that the screen owns; a strong pointer in them would
    // keep the screen alive for good.
    std::weak_ptr<PreviewMainView> weak = self();

    auto topBar = PreviewLook::makeTopBar(w);
    PreviewLook::addTopTitle(topBar, "我的应用");
    topBar->addSubview(PreviewLook::makeButton({0, 20, 44, 44}, "sys_pre_code.png", [] {
        auto& app = AppState::shared();
        if (app.navigationController)
            app.navigationController->pushViewController(std::make_shared<PreviewCodeView>(), true);
    }));
    topBar->addSubview(PreviewLook::makeButton({w - 44, 20, 44, 44}, "sys_pre_more.png", [weak] {
        if (auto me = weak.lock()) me->moreBtn();
    }));
    PreviewLook::addTopLine(topBar);
    s->addSubview(topBar);

    // Begins at the top bar's foot. With a view 460 high it is 416 high, and the list inside it,
    // below the 44-point search bar, gets 372.
    moveView_ = ui::View::create({0, 44, w, h - 44});
    moveView_->setBackgroundColor(ui::Color::clear());
    moveView_->setClipsToBounds(true);
    s->addSubview(moveView_);

    myTableView_ = PreviewLook::makeList({0, 44, w, moveView_->bounds().height() - 44}, self(), self());
    myTableView_->setClipsToBounds(true);
    moveView_->addSubview(myTableView_);
    // From here on refresh and loadMore reach loadData through this callback, so the list must
    // exist first.
    paging_.attach(myTableView_, self(),
                   [this](long long page, long long generation) { loadData(page, generation); },
                   {0, 0, w, kFooterHeight});

    noAppView_ = PreviewLook::makeEmptyPicture(myTableView_->bounds(), "sys_pre_noapp.png");
    moveView_->insertSubviewAboveSubview(noAppView_, myTableView_);

    bar_ = PreviewLook::makeSearchBar({0, 0, 320, 44}, "输入应用名称或ID", self());
    moveView_->addSubview(bar_);
    // Comes after the list, so that the shadow falls on the rows.
    moveView_->addSubview(PreviewLook::makePicture({0, 44, w, 10}, "sys_pre_topshadow.png"));

    // Put into sView itself and after moveView_, so it covers the list; it starts below the search
    // bar, which stays in reach.
    shadowView_ = PreviewLook::addSearchShade(s, [weak] {
        if (auto me = weak.lock()) me->tapTouch();
    });

    dicView_ = PreviewLook::addIndicator(s);
}

// Runs on each return from a pushed screen too, so the rows and their time texts are brought up to
// date after an app was opened. It relies on the views that viewDidLoad has built.
void PreviewMainView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    refreshData();
    LumoraAppDelegate::shared().previewUpdatePushRecordStatus(PushFlag::isOn(userId_));
}

// Waits for the service and drops the reply, so a failure goes unnoticed by the user. Call it off
// the main thread.
void PreviewMainView::previewUser(const std::string& userId) {
    PreviewService::call("software.ws", "previewUser",
                         ns::Value(ns::Dictionary{{"userId", userId}, {"deviceType", "0"}}));
}

void PreviewMainView::refreshData() {
    paging_.refresh();
}

void PreviewMainView::loadingForMoreData() {
    paging_.loadMore();
}

void PreviewMainView::loadData(long long page, long long generation) {
    dicView_->startAnimating();
    // Read once, before the worker starts. The same text goes into the request and on to
    // applyReply, so what is typed meanwhile cannot change how the reply is treated.
    const std::string search = bar_->text();
    ns::Value request(ns::Dictionary{
        {"userId", userId_}, {"currPage", page}, {"pageSize", kPageSize}, {"userName", search}});
    // The worker gets a copy of the request and touches no view. A missing reply is passed on as
    // an empty value, which applyReply handles as a failed load.
    ScreenWork::run(
        self(), [request] { return PreviewService::call("software.ws", "appList", request); },
        [page, search, generation](PreviewMainView& me, std::optional<ns::Value> reply) {
            me.applyReply(reply ? *reply : ns::Value(), page, search, generation);
        });
}

void PreviewMainView::applyReply(const ns::Value& reply, long long page, const std::string& search,
                                 long long generation) {
    const bool arrived = reply.count() > 0 && PreviewService::succeeded(reply);
    // A reply of an earlier refresh or search: a newer load is under way.
    if (!paging_.finish(generation, page, arrived, reply["count"].intValue())) return;
    // A failed load keeps the list and its cache as they are and says why; its page is asked for
    // again by the next scroll past the end.
    if (!arrived) {
        PreviewLook::toastCentre(PreviewService::message(reply, "网络连接失败！"));
    } else {
        const ns::Value& items = reply["item"];
        ns::Array rows = items.isArray() ? items.array() : ns::Array{};
        // The first page replaces the list and later ones are added to its end: 15 rows followed
        // by a second page of 15 make 30.
        if (page == 1) {
            totalArray_ = std::move(rows);
        } else {
            for (auto& row : rows) totalArray_.push_back(std::move(row));
        }
        // A search result is not cached, or the next start would show the filtered rows as the
        // user's whole list.
        if (const auto file = cacheFile(); file && search.empty())
            ns::PropertyList::writeToFile(reply, *file);
    }
    // Reached after a failure as well, so that the indicator stops. A dropped reply returns
    // earlier and leaves it turning for the load still under way.
    reloadTable();
}

// Ends a load on screen; viewDidLoad uses it as well to show the cached rows.
void PreviewMainView::reloadTable() {
    dicView_->stopAnimating();
    paging_.loadEnded();

    myTableView_->reloadData();
    noAppView_->setHidden(!totalArray_.empty());
}

int PreviewMainView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(totalArray_.size());
}

double PreviewMainView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Adds 1 to the row instead of taking 1 from the size, which is unsigned and would wrap round
    // at 0. Of 3 rows, row 2 gets the last row's height.
    return static_cast<size_t>(indexPath.row) + 1 == totalArray_.size() ? kLastRowHeight : kRowHeight;
}

std::shared_ptr<ui::TableViewCell> PreviewMainView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    // Null when no cell waits for reuse, and a new one is then made.
    auto cell = std::dynamic_pointer_cast<PreviewMainCell>(
        tableView.dequeueReusableCellWithIdentifier(PreviewMainCell::kIdentifier));
    if (!cell) {
        cell = PreviewMainCell::create(tableView.bounds().width());
        std::weak_ptr<PreviewMainView> weak = self();
        // Attached only when the cell is made. A reused cell keeps its targets, and adding them
        // for each row would run the handler several times per tap. The handler finds the right
        // app because setApp renews the button's object.
        cell->openButton()->addTarget(
            [weak](ui::Control& sender) {
                if (auto me = weak.lock()) me->viewBtn(static_cast<CustomButton&>(sender));
            },
            ui::ControlEventTouchUpInside);
        cell->manageButton()->addTarget(
            [weak](ui::Control& sender) {
                if (auto me = weak.lock()) me->manageBtn(static_cast<CustomButton&>(sender));
            },
            ui::ControlEventTouchUpInside);
    }
    cell->setApp(totalArray_[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void PreviewMainView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    paging_.didScroll(scrollView);
}

void PreviewMainView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    paging_.didEndDragging(scrollView);
}

void PreviewMainView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    paging_.didEndDecelerating(scrollView);
}

void PreviewMainView::viewBtn(CustomButton& sender) {
    // The pointer form of any_cast gives null when the button carries no record, and the tap is
    // then ignored.
    const auto* record = std::any_cast<ns::Value>(&sender.object());
    if (!record) return;
    const std::string appId = (*record)["id"].description();
    // The id becomes a folder name: only a plain one is taken.
    if (!PlainName::isPlain(appId)) return;
    auto& app = AppState::shared();
    // The app-wide state is set and the folder made before the loading screen is pushed, because
    // that screen takes the app id and the resource directory from there.
    app.openApp(appId);
    app.clientResourcesDir = PreviewKeys::appDirectory(appId).string();
    ns::FileManager::createDirectory(app.clientResourcesDir, true);
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // clearScanHistoryCache removes this flag under the same key.
    defaults.setObject("YES", AppState::shared().initFlagKey(appId));
    defaults.synchronize();

    auto loader = std::make_shared<PreviewLoadingView>();
    loader->setAppDict(*record);
    if (app.navigationController) app.navigationController->pushViewController(loader, true);
}

void PreviewMainView::manageBtn(CustomButton& sender) {
    const auto* record = std::any_cast<ns::Value>(&sender.object());
    if (!record) return;
    auto groups = std::make_shared<PreviewAPPCMSView>();
    groups->setAppDict(*record);
    if (auto nav = AppState::shared().navigationController) nav->pushViewController(groups, true);
}

bool PreviewMainView::searchBarShouldBeginEditing(ui::SearchBar&) {
    return true;
}

void PreviewMainView::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
    bar.setShowsCancelButton(true, true);
    shadowView_->setHidden(false);
}

// tapTouch reloads by itself only when the text is empty, so the refreshData after it is what
// sends a typed search. It starts again at the first page.
void PreviewMainView::searchBarSearchButtonClicked(ui::SearchBar& bar) {
    shadowView_->setHidden(true);
    bar.resignFirstResponder();
    tapTouch();
    refreshData();
}

void PreviewMainView::searchBarCancelButtonClicked(ui::SearchBar&) {
    tapTouch();
}

// The common end of a search, for the search button, the cancel button and a tap on the shade.
void PreviewMainView::tapTouch() {
    bar_->setShowsCancelButton(false, true);
    shadowView_->setHidden(true);
    bar_->resignFirstResponder();
    // With the text cleared the full list must come back; with text left in the bar the rows stay
    // as they are.
    if (bar_->text().empty()) refreshData();
}

// Removes the local copies of apps that came in by scanning and are not in the user's list. The
// template app's folder goes in any case, even when there is no history file; the history file
// itself is left as it is.
void PreviewMainView::clearScanHistoryCache() {
    ns::FileManager::removeItem(PreviewKeys::appDirectory(PreviewKeys::kTemplateAppId));
    auto history =
        ns::PropertyList::arrayWithContentsOfFile(ns::Sandbox::documents() / PreviewKeys::kScanHistoryFile);
    if (!history) return;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    for (const auto& entry : history->array()) {
        if (entry["type"].intValue() != 1) continue;
        const std::string appId = entry["appId"].description();
        // The id names the folder deleted below, so one that is not a plain name must not get that
        // far.
        if (!PlainName::isPlain(appId)) continue;
        // Compares with the rows loaded so far, by the id's text, so a number and a string with
        // the same digits match.
        const bool listed = std::any_of(totalArray_.begin(), totalArray_.end(), [&](const ns::Value& app) {
            return app["id"].description() == appId;
        });
        if (listed) continue;
        // The saved state goes together with the folder. An update time left behind would make the
        // next check ask only for files changed since then, though the earlier ones are gone.
        defaults.removeObjectForKey(AppState::shared().initFlagKey(appId));
        defaults.removeObjectForKey(PreviewKeys::updateTimeKey(appId));
        defaults.removeObjectForKey(PreviewKeys::previewDetailKey(appId));
        defaults.synchronize();
        ns::FileManager::removeItem(PreviewKeys::appDirectory(appId));
    }
}
