/*
 * Loads one product's comments page by page and shows them in a table under four rating tabs.
 * Opening the screen, refreshing or changing tab leads to refreshData, and scrolling on leads to
 * loadingForMoreData; both go through load, which fetches a page and measures its rows, and then
 * pageArrived, which stores them and reloads the table. paging_ decides whether a load may start
 * and whether its reply still counts. isLoading_ is a separate gate for the scroll trigger, and it
 * also stays closed once all rows are in.
 */
#include "Classes/Products/ProductCommentListView.h"

#include "Classes/Products/ProductLook.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ProductLook;

namespace {
// The order is shared: the same index picks the title, the tab in tabs_, the count in
// numberOfRowsInSection and the "type" sent to the service.
const char* const kTitles[4] = {"全部", "好评", "中评", "差评"};
// Tags by which cellForRowAtIndexPath finds the subviews of a reused cell. The stars take kStar to
// kStar + 2, that is 10 to 12, so those values must stay free.
enum Tag { kStar = 10, kUser = 20, kDate = 21, kContent = 22, kReplyLine = 23, kReply = 24, kBottom = 25 };
// Used both to measure the comment text and to draw it, so that the cached height fits the label.
const ui::Font kCommentFont = ui::Font::systemFont(13);

// Measuring and drawing both ask this function whether a row has a reply, so they cannot disagree
// on it.
std::string replyOf(const ns::Value& row) {
    return DynamicProductCellInfo::textOf(row["replyContent"]);
}
}  // namespace

std::shared_ptr<ProductCommentListView> ProductCommentListView::create(std::string productId) {
    auto screen = std::make_shared<ProductCommentListView>();
    screen->productId_ = std::move(productId);
    return screen;
}

std::shared_ptr<ProductCommentListView> ProductCommentListView::self() {
    return std::static_pointer_cast<ProductCommentListView>(shared_from_this());
}

int ProductCommentListView::starsFor(int score) {
    return score >= 1 && score <= 3 ? 4 - score : 0;
}

// Stores the heights in the row as text, to be read back with doubleValue. The constants mirror
// the layout in cellForRowAtIndexPath: 54 points above the comment and 15 below make 69. A comment
// 40 points high gives a row of 109, and a reply of 30 adds 30 + 31, making 170. Changing an
// offset in one method means changing it in the other.
void ProductCommentListView::measureRow(ns::Value& row) {
    const double content =
        textHeight("心得：" + DynamicProductCellInfo::textOf(row["content"]), kCommentFont, 290);
    double rowHeight = content + 69;
    char text[64];
    std::snprintf(text, sizeof text, "%f", content);
    row.set("contentHeight", text);
    const std::string reply = replyOf(row);
    // A row without a reply gets no replyHeight; the cell code reads that key only when there is a
    // reply.
    if (!reply.empty()) {
        const double replyHeight = textHeight("商家回复：" + reply, kCommentFont, 290);
        std::snprintf(text, sizeof text, "%f", replyHeight);
        row.set("replyHeight", text);
        rowHeight += replyHeight + 31;
    }
    std::snprintf(text, sizeof text, "%f", rowHeight);
    row.set("rowHeight", text);
}

void ProductCommentListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::whiteColor());
    const double w = s->bounds().width(), h = s->bounds().height();
    const std::string underlineColour = barColour();

    table_ = addTable(s, {0, 99, w, h - 99}, self());
    auto strip = addTopBar(s, "商品评价");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &ProductCommentListView::backBtn));

    auto tabStrip = ui::ImageView::create({0, 44, w, 44});
    tabStrip->setBackgroundColor(ui::Color::whiteColor());
    tabStrip->setUserInteractionEnabled(true);
    tabStrip->addSubview(line({5, 43, w - 10, 0.5}, color("e2e2e2")));
    s->addSubview(tabStrip);
    // The tab closures hold the screen weakly, since the screen owns the tabs and a strong pointer
    // would keep it alive for good.
    std::weak_ptr<ProductCommentListView> weak = self();
    for (int i = 0; i < 4; ++i) {
        auto tab = CustomButton::buttonWithType();
        tab->setFrame({80.0 * i, 0, 80, 44});
        tab->setTitle(kTitles[i]);
        tab->titleLabel()->setFont(ui::Font::systemFont(14));
        tab->setTitleColor(color(i == 0 ? "333333" : "a1a1a1"));
        tab->setTag(kFirstTab + i);
        auto underline = line({20, 38, 40, 2}, color(underlineColour));
        underline->setHidden(i != 0);
        tab->addSubview(underline);
        // The underline is kept as the tab's object, so btnCLicked can show or hide it without
        // searching the subviews.
        tab->setObject(underline);
        onTap(tab, [weak, i] {
            if (auto me = weak.lock()) me->btnCLicked(kFirstTab + i);
        });
        tabStrip->addSubview(line({80.0 * i, 7, 0.5, 30}, color("e2e2e2")));
        tabStrip->addSubview(tab);
        tabs_[static_cast<size_t>(i)] = tab;
    }

    auto footer = ui::View::create({0, 0, w, 60});
    footer->setBackgroundColor(ui::Color::clear());
    footerBusy_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    footerBusy_->setFrame({150, 15, 20, 20});
    footer->addSubview(footerBusy_);
    table_->setTableFooterView(footer);
    // Both prompts need table_ to exist. They in turn must exist before the table asks for its row
    // count or reports scrolling, because those methods use them without a null check.
    queryMore_ = RVQueryMorePromptView3::create(table_, self());
    queryMore_->setActive(false);
    queryMore_->setIsLoading(false);
    refreshHeader_ = RVRefreshDataPromptView3::create(table_, self());
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    // Created before refreshData, which starts it at once.
    dicView_ = addBusyIndicator(s);
    refreshData();
}

