/*
 * Runs a search from a bar inside a page and shows the answer over that page. Starting to edit
 * dims the body and slides the top bar away; the search button sends the request from a background
 * task, and reloadTable puts the answer into the table on the main loop. The table's rows come
 * from headerArray_, productArray_ and infoArray_, which are replaced together. generation_ tells
 * a current answer from an outdated one, and isInSearchResultView_ tells whether the page is in
 * its search layout. returnToTheOriginalCondition undoes the layout and makes any pending answer
 * outdated.
 */
#include "Classes/StaticItemView/SearchBarView.h"

#include "Classes/ShareFunction/ScreenLook.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/ServiceCall.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Classes/ShareFunction/iToast.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Classes/StaticItemView/SearchProductRow.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

namespace {

// Tags by which a reused article cell finds its subviews again. They start at 1 because 0 is the
// tag a view has by default.
enum InfoTag { kInfoTitle = 1, kInfoNote = 2, kInfoDate = 3, kInfoPicture = 4 };

using ScreenLook::color;

// Any line count other than 1 also turns on word wrapping.
std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, const ui::Color& colour,
                                 int lines = 1) {
    auto label = ScreenLook::label(frame, font, colour);
    label->setNumberOfLines(lines);
    if (lines != 1) label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    return label;
}

std::string textOf(const ns::Value& v) {
    return DynamicProductCellInfo::textOf(v);
}

}  // namespace

// Wiring happens here and not in the constructor, because the delegates and the weak pointers need
// a view already owned by a shared_ptr. The bar sits in this view, but the result views go into
// sView and the shadow and spinner into mainView; if one of those is gone, its pieces are still
// created and just not attached.
std::shared_ptr<SearchBarView> SearchBarView::create(ui::Rect frame, std::shared_ptr<SearchBarInfo> info,
                                                     ns::Value pageItem, SearchBarPage page) {
    auto view = std::make_shared<SearchBarView>(frame, std::move(info), std::move(pageItem), std::move(page));
    const auto sView = view->page_.sView.lock();
    const auto mainView = view->page_.mainView.lock();
    const double w = frame.width();
    const double sHeight = sView ? sView->bounds().height() : 0;
    // The result area starts under the 44 high bar and fills the rest of sView: a height of 480
    // leaves 436.
    view->noResultView_ = ui::View::create({0, 44, w, sHeight - 44});
    view->noResultView_->setBackgroundColor(color("F5F5F5", 0.95));
    view->noResultView_->setHidden(true);
    view->noResultLabel_ = label({0, 0, w, 40}, ui::Font::systemFont(14), color("8e8e93"));
    view->noResultLabel_->setHidden(true);
    view->noResultView_->addSubview(view->noResultLabel_);
    if (sView) sView->addSubview(view->noResultView_);

    view->mySearchBar_ = ui::SearchBar::create({0, 0, w, 44});
    view->mySearchBar_->setPlaceholder("搜索");
    view->mySearchBar_->setDelegate(std::static_pointer_cast<ui::SearchBarDelegate>(view));
    view->mySearchBar_->setBackgroundImage(nullptr);
    const auto& item = *view->itemInfo_;
    // The alpha is a percentage, so "80" gives 0.8. A bgType other than these three leaves the
    // background untouched.
    if (item.bgType == "1") {
        view->setBackgroundColor(color(item.bgColor, ns::textDoubleValue(item.bgAlpha) / 100));
    } else if (item.bgType == "2") {
        if (auto picture = ComponentStyle::resourcePicture(item.bgPic)) view->setImage(picture);
    } else if (item.bgType == "0") {
        view->setBackgroundColor(ui::Color::clear());
    }
    view->addSubview(view->mySearchBar_);

    const ui::Rect body = mainView ? mainView->frame() : ui::Rect{};
    view->shadowView_ = ui::View::create({0, 44, body.width(), body.height() - 44});
    view->shadowView_->setBackgroundColor(ui::Color::rgba(30 / 255.0, 30 / 255.0, 30 / 255.0, 0.7));
    view->shadowView_->setHidden(true);
    // This view owns the shadow, which owns the recognizer, so a strong pointer in the handler
    // would form a cycle and the view would never be freed.
    std::weak_ptr<SearchBarView> weak = view;
    view->shadowView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
            if (auto me = weak.lock()) me->returnToTheOriginalCondition();
        }));
    if (mainView) mainView->addSubview(view->shadowView_);

    view->resultTableView_ = ui::TableView::create({0, 44, w, sHeight - 44}, ui::TableViewStyle::Grouped);
    view->resultTableView_->setBackgroundColor(color("F5F5F5"));
    view->resultTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(view));
    view->resultTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(view));
    view->resultTableView_->setHidden(true);
    if (sView) sView->addSubview(view->resultTableView_);

    view->dicView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    view->dicView_->setFrame({0, 0, 40, 40});
    view->dicView_->setCenter({body.width() / 2, 120});
    if (mainView) mainView->addSubview(view->dicView_);

    // The raw pointer serves as the key under which the destructor removes the observer; the
    // handler itself goes through the weak pointer.
    ns::NotificationCenter::defaultCenter().addObserver(view.get(), "SearchCancel", nullptr,
                                                        [weak](const ns::Notification&) {
                                                            if (auto me = weak.lock())
                                                                me->returnToTheOriginalCondition();
                                                        });
    return view;
}

