/*
 * Shows a record's rows in a table over a background picture. Building lays out every row once
 * into totalArray_, and the table's callbacks then read that array by row index. Cells are made
 * once with what the record alone decides, and refilled for each row they show, finding their
 * subviews by tag. Subclasses change the layout, the cell or the filling through virtual methods,
 * while the build order and the tags stay common.
 */
#include "Classes/StaticItemView/TableListView.h"

#include "Classes/Config/TabCellJson.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Classes/StaticItemView/PageLink.h"
#include "Platform/Foundation/Value.h"

namespace {
// Any other value, an empty one included, aligns left.
ui::TextAlignment alignment(const std::string& align) {
    if (align == "1") return ui::TextAlignment::Center;
    if (align == "2") return ui::TextAlignment::Right;
    return ui::TextAlignment::Left;
}

// The cast is unchecked, so the tag must be one that makeCell gave to a label.
std::shared_ptr<ui::Label> taggedLabel(ui::View& content, TableListView::Tag tag) {
    return std::static_pointer_cast<ui::Label>(content.viewWithTag(tag));
}
}  // namespace

std::shared_ptr<TableListView> TableListView::create(ui::Rect frame, std::shared_ptr<TableListInfo> info) {
    // make constructs the view first and builds it afterwards. build needs a shared_ptr that
    // already owns the view, and its virtual layoutRows would not reach a subclass from this
    // constructor.
    return make<TableListView>(frame, std::move(info));
}

TableListView::TableListView(ui::Rect frame, std::shared_ptr<TableListInfo> info)
    : ui::View(frame), tableListInfo_(std::move(info)) {}

void TableListView::build() {
    // The rows must exist before the table gets its data source, since the row count and the cells
    // are read from totalArray_.
    totalArray_ = layoutRows();
    setBackgroundColor(ui::Color::clear());
    double w = frame().width(), h = frame().height();
    auto back = ui::ImageView::create({0, 0, w, h});
    ComponentStyle::apply(*back, tableListInfo_->bgType, tableListInfo_->bgColor, tableListInfo_->bgPic,
                          tableListInfo_->bgAlpha);
    // Added before the table, so it lies behind it; it shows through because the table and its
    // cells have clear backgrounds.
    addSubview(back);
    myTableView_ = ui::TableView::create({0, 0, w, h});
    myTableView_->setBackgroundColor(ui::Color::clear());
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    myTableView_->setShowsHorizontalScrollIndicator(false);
    // Each pointer made from self shares the view's ownership count but points to one of its
    // interface bases, so no second owner is created.
    auto self = shared_from_this();
    myTableView_->setDataSource(
        std::shared_ptr<ui::TableViewDataSource>(self, static_cast<ui::TableViewDataSource*>(this)));
    myTableView_->setDelegate(
        std::shared_ptr<ui::TableViewDelegate>(self, static_cast<ui::TableViewDelegate*>(this)));
    addSubview(myTableView_);
    myTableView_->reloadData();
}

// A record without itemArray lays out as no rows, which leaves the table empty. Widths come from
// the frame as it is at this call.
std::vector<std::shared_ptr<TabCellInfo>> TableListView::layoutRows() const {
    static const ns::Array none;
    return TabCellJson().parserTableListInfo(*tableListInfo_, tableListInfo_->itemArray.value_or(none),
                                             frame());
}

double TableListView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // The laid-out rowHight is ignored here, so long texts do not make a row taller. The
    // separator's height belongs to the row: 44 and a line of 1 give 45.
    return tableListInfo_->rowHeight + tableListInfo_->rowLineHeight;
}

std::shared_ptr<ui::Label> TableListView::makeLabel(float size, int bold, const std::string& color) const {
    auto label = ui::Label::create();
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(bold == 1 ? ui::Font::boldSystemFont(size) : ui::Font::systemFont(size));
    label->setTextColor(ColorHTML16::getColor(color, 1));
    return label;
}

std::shared_ptr<ui::TableViewCell> TableListView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                        const ui::IndexPath& indexPath) {
    double W = frame().width();
    // All cells share one identifier, so a dequeued cell may still hold another row's content.
    // That is why fillCell runs for new and reused cells alike.
    auto cell = tableView.dequeueReusableCellWithIdentifier(ComponentStyle::kCellIdentifier);
    if (!cell) cell = createCell(W);
    fillCell(*cell, indexPath.row, W);
    return cell;
}

