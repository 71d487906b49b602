/*
 * Runs a list of collected items split into tabs, where the module flags in the app's
 * configuration decide which tabs exist. Choosing a tab replaces the table and requests that tab's
 * rows; the reply is turned into records off to the side and handed back to the screen, which
 * keeps them in one array read by the table callbacks. A row is a variant, so height, drawing,
 * opening and deletion each branch on the record it holds. A counter raised by every refresh lets
 * late results be recognised and dropped. Deleting never edits the array: the tab is loaded again
 * instead.
 */
#include "Classes/Member/MemberMyCollectView.h"

#include "Classes/Config/ClientBaseJson.h"
#include "Classes/Member/MemberCenterView.h"
#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TextMeasurer.h"

using namespace MemberLook;
using ScreenLook::label;

namespace {

// The tab strip is laid out on this fixed width, while the table below it takes the width of the
// view's bounds.
constexpr double kStripWidth = 320;

std::shared_ptr<ui::TableViewCell> plainCell(const char* identifier) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

// Works only while a shared_ptr owns the screen, so it must not be called from a constructor.
std::shared_ptr<MemberMyCollectView> MemberMyCollectView::self() {
    return std::static_pointer_cast<MemberMyCollectView>(shared_from_this());
}

// The position in the result matters beyond display order: tab i gets the tag kFirstTabTag + i,
// and selectedTab() turns the tag back into an index. With info off and the other two flags on,
// Products is 8888 and Topics is 8889.
std::vector<MemberMyCollectView::Tab> MemberMyCollectView::tabsFor(const std::string& info,
                                                                   const std::string& product,
                                                                   const std::string& tieba) {
    std::vector<Tab> tabs;
    if (MemberCenterView::flagIsOn(info)) tabs.push_back(Tab::News);
    if (MemberCenterView::flagIsOn(product)) tabs.push_back(Tab::Products);
    if (MemberCenterView::flagIsOn(tieba)) tabs.push_back(Tab::Topics);
    return tabs;
}

std::string MemberMyCollectView::tabTitle(Tab tab) {
    switch (tab) {
        case Tab::News:
            return "资讯";
        case Tab::Products:
            return "商品";
        default:
            return "帖子";
    }
}

std::string MemberMyCollectView::emptyText(Tab tab) {
    switch (tab) {
        case Tab::News:
            return "暂时没有收藏的资讯";
        case Tab::Products:
            return "暂时没有收藏的产品";
        default:
            return "暂时没有收藏的帖子";
    }
}

// Builds the screen from the configuration down and starts the first load last, because
// refreshData() and its result use the table, the tips label and the busy indicator without
// checking them for null.
void MemberMyCollectView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& app = AppState::shared();
    std::shared_ptr<ClientBaseProperty> base;
    // Without a resources directory the configuration stays null, which leaves the screen with no
    // tabs and the default underline colour.
    if (!app.clientResourcesDir.empty())
        base = ClientBaseJson().parserJson("clientBase.json", app.clientResourcesDir);
    if (base) {
        rowArray_ = tabsFor(base->info, base->product, base->tieba);
        underlineColor_ = base->userCenterNavBgColor;
    }
    // Covers both a missing configuration and one that names no colour.
    if (underlineColor_.empty()) underlineColor_ = "50C6F8";

    const auto& s = sView();
    s->setBackgroundColor(PublicMethod::getColor("e2e2e2", 1));
    TopBar top = addTopBar(s);
    addTitle(top, "我的收藏", true, false);
    addBarButton(top, kBackButton, "buy_btn_back.png", call(self(), &MemberMyCollectView::backBtn));