SearchBarView::SearchBarView(ui::Rect frame, std::shared_ptr<SearchBarInfo> info, ns::Value pageItem,
                             SearchBarPage page)
    : ui::ImageView(frame),
      itemInfo_(std::move(info)),
      pageItem_(std::move(pageItem)),
      page_(std::move(page)) {
    setUserInteractionEnabled(true);
    setClipsToBounds(true);
    const auto top = page_.topView.lock();
    // Whether the top bar is visible and where bar and body lie is recorded once, before a search
    // moves them. Closing a search restores these frames, so later layout changes by the page are
    // not picked up here.
    haveTopView_ = top && !top->isHidden();
    if (top) topViewRect_ = top->frame();
    if (auto body = page_.mainView.lock()) mainViewRect_ = body->frame();
}

SearchBarView::~SearchBarView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void SearchBarView::searchBarTextDidBeginEditing(ui::SearchBar& searchBar) {
    // Editing again while the search is open must not repeat the setup: the more view is already
    // hidden by then, and hidMoreView_ would be reset to false and the view never shown again.
    if (isInSearchResultView_) return;
    // Whether this search hid the more view is noted at each start.
    hidMoreView_ = false;
    if (auto more = page_.moreView.lock(); more && !more->isHidden()) {
        more->setHidden(true);
        hidMoreView_ = true;
    }
    shadowView_->setHidden(false);
    searchBar.setShowsCancelButton(true, true);
    // A top bar that was hidden at construction is left alone, and the body then keeps its frame.
    if (auto top = haveTopView_ ? page_.topView.lock() : nullptr) {
        auto body = page_.mainView.lock();
        const ui::Rect topRect = topViewRect_, bodyRect = mainViewRect_;
        // The body takes the height it had together with the top bar.
        ui::View::animate(
            0.25,
            [top, body, topRect, bodyRect] {
                top->setFrame({0, -topRect.height(), topRect.width(), topRect.height()});
                // A body at y 44 with height 436 has maxY 480, so it becomes 480 high from y 0.
                // The bar is hidden only once it has slid out.
                if (body) body->setFrame({0, 0, bodyRect.width(), bodyRect.maxY()});
            },
            [top](bool) { top->setHidden(true); });
    }
    isInSearchResultView_ = true;
}

void SearchBarView::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
    // Typing alone starts no search. Emptying the field takes the results away and brings the
    // dimmed page back.
    if (!text.empty()) return;
    shadowView_->setHidden(false);
    noResultView_->setHidden(true);
    resultTableView_->setHidden(true);
}

