/*
 * Shows a member's stored favourites in a table and lets them be opened or deleted. Loading goes
 * from refreshData through a service call to reloadTable, which swaps the rows held in totalArray_
 * and redraws. Drawing, tapping and deleting look rows up in that same array by row index, so it
 * must stay in step with the table. A successful deletion does not edit the array; it starts a
 * fresh load instead.
 */
#include "Classes/Products/ProductFavorListView.h"

#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/DynamicProductListCell.h"
#include "Classes/Products/ProductLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ProductLook;

// Needs the object to be owned by a shared_ptr already, because shared_from_this throws otherwise;
// so it cannot be used from a constructor.
std::shared_ptr<ProductFavorListView> ProductFavorListView::self() {
    return std::static_pointer_cast<ProductFavorListView>(shared_from_this());
}

// Builds the views first and loads last: refreshData starts dicView_ at once, and the reply
// handler uses the header, the table and the label without null checks.
void ProductFavorListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0));
    const double w = s->bounds().width(), h = s->bounds().height();
    // The table starts below the 44 point top bar and takes the rest of the height: a view 480
    // high gives a table 436 high.
    table_ = addTable(s, {0, 44, w, h - 44}, self());
    refreshHeader_ = RVRefreshDataPromptView3::create(table_, self());
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    auto strip = addTopBar(s, "我的收藏");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &ProductFavorListView::backBtn));

    nonView_ = label({0, 160, 240, 160}, ui::Font::boldSystemFont(16),
                     ui::Color::rgba(181 / 255.0, 181 / 255.0, 181 / 255.0), ui::TextAlignment::Center);
    nonView_->setNumberOfLines(0);
    nonView_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    nonView_->setText("收藏夹什么都没有哦\n您可以在商品详细页中添加收藏");
    // Centres the text 22 points above the table's own middle. With a 320 x 436 table the centre
    // is (160, 196), so the 160 high label spans y 116 to 276.
    nonView_->setCenter({table_->bounds().width() / 2, (table_->bounds().height() - 44) / 2});
    nonView_->setHidden(true);
    table_->addSubview(nonView_);
    dicView_ = addBusyIndicator(s);
    refreshData();
}

// Asks for page 1 with a page size of 1000 in a single request, as this screen has no step that
// fetches a further page. The count drops to 0 here, while the old rows stay on screen until a
// reply replaces them.
void ProductFavorListView::refreshData() {
    totalNum_ = 0;
    dicView_->startAnimating();
    const auto& app = AppState::shared();
    const ns::Value request(ns::Dictionary{
        {"appId", app.myCilentFlag}, {"memberId", app.userId}, {"pageSize", "1000"}, {"currPage", "1"}});
    // The request is captured by value, since the function that uses it can outlive this call. Its
    // result is handed to the second function, along with the screen itself.
    ScreenWork::run(
        self(), [request] { return ServiceReply::lenientCall("member.ws", "myFavorites", request); },
        [](ProductFavorListView& me, const std::optional<ns::Value>& reply) { me.reloadTable(reply); });
}

// Runs for good and failed replies alike. A reply without values leaves the rows as they were, yet
// the indicator and the header are still reset, so a failed load does not leave the screen busy.
void ProductFavorListView::reloadTable(const std::optional<ns::Value>& reply) {
    if (ServiceReply::hasValues(reply)) {
        totalNum_ = (*reply)["count"].longLongValue();
        // Rows are gathered in a local list and moved in as a whole. A reply with values but no
        // item array therefore empties the list.
        std::vector<std::shared_ptr<DynamicProductCellInfo>> rows;
        if ((*reply)["item"].isArray())
            for (const auto& row : (*reply)["item"].array())
                rows.push_back(DynamicProductCellInfo::fromFavoriteRow(row));
        totalArray_ = std::move(rows);
    }
    dicView_->stopAnimating();
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    table_->reloadData();
    // Visibility follows the rows held, not the reply: after a failed reload with rows still held,
    // the text stays hidden.
    nonView_->setHidden(!totalArray_.empty());
}

std::shared_ptr<ui::TableViewCell> ProductFavorListView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<DynamicProductListCell>(
        tableView.dequeueReusableCellWithIdentifier("ExampleCell"));
    // The separator is added on creation alone, as a reused cell already carries it; adding it on
    // reuse would pile up lines. It sits at 109.5 and is 0.5 high, ending at the row height of
    // 110.
    if (!cell) {
        cell = DynamicProductListCell::create("ExampleCell");
        cell->contentView()->addSubview(line({0, 109.5, 320, 0.5}, color("e1e1e1")));
        if (indexPath.row == 0) cell->contentView()->addSubview(line({0, 0, 320, 0.5}, color("e1e1e1")));
    }
    cell->setFrame({0, 0, tableView.bounds().width(), 110});
    if (indexPath.row < static_cast<int>(totalArray_.size())) {
        // The on-sale flag is no item badge: the row is drawn without one.
        auto drawn =
            std::make_shared<DynamicProductCellInfo>(*totalArray_[static_cast<size_t>(indexPath.row)]);
        // Changes a copy, because didSelectRowAtIndexPath reads the status of the stored record to
        // tell whether the product is on sale. Writing "0" into the stored record would make each
        // drawn product count as withdrawn.
        drawn->status = "0";
        cell->setCellInfo(drawn);
        cell->fillData();
    }
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    return cell;
}

void ProductFavorListView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // A row index past the array is ignored here, as in the other row callbacks, before it is used
    // as a subscript.
    if (indexPath.row >= static_cast<int>(totalArray_.size())) return;
    const auto& favourite = totalArray_[static_cast<size_t>(indexPath.row)];
    // Status 1 opens the detail page; another number, such as 0, shows the withdrawn message and
    // stays on the list.
    if (ns::textIntValue(favourite->status) != 1) return toastTop("此商品已经下架！");
    // The detail page is opened by productId, whereas deletion uses cellId. The two ids must not
    // be swapped.
    if (auto navigation = navigationController())
        navigation->pushViewController(DynamicProductDetailView::create(favourite->productId, nullptr), true);
}

void ProductFavorListView::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                              const ui::IndexPath& indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete ||
        indexPath.row >= static_cast<int>(totalArray_.size()))
        return;
    deleteRow(totalArray_[static_cast<size_t>(indexPath.row)]->cellId);
}

// The request names the favourite entry by its own id together with the member. The row stays in
// the table until the reload after a success; a failure leaves the list untouched.
void ProductFavorListView::deleteRow(const std::string& favouriteId) {
    dicView_->startAnimating();
    const auto& app = AppState::shared();
    const ns::Value request(
        ns::Dictionary{{"appId", app.myCilentFlag}, {"memberId", app.userId}, {"id", favouriteId}});
    ScreenWork::run(
        self(),
        [request] {
            // Turns the reply into a success flag and the matching message. The message is shown
            // here and the flag goes on to the function below, which decides on the reload.
            const auto deleted =
                ServiceReply::outcome(ServiceReply::lenientCall("member.ws", "deleteFavorites", request),
                                      "删除收藏成功！", "删除收藏失败！");
            toastTop(deleted.message);
            return deleted.succeeded;
        },
        [](ProductFavorListView& me, bool deleted) {
            if (deleted) me.refreshData();
            me.dicView_->stopAnimating();
        });
}

void ProductFavorListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