    // With no module switched on there is no strip and topTabView_ stays null. btnCLicked() relies
    // on the strip, and its callers here are the strip's own buttons.
    if (!rowArray_.empty()) {
        topTabView_ = makeLine({0, 44, kStripWidth, 44}, ui::Color::whiteColor());
        topTabView_->addSubview(makeLine({0, 43.5, kStripWidth, 0.5}, PublicMethod::getColor("e2e2e2", 1)));
        const int n = static_cast<int>(rowArray_.size());
        // The cast makes this an integer division, so tabs have whole-point widths: three tabs get
        // 320 / 3 = 106 each, cover 318 points and leave the last 2 empty.
        const double w = static_cast<int>(kStripWidth) / n;
        // The screen owns the strip and the strip owns the buttons, so a strong pointer in their
        // handlers would form a cycle and keep the screen alive after it is popped.
        std::weak_ptr<MemberMyCollectView> weak = self();
        for (int i = 0; i < n; ++i) {
            auto button = CustomButton::buttonWithType();
            button->setFrame({w * i, 0, w, 44});
            button->setTitle(tabTitle(rowArray_[static_cast<size_t>(i)]));
            button->titleLabel()->setFont(ui::Font::systemFont(14));
            button->setTitleColor(PublicMethod::getColor(i == 0 ? "333333" : "a1a1a1", 1));
            button->setTag(kFirstTabTag + i);
            // The underline takes the middle third of its tab: with two tabs w is 160, so it
            // starts at about 53.3 and is about 53.3 wide.
            auto underline = makeLine({w / 3, 38, w / 3, 2}, PublicMethod::getColor(underlineColor_, 1));
            underline->setHidden(i != 0);
            button->addSubview(underline);
            // The button carries its own underline, so btnCLicked() can show or hide it without
            // searching the subviews.
            button->setObject(std::shared_ptr<ui::View>(underline));
            button->addTarget(
                [weak](ui::Control& sender) {
                    if (auto me = weak.lock()) me->btnCLicked(static_cast<CustomButton&>(sender));
                },
                ui::ControlEventTouchUpInside);
            topTabView_->addSubview(button);
            topTabView_->addSubview(makeLine({w * i, 7, 0.5, 30}, PublicMethod::getColor("e5e5e5", 1)));
        }
        s->addSubview(topTabView_);
    }
    // The tips label does not exist yet, so this first table is simply added; the label goes on
    // top of it afterwards.
    buildTable();
    tipsLabel_ = label({10, 150, 300, 15}, ui::Font::systemFont(14), PublicMethod::getColor("666666", 1), "");
    tipsLabel_->setTextAlignment(ui::TextAlignment::Center);
    s->addSubview(tipsLabel_);
    dicView_ = addBusyIndicator(s);
    // Has to name the tab that the loop above drew as chosen, which is index 0.
    selectedNum_ = kFirstTabTag;
    refreshData();
}

// Replaces the table instead of reusing it, so a newly chosen tab starts at the top with none of
// the former rows. The new table has no data source or delegate until reloadTable() sets them. The
// 88 points above it are the 44 of the top bar and the 44 of the tab strip.
void MemberMyCollectView::buildTable() {
    const auto& s = sView();
    const ui::Rect b = s->bounds();
    if (tableView_) tableView_->removeFromSuperview();
    tableView_ = ui::TableView::create({0, 88, b.width(), b.height() - 88}, ui::TableViewStyle::Plain);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // On a rebuild the label is already in place; adding the table normally would put it over the
    // text.
    if (tipsLabel_)
        s->insertSubviewBelowSubview(tableView_, tipsLabel_);
    else
        s->addSubview(tableView_);
}

// Moves the highlight from the old tab to the new one, then starts over with an empty list.
// Tapping the chosen tab again does nothing, so it does not reload.
void MemberMyCollectView::btnCLicked(CustomButton& button) {
    if (button.tag() == selectedNum_) return;
    // selectedNum_ still holds the old tag here; it may change only after the old button has been
    // found and dimmed.
    if (auto previous = std::dynamic_pointer_cast<CustomButton>(topTabView_->viewWithTag(selectedNum_))) {
        previous->setTitleColor(PublicMethod::getColor("a1a1a1", 1));
        if (auto underline = previous->objectAs<ui::View>()) underline->setHidden(true);
    }
    button.setTitleColor(PublicMethod::getColor("333333", 1));
    if (auto underline = button.objectAs<ui::View>()) underline->setHidden(false);
    selectedNum_ = button.tag();
    // Emptied before the table is rebuilt, so rows of the former tab are not taken for rows of the
    // new one.
    totalArray_.clear();
    buildTable();
    refreshData();
}

// Starts a load of the chosen tab, after a tab change as well as after a deletion. Without tabs it
// returns at once, since selectedTab() would throw on an empty rowArray_.
void MemberMyCollectView::refreshData() {
    if (rowArray_.empty()) return;
    // Raised before the forum checks below, so even a refresh that stops there invalidates a load
    // still under way.
    const unsigned generation = ++generation_;
    const Tab tab = selectedTab();
    startBusy(dicView_);
    // The forum's checks show their toast or the sign-in screen, so they run here, before the worker.
    if (tab == Tab::Topics && (!PublicMethod::isNetworkEnabled() || !PublicMethod::checkUserLogin(self()))) {
        totalArray_.clear();
        reloadTable();
        return;
    }
    const auto& app = AppState::shared();
    // The two services name the member differently: userId for the forum, memberId together with
    // an appId for the others. Only page 1 is requested, so the forum tab asks for 10 topics and
    // the other tabs for up to 1000 entries.
    ns::Value request =
        tab == Tab::Topics
            ? ns::Value(ns::Dictionary{{"userId", app.userId}, {"pageSize", "10"}, {"currPage", "1"}})
            : ns::Value(ns::Dictionary{{"appId", app.myCilentFlag},
                                       {"memberId", app.userId},
                                       {"pageSize", "1000"},
                                       {"currPage", "1"}});
    // The work gets copies of the tab and the request and calls a static method, so it touches no
    // member of the screen. The generation travels with the result for showLoaded() to compare.
    ScreenWork::run(
        self(), [tab, request] { return load(tab, request); },
        [generation](MemberMyCollectView& me, const Loaded& loaded) { me.showLoaded(generation, loaded); });
}