void SearchBarView::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
    // The empty result view covers the page while the request runs; its label stays hidden until
    // an answer without hits arrives.
    noResultView_->setHidden(false);
    if (auto sView = page_.sView.lock()) sView->bringSubviewToFront(noResultView_);
    noResultLabel_->setHidden(true);
    resultTableView_->setHidden(true);
    shadowView_->setHidden(true);
    searchText_ = searchBar.text();
    searchBar.resignFirstResponder();
    // UIKit disables the cancel button when the search bar gives up the keyboard, so it is enabled
    // again after that call.
    searchBar.cancelButton()->setEnabled(true);
    // The arrays are emptied before the reload so that the table drops its old rows along with the
    // data behind them.
    headerArray_.clear();
    productArray_.clear();
    infoArray_.clear();
    resultTableView_->reloadData();
    if (auto mainView = page_.mainView.lock()) mainView->bringSubviewToFront(dicView_);
    dicView_->startAnimating();

    // Only the keyword sent is trimmed; searchText_ keeps the text as typed, for the no-result
    // message and the screens with more results.
    ns::Value request(ns::Dictionary{
        {"pageSize", "5"}, {"currPage", "1"}, {"searchType", "0"}, {"keyWord", ns::trim(searchText_)}});
    if (itemInfo_->sourceArray) request.set("item", ns::Value(*itemInfo_->sourceArray));
    // Each search takes a new number and carries a copy of it. If search 2 starts before answer 1
    // arrives, answer 1 no longer matches and is dropped.
    const uint64_t generation = ++generation_;
    std::weak_ptr<SearchBarView> weak = std::static_pointer_cast<SearchBarView>(shared_from_this());
    // The background task gets a copy of the request and a weak pointer, so it neither touches the
    // view's members nor keeps the view alive. The answer is posted to the main loop because it
    // changes views.
    ns::RunLoop::main().detach([weak, request, generation] {
        Answer answer = loadSearchData(request);
        ns::RunLoop::main().post([weak, generation, answer = std::move(answer)]() mutable {
            if (auto me = weak.lock()) me->reloadTable(generation, std::move(answer));
        });
    });
}

// Works from the request alone and returns everything in an Answer, failures included, which lets
// it run away from the main loop.
SearchBarView::Answer SearchBarView::loadSearchData(const ns::Value& request) {
    Answer answer;
    auto text = ServiceCall::send("cms.ws", "search", JSONRepresentation(request).value_or("{}"));
    std::optional<ns::Value> reply = text && !text->empty() ? JSONValue(*text) : std::nullopt;
    // No text, text that is not JSON, a reply that is not a dictionary and an empty dictionary all
    // count as a failed connection.
    if (!reply || !reply->isDictionary() || reply->dictionary().empty()) {
        answer.failed = true;
        answer.message = "网络连接失败！";
        return answer;
    }
    const ns::Value& r = *reply;
    // A reply without retFlag counts as a success. With a false flag the service's own message is
    // used, or the connection message if that is empty.
    if (r.contains("retFlag") && !r["retFlag"].boolValue()) {
        answer.failed = true;
        const std::string message = textOf(r["retMsg"]);
        answer.message = message.empty() ? "网络连接失败！" : message;
        return answer;
    }
    // Sections follow the reported totals, not the row lists: a total of 0 gives no section even
    // if rows were sent. The total also decides later whether a row for more results is added.
    const long long products = r["productCount"].longLongValue(), articles = r["infoCount"].longLongValue();
    if (products > 0) answer.headers.push_back({SearchTableHeaderInfo::kProducts, "产品", products});
    if (articles > 0) answer.headers.push_back({SearchTableHeaderInfo::kArticles, "文章", articles});
    if (r["productItems"].isArray())
        for (const auto& row : r["productItems"].array())
            answer.products.push_back(DynamicProductCellInfo::fromSearchRow(row));
    if (r["infoItems"].isArray())
        for (const auto& row : r["infoItems"].array())
            answer.articles.push_back(ns::Value(ns::Dictionary{{"id", textOf(row["id"])},
                                                               {"title", textOf(row["title"])},
                                                               {"note", textOf(row["note"])},
                                                               {"content", textOf(row["content"])},
                                                               {"picUrl", textOf(row["picUrl"])},
                                                               {"createTime", textOf(row["createTime"])}}));
    return answer;
}

void SearchBarView::reloadTable(uint64_t generation, Answer answer) {
    // Only the last search is shown.
    if (generation != generation_ || !isInSearchResultView_) return;
    dicView_->stopAnimating();
    // The data is in place before reloadData below, which makes the table ask for sections and
    // rows anew.
    headerArray_ = std::move(answer.headers);
    productArray_ = std::move(answer.products);
    infoArray_ = std::move(answer.articles);
    if (answer.failed) iToast::showText(answer.message, iToast::Center, 1000);
    // One section is enough to show the table. The list goes back to its top because the same
    // table still has the scroll position of the search before.
    if (!headerArray_.empty()) {
        resultTableView_->setContentOffset({0, 0}, false);
        resultTableView_->setHidden(false);
        if (auto sView = page_.sView.lock()) sView->bringSubviewToFront(resultTableView_);
        resultTableView_->reloadData();
        return;
    }
    resultTableView_->setHidden(true);
    noResultView_->setHidden(false);
    if (auto sView = page_.sView.lock()) sView->bringSubviewToFront(noResultView_);
    // A failure has already been told by the toast, so the empty view stays without a text
    // claiming that nothing was found.
    if (answer.failed) return;
    noResultLabel_->setHidden(false);
    noResultLabel_->setText("没有找到\"" + searchText_ + "\"相关结果");
    // The label must get its size before it is centred. Centring then settles x, and y is
    // overwritten with 56: a label 200 wide in a view 320 wide ends at x 60, y 56.
    noResultLabel_->sizeToFit();
    const ui::Rect b = noResultView_->bounds();
    noResultLabel_->setCenter({b.width() / 2, b.height() / 2});
    ui::Rect f = noResultLabel_->frame();
    f.origin.y = 56;
    noResultLabel_->setFrame(f);
}

