/*
 * Lays out entries as a grid inside a table, several entries to a table row. Building computes
 * integer cell sizes and the row count from the settings, then hands the table this object as data
 * source and delegate. Each table cell is created once with a container, button and caption per
 * column, found again later by tag, and is refilled whenever it is reused for another row. The
 * button stores its entry's link, which the tap handler reads. The look_ settings steer sizes,
 * tags and picture placement, so they must be set before the build.
 */
#include "Classes/StaticItemView/NineView.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Classes/StaticItemView/PageLink.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

std::shared_ptr<NineView> NineView::create(ui::Rect frame, std::shared_ptr<NineViewInfo> info) {
    // make() stores the look and calls build() only after the shared pointer exists, because
    // build() needs both the look and shared_from_this().
    return make<NineView>(frame, std::move(info), {});
}

NineView::NineView(ui::Rect frame, std::shared_ptr<NineViewInfo> info)
    : ui::View(frame), nineViewInfo_(std::move(info)) {}

void NineView::build() {
    const NineViewInfo& info = *nineViewInfo_;
    double W = frame().width(), H = frame().height();
    // A bgType other than 0, 1 or 2 leaves the background as the view was created.
    if (info.bgType == 1) {
        setBackgroundColor(ColorHTML16::getColor(info.bgColor, info.bgAlpha / 100));
    } else if (info.bgType == 2) {
        auto back = ui::ImageView::create({0, 0, W, H});
        if (auto picture = ComponentStyle::resourcePicture(info.bgPic)) back->setImage(picture);
        addSubview(back);
    } else if (info.bgType == 0) {
        setBackgroundColor(ui::Color::clear());
    }
    totalArray_ = info.itemArray.value_or(ns::Array{});
    pageColumns_ = info.columnNum;
    marginSpace_ = info.margin;
    rowSpace_ = info.rowSpace;
    itemSpace_ = info.columnSpace;
    itemTextSize_ = info.text1Size;
    // A grid of fewer than one column has no place for a cell: it shows none.
    if (pageColumns_ >= 1) {
        // Margins and gaps come off first and the rest is split evenly, with the fraction cut off.
        // For W = 320, margin 10, gap 10 and 3 columns: (320 - 20 - 20) / 3 = 93.
        itemWidth_ =
            static_cast<int>((W - 2.0 * marginSpace_ - (pageColumns_ - 1.0) * itemSpace_) / pageColumns_);
        picHeight_ = itemWidth_;
        // A caption under the picture adds its text size plus 5: width 93 and text size 12 give
        // 110. A caption over the picture adds nothing.
        itemHeight_ = look_.captionOverPicture ? itemWidth_ : itemWidth_ + itemTextSize_ + 5;
        rowHeight_ = itemHeight_ + rowSpace_;
        int count = static_cast<int>(totalArray_.size());
        // Rounds up so that a partly filled last row counts: 7 entries in 3 columns give (7 + 2) /
        // 3 = 3 rows.
        rowNumber_ = (count + pageColumns_ - 1) / pageColumns_;
    }
    nineTableView_ = ui::TableView::create({0, 0, W, H});
    nineTableView_->setBackgroundColor(ui::Color::clear());
    nineTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    auto self = shared_from_this();
    nineTableView_->setDataSource(
        std::shared_ptr<ui::TableViewDataSource>(self, static_cast<ui::TableViewDataSource*>(this)));
    nineTableView_->setDelegate(
        std::shared_ptr<ui::TableViewDelegate>(self, static_cast<ui::TableViewDelegate*>(this)));
    addSubview(nineTableView_);
    // The row count and row height must be ready by now, as the table gets them through the data
    // source and delegate methods.
    nineTableView_->reloadData();
}

std::shared_ptr<ui::TableViewCell> NineView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                   const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(ComponentStyle::kCellIdentifier);
    // Only a new cell gets its containers here; fillCell() then runs for new and reused cells
    // alike.
    if (!cell) cell = createCell();
    fillCell(*cell, indexPath.row);
    return cell;
}