// Does nothing while a load is running. btnCLicked makes the same check before it changes the tab,
// so a new tab's request is not dropped here.
void ProductCommentListView::refreshData() {
    if (paging_.loading()) return;
    dicView_->startAnimating();
    load(paging_.beginRefresh());
}

void ProductCommentListView::loadingForMoreData() {
    if (paging_.loading()) return;
    // A page number of 0 means there is nothing further to load, and the prompt is then switched
    // off.
    if (const long long page = paging_.beginMore()) {
        dicView_->startAnimating();
        load(page);
    } else {
        queryMore_->setActive(false);
    }
}

void ProductCommentListView::load(long long page) {
    // The tabs stay disabled until pageArrived accepts the reply, so the tab cannot be changed by
    // a tap while its rows are under way.
    for (const auto& tab : tabs_) tab->setEnabled(false);
    // The numbers are sent as text. "type" is the tab's index: orderBy_ 90 gives "2", the "中评"
    // tab.
    const ns::Value request(ns::Dictionary{{"productId", productId_},
                                           {"pageSize", std::to_string(paging_.pageSize())},
                                           {"currPage", std::to_string(page)},
                                           {"type", std::to_string(orderBy_ - kFirstTab)}});
    // Taken when the load starts and handed back to paging_.finish with the reply, so the reply is
    // matched to the load it belongs to.
    const long long generation = paging_.generation();
    ScreenWork::run(
        self(),
        [request] {
            auto reply = ServiceReply::lenientCall("cms.ws", "commentList", request);
            // Rows are measured here, as part of the fetch, so the table later only reads cached
            // heights. The isArray test has already shown that "item" is present, which is why the
            // result of find is used directly; the loop changes the rows inside the reply itself.
            if (ServiceReply::hasValues(reply) && (*reply)["item"].isArray())
                for (auto& row : reply->dictionary().find("item")->array()) measureRow(row);
            return reply;
        },
        [generation, page](ProductCommentListView& me, const std::optional<ns::Value>& reply) {
            me.pageArrived(generation, page, reply);
        });
}

// Handles success and failure of a page. paging_.finish has to come first: when it returns false
// the reply is dropped and neither rows, counts nor indicators change. When it returns true,
// paging_ is up to date before the table is reloaded, which matters because numberOfRowsInSection
// compares the rows with totalNum().
void ProductCommentListView::pageArrived(long long generation, long long page,
                                         const std::optional<ns::Value>& reply) {
    const bool arrived = ServiceReply::hasValues(reply);
    if (!paging_.finish(generation, page, arrived, arrived ? (*reply)["listCount"].longLongValue() : 0))
        return;
    if (arrived) {
        const ns::Value& r = *reply;
        goodNum_ = r["goodNum"].longLongValue();
        middleNum_ = r["midNum"].longLongValue();
        badNum_ = r["badNum"].longLongValue();
        // An "item" that is not an array counts as an empty page, not as a failure.
        ns::Array rows = r["item"].isArray() ? r["item"].array() : ns::Array{};
        // Page 1 replaces the rows, which serves both a refresh and a tab change; later pages are
        // added at the end.
        if (page == 1) {
            isLoading_ = false;
            totalArray_ = std::move(rows);
        } else {
            totalArray_.insert(totalArray_.end(), rows.begin(), rows.end());
        }
    } else {
        // A first page that fails leaves no rows of another tab under this one.
        if (page == 1) totalArray_.clear();
        toastCentre(ServiceReply::kNetworkFailure);
    }
    dicView_->stopAnimating();
    for (const auto& tab : tabs_) tab->setEnabled(true);
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    table_->reloadData();
    // Runs after the rows and the total are settled, since it compares the two to decide whether
    // more may be loaded.
    moreRefreshStop();
}