// Closes the search from a tap on the shadow or from the SearchCancel notification. It may also be
// called when no search is open; the frames are then left alone.
void SearchBarView::returnToTheOriginalCondition() {
    // Raising the number makes an answer still under way outdated, even if a new search layout is
    // opened before it arrives.
    ++generation_;
    dicView_->stopAnimating();
    noResultView_->setHidden(true);
    shadowView_->setHidden(true);
    resultTableView_->setHidden(true);
    mySearchBar_->setText("");
    mySearchBar_->setShowsCancelButton(false, true);
    mySearchBar_->resignFirstResponder();
    // The test needs isInSearchResultView_ as it was, so that flag is cleared further down. The
    // bar is unhidden before the animation so that it can be seen sliding back.
    if (auto top = haveTopView_ && isInSearchResultView_ ? page_.topView.lock() : nullptr) {
        auto body = page_.mainView.lock();
        top->setHidden(false);
        const ui::Rect topRect = topViewRect_, bodyRect = mainViewRect_;
        ui::View::animate(0.25, [top, body, topRect, bodyRect] {
            top->setFrame(topRect);
            if (body) body->setFrame(bodyRect);
        });
    }
    isInSearchResultView_ = false;
    // The more view returns only if this search hid it; one that was hidden beforehand stays
    // hidden.
    if (hidMoreView_) {
        if (auto more = page_.moreView.lock()) more->setHidden(false);
        hidMoreView_ = false;
    }
}

// Counts the result rows a section can really show: those received, up to kRowsShown. Row count,
// heights, cells and selection all use this number, so they agree on where the row for more
// results begins.
int SearchBarView::receivedRows(const SearchTableHeaderInfo& header) const {
    const size_t received =
        header.tag == SearchTableHeaderInfo::kProducts ? productArray_.size() : infoArray_.size();
    const int rows = static_cast<int>(std::min<size_t>(received, kRowsShown));
    return rows;
}

int SearchBarView::numberOfRowsInSection(ui::TableView&, int section) {
    if (section < 0 || section >= static_cast<int>(headerArray_.size())) return 0;
    const auto& header = headerArray_[static_cast<size_t>(section)];
    // With 3 received rows a section has 3 rows, or 4 if the reported total is above kRowsShown;
    // the extra row leads to the full list.
    return receivedRows(header) + (header.count > kRowsShown ? 1 : 0);
}

double SearchBarView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto& header = headerArray_[static_cast<size_t>(indexPath.section)];
    // With 5 received rows, rows 0 to 4 are 100 high and row 5, the one for more results, is 45.
    return indexPath.row < receivedRows(header) ? 100 : 45;
}

std::shared_ptr<ui::View> SearchBarView::viewForHeaderInSection(ui::TableView& tableView, int section) {
    auto header = ui::View::create({0, 0, tableView.bounds().width(), 40});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto title = label({15, 10, 100, 30}, ui::Font::systemFont(16), color("8e8e93"));
    title->setText(headerArray_[static_cast<size_t>(section)].title);
    header->addSubview(title);
    return header;
}