std::shared_ptr<ui::TableViewCell> NineView::createCell() {
    const NineViewInfo& info = *nineViewInfo_;
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, ComponentStyle::kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    // The captions of the first grid variants reach past the row's bottom edge.
    cell->setClipsToBounds(false);
    for (int i = 0; i < pageColumns_; ++i) {
        // With width 93, margin 10 and gap 10 the columns start at 10, 113 and 216. The top offset
        // centres the picture's height, not the container's: in a row of 120 it is (120 - 93) / 2
        // = 13, so a container 110 high ends at 123.
        auto container =
            ui::View::create({static_cast<double>(marginSpace_ + i * (itemSpace_ + itemWidth_)),
                              static_cast<double>((rowHeight_ - itemWidth_) / 2),
                              static_cast<double>(itemWidth_), static_cast<double>(itemHeight_)});
        // Container tags count from 1, apart from the button and caption tags, so fillCell() can
        // look up a column in the cell and then the controls in that column.
        container->setTag(i + 1);
        container->setBackgroundColor(ui::Color::clear());
        auto button = CustomButton::buttonWithType();
        button->setFrame({0, 0, static_cast<double>(itemWidth_), static_cast<double>(picHeight_)});
        button->setTag(look_.buttonTag);
        container->addSubview(button);
        auto caption = ui::Label::create();
        caption->setTag(look_.buttonTag + 1);
        caption->setBackgroundColor(ui::Color::clear());
        caption->setTextColor(ColorHTML16::getColor(info.text1Color, 1));
        caption->setTextAlignment(ui::TextAlignment::Center);
        caption->setFont(info.text1Bold != 0 ? ui::Font::boldSystemFont(itemTextSize_)
                                             : ui::Font::systemFont(itemTextSize_));
        // Both frames end at the container's bottom edge. With picture height 93 and text size 12,
        // the caption over the picture runs from 79 to 93, the one below it from 93 to 110.
        if (look_.captionOverPicture)
            caption->setFrame({0, static_cast<double>(picHeight_ - itemTextSize_ - 2),
                               static_cast<double>(itemWidth_), static_cast<double>(itemTextSize_ + 2)});
        else
            caption->setFrame({0, static_cast<double>(picHeight_), static_cast<double>(itemWidth_),
                               static_cast<double>(itemTextSize_ + 5)});
        container->addSubview(caption);
        // On the cell itself, not in its content view.
        cell->addSubview(container);
    }
    return cell;
}

void NineView::fillCell(ui::TableViewCell& cell, int row) {
    for (int i = 0; i < pageColumns_; ++i) {
        auto container = cell.viewWithTag(i + 1);
        // Hidden first, so that columns past the last entry stay empty in a reused cell. With 7
        // entries in 3 columns, row 2 covers indices 6, 7 and 8 and shows only the first.
        container->setHidden(true);
        size_t index = static_cast<size_t>(i + row * pageColumns_);
        if (index >= totalArray_.size()) continue;
        const ns::Value& entry = totalArray_[index];
        container->setHidden(false);
        if (look_.cellColour)
            container->setBackgroundColor(
                ColorHTML16::getColor(ConfigValue::text(entry, "stytle_itemBgColor"), 1));
        auto button = std::static_pointer_cast<CustomButton>(container->viewWithTag(look_.buttonTag));
        // A reused button still has the previous row's action, pictures and link. Without the
        // reset, actions would pile up and an entry without a picture would show and open the old
        // one.
        button->removeAllTargets();
        button->setImage(nullptr);
        button->setBackgroundImage(nullptr);
        button->setRowId(0);
        button->setNexttext({});
        button->setNetUrl({});
        // Link and action are set only when the picture is found; an entry without one shows its
        // caption but does not react to taps.
        if (auto picture = ComponentStyle::resourcePicture(ConfigValue::text(entry, "data_pic"))) {
            if (look_.pictureAtOwnSize) {
                button->setImage(picture);
            } else {
                button->setBackgroundImage(picture);
            }
            button->setRowId(ns::textIntValue(ConfigValue::text(entry, "nFlag")));
            button->setNexttext(ConfigValue::linkPageId(entry));
            button->setNetUrl(ConfigValue::text(entry, "nPageType"));
            // The action holds the view weakly, so a button does not keep its own grid alive and a
            // late tap is ignored.
            std::weak_ptr<ui::View> weakSelf = shared_from_this();
            button->addTarget(
                [this, weakSelf](ui::Control& sender) {
                    if (weakSelf.lock()) goNext(static_cast<CustomButton&>(sender));
                },
                ui::ControlEventTouchUpInside);
        }
        auto caption = std::static_pointer_cast<ui::Label>(container->viewWithTag(look_.buttonTag + 1));
        // A missing text is written as an empty one, which also clears the caption left by the
        // previous row.
        caption->setText(entry["data_text"].isMissing() ? std::string()
                                                        : ConfigValue::text(entry, "data_text"));
    }
}

void NineView::goNext(CustomButton& button) {
    // The page id and type come from the button, where fillCell() put them, so no row or index is
    // needed. The originating page is null if it was not set or no longer exists.
    ScreenDirectory::open(screens::shell::page, button.nexttext(), button.netUrl(), mainController_.lock());
}
