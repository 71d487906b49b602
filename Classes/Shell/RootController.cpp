/*
 * Starts one built app: it prepares the app's directory under Documents, then reads the base file
 * and opens the first page. viewDidLoad calls loadClientDetailView, which goes straight to
 * mainEntrance when the saved init flag is "YES". Otherwise a worker runs copyClientResources
 * while the loading screen shows its progress, and backMainView then saves the flag if the copy
 * succeeded and calls mainEntrance. The worker code is static and gets the directory as a value,
 * while views, AppState and saved settings are handled on the main thread. Delayed and posted
 * calls hold the controller weakly, so they do nothing once it is gone.
 */
#include "Classes/Shell/RootController.h"

#include <sqlite3.h>
#include <filesystem>
#include <system_error>

#include "Classes/Config/ClientBaseJson.h"
#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Classes/ShareFunction/SQLiteOperation.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/iToast.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/SwipeGestureRecognizer.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kClientBaseFile = "clientBase.json";
// RootControllerChecks.cpp spells out the same file name when it reads and deletes the TBL_STAT
// rows, so a new name has to be set in both places.
constexpr const char* kDatabaseFile = "data.sqlite3";

// Puts the finished copy at target: a file is renamed over the old one; a folder first moves the
// old one aside and puts it back when the new one cannot take its place.
bool replaceItem(const fs::path& finished, const fs::path& target) {
    std::error_code ec;
    // is_directory follows links, so a link to a folder is tested separately and takes the plain
    // rename, which replaces the link itself and leaves the folder it points to alone. A target
    // that does not exist yet takes this branch too.
    if (!fs::is_directory(target, ec) || fs::is_symlink(target, ec)) {
        fs::rename(finished, target, ec);
        return !ec;
    }
    fs::path aside = target;
    aside += ".replaced";
    // A leftover from an interrupted run would make the next rename fail, because a folder cannot
    // be renamed over one that still has content.
    fs::remove_all(aside, ec);
    fs::rename(target, aside, ec);
    if (ec) return false;
    fs::rename(finished, target, ec);
    if (ec) {
        // The undo has its own error code, but its result does not change the answer: the new copy
        // is not in place, so the item counts as failed.
        std::error_code back;
        fs::rename(aside, target, back);
        return false;
    }
    // The new item is already in place here, so failing to delete the old one is not reported as a
    // failure.
    fs::remove_all(aside, ec);
    return true;
}

}  // namespace

const std::vector<std::string>& RootController::tableStatements() {
    // Built once, on the first call, and safe to reach from the copy worker because initialisation
    // of a local static is thread-safe. IF NOT EXISTS lets a repeated first start run the list
    // again, but it also means that a column added here does not reach a table that already
    // exists. The check code reads TBL_STAT with SELECT * and deletes by STARTTIME, so changes to
    // that table must be matched there.
    static const std::vector<std::string> statements = {
        "CREATE TABLE IF NOT EXISTS TBL_BOOK (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, "
        "CONTENTID "
        "TEXT, HEAD TEXT, SUBHEAD TEXT, CONTENTSTR TEXT, TIME TEXT, PIC TEXT, DOWNURL TEXT, PATH TEXT, "
        "STATUS "
        "TEXT, VALUE TEXT, LISTTEMPLATEID TEXT, LISTPAGEID TEXT, READTEMPLATEID TEXT, READPAGEID TEXT, "
        "FIRSTID "
        "TEXT);",
        "CREATE TABLE IF NOT EXISTS TBL_MOVIE (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, "
        "CONTENTID "
        "TEXT, HEAD TEXT, SUBHEAD TEXT, CONTENTSTR TEXT, TIME TEXT, PIC TEXT, DOWNURL TEXT, PATH TEXT, "
        "STATUS "
        "TEXT, VALUE TEXT, LISTTEMPLATEID TEXT, LISTPAGEID TEXT, READTEMPLATEID TEXT, READPAGEID TEXT, "
        "FIRSTID "
        "TEXT);",
        "CREATE TABLE IF NOT EXISTS TBL_MUSIC (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, "
        "CONTENTID "
        "TEXT, HEAD TEXT, SUBHEAD TEXT, CONTENTSTR TEXT, TIME TEXT, PIC TEXT, DOWNURL TEXT, PATH TEXT, "
        "STATUS "
        "TEXT, VALUE TEXT, LISTTEMPLATEID TEXT, LISTPAGEID TEXT, READTEMPLATEID TEXT, READPAGEID TEXT, "
        "FIRSTID "
        "TEXT);",
        "CREATE TABLE IF NOT EXISTS TBL_MUSICLIST (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, "
        "CONTENTID TEXT, TITLE TEXT, SUBTITLE TEXT, SORTNAME TEXT, MAGAZINENO TEXT, PIC TEXT, AUDIOURL TEXT, "
        "TIME "
        "TEXT, TYPEPICURL TEXT);",
        "CREATE TABLE IF NOT EXISTS TBL_FAVORITE (FID INTEGER PRIMARY KEY, TEMPLATEID TEXT, PAGEID TEXT, "
        "CONTENTID TEXT, TYPE TEXT, TITLE TEXT, SUBTITLE TEXT, PIC TEXT, SHAREURL TEXT);",
        "CREATE TABLE IF NOT EXISTS TBL_BOOKMARKLIST (FID INTEGER PRIMARY KEY, EPUBNAME TEXT, TITLE TEXT, "
        "PAGEINSPINEINDEX TEXT, SPINEINDEX TEXT, TEXTSIZE TEXT);",
        "CREATE TABLE IF NOT EXISTS TBL_STAT (FID INTEGER PRIMARY KEY, STARTTIME TEXT, ENDTIME TEXT, "
        "TOTALTIME "
        "TEXT);",
    };
    return statements;
}

