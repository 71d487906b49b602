/*
 * Fills the drawer menu's table, keeps its message count up to date and acts on the row tapped.
 * Counts arrive as notifications and are kept in messageCount_, and each reload reads that count
 * and the cache size afresh while the cells are filled. A tap goes through
 * didSelectRowAtIndexPath, which either pushes a screen and closes the drawer through open, or
 * runs clearCache, whose result comes back a second later in reportResult. The table exists only
 * after viewDidLoad, so methods that may run earlier test it first.
 */
#include "Classes/Forum/TiebaRightMenuView.h"

#include <cstdio>

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumNewMessages.h"
#include "Classes/Forum/ForumValues.h"
#include "Classes/Forum/SideDrawerController.h"
#include "Classes/Forum/TiebaView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableViewCell.h"

namespace {

// Tags by which a reused cell's subviews are found again, so they must differ within one cell.
constexpr int kTitleTag = 1, kBadgeTag = 2, kSizeTag = 3, kLineTag = 4;
// Indexed by section, then row. The second section has two rows, so its third slot is only padding
// and is not read.
const char* const kTitles[2][3] = {{"我的主题", "我的收藏", "浏览历史"}, {"我的消息", "清理缓存", ""}};

// The cast comes before the divisions, so the fraction survives: 1572864 bytes give "1.5 M", and
// 50000 bytes give "0.0 M".
std::string cacheSizeText() {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f M",
                  static_cast<double>(net::ImageCache::shared().diskSize()) / 1024 / 1024);
    return text;
}

}  // namespace

// The handler captures a plain this, as shared_from_this cannot be used inside a constructor. That
// makes the removal in the destructor necessary.
TiebaRightMenuView::TiebaRightMenuView(std::shared_ptr<TiebaInfo> info) : info_(std::move(info)) {
    // Counts posted before the menu first shows are kept.
    ns::NotificationCenter::defaultCenter().addObserver(
        this, TiebaView::kNewMessage, nullptr,
        [this](const ns::Notification& n) { updateNewMessageShow(n.userInfo.description()); });
}

// Without this the notification centre would still hold a handler pointing at a destroyed menu.
TiebaRightMenuView::~TiebaRightMenuView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TiebaRightMenuView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    // The table starts 20 points above the view and is 20 taller, so its background also fills
    // that strip. The inset of 20 moves the rows back down: the first header lands at -20 + 20 = 0
    // in the view.
    menuTableView_ =
        ui::TableView::create({0, -20, kWidth, sView()->bounds().height() + 20}, ui::TableViewStyle::Plain);
    menuTableView_->setContentInset({20, 0, 0, 0});
    menuTableView_->setBackgroundColor(ForumLook::colour("2c3143"));
    auto me = std::static_pointer_cast<TiebaRightMenuView>(shared_from_this());
    menuTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
    menuTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    menuTableView_->setScrollEnabled(false);
    menuTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    sView()->addSubview(menuTableView_);
    // Puts the content at the top of the inset. Scrolling is off, so the member cannot correct a
    // wrong offset by hand.
    menuTableView_->setContentOffset({0, -20});
}

// The reload measures the picture cache again, as its size may have changed since the menu last
// showed.
void TiebaRightMenuView::viewWillAppear(bool) {
    if (menuTableView_) menuTableView_->reloadData();
}

// The count is stored before the table is tested, so one that comes before viewDidLoad still
// appears when the first cells are made.
void TiebaRightMenuView::updateNewMessageShow(const std::string& count) {
    messageCount_ = count;
    if (menuTableView_) menuTableView_->reloadData();
}

