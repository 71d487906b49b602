#pragma once

#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// One order group of an app: a light band with the group's name, a mark while the group holds
// orders not yet handled, an arrow, and a separator line under it.
class PreviewAPPCMSCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ContentCell";
    static constexpr double kHeight = 40;

    // width: the table's width.
    static std::shared_ptr<PreviewAPPCMSCell> create(double width);
    explicit PreviewAPPCMSCell(double width);

    // Shows a group record; the separator shows unless the row is the last one.
    void setGroup(const ns::Value& group, bool last);

    const std::shared_ptr<ui::ImageView>& newMark() const { return newMark_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return name_; }
    const std::shared_ptr<ui::ImageView>& separatorLine() const { return line_; }

private:
    std::shared_ptr<ui::ImageView> newMark_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ui::ImageView> line_;
};