RootController::RootController() {
    // The views of the loading screen.
    lodeView = ui::View::create();
    lodeImageView = ui::ImageView::create();
    lodeView->addSubview(lodeImageView);
    // The block is 200 by 60: the spinner is centred in the upper half at y 15, and the label
    // fills the lower half from y 30 to 60. Only the block's centre is set later, in
    // addLoadingView.
    funView = ui::View::create({0, 0, 200, 60});
    lodeActView = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    lodeActView->setCenter({100, 15});
    lodeLabel = ui::Label::create({0, 30, 200, 30});
    lodeLabel->setTextColor(ui::Color::whiteColor());
    lodeLabel->setTextAlignment(ui::TextAlignment::Center);
    funView->addSubview(lodeActView);
    funView->addSubview(lodeLabel);
    lodeView->addSubview(funView);
}

void RootController::showToast(const std::string& message) {
    iToast::showText(message, iToast::Center, 1500);
}

void RootController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    helpAnimated = false;
    // Both sizes must be known before loadClientDetailView runs below, since addLoadingView takes
    // the frames of the loading screen from them.
    winWidth = ui::Screen::main().bounds().width();
    winHeight = ui::Screen::main().bounds().height();
    sView()->setBackgroundColor(ui::Color::blackColor());
    app.tab2CurSelectIndex = 0;
    app.tab2ContentOffsetX = 0;

    // The view keeps the recogniser and its closure, so a strong pointer here would form a cycle
    // and keep the controller alive. me() relies on shared_from_this, which does not work inside a
    // constructor; that is one reason to set this up here.
    std::weak_ptr<RootController> weak = me();
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>([weak](ui::GestureRecognizer& r) {
        if (auto self = weak.lock()) self->swipeGesture(&r);
    });
    swipe->setDirection(ui::SwipeDirectionRight);
    // Touches still reach the controls below while a swipe is being recognised.
    swipe->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(swipe);

    loadClientDetailView(state.myCilentFlag);
    // appId_ is set only after loadClientDetailView has accepted the id, so a refused id, which
    // also clears the directory, skips this step.
    if (!appId_.empty()) addSkipBackupAttributeToItemAtURL(state.clientResourcesDir);
}

void RootController::cannotOpen(const std::shared_ptr<ui::ViewController>& current) {
    showToast(kCannotOpenMessage);
    // A page that fails to open from another screen only shows the message. The app is left only
    // when the failure comes from this controller, that is, while starting.
    if (current.get() != this) return;
    // Left after the push that brought this controller has ended.
    std::weak_ptr<RootController> weak = me();
    ns::RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->swipeGesture(nullptr);
    });
}

// Pops back to the preview list. The recogniser is not used, which is why cannotOpen can pass null
// to leave the app the same way. Without a navigation controller or a preview list nothing
// happens.
void RootController::swipeGesture(ui::GestureRecognizer*) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    if (state.navigationController && app.previewListView) {
        state.navigationController->popToViewController(app.previewListView, true);
    }
}