// Turns a reply into rows or a failure text. Rows and failure are never both filled: each failure
// returns before the first row is added.
MemberMyCollectView::Loaded MemberMyCollectView::load(Tab tab, const ns::Value& request) {
    const bool topics = tab == Tab::Topics;
    auto reply = topics ? ServiceReply::call("tieba.ws", "getCollectionList", request)
                        : ServiceReply::call("member.ws", tab == Tab::News ? "newsFavorites" : "myFavorites",
                                              request);
    Loaded loaded;
    if (!reply) {
        loaded.failure = ServiceReply::kNetworkFailure;
        return loaded;
    }
    const ns::Value& flag = (*reply)["retFlag"];
    // The forum reply must report success. For news and products a missing retFlag counts as
    // accepted, and only a flag that is present and false is a refusal.
    const bool refused = topics ? !ServiceReply::succeeded(*reply) : !flag.isMissing() && !flag.boolValue();
    if (refused) {
        loaded.failure = ServiceReply::message(*reply, "加载失败！");
        return loaded;
    }
    const ns::Value& items = (*reply)["item"];
    // A reply without an item array is no failure; it leaves both fields empty, and the screen
    // then shows the tab's own empty text.
    if (!items.isArray()) return loaded;
    for (const ns::Value& item : items.array()) {
        if (tab == Tab::News)
            loaded.rows.emplace_back(CollectedNewsInfo::fromItem(item));
        else if (tab == Tab::Products)
            loaded.rows.emplace_back(CollectedProductInfo::fromItem(item));
        else
            loaded.rows.emplace_back(TiebaMyCollectListInfo::fromItem(item));
    }
    return loaded;
}

// Takes over the result of a load. A failed load also replaces the rows with none, so its message
// never stands over an old list.
void MemberMyCollectView::showLoaded(unsigned generation, const Loaded& loaded) {
    // A newer refresh has begun since. The indicator is left alone because it now belongs to that
    // refresh.
    if (generation != generation_) return;
    totalArray_ = loaded.rows;
    if (!totalArray_.empty()) {
        tipsLabel_->setText("");
        return reloadTable();
    }
    tipsLabel_->setText(loaded.failure.empty() ? emptyText(selectedTab()) : loaded.failure);
    sView()->bringSubviewToFront(tipsLabel_);
    reloadTable();
}

// Ends the busy state and connects the table again each time, since buildTable() may have made a
// new one. Rows must already be in totalArray_.
void MemberMyCollectView::reloadTable() {
    dicView_->stopAnimating();
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    tableView_->reloadData();
}

int MemberMyCollectView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(totalArray_.size());
}

