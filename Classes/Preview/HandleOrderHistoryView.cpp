/*
 * Shows the log of one order as a list that grows page by page. paging_ calls startLoad when a
 * page is wanted, loadData fetches and measures it on the worker, and applyPage merges it into
 * totalArray_ and redraws. The generation number travels with each request, so that a result
 * overtaken by a refresh can be told apart and dropped. The order id must be set before the view
 * loads, because viewDidLoad starts the first request.
 */
#include "Classes/Preview/HandleOrderHistoryView.h"

#include <cstdio>
#include <limits>

#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

const std::string kIdentifier = "ExampleCell";

std::shared_ptr<ui::Label> rowLabel(const ui::Rect& frame, int tag) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setFont(ui::Font::systemFont(12));
    label->setTextColor(PreviewLook::valueColor());
    label->setTag(tag);
    return label;
}

// The height is kept in the entry as text with six decimals, 26 as "26.000000", and read back with
// doubleValue.
std::string formatHeight(double height) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", height);
    return text;
}

}  // namespace

// The known codes run from -1 to 4; another code leaves the caption with no status after it.
std::string HandleOrderHistoryView::statusText(int ordersStatus) {
    switch (ordersStatus) {
        case -1:
            return "订单状态：已取消";
        case 0:
            return "订单状态：未确认";
        case 1:
            return "订单状态：已确认";
        case 2:
            return "订单状态：已发货";
        case 3:
            return "订单状态：已完成";
        case 4:
            return "订单状态：未付款";
        default:
            return "订单状态：";
    }
}

// A missing note is caught before description is called, so the row never shows whatever text a
// missing value would give.
std::string HandleOrderHistoryView::noteText(const ns::Value& entry) {
    const ns::Value& note = entry["note"];
    const std::string text = note.isMissing() ? std::string() : note.description();
    return text.empty() ? "无" : text;
}

// A measured height of 15 gives 20, exactly 20 stays 20, and 30 gives 36. Font and width have to
// match the note label built in cellForRowAtIndexPath, or the text will not fit the room kept for
// it.
double HandleOrderHistoryView::noteHeight(const std::string& note) {
    // As a 12-point label of the note's width measures its text (any number of lines).
    const double height =
        ui::TextMeasurer::current()
            .measure(note, ui::Font::systemFont(12), {kNoteWidth, std::numeric_limits<float>::max()},
                     ui::LineBreakMode::TruncateTail)
            .height;
    return height <= 20 ? 20 : height + 6;
}

std::shared_ptr<HandleOrderHistoryView> HandleOrderHistoryView::self() {
    return std::static_pointer_cast<HandleOrderHistoryView>(shared_from_this());
}

void HandleOrderHistoryView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    // The back action holds the screen weakly, so that storing the action does not keep the screen
    // alive.
    std::weak_ptr<HandleOrderHistoryView> weak = self();
    auto screen = PreviewLook::addListScreen(
        sView(), "操作记录",
        [weak] {
            if (auto me = weak.lock()) me->backBtn();
        },
        self(), self());
    myTableView_ = screen.list;
    myTableView_->setClipsToBounds(true);
    // The raw this relies on paging_ being a member that ends with the screen; a copy of the
    // callback kept elsewhere would lose that guarantee.
    paging_.attach(myTableView_, self(),
                   [this](long long page, long long generation) { startLoad(page, generation); });
    // startLoad uses dicView_ without a check, so the indicator has to exist before the first
    // refresh.
    dicView_ = PreviewLook::addIndicator(sView());
    refreshData();
}

void HandleOrderHistoryView::refreshData() {
    paging_.refresh();
}

void HandleOrderHistoryView::loadingForMoreData() {
    paging_.loadMore();
}

// The order id is copied into the work, so the worker does not read the screen's member. Page and
// generation are passed on to applyPage, which needs both to place the result.
void HandleOrderHistoryView::startLoad(long long page, long long generation) {
    dicView_->startAnimating();
    ScreenWork::run(
        self(), [page, orderId = orderId_] { return loadData(page, orderId); },
        [page, generation](HandleOrderHistoryView& me, const Loaded& loaded) {
            me.applyPage(loaded, page, generation);
        });
}

HandleOrderHistoryView::Loaded HandleOrderHistoryView::loadData(long long page, const std::string& orderId) {
    ns::Value request(ns::Dictionary{{"id", orderId}, {"currPage", page}, {"pageSize", kPageSize}});
    auto reply = PreviewService::call("business.ws", "orderLog", request);
    if (!reply) return {std::nullopt, "网络连接失败！"};
    // An empty reply gives neither a page nor a message, so applyPage ends the load as failed
    // without a toast.
    if (reply->count() == 0) return {};
    // A refusal keeps the list as it is and says why.
    if (!PreviewService::succeeded(*reply)) return {std::nullopt, PreviewService::message(*reply, {})};
    Page p;
    p.count = (*reply)["count"].intValue();
    const ns::Value& items = (*reply)["item"];
    if (items.isArray()) {
        for (const auto& element : items.array()) {
            // An element that is not a dictionary becomes an empty entry rather than being
            // skipped, so the rows still match the items of the reply.
            ns::Value entry = element.isDictionary() ? element : ns::Value(ns::Dictionary{});
            // Measuring here, once per entry, lets the table ask for row heights without laying
            // out text again.
            entry.dictionary().set("noteHeight", formatHeight(noteHeight(noteText(entry))));
            p.entries.push_back(std::move(entry));
        }
    }
    return {std::move(p), ""};
}