void RootController::loadClientDetailView(const std::string& appId) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    if (!PlainName::isPlain(appId)) {
        // Nothing of this id may become a path or a key.
        state.clientResourcesDir.clear();
        showToast(kBadAppIdMessage);
        return;
    }
    appId_ = appId;
    const std::string key = state.initFlagKey(appId);
    state.clientResourcesDir = (ns::Sandbox::documents() / appId).string();
    app.updateServiceSettings();

    // Started after the service settings are updated, because the check reads the service address
    // and the app id from ServiceSettings::current() on its own thread.
    ns::RunLoop::main().detach([] { checkAppStateWS(); });
    std::weak_ptr<RootController> weak = me();

    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // Any value other than "YES", including none, means the copy has not been completed. An app
    // closed halfway through its first start therefore copies everything again next time.
    if (defaults.stringForKey(key).value_or("") == "YES") {
        mainEntrance();
        ns::RunLoop::main().performAfterDelay(0.1, [weak] {
            if (auto self = weak.lock()) self->createCheckThread();
        });
    } else {
        lodeActView->startAnimating();
        // The copy shows each step on the loading label while the controller exists.
        auto report = [weak](const std::string& text) {
            // The worker waits until the label is set, so the steps appear in order. For the same
            // reason the main thread must never block waiting for the copy, or both would stand
            // still.
            ns::RunLoop::main().postAndWait([weak, text] {
                if (auto self = weak.lock()) self->chageLoadLabel(text);
            });
        };
        // The first function runs on the worker and gets the directory by value, so it does not
        // read AppState there. Its result is handed to backMainView.
        ScreenWork::run(
            me(), [dir = state.clientResourcesDir, report] { return copyClientResources(dir, report); },
            [](RootController& self, bool copied) { self.backMainView(copied); });
        addLoadingView();
    }
    defaults.synchronize();
}

void RootController::addLoadingView() {
    lodeView->setFrame({0, 0, winWidth, winHeight});
    lodeImageView->setFrame({0, 0, winWidth, winHeight});
    view()->addSubview(lodeView);
    // A missing or unreadable picture is tolerated: the spinner and the labels are shown without
    // it.
    if (auto path = ns::Bundle::mainBundle().pathForResource("loading", "png")) {
        if (auto image = ui::Image::imageWithContentsOfFile(*path)) lodeImageView->setImage(image);
    }
    const ui::Rect bounds = view()->bounds();
    auto label = ui::Label::create({0, 0, 320, 34});
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::systemFont(14));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::whiteColor());
    label->setText("该初始页仅出现在安装应用后第一次启动时...");
    // With a height of 480 the centre is at y 450, so the 34 point label spans 433 to 467 and
    // stays clear of the bottom edge.
    label->setCenter({bounds.midX(), winHeight - 30});
    lodeView->addSubview(label);
    funView->setCenter({bounds.midX(), bounds.midY() + 50});
}

// A failed step does not stop the later ones, so as much as possible is in place when mainEntrance
// tries to open the app. The false result only keeps the init flag unsaved, which makes the next
// start repeat the work.
bool RootController::copyClientResources(const std::string& dir, const Report& report) {
    bool copied = true;
    if (!ns::FileManager::fileExists(dir) && !ns::FileManager::createDirectory(dir)) copied = false;
    if (!copyItem(ns::Bundle::mainBundle().pathsForResources(), dir, report)) copied = false;
    const fs::path temp = fs::path(dir) / "Temp";
    if (!ns::FileManager::fileExists(temp) && !ns::FileManager::createDirectory(temp)) copied = false;

    SQLiteOperation sql;
    // Opened after the copy, since copyItem may replace any item in the directory, and a file must
    // not be swapped while a connection to it is open.
    if (sqlite3* db = sql.openDataBase((fs::path(dir) / kDatabaseFile).string())) {
        for (const std::string& statement : tableStatements()) {
            if (!sql.createTable(db, statement)) {
                copied = false;
                break;
            }
        }
        // Reached after a failed statement as well, because the loop is left with break and not
        // with return.
        sqlite3_close(db);
    } else {
        copied = false;
    }
    return copied;
}

bool RootController::copyItem(const std::vector<std::string>& paths, const std::string& dir,
                              const Report& report) {
    bool all = true;
    const size_t n = paths.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string& path = paths[i];
        // The last part of the path becomes the name: "/a/b/page_1.json" is copied to
        // ".page_1.json.copying" and then renamed to "page_1.json". A path without a slash, or
        // ending in one, gives no name and counts as failed. Two paths with the same last part end
        // up as one item, the later one.
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash + 1 < path.size()) {
            const std::string name = path.substr(slash + 1);
            const fs::path target = fs::path(dir) / name;
            // The copy goes to a name of its own first, so that a failed copy leaves the old item.
            const fs::path partial = fs::path(dir) / ("." + name + ".copying");
            // Clears what an interrupted copy may have left under this name.
            ns::FileManager::removeItem(partial);
            bool ok = ns::FileManager::copyItem(path, partial) && replaceItem(partial, target);
            if (!ok) {
                ns::FileManager::removeItem(partial);
                all = false;
            }
        } else {
            all = false;
        }
        // Counts items handled, failed ones included, so the text reaches 100% even when the
        // result is false. Integer division rounds down: three paths report 33%, 66% and 100%. An
        // empty list reports nothing and returns true.
        report(std::to_string((i + 1) * 100 / n) + "%");
    }
    return all;
}