// Computes the height of a topic row and, when content is given, also builds its view. Sharing one
// calculation keeps the reported height and the drawn layout in step. With a title 20 high, a name
// 17 high and a count 15 high, nameY is 50, countY is 51 and the height is 76.
double MemberMyCollectView::topicHeight(const TiebaMyCollectListInfo& topic,
                                        std::shared_ptr<ui::View>* content) {
    const double width = ui::Screen::main().bounds().width();
    const auto& measurer = ui::TextMeasurer::current();
    // A topic without a title shows its content instead; the same text is measured and drawn.
    const std::string text = topic.title.empty() ? topic.content : topic.title;
    const ui::Size titleSize =
        measurer.measure(text, ui::Font::systemFont(16), {width - 30, 1e6}, ui::LineBreakMode::CharWrap);
    const ui::Size nameSize =
        measurer.measure(topic.tiebaName, ui::Font::systemFont(14), {1e6, 1e6}, ui::LineBreakMode::WordWrap);
    const double nameY = 15 + titleSize.height + 15;
    // Built even when only the height is wanted, because its fitted size, with icon, text and
    // font, goes into the result.
    auto count = ui::Button::buttonWithType(ui::ButtonType::Custom);
    count->setImage(ui::Image::imageNamed("icon_reply_number.png"));
    count->setTitle(topic.commentNum);
    count->titleLabel()->setFont(ui::Font::systemFont(12));
    count->setTitleColor(PublicMethod::getColor("1d78c6", 1));
    count->sizeToFit();
    const ui::Size countSize = count->frame().size;
    // Centres the reply count vertically on the forum name, whose height may differ.
    const double countY = nameY + nameSize.height / 2 - countSize.height / 2;
    const double lineY = countY + countSize.height + 10;
    if (content) {
        auto view = ui::View::create({0, 0, width, lineY});
        auto title = label({15, 15, width - 30, titleSize.height}, ui::Font::systemFont(16),
                           PublicMethod::getColor("313233", 1), text);
        title->setNumberOfLines(0);
        title->setLineBreakMode(ui::LineBreakMode::CharWrap);
        view->addSubview(title);
        view->addSubview(label({15, nameY, nameSize.width, nameSize.height}, ui::Font::systemFont(14),
                               PublicMethod::getColor("abaeb2", 1), topic.tiebaName));
        // The count is display only; a tap on it should go to the row.
        count->setUserInteractionEnabled(false);
        count->setFrame({width - 15 - countSize.width, countY, countSize.width, countSize.height});
        view->addSubview(count);
        view->addSubview(makeLine({15, lineY, width - 15, 0.5}, PublicMethod::getColor("c8cacc", 1)));
        *content = view;
    }
    return lineY;
}

// News and product rows have fixed heights that their drawing relies on; a topic grows with its
// text and is measured on every call.
double MemberMyCollectView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const Row& row = totalArray_.at(static_cast<size_t>(indexPath.row));
    if (std::holds_alternative<CollectedNewsInfo>(row)) return 90;
    if (std::holds_alternative<CollectedProductInfo>(row)) return 110;
    return topicHeight(std::get<TiebaMyCollectListInfo>(row), nullptr);
}

std::shared_ptr<ui::TableViewCell> MemberMyCollectView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const Row& row = totalArray_.at(static_cast<size_t>(indexPath.row));
    const double width = tableView.bounds().width();
    if (const auto* news = std::get_if<CollectedNewsInfo>(&row)) {
        // The news module draws its own rows; without it the row stays blank.
        auto cell = ScreenDirectory::open(screens::news::favouriteRow, news->item, width);
        return cell ? cell : plainCell("news");
    }
    if (const auto* product = std::get_if<CollectedProductInfo>(&row)) {
        auto cell = plainCell("product");
        cell->setBackgroundColor(ui::Color::clear());
        // The closing line is drawn at y = 110, just below the 110-point row, and would be cut off
        // if the cell or its content view clipped.
        cell->setClipsToBounds(false);
        auto content = cell->contentView();
        content->setClipsToBounds(false);
        content->addSubview(makeLine({0, 0, width, 110}, ui::Color::whiteColor()));
        auto picture = ui::ImageView::create({10, 15, 80, 80});
        picture->setBackgroundColor(ui::Color::clear());
        net::WebImage::setImageWithURL(picture, product->picUrl, ui::Image::imageNamed("def_images_186"));
        content->addSubview(picture);
        auto title =
            label({100, 5, 200, 50}, ui::Font::systemFont(16), ui::Color::blackColor(), product->title);
        title->setNumberOfLines(2);
        content->addSubview(title);
        content->addSubview(label({100, 55, 100, 25}, ui::Font::boldSystemFont(18),
                                  ui::Color::rgba(248 / 255.0, 112 / 255.0, 23 / 255.0),
                                  "￥" + product->price));
        auto former = label({170, 55, 100, 25}, ui::Font::systemFont(13), ui::Color::grayColor(),
                            "￥" + product->oriPrice);
        // The strike-through is a child of the former price, so hiding that label for a product
        // without a rebate hides the line too.
        former->addSubview(makeLine({0, 12, 50, 1}, ui::Color::grayColor()));
        former->setHidden(!MemberCenterView::flagIsOn(product->isRebate));
        content->addSubview(former);
        auto sold = label({100, 80, 200, 25}, ui::Font::systemFont(13), ui::Color::grayColor(),
                          "共售出" + product->soldCount + "件");
        sold->sizeToFit();
        content->addSubview(sold);
        content->addSubview(makeLine({0, 110, 320, 0.5}, PublicMethod::getColor("e5e5e5", 1)));
        return cell;
    }
    auto cell = plainCell("topic");
    cell->setBackgroundColor(ui::Color::whiteColor());
    std::shared_ptr<ui::View> content;
    // Called here for the view it builds; the height it returns was already given by
    // heightForRowAtIndexPath().
    topicHeight(std::get<TiebaMyCollectListInfo>(row), &content);
    cell->contentView()->addSubview(content);
    return cell;
}