std::shared_ptr<ui::TableViewCell> SearchBarView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                        const ui::IndexPath& indexPath) {
    const auto& header = headerArray_[static_cast<size_t>(indexPath.section)];
    const bool products = header.tag == SearchTableHeaderInfo::kProducts;
    // This comes first because the row for more results lies past the rows counted and may lie
    // past the end of the array.
    if (indexPath.row >= receivedRows(header)) {
        // The two kinds have separate reuse names because the text is set only when the cell is
        // made; a shared name could show the product text under the articles.
        const std::string id = products ? "ProductMoreCell" : "InfoMoreCell";
        auto cell = tableView.dequeueReusableCellWithIdentifier(id);
        if (!cell) {
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, id);
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
            auto ground = ui::View::create();
            ground->setBackgroundColor(ui::Color::whiteColor());
            cell->setBackgroundView(ground);
            auto icon = ui::ImageView::create({15, 15, 13, 13});
            icon->setImage(ui::Image::imageNamed("sys_search_moreIcon.png"));
            cell->contentView()->addSubview(icon);
            auto text = label({40, 0, 200, 45}, ui::Font::systemFont(14), color("576b95"));
            text->setText(products ? "查看更多相关产品" : "查看更多相关文章");
            cell->contentView()->addSubview(text);
        }
        return cell;
    }
    if (products) {
        // Only a new cell is laid out, while the fill runs for new and reused cells alike, so each
        // shows the record of its present row.
        auto cell = tableView.dequeueReusableCellWithIdentifier("ProductCell");
        if (!cell) cell = SearchProductRow::make("ProductCell");
        SearchProductRow::fill(*cell, *productArray_[static_cast<size_t>(indexPath.row)]);
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier("InfoCell");
    // Subviews are added once, when the cell is made; adding them on reuse would stack a second
    // set over the first.
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "InfoCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
        auto ground = ui::View::create();
        ground->setBackgroundColor(ui::Color::whiteColor());
        cell->setBackgroundView(ground);
        const auto& root = cell->contentView();
        auto title = label({15, 10, 220, 40}, ui::Font::boldSystemFont(16), color("151515"), 2);
        title->setTag(kInfoTitle);
        auto note = label({15, 50, 220, 30}, ui::Font::systemFont(14), color("898989"), 2);
        note->setTag(kInfoNote);
        auto date = label({15, 80, 220, 10}, ui::Font::systemFont(13), color("b5b5b5"));
        date->setTag(kInfoDate);
        auto picture = ui::ImageView::create({245, 10, 60, 60});
        picture->setTag(kInfoPicture);
        for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>>{title, note, date, picture})
            root->addSubview(v);
    }
    const ns::Value& article = infoArray_[static_cast<size_t>(indexPath.row)];
    const auto& root = cell->contentView();
    // The casts are unchecked: a tag must keep belonging to a view of the type expected here, and
    // to a view that exists in the cell.
    std::static_pointer_cast<ui::Label>(root->viewWithTag(kInfoTitle))->setText(textOf(article["title"]));
    std::static_pointer_cast<ui::Label>(root->viewWithTag(kInfoNote))->setText(textOf(article["note"]));
    std::static_pointer_cast<ui::Label>(root->viewWithTag(kInfoDate))
        ->setText(ns::utf16Prefix(textOf(article["createTime"]), 10));
    auto picture = std::static_pointer_cast<ui::ImageView>(root->viewWithTag(kInfoPicture));
    // A reused cell still has another article's picture, which is removed so that it does not show
    // while the new one loads.
    picture->setImage(nullptr);
    net::WebImage::setImageWithURL(picture, textOf(article["picUrl"]));
    return cell;
}

// Gives null when the page's controller is gone or is not inside a navigation controller.
std::shared_ptr<ui::NavigationController> SearchBarView::pageNavigation() const {
    auto controller = page_.controller.lock();
    return controller ? controller->navigationController() : nullptr;
}

void SearchBarView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto& header = headerArray_[static_cast<size_t>(indexPath.section)];
    const bool products = header.tag == SearchTableHeaderInfo::kProducts;
    std::shared_ptr<ui::ViewController> screen;
    // The same boundary as in cellForRowAtIndexPath, tested before the arrays are indexed. The
    // screen with more results gets the text of the last search, not what the bar holds now.
    if (indexPath.row >= receivedRows(header)) {
        screen = products ? ScreenDirectory::open(screens::products::searchMore, searchText_, pageItem_)
                          : ScreenDirectory::open(screens::news::searchMoreArticles, searchText_, pageItem_);
    } else if (products) {
        const auto& product = productArray_[static_cast<size_t>(indexPath.row)];
        // A product screen gets both the id and the whole record; an article screen gets just the
        // record built in loadSearchData.
        screen = ScreenDirectory::open(screens::products::detail, product->cellId, product);
    } else {
        screen = ScreenDirectory::open(screens::news::articleDetail,
                                       infoArray_[static_cast<size_t>(indexPath.row)]);
    }
    // Without a screen or a navigation controller the tap only clears the row's highlight.
    if (screen)
        if (auto navigation = pageNavigation()) navigation->pushViewController(screen, true);
}