// Scroll events come in quick succession. The first one past the end sets isLoading_ and the rest
// return here until moreRefreshStop clears it. If a refresh is already running, loadingForMoreData
// starts nothing, and the end of that refresh clears the flag.
void ProductCommentListView::moreRefreshStart() {
    if (isLoading_) return;
    isLoading_ = true;
    footerBusy_->startAnimating();
    loadingForMoreData();
    animateBottomInset(table_, 50);
}

void ProductCommentListView::moreRefreshStop() {
    isLoading_ = false;
    footerBusy_->stopAnimating();
    animateBottomInset(table_, 0);
    // With all rows in, the flag is set again so that scrolling starts no further load: 45 rows of
    // 45 close the gate, 40 of 45 leave it open.
    if (static_cast<long long>(totalArray_.size()) == paging_.totalNum()) isLoading_ = true;
}

// The tag must be 88 to 91, as tag - kFirstTab indexes tabs_ unchecked. A tap on the current tab,
// or during a load, is ignored. The old tab is restyled while orderBy_ still points to it, and
// orderBy_ is set before refreshData because load sends it as the type. The old rows stay visible
// until the new page arrives or fails.
void ProductCommentListView::btnCLicked(int tag) {
    if (tag == orderBy_ || paging_.loading()) return;
    auto previous = tabs_[static_cast<size_t>(orderBy_ - kFirstTab)];
    previous->setTitleColor(color("a1a1a1"));
    previous->objectAs<ui::View>()->setHidden(true);
    auto tapped = tabs_[static_cast<size_t>(tag - kFirstTab)];
    tapped->setTitleColor(color("333333"));
    tapped->objectAs<ui::View>()->setHidden(false);
    orderBy_ = tag;
    refreshData();
}

void ProductCommentListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Does more than count: each time the table asks, the "more" prompt is switched on or off and the
// tab titles may be rewritten. A reload is therefore what brings new totals onto the tabs.
int ProductCommentListView::numberOfRowsInSection(ui::TableView&, int) {
    const long long rows = static_cast<long long>(totalArray_.size());
    if (rows == paging_.totalNum()) {
        isLoading_ = true;
        queryMore_->setActive(false);
    } else {
        queryMore_->setActive(true);
    }
    // totalNum() comes from the reply for the selected tab, so it is taken as the "全部" count only
    // while that tab is selected. A total of 12 with 9 good ones gives "全部(12)" and "好评(9)"; under
    // the other tabs the titles keep their last numbers.
    if (orderBy_ == kFirstTab) {
        const long long counts[4] = {paging_.totalNum(), goodNum_, middleNum_, badNum_};
        for (int i = 0; i < 4; ++i)
            tabs_[static_cast<size_t>(i)]->setTitle(std::string(kTitles[i]) + "(" +
                                                    std::to_string(counts[i]) + ")");
    }
    return static_cast<int>(rows);
}

