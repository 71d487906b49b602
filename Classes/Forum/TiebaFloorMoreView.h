#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"

// The small pop-up of a floor that slides out from behind its "more" button: a reply button and, on
// the member's own floor, a delete button. It carries the floor's id for its actions.
class TiebaFloorMoreView : public ui::ImageView {
public:
    // initWithFrame:canDelete:
    static std::shared_ptr<TiebaFloorMoreView> create(ui::Rect frame, bool canDelete);
    using ui::ImageView::ImageView;

    static constexpr double kNarrow = 95, kWide = 135, kHeight = 40;

    std::function<void(const std::string&commentId)> replyComment, deleteComment;
    std::string commentId;
    bool canDelete = false;
    ui::Rect orgFrame;

    const std::shared_ptr<ui::Button>& replyBtn() const { return replyBtn_; }
    const std::shared_ptr<ui::Button>& deleteBtn() const { return deleteBtn_; }

private:
    void initSelf();
    std::shared_ptr<ui::Button> replyBtn_, deleteBtn_;
};