// Opens the item by its record type. Nothing is pushed when no screen was obtained or there is no
// navigation controller.
void MemberMyCollectView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const Row& row = totalArray_.at(static_cast<size_t>(indexPath.row));
    std::shared_ptr<ui::ViewController> screen;
    if (const auto* news = std::get_if<CollectedNewsInfo>(&row)) {
        screen = ScreenDirectory::open(screens::news::favouriteDetail, news->item);
    } else if (const auto* product = std::get_if<CollectedProductInfo>(&row)) {
        // Only status 1 counts as on sale; any other value shows the notice and stays on the list.
        if (ns::textIntValue(product->status) != 1) return toastTop("此商品已经下架！");
        screen = ScreenDirectory::open(screens::products::detail, product->productId, nullptr);
    } else {
        const auto& topic = std::get<TiebaMyCollectListInfo>(row);
        const ns::Value forum = ns::UserDefaults::standardUserDefaults().objectForKey("TieBaInfo");
        screen = ScreenDirectory::open(screens::forum::topic, forum, topic.tiebaId, topic.topicId);
    }
    auto navigation = navigationController();
    if (screen && navigation) navigation->pushViewController(screen, true);
}

// Picks the id each service deletes by: the collection entry's cellId for news and products, but
// the topic's own topicId for the forum.
void MemberMyCollectView::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                             const ui::IndexPath& indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    const Row& row = totalArray_.at(static_cast<size_t>(indexPath.row));
    if (const auto* news = std::get_if<CollectedNewsInfo>(&row)) return deleteRow(news->cellId);
    if (const auto* product = std::get_if<CollectedProductInfo>(&row)) return deleteRow(product->cellId);
    deleteRow(std::get<TiebaMyCollectListInfo>(row).topicId);
}

// Sends the deletion for the chosen tab. Rows exist only when there is a tab, so selectedTab() has
// a valid index here.
void MemberMyCollectView::deleteRow(const std::string& rowId) {
    startBusy(dicView_);
    const Tab tab = selectedTab();
    // Read but not raised: a deletion leaves a running load valid, and changing tabs meanwhile
    // makes its reload unnecessary.
    const unsigned generation = generation_;
    const auto& app = AppState::shared();
    ns::Value request;
    if (tab == Tab::Topics) {
        request = ns::Value(ns::Dictionary{{"userId", app.userId}, {"topicId", rowId}});
    } else {
        request = ns::Value(ns::Dictionary{{"appId", app.myCilentFlag}, {"memberId", app.userId}});
        // Both member services take the same request apart from the key that carries the id.
        request.set(tab == Tab::News ? "newsId" : "id", rowId);
    }
    ScreenWork::run(
        self(), [tab, request] { return deleteFavor(tab, request); },
        [generation](MemberMyCollectView& me, bool reload) { me.deleteDone(generation, reload); });
}

// Reports the outcome by toast and returns whether to reload. The forum asks for a reload only
// after a confirmed deletion, the other tabs in every case.
bool MemberMyCollectView::deleteFavor(Tab tab, const ns::Value& request) {
    if (tab == Tab::Topics) {
        auto reply = ServiceReply::call("tieba.ws", "delCollection", request);
        const bool deleted = reply && ServiceReply::succeeded(*reply);
        // A refused deletion says so and keeps the list as it is.
        if (!reply)
            toastTop(ServiceReply::kNetworkFailure);
        else if (!deleted)
            toastTop(ServiceReply::message(*reply, "删除收藏失败！"));
        return deleted;
    }
    auto reply = ServiceReply::call("member.ws",
                                     tab == Tab::News ? "deleteNewsFavorites" : "deleteFavorites", request);
    if (!reply)
        toastTop(ServiceReply::kNetworkFailure);
    else if (ServiceReply::succeeded(*reply))
        toastTop(ServiceReply::message(*reply, "删除收藏成功！"));
    else
        toastTop(ServiceReply::message(*reply, "删除收藏失败！"));
    // True even after a failure, so the news or product list is fetched again and shows what the
    // server holds.
    return true;
}

// The reload is skipped when the generation has moved on, since the newer refresh already fetches
// the list to be shown.
void MemberMyCollectView::deleteDone(unsigned generation, bool reload) {
    dicView_->stopAnimating();
    if (reload && generation == generation_) refreshData();
}

void MemberMyCollectView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