// paging_ is told of the outcome before the list changes, with a total of 0 for a failed page.
// When it turns the result away, the rows and the spinner stay as they are for the load still
// running.
void HandleOrderHistoryView::applyPage(const Loaded& loaded, long long number, long long generation) {
    if (!loaded.message.empty()) PreviewLook::toastCentre(loaded.message);
    const auto& page = loaded.page;
    // A reply of an earlier refresh: a newer load is under way. A page that failed is asked for
    // again by the next scroll past the end.
    if (!paging_.finish(generation, number, page.has_value(), page ? page->count : 0)) return;
    if (page) {
        // Page 1 replaces the rows, which is how a refresh drops the old ones; a later page is
        // appended, so 10 rows and a second page of 3 make 13.
        if (number == 1)
            totalArray_ = page->entries;
        else
            totalArray_.insert(totalArray_.end(), page->entries.begin(), page->entries.end());
    }
    reloadTable();
}

// Also reached when a page failed, so the indicators stop and the rows already loaded stay on
// show.
void HandleOrderHistoryView::reloadTable() {
    dicView_->stopAnimating();
    paging_.loadEnded();
    myTableView_->reloadData();
}

int HandleOrderHistoryView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(totalArray_.size());
}

// A one-line note of 20 gives a row of 110, or 120 for the last row, which leaves room below its
// card.
double HandleOrderHistoryView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const double note = totalArray_[static_cast<size_t>(indexPath.row)]["noteHeight"].doubleValue();
    return static_cast<size_t>(indexPath.row) + 1 == totalArray_.size() ? note + 100 : note + 90;
}

std::shared_ptr<ui::TableViewCell> HandleOrderHistoryView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const double w = tableView.bounds().width();
    auto cell = tableView.dequeueReusableCellWithIdentifier(kIdentifier);
    if (!cell) {
        cell = PreviewLook::makeCardCell(kIdentifier);
        const auto& content = cell->contentView();
        // The card ends at 8 + noteHeight + 85, 3 points below a row of noteHeight + 90, so
        // clipping here would cut off its lower edge.
        if (auto holder = content->superview()) holder->setClipsToBounds(false);
        // The labels are added only to a new cell; a reused one already has them, and they are
        // found again by tag.
        content->addSubview(rowLabel({15, 20, w - 30, 20}, kHandlerTag));
        content->addSubview(rowLabel({15, 40, w - 30, 20}, kTimeTag));
        content->addSubview(rowLabel({15, 60, w - 30, 20}, kStatusTag));
        auto caption = rowLabel({15, 80, w - 30, 20}, kCaptionTag);
        caption->setText("备      注：");
        content->addSubview(caption);
        auto note = rowLabel({75, 80, kNoteWidth, 20}, kNoteTag);
        note->setNumberOfLines(0);
        content->addSubview(note);
    }
    const ns::Value& entry = totalArray_[static_cast<size_t>(indexPath.row)];
    const double noteHeight = entry["noteHeight"].doubleValue();
    const auto& content = cell->contentView();

    // The card behind the labels is made anew for every row shown.
    if (auto old = content->viewWithTag(kBackgroundTag)) old->removeFromSuperview();
    // The card's height follows the note. The 10-point caps keep the picture's corners
    // unstretched, and index 0 puts it behind the labels.
    auto background = ui::ImageView::create({5.5, 8, w - 11, noteHeight + 85});
    if (auto shadow = ui::Image::imageNamed("sys_pre_shadowbg.png"))
        background->setImage(shadow->resizableImage({10, 10, 10, 10}));
    background->setTag(kBackgroundTag);
    content->insertSubview(background, 0);

    // The cast gives null when the tag is absent or belongs to another kind of view, and that text
    // is then skipped.
    auto label = [&](int tag) { return std::dynamic_pointer_cast<ui::Label>(content->viewWithTag(tag)); };
    if (auto l = label(kHandlerTag)) l->setText("操  作  者：" + entry["userName"].description());
    if (auto l = label(kTimeTag)) l->setText("操作时间：" + entry["create"].description());
    if (auto l = label(kStatusTag)) l->setText(statusText(entry["ordersStatus"].intValue()));
    if (auto l = label(kNoteTag)) {
        // A reused cell still has the note height of its former row, so the frame is set each
        // time.
        l->setFrame({75, 80, kNoteWidth, noteHeight});
        l->setText(noteText(entry));
    }
    return cell;
}

void HandleOrderHistoryView::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                     const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// The screen keeps no scroll state; this and the next two handlers pass the phases of a drag to
// paging_, which needs them to start a refresh or the next page.
void HandleOrderHistoryView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    paging_.didScroll(scrollView);
}

void HandleOrderHistoryView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    paging_.didEndDragging(scrollView);
}

void HandleOrderHistoryView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    paging_.didEndDecelerating(scrollView);
}

void HandleOrderHistoryView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}
