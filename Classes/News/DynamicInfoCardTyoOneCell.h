#pragma once

#include "Classes/News/DynamicInfoCardCell.h"

// A card of a card list: the picture, then a 64-point title area with the title, counts and time.
class DynamicInfoCardTyoOneCell : public DynamicInfoCardCell {
public:
    static std::shared_ptr<DynamicInfoCardTyoOneCell> create(const std::string& reuseIdentifier);
    explicit DynamicInfoCardTyoOneCell(const std::string& reuseIdentifier);

    void fillData() override;
    void layoutUIWithOffset(double offset) override;
    const std::shared_ptr<ui::ImageView>& titleArea() const { return titleArea_; }

private:
    std::shared_ptr<ui::ImageView> titleArea_;
};
