#pragma once

#include <cstdint>
#include <memory>

#include "Platform/UIKit/View.h"

// A view that carries the identifier of the content it shows.
class CustomView : public ui::View {
public:
    using ui::View::View;
    static std::shared_ptr<CustomView> create(ui::Rect frame = {}) {
        return std::make_shared<CustomView>(frame);
    }

    int32_t contentId() const { return contentId_; }
    void setContentId(int32_t id) { contentId_ = id; }

private:
    int32_t contentId_ = 0;
};
