#pragma once

#include "Classes/News/DynamicInfoCardCell.h"

// A banner card of a card list: the picture with a 50-point dark banner over its lower edge that
// holds the title, counts and time.
class DynamicInfoTypeTwoCell : public DynamicInfoCardCell {
public:
    static std::shared_ptr<DynamicInfoTypeTwoCell> create(const std::string& reuseIdentifier);
    explicit DynamicInfoTypeTwoCell(const std::string& reuseIdentifier);

    void fillData() override;
    void layoutUIWithOffset(double offset) override;
    const std::shared_ptr<ui::ImageView>& banner() const { return banner_; }

private:
    std::shared_ptr<ui::ImageView> banner_;
};
