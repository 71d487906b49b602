#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ContextMenuCell.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

// A row of the address selection list: the receiver's name and telephone, the address below them,
// the default mark and, in edit mode, the edit mark. It follows the list's mode through the
// notifications "StartEdit" and "EndEdit".
class AddressListViewCell : public ui::ContextMenuCell {
public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kAddressWidth = 290;

    static std::shared_ptr<AddressListViewCell> create();
    explicit AddressListViewCell(std::string reuseIdentifier)
        : ui::ContextMenuCell(std::move(reuseIdentifier)) {}
    ~AddressListViewCell() override;

    // The row's height for a record: 88, or the address text's height + 74 when it needs more than
    // 44 points.
    static double heightFor(const ns::Value& record);

    void setDataDic(ns::Value record) { dataDic_ = std::move(record); }
    const ns::Value& dataDic() const { return dataDic_; }
    void fillData();
    void startEdit();
    void endEdit();
    bool isInEditLayout() const { return editLayout_; }

    const std::shared_ptr<ui::View>& line() const { return line_; }
    const std::shared_ptr<ui::ImageView>& editImageView() const { return editImageView_; }
    const std::shared_ptr<ui::ImageView>& phoneImageView() const { return phoneImageView_; }
    const std::shared_ptr<ui::ImageView>& isStatuImageView() const { return isStatuImageView_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& phoneNumLabel() const { return phoneNumLabel_; }
    const std::shared_ptr<ui::Label>& addressLabel() const { return addressLabel_; }

private:
    void build();
    void shiftPhone(double dx, double editAlpha);

    ns::Value dataDic_;
    std::shared_ptr<ui::View> line_;
    std::shared_ptr<ui::ImageView> editImageView_, phoneImageView_, isStatuImageView_;
    std::shared_ptr<ui::Label> nameLabel_, phoneNumLabel_, addressLabel_;
    bool observing_ = false;
    bool editLayout_ = false;
};