std::shared_ptr<ui::View> TiebaRightMenuView::viewForHeaderInSection(ui::TableView& table, int section) {
    auto header = ui::View::create({0, 0, table.bounds().width(), kHeaderHeight});
    header->setBackgroundColor(ForumLook::colour("20232d"));
    auto label = ForumLook::makeLabel(14, "80838b");
    label->setFrame({15, 0, 100, kHeaderHeight});
    label->setText(section == 0 ? "内容" : "通知");
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::TableViewCell> TiebaRightMenuView::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    // All five rows share one identifier, so a reused cell may have served another row. Whatever
    // differs between rows is therefore set again below, and the block that follows makes only the
    // parts they have in common.
    auto cell = table.dequeueReusableCellWithIdentifier("ContentCell");
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "ContentCell");
        cell->setBackgroundColor(ui::Color::clear());
        cell->setSelectedBackgroundView(ForumLook::makeLine({0, 0, kWidth, kRowHeight}, "242938"));
        auto title = ForumLook::makeLabel(16, "cdcfd4");
        title->setFrame({15, 0, 100, kRowHeight});
        title->setTag(kTitleTag);
        auto badge = ForumLook::makeLabel(12, "e95620");
        badge->setFrame({100, 0, 40, kRowHeight});
        badge->setTag(kBadgeTag);
        auto size = ForumLook::makeLabel(12, "cdcfd4");
        size->setFrame({100, 0, 40, kRowHeight});
        size->setTag(kSizeTag);
        auto line = ForumLook::makeLine({15, 0, table.bounds().width() - 30, 0.5}, "424962");
        line->setTag(kLineTag);
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{title, badge, size, line})
            cell->contentView()->addSubview(view);
    }
    const auto& content = cell->contentView();
    auto title = std::static_pointer_cast<ui::Label>(content->viewWithTag(kTitleTag));
    auto badge = std::static_pointer_cast<ui::Label>(content->viewWithTag(kBadgeTag));
    auto size = std::static_pointer_cast<ui::Label>(content->viewWithTag(kSizeTag));
    title->setText(kTitles[path.section][path.row]);
    // The first row of a section lies directly under the header and needs no dividing line.
    content->viewWithTag(kLineTag)->setHidden(path.row == 0);
    // Badge and size label occupy the same place at x 100. These two flags cannot both be true, so
    // at most one of them is visible.
    const bool messages = path.section == 1 && path.row == 0, cache = path.section == 1 && path.row == 1;
    // The optional is tested before it is dereferenced; until a first count has come there is no
    // badge.
    const bool showBadge = messages && messageCount_ && ForumNewMessages::hasNew(*messageCount_);
    badge->setHidden(!showBadge);
    if (showBadge) badge->setText(*messageCount_);
    size->setHidden(!cache);
    if (cache) {
        size->setText(cacheSizeText());
        // sizeToFit changes the frame, so the label is placed again and centred by hand: a height
        // of 15 gives y = (49 - 15) / 2 = 17.
        size->sizeToFit();
        const double h = size->frame().height();
        size->setFrame({100, (kRowHeight - h) / 2, size->frame().width(), h});
    }
    return cell;
}

// Inside a drawer the push goes to the drawer's navigation controller, otherwise to the menu's
// own. With a null screen nothing is pushed, but the drawer still closes.
void TiebaRightMenuView::open(const std::shared_ptr<ui::ViewController>& screen) {
    auto drawer = this->drawer();
    auto navigation = drawer ? drawer->navigationController() : navigationController();
    if (screen && navigation) navigation->pushViewController(screen, true);
    if (drawer) drawer->closeDrawer();
}

void TiebaRightMenuView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const ns::Value forum = ForumValues::forum(*info_);
    // The login check is given the drawer when there is one, and the menu itself otherwise.
    auto presenter = drawer() ? std::static_pointer_cast<ui::ViewController>(drawer()) : shared_from_this();
    // The login check runs only when the network is enabled. Each guarded branch calls this before
    // it creates its screen, so a refused tap creates nothing and leaves the drawer open.
    auto guards = [&] { return PublicMethod::isNetworkEnabled() && PublicMethod::checkUserLogin(presenter); };
    if (path.section == 0 && path.row == 0) {
        if (guards()) open(ScreenDirectory::open(screens::forum::myTopics, forum));
    } else if (path.section == 0 && path.row == 1) {
        if (guards()) open(ScreenDirectory::open(screens::forum::myCollections, forum));
    } else if (path.section == 0 && path.row == 2) {
        // History opens without the guards, so it can be reached offline and without a login.
        open(ScreenDirectory::open(screens::forum::history, forum));
    } else if (path.section == 1 && path.row == 0) {
        // The messages screen marks them read once it has shown them.
        if (guards()) open(ScreenDirectory::open(screens::forum::messages, forum));
    } else if (path.section == 1 && path.row == 1) {
        clearCache();
    }
}

// Success is judged by measuring the cache right after clearing it, not when the result is shown.
// The waiting view stays up for one second before reportResult takes over.
void TiebaRightMenuView::clearCache() {
    PublicMethod::waitingViewShow();
    net::ImageCache::shared().clearDisk();
    const bool emptied = net::ImageCache::shared().diskSize() == 0;
    // Held weakly so that the pending call does not keep the menu alive.
    std::weak_ptr<TiebaRightMenuView> weak = std::static_pointer_cast<TiebaRightMenuView>(shared_from_this());
    ns::RunLoop::main().performAfterDelay(1.0, [weak, emptied] {
        if (auto self = weak.lock()) self->reportResult(emptied);
    });
}

// The reload makes the cache row show the size as it is now, whether or not the clearing worked.
void TiebaRightMenuView::reportResult(bool emptied) {
    PublicMethod::waitingViewHidden();
    ForumLook::toast(emptied, emptied ? "清理缓存成功!" : "清理缓存失败!");
    if (menuTableView_) menuTableView_->reloadData();
}

// Touches are off from each "will" call to the matching "did" call, so no row can be chosen while
// the drawer moves.
void TiebaRightMenuView::drawerControllerWillOpen(SideDrawerController&) {
    view()->setUserInteractionEnabled(false);
}

void TiebaRightMenuView::drawerControllerDidOpen(SideDrawerController&) {
    view()->setUserInteractionEnabled(true);
}

// Closing follows the same pairing; drawerControllerDidClose turns touches on again, ready for the
// next opening.
void TiebaRightMenuView::drawerControllerWillClose(SideDrawerController&) {
    view()->setUserInteractionEnabled(false);
}

void TiebaRightMenuView::drawerControllerDidClose(SideDrawerController&) {
    view()->setUserInteractionEnabled(true);
}