// Subviews are stacked in the order they are added, with the row background at the bottom and the
// separator on top. The tags set here are what the filling methods look up, so each of them must
// stay on a view of the same class. With rowStyle false the background gets no style here and is
// left to the caller.
std::shared_ptr<ui::TableViewCell> TableListView::makeCell(double W, bool wrapping, bool rowStyle) {
    const TableListInfo& info = *tableListInfo_;
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, ComponentStyle::kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->setClipsToBounds(false);
    auto& content = cell->contentView();
    auto background = ui::ImageView::create({0, 0, W, info.rowHeight});
    background->setTag(RowBackground);
    if (rowStyle)
        ComponentStyle::apply(*background, info.rowBgType, info.rowBgColor, info.rowBgPic, info.rowBgAlpha);
    content->addSubview(background);
    // A placeholder frame; filling the cell replaces it with the row's own.
    auto left = ui::ImageView::create({10, 10, 10, 10});
    left->setTag(LeftPicture);
    content->addSubview(left);
    auto text1 = makeLabel(info.text1Size, info.text1Bold, info.text1Color);
    text1->setTag(Text1);
    auto text2 = makeLabel(info.text2Size, info.text2Bold, info.text2Color);
    text2->setTag(Text2);
    for (auto& label : {text1, text2}) {
        if (wrapping) {
            // Zero lines means no limit, so a wrapped text can use the whole height measured for
            // it.
            label->setNumberOfLines(0);
            label->setLineBreakMode(ui::LineBreakMode::WordWrap);
        } else {
            label->setNumberOfLines(1);
            label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
        }
    }
    // The record's alignments apply to single-line labels only; wrapping labels keep their
    // default.
    if (!wrapping) {
        text1->setTextAlignment(alignment(info.text1Align));
        text2->setTextAlignment(alignment(info.text2Align));
    }
    content->addSubview(text1);
    content->addSubview(text2);
    auto right = ui::ImageView::create();
    right->setTag(RightPicture);
    content->addSubview(right);
    // Placed just under the row's own height, in the strip that the row height adds for it.
    auto separator = ui::ImageView::create({0, info.rowHeight, W, info.rowLineHeight});
    separator->setTag(Separator);
    ComponentStyle::apply(*separator, info.rowLineBgType, info.rowLineColor, info.rowLineBgPic,
                          info.rowLineBgAlpha);
    content->addSubview(separator);
    return cell;
}

std::shared_ptr<ui::TableViewCell> TableListView::createCell(double W) {
    return makeCell(W, false, true);
}

// Removes only the pictures and texts of the previous row. Frames and hidden flags survive, so the
// filling code has to set those itself.
void TableListView::clear(ui::TableViewCell& cell) {
    auto& content = cell.contentView();
    std::static_pointer_cast<ui::ImageView>(content->viewWithTag(LeftPicture))->setImage(nullptr);
    std::static_pointer_cast<ui::ImageView>(content->viewWithTag(RightPicture))->setImage(nullptr);
    std::static_pointer_cast<ui::Label>(content->viewWithTag(Text1))->setText({});
    std::static_pointer_cast<ui::Label>(content->viewWithTag(Text2))->setText({});
}

// Both images are set even when null, which leaves a picture view empty for a row without one.
void TableListView::showPictures(ui::View& content, const TabCellInfo& r, bool rightShown) {
    auto left = std::static_pointer_cast<ui::ImageView>(content.viewWithTag(LeftPicture));
    left->setFrame({r.leftX, r.leftY, r.leftW, r.leftH});
    left->setImage(r.leftImage);
    auto right = std::static_pointer_cast<ui::ImageView>(content.viewWithTag(RightPicture));
    right->setFrame({r.rightX, r.rightY, r.rightW, r.rightH});
    right->setImage(r.rightImage);
    right->setHidden(!rightShown);
}

void TableListView::showTexts(ui::View& content, const TabCellInfo& r, ui::Rect text1Frame,
                              ui::Rect text2Frame) {
    auto text1 = taggedLabel(content, Text1);
    text1->setFrame(text1Frame);
    text1->setText(rowText(r.text1));
    auto text2 = taggedLabel(content, Text2);
    text2->setFrame(text2Frame);
    text2->setText(rowText(r.text2));
}

void TableListView::fillCell(ui::TableViewCell& cell, int row, double W) {
    const TableListInfo& info = *tableListInfo_;
    // The index is not checked here; it relies on the table asking only for rows below the count
    // it was given.
    const TabCellInfo& r = *totalArray_[static_cast<size_t>(row)];
    clear(cell);
    auto& content = cell.contentView();
    showPictures(*content, r, true);
    // The y of 0 is provisional: the centring below moves the labels vertically and keeps their x.
    // The measured text heights and y positions are not used in this variant.
    showTexts(*content, r, {r.text1X, 0, r.text1W, 34}, {r.text2X, 0, r.text2W, 34});
    auto text1 = taggedLabel(*content, Text1);
    auto text2 = taggedLabel(*content, Text2);
    // With rowHeight 60 the two 34-point labels are centred at 20 and 40, and a lone first text at
    // 30. Both branches set the hidden flag, because a reused cell keeps its earlier one.
    if (ns::textBoolValue(info.showText2)) {
        text1->setCenter({text1->center().x, info.rowHeight / 3});
        text2->setCenter({text2->center().x, 2 * info.rowHeight / 3});
        text2->setHidden(false);
    } else {
        text1->setCenter({text1->center().x, info.rowHeight / 2});
        text2->setHidden(true);
    }
    content->viewWithTag(Separator)->setFrame({0, info.rowHeight, W, info.rowLineHeight});
    content->viewWithTag(RowBackground)->setFrame({0, 0, W, info.rowHeight});
}

void TableListView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Rejects an index outside the laid-out rows before it is used on the array.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(totalArray_.size())) return;
    const TabCellInfo& r = *totalArray_[static_cast<size_t>(indexPath.row)];
    // The page is held weakly, so lock gives null when it was never set or no longer exists.
    ScreenDirectory::open(screens::shell::page, r.nPageid, r.nPageType, mainController_.lock());
}
