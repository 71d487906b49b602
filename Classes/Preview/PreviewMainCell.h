#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

class CustomButton;

// One app of the app list: icon, VIP badge, name, id, the local copy's time and the open and
// manage buttons. The views are made once with the cell; setApp fills them for a row.
class PreviewMainCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "PreviewMainCell";

    // The time text of a row and whether its open button shows the new-version mark.
    struct RowTime {
        std::string text;
        bool isNew = false;
    };
    // From the saved update time of the app's local copy and the record's updateTime.
    static RowTime rowTime(const ns::Value& app);

    // width: the table's width.
    static std::shared_ptr<PreviewMainCell> create(double width);
    explicit PreviewMainCell(double width);

    // Shows an app record; both buttons carry it as their object. The icon shows the placeholder
    // until the picture of the record's iconUrl arrives (a later setApp replaces that request).
    void setApp(const ns::Value& app);

    const std::shared_ptr<ui::ImageView>& iconView() const { return icon_; }
    const std::shared_ptr<ui::ImageView>& vipView() const { return vip_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return name_; }
    const std::shared_ptr<ui::Label>& idLabel() const { return id_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return time_; }
    const std::shared_ptr<CustomButton>& openButton() const { return open_; }
    const std::shared_ptr<CustomButton>& manageButton() const { return manage_; }

private:
    double width_;
    std::shared_ptr<ui::ImageView> icon_;
    std::shared_ptr<ui::ImageView> vip_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ui::Label> id_;
    std::shared_ptr<ui::Label> time_;
    std::shared_ptr<CustomButton> open_;
    std::shared_ptr<CustomButton> manage_;
};
