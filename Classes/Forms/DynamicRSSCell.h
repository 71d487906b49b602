#pragma once

#include <memory>

#include "Classes/Config/DynamicRSSInfo.h"
#include "Classes/Forms/DynamicRSSCellInfo.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A row of the RSS list: the row background, the item's title, its date as the feed writes it,
// and the row line below.
class DynamicRSSCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "DynamicRSSCell";

    DynamicRSSCell(const DynamicRSSInfo& info, double tableWidth);

    // Clears the texts, then shows the item.
    void show(const DynamicRSSCellInfo& item);

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& dateLabel() const { return dateLabel_; }

private:
    std::shared_ptr<ui::ImageView> rowBackground_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> dateLabel_;
    std::shared_ptr<ui::ImageView> rowLine_;
};
