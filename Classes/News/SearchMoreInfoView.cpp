/*
 * Shows the articles found for a keyword and loads them page by page. A load takes its request and
 * generation from the current state, and its reply is first put to the paging state, which decides
 * whether it still counts. Accepted hits are turned into cell infos and appended to the result
 * array, from which the table rows and the detail screen are filled. The search bar, the result
 * table and the start of a search come from the base class.
 */
#include "Classes/News/SearchMoreInfoView.h"

#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/NewsCellStyle.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

using namespace NewsLook;

namespace {

// The hit row: title, summary, date and picture.
class SearchInfoCell : public ui::TableViewCell {
public:
    // Builds the subviews once per cell; fill and prepareForReuse then change only their contents.
    explicit SearchInfoCell(const std::string& identifier)
        : ui::TableViewCell(ui::TableViewCellStyle::Default, identifier) {
        setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
        auto ground = ui::View::create();
        ground->setBackgroundColor(ui::Color::whiteColor());
        setBackgroundView(ground);
        title =
            ScreenLook::label({15, 10, 220, 40}, ui::Font::boldSystemFont(16), ScreenLook::color("151515"));
        title->setNumberOfLines(2);
        note = ScreenLook::label({15, 50, 220, 30}, ui::Font::systemFont(14), ScreenLook::color("898989"));
        note->setNumberOfLines(2);
        date = ScreenLook::label({15, 80, 220, 10}, ui::Font::systemFont(13), ScreenLook::color("b5b5b5"));
        picture = ui::ImageView::create({245, 10, 60, 60});
        // The list type is spelled out because labels and an image view have no common type that
        // could be deduced.
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{title, note, date, picture})
            contentView()->addSubview(view);
    }
    void fill(const DynamicInfoCellInfo& item) {
        title->setText(item.title);
        note->setText(item.note);
        // Cuts the time to its first 10 UTF-16 units, so "2015-03-01 08:00:00" shows as
        // "2015-03-01"; a shorter text is shown whole.
        date->setText(ns::utf16Length(item.createTime) > 10 ? ns::utf16Prefix(item.createTime, 10)
                                                            : item.createTime);
        NewsCellStyle::loadPicture(picture, item.picUrl, "");
    }
    // Empties the row, so that a reused cell does not show the previous article if it is left
    // unfilled.
    void prepareForReuse() override {
        ui::TableViewCell::prepareForReuse();
        picture->setImage(nullptr);
        title->setText("");
        note->setText("");
        date->setText("");
    }

    std::shared_ptr<ui::Label> title, note, date;
    std::shared_ptr<ui::ImageView> picture;
};

// Copies only what a hit carries. The share and comment counts keep the values a new
// DynamicInfoCellInfo starts with.
DynamicInfoCellInfo fromHit(const ns::Value& hit) {
    DynamicInfoCellInfo info;
    info.cellId = hit["id"].description();
    info.title = hit["title"].description();
    info.note = hit["note"].description();
    info.content = hit["content"].description();
    info.picUrl = hit["picUrl"].description();
    info.createTime = hit["createTime"].description();
    return info;
}

}  // namespace

std::shared_ptr<SearchMoreInfoView> SearchMoreInfoView::self() {
    return std::static_pointer_cast<SearchMoreInfoView>(shared_from_this());
}

void SearchMoreInfoView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::whiteColor());

    TopBar top = addTopBar(s);
    // The bar's own picture and colour are taken away first, so the style from itemInfo_ has a
    // clear ground; without itemInfo_ the bar stays clear.
    top.bar->setImage(nullptr);
    top.bar->setBackgroundColor(ui::Color::clear());
    // A bgType that does not read as a number would give 0, which is also a real type. So "0"
    // stays 0 and "2" stays 2, but "abc" becomes -1.
    if (itemInfo_)
        ComponentStyle::apply(*top.bar,
                              ns::textIntValue(itemInfo_->bgType) == 0 && itemInfo_->bgType != "0"
                                  ? -1
                                  : ns::textIntValue(itemInfo_->bgType),
                              itemInfo_->bgColor, itemInfo_->bgPic, ns::textDoubleValue(itemInfo_->bgAlpha));
    // The handler holds the screen weakly; a strong pointer would make the screen and its own
    // button keep each other alive.
    addBarButton(top, {10, 13, 20, 18}, "sys_search_backicon.png", [weak = std::weak_ptr(self())] {
        if (auto me = weak.lock()) me->backBtn();
    });
    addSearchBar(top.strip);
    addResultsAndSearch(s);
}

void SearchMoreInfoView::loadSearchData(long long page) {
    const ns::Value request = pageRequest(page);
    // Taken before the call starts, so that the reply is compared with the generation it was asked
    // under and not with the one current when it arrives.
    const long long generation = paging_.generation();
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("cms.ws", "search", request); },
        [generation, page](SearchMoreInfoView& me, const std::optional<ns::Value>& reply) {
            // An empty object counts as a failed load, just like no reply at all: the page is not
            // marked as shown and the total stays.
            const bool arrived = reply && reply->count() > 0;
            // Called for failures too, since this is what clears the loading mark; otherwise no
            // further page could be asked for.
            if (!me.paging_.finish(generation, page, arrived,
                                   arrived ? (*reply)["infoCount"].longLongValue() : 0))
                return;
            // Hits are added behind the rows of earlier pages. A reply without an item array adds
            // none, yet its page counts as shown.
            if (arrived && (*reply)["infoItems"].isArray())
                for (const auto& hit : (*reply)["infoItems"].array()) me.resultArray_.push_back(fromHit(hit));
            me.reloadTable();
        });
}

void SearchMoreInfoView::reloadTable() {
    // The notice below is set up only when showResults reports false.
    if (showResults()) return;
    noResultLabel_->setText("没有找到\"" + searchText_ + "\"相关文章");
    // The label must be fitted to its text before its width is used for centring: a width of 200
    // in a view of 320 gives x = 60.
    noResultLabel_->sizeToFit();
    const double w = sView()->bounds().width();
    noResultLabel_->setFrame(
        {(w - noResultLabel_->frame().width()) / 2, 100, noResultLabel_->frame().width(), 40});
    noResultLabel_->setHidden(false);
}

std::shared_ptr<ui::TableViewCell> SearchMoreInfoView::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<SearchInfoCell>(table.dequeueReusableCellWithIdentifier("infoCell"));
    if (!cell) cell = std::make_shared<SearchInfoCell>("infoCell");
    const size_t row = static_cast<size_t>(path.row);
    // A row beyond the results leaves the cell unfilled instead of reading past the array.
    if (row < resultArray_.size()) cell->fill(resultArray_[row]);
    return cell;
}

void SearchMoreInfoView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const size_t row = static_cast<size_t>(path.row);
    // The results can be cleared by a new search, so the row is checked before it is used.
    if (row >= resultArray_.size()) return;
    auto detail = std::make_shared<DynamicInfoDetailView>();
    detail->setCellId(resultArray_[row].cellId);
    detail->setShareCount(resultArray_[row].shareCount);
    detail->setCommentCount(resultArray_[row].commentCount);
    detail->setCellInfo(resultArray_[row]);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
