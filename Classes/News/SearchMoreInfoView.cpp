#include "Classes/News/SearchMoreInfoView.h"

#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/NewsCellStyle.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

using namespace NewsLook;

namespace {

// The hit row: title, summary, date and picture.
class SearchInfoCell : public ui::TableViewCell {
public:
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
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{title, note, date, picture})
            contentView()->addSubview(view);
    }
    void fill(const DynamicInfoCellInfo& item) {
        title->setText(item.title);
        note->setText(item.note);
        date->setText(ns::utf16Length(item.createTime) > 10 ? ns::utf16Prefix(item.createTime, 10)
                                                            : item.createTime);
        NewsCellStyle::loadPicture(picture, item.picUrl, "");
    }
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
    auto me = self();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::whiteColor());

    TopBar top = addTopBar(s);
    top.bar->setImage(nullptr);
    top.bar->setBackgroundColor(ui::Color::clear());
    if (itemInfo_)
        ComponentStyle::apply(*top.bar,
                              ns::textIntValue(itemInfo_->bgType) == 0 && itemInfo_->bgType != "0"
                                  ? -1
                                  : ns::textIntValue(itemInfo_->bgType),
                              itemInfo_->bgColor, itemInfo_->bgPic, ns::textDoubleValue(itemInfo_->bgAlpha));
    addBarButton(top, {10, 13, 20, 18}, "sys_search_backicon.png", call(me, &SearchMoreInfoView::backBtn));
    mySearchBar_ = ui::SearchBar::create({30, 0, 290, 44});
    mySearchBar_->setPlaceholder("搜索相关文章");
    mySearchBar_->setShowsCancelButton(true);
    mySearchBar_->setText(searchText_);
    mySearchBar_->setDelegate(me);
    top.strip->addSubview(mySearchBar_);

    resultTableView_ = ui::TableView::create({0, 44, w, h - 44}, ui::TableViewStyle::Grouped);
    resultTableView_->setBackgroundColor(ui::Color::rgba(0xF5 / 255.0, 0xF5 / 255.0, 0xF5 / 255.0, 0.95));
    resultTableView_->setDataSource(me);
    resultTableView_->setDelegate(me);
    resultTableView_->setHidden(true);
    s->addSubview(resultTableView_);
    noResultLabel_ =
        ScreenLook::label({0, 100, w, 40}, ui::Font::systemFont(14), ScreenLook::color("8e8e93"));
    noResultLabel_->setHidden(true);
    s->addSubview(noResultLabel_);
    busy_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    busy_->setFrame({w / 2 - 20, 100, 40, 40});
    busy_->setHidesWhenStopped(true);
    s->addSubview(busy_);

    startBusy(busy_);
    loadSearchData(paging_.beginRefresh());
}

void SearchMoreInfoView::loadSearchData(long long page) {
    ns::Value request(ns::Dictionary{{"pageSize", "20"},
                                     {"currPage", std::to_string(page)},
                                     {"searchType", "2"},
                                     {"keyWord", ns::trim(searchText_)}});
    if (itemInfo_ && itemInfo_->sourceArray) request.set("item", ns::Value(*itemInfo_->sourceArray));
    const long long generation = paging_.generation();
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("cms.ws", "search", request); },
        [generation, page](SearchMoreInfoView& me, const std::optional<ns::Value>& reply) {
            const bool arrived = reply && reply->count() > 0;
            if (!me.paging_.finish(generation, page, arrived,
                                   arrived ? (*reply)["infoCount"].longLongValue() : 0))
                return;
            if (arrived && (*reply)["infoItems"].isArray())
                for (const auto& hit : (*reply)["infoItems"].array()) me.resultArray_.push_back(fromHit(hit));
            me.busy_->stopAnimating();
            me.reloadTable();
        });
}

void SearchMoreInfoView::reloadTable() {
    resultTableView_->setTableFooterView(nullptr);
    if (!resultArray_.empty()) {
        resultTableView_->setHidden(false);
        resultTableView_->reloadData();
        return;
    }
    resultTableView_->setHidden(true);
    noResultLabel_->setText("没有找到\"" + searchText_ + "\"相关文章");
    noResultLabel_->sizeToFit();
    const double w = sView()->bounds().width();
    noResultLabel_->setFrame(
        {(w - noResultLabel_->frame().width()) / 2, 100, noResultLabel_->frame().width(), 40});
    noResultLabel_->setHidden(false);
}

void SearchMoreInfoView::loadingForMoreData() {
    const long long next = paging_.beginMore();
    if (next == 0) return;
    PublicMethod::setupTableFooterView(resultTableView_, ui::Color::whiteColor());
    loadSearchData(next);
}

void SearchMoreInfoView::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
    noResultLabel_->setHidden(true);
    resultTableView_->setHidden(true);
    resultTableView_->setContentOffset({0, 0}, false);
    searchText_ = searchBar.text();
    searchBar.resignFirstResponder();
    resultArray_.clear();
    startBusy(busy_);
    loadSearchData(paging_.beginRefresh());
}

void SearchMoreInfoView::searchBarCancelButtonClicked(ui::SearchBar&) {
    isCancelButtonClick_ = true;
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SearchMoreInfoView::searchBarTextDidChange(ui::SearchBar&, const std::string& text) {
    if (text.empty()) resultTableView_->setHidden(true);
}

void SearchMoreInfoView::viewDidDisappear(bool animated) {
    IOS7ViewController::viewDidDisappear(animated);
    if (isCancelButtonClick_) ns::NotificationCenter::defaultCenter().post(kSearchCancel, this);
}

void SearchMoreInfoView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

int SearchMoreInfoView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(resultArray_.size());
}

std::shared_ptr<ui::TableViewCell> SearchMoreInfoView::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<SearchInfoCell>(table.dequeueReusableCellWithIdentifier("infoCell"));
    if (!cell) cell = std::make_shared<SearchInfoCell>("infoCell");
    const size_t row = static_cast<size_t>(path.row);
    if (row < resultArray_.size()) cell->fill(resultArray_[row]);
    return cell;
}

double SearchMoreInfoView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return 100;
}

std::shared_ptr<ui::View> SearchMoreInfoView::viewForHeaderInSection(ui::TableView& table, int) {
    auto header = ui::View::create({0, 0, table.bounds().width(), 40});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto label = ScreenLook::label({15, 10, 100, 30}, ui::Font::systemFont(16), ScreenLook::color("8e8e93"));
    label->setText("相关的文章");
    header->addSubview(label);
    return header;
}

double SearchMoreInfoView::heightForHeaderInSection(ui::TableView&, int) {
    return 40;
}

void SearchMoreInfoView::willDisplayCell(ui::TableView&, const std::shared_ptr<ui::TableViewCell>&,
                                         const ui::IndexPath& path) {
    if (path.row == static_cast<int>(resultArray_.size()) - 1) loadingForMoreData();
}

void SearchMoreInfoView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const size_t row = static_cast<size_t>(path.row);
    if (row >= resultArray_.size()) return;
    auto detail = std::make_shared<DynamicInfoDetailView>();
    detail->setCellId(resultArray_[row].cellId);
    detail->setShareCount(resultArray_[row].shareCount);
    detail->setCommentCount(resultArray_[row].commentCount);
    detail->setCellInfo(resultArray_[row]);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