std::shared_ptr<ui::TableViewCell> ProductCommentListView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("ExampleCell");
    const double w = tableView.bounds().width();
    // Only a new cell gets its subviews here; content, reply and lines start with empty frames
    // because their places depend on the row and are set below on each pass.
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "ExampleCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(ui::Color::clear());
        const auto& root = cell->contentView();
        for (int i = 0; i < 3; ++i) {
            auto star = ui::ImageView::create({15.0 + 30 * i, 15, 24, 24});
            star->setTag(kStar + i);
            root->addSubview(star);
        }
        auto user = label({100, 15, 130, 24}, ui::Font::boldSystemFont(12), ui::Color::grayColor(),
                          ui::TextAlignment::Right);
        user->setTag(kUser);
        auto date = label({240, 15, 65, 24}, ui::Font::boldSystemFont(12), ui::Color::grayColor(),
                          ui::TextAlignment::Right);
        date->setTag(kDate);
        auto content = label({}, kCommentFont, ui::Color::blackColor());
        content->setNumberOfLines(0);
        content->setLineBreakMode(ui::LineBreakMode::WordWrap);
        content->setTag(kContent);
        auto replyLine = line({}, color("e2e2e2"));
        replyLine->setTag(kReplyLine);
        auto reply = label({}, ui::Font::boldSystemFont(13), ui::Color::grayColor());
        reply->setNumberOfLines(0);
        reply->setLineBreakMode(ui::LineBreakMode::WordWrap);
        reply->setTag(kReply);
        auto bottom = line({}, color("e2e2e2"));
        bottom->setTag(kBottom);
        for (const auto& view :
             std::initializer_list<std::shared_ptr<ui::View>>{user, date, content, replyLine, reply, bottom})
            root->addSubview(view);
    }
    // Guards the array access if the table asks for a row that totalArray_ no longer has.
    if (indexPath.row >= static_cast<int>(totalArray_.size())) return cell;
    const ns::Value& row = totalArray_[static_cast<size_t>(indexPath.row)];
    const auto& root = cell->contentView();
    const int stars = starsFor(row["score"].intValue());
    // All three images are set on each pass, since a reused cell still shows the stars of its
    // former row. A score of 2 gives two images of the first kind and one of the second.
    for (int i = 0; i < 3; ++i)
        std::static_pointer_cast<ui::ImageView>(root->viewWithTag(kStar + i))
            ->setImage(
                ui::Image::imageNamed(i < stars ? "buy_product_score1.png" : "buy_product_score2.png"));
    std::static_pointer_cast<ui::Label>(root->viewWithTag(kUser))
        ->setText(DynamicProductCellInfo::textOf(row["userName"]));
    std::static_pointer_cast<ui::Label>(root->viewWithTag(kDate))
        ->setText(ns::utf16Prefix(DynamicProductCellInfo::textOf(row["cTime"]), 11));
    const double contentHeight = row["contentHeight"].doubleValue();
    auto content = std::static_pointer_cast<ui::Label>(root->viewWithTag(kContent));
    content->setFrame({15, 54, 290, contentHeight});
    content->setText("心得：" + DynamicProductCellInfo::textOf(row["content"]));
    const std::string replyText = replyOf(row);
    auto replyLine = root->viewWithTag(kReplyLine);
    auto reply = std::static_pointer_cast<ui::Label>(root->viewWithTag(kReply));
    // Hidden or shown explicitly for each row; otherwise a reused cell could show the reply of
    // another comment.
    replyLine->setHidden(replyText.empty());
    reply->setHidden(replyText.empty());
    // Must come out equal to the rowHeight from measureRow, so that the line sits at the row's
    // lower edge. For a comment of 40 and a reply of 30, the dividing line is at 109, the reply
    // runs from 125 to 155 and the bottom line is at 170.
    double bottomY = 69 + contentHeight;
    if (!replyText.empty()) {
        const double replyHeight = row["replyHeight"].doubleValue();
        replyLine->setFrame({15, 69 + contentHeight, 290, 0.5});
        reply->setFrame({15, 85 + contentHeight, 290, replyHeight});
        reply->setText("商家回复：" + replyText);
        bottomY = 100 + contentHeight + replyHeight;
    }
    root->viewWithTag(kBottom)->setFrame({5, bottomY, w - 10, 0.5});
    return cell;
}

// Reads the height cached by measureRow and measures no text itself. A row beyond the array gets
// height 0.
double ProductCommentListView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.row >= static_cast<int>(totalArray_.size())) return 0;
    return totalArray_[static_cast<size_t>(indexPath.row)]["rowHeight"].doubleValue();
}

void ProductCommentListView::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                     const ui::IndexPath& indexPath) {
    // Rows lead nowhere; the selection is simply cleared again.
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void ProductCommentListView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The scroll trigger goes through isLoading_ first and then through paging_, so repeated calls
    // here start at most one page at a time.
    if (isPastEnd(scrollView, 5)) moreRefreshStart();
    refreshHeader_->handleDidScroll(scrollView);
    queryMore_->handleDidScroll(scrollView);
}

// The prompts do not receive the table's scroll events directly; this screen passes on dragging
// and its end, and both prompts need the full sequence.
void ProductCommentListView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    refreshHeader_->handleDidEndDragging(scrollView);
    queryMore_->handleDidEndDragging(scrollView);
}

void ProductCommentListView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    refreshHeader_->handleDidEndDecelerating(scrollView);
    queryMore_->handleDidEndDecelerating(scrollView);
}