void RootController::chageLoadLabel(const std::string& text) {
    lodeLabel->setText(text);
}

void RootController::backMainView(bool copied) {
    lodeActView->stopAnimating();
    // The app is opened even after a failed copy, and mainEntrance itself decides whether the base
    // file can be read. Without the flag, the next start copies again.
    if (copied) {
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        defaults.setObject(ns::Value("YES"), AppState::shared().initFlagKey(appId_));
        defaults.setObject(ns::Value(appId_), appId_);
        defaults.synchronize();
    }
    lodeView->setHidden(true);
    lodeView->removeFromSuperview();
    mainEntrance();
    std::weak_ptr<RootController> weak = me();
    ns::RunLoop::main().performAfterDelay(1.0, [weak] {
        if (auto self = weak.lock()) self->createCheckThread();
    });
}

void RootController::mainEntrance() {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    const std::string dir = state.clientResourcesDir;
    // A base file that is missing or holds no members ends the start here, before any shared state
    // is changed. Passing this controller makes cannotOpen return to the preview list.
    if (!ConfigFile::readObject(kClientBaseFile, dir).count()) return cannotOpen(me());
    // The bar colour is the open app's own: its base file or its member centre sets it again.
    state.mcNavBgColor.clear();
    clientBaseProperty = std::make_shared<ClientBaseJson>()->parserJson(kClientBaseFile, dir);
    const ClientBaseProperty& base = *clientBaseProperty;
    cilentName = base.clientName;
    clientBgType = base.bgType;
    clientBgColor = base.bgColor;
    clientBgPic = base.bgPic;
    state.clientBgType = clientBgType;
    state.clientBgColor = clientBgColor;
    state.clientBgPic = clientBgPic;
    firstPageId = base.firstPageId;
    firstPageXml = base.firstPageXml;
    fullScreenFlag = base.fullScreenFlag;
    state.fullScreenFlag = fullScreenFlag;
    // animatesPush compares this text with "1", so it must be set before loadMainView below for
    // the first page to appear without animation.
    isFirstPage.assign(1, '1');

    // Type 2 uses a picture, 1 a colour and 0 a clear background. Any other number, or a picture
    // that cannot be loaded, leaves the background as it was, which is black after viewDidLoad.
    switch (ns::Value(clientBgType).intValue()) {
        case 2:
            if (auto path = PlainName::join(dir, clientBgPic)) {
                if (auto image = ui::Image::imageWithContentsOfFile(*path)) {
                    const ui::Rect frame = ui::Screen::main().applicationFrame();
                    auto background = ui::ImageView::create({0, 0, frame.width(), frame.height()});
                    background->setImage(image);
                    background->setUserInteractionEnabled(true);
                    sView()->addSubview(background);
                    // Keeps the picture behind whatever the view already holds, as a newly added
                    // subview would otherwise lie on top.
                    sView()->sendSubviewToBack(background);
                }
            }
            break;
        case 1:
            sView()->setBackgroundColor(getColor(clientBgColor, 1.0));
            break;
        case 0:
            sView()->setBackgroundColor(ui::Color::clear());
            break;
        default:
            break;
    }

    app.tab2CurSelectIndex = 0;
    app.tab2ContentOffsetX = 0;
    app.tabbarInitial();
    loadMainView(firstPageId, "0", me());
}

// The mark is set on an existing item, so an empty path or one that is not there yet returns false
// and nothing is marked.
bool RootController::addSkipBackupAttributeToItemAtURL(const std::string& path) {
    if (path.empty() || !ns::FileManager::fileExists(path)) return false;
    return ns::FileManager::addSkipBackupAttribute(path);
}

// Needs firstPageId, which mainEntrance reads from the base file: "7" leads to "page_7.json". If
// that file is missing, its name is refused or it has no items, secondPageId keeps its earlier
// value.
void RootController::findSecondPageId() {
    const std::string dir = AppState::shared().clientResourcesDir;
    const std::string file = "page_" + firstPageId + ".json";
    auto path = PlainName::join(dir, file);
    if (!path || !ns::FileManager::fileExists(*path)) return;
    auto page = LumoraPageInfoJson().parserJson(file, dir);
    if (!page->items) return;
    // The loop does not stop at the first match, so the last item with a non-empty id wins: "12",
    // "" and "15" give "15".
    for (const ns::Value& item : *page->items) {
        std::string id = item["nPageId"].description();
        if (!id.empty()) secondPageId = id;
    }
}
