/*
 * Builds the strip with the reply and delete buttons and passes their taps, with the comment's id,
 * to the callbacks. Both buttons are always made; the width of the frame decides how much of the
 * strip is seen.
 */
#include "Classes/Forum/TiebaFloorMoreView.h"

#include "Classes/Forum/ForumLook.h"
#include "Platform/UIKit/Image.h"

namespace {

std::shared_ptr<ui::Image> stretched(const std::string& name, ui::EdgeInsets caps) {
    // A picture that can't be found gives null here, so no caps are applied to it.
    auto image = ui::Image::imageNamed(name);
    return image ? image->resizableImage(caps) : nullptr;
}

std::shared_ptr<ui::Button> popupButton(ui::Rect frame, const std::string& icon, ui::EdgeInsets caps) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundImage(stretched("btn_floor_more_btn_n.png", caps));
    button->setBackgroundImage(stretched("btn_floor_more_btn_s.png", caps), ui::ControlStateHighlighted);
    button->setImage(ui::Image::imageNamed(icon));
    return button;
}

}  // namespace

std::shared_ptr<TiebaFloorMoreView> TiebaFloorMoreView::create(ui::Rect frame, bool canDelete) {
    auto view = std::make_shared<TiebaFloorMoreView>(frame);
    view->canDelete = canDelete;
    view->initSelf();
    return view;
}

void TiebaFloorMoreView::initSelf() {
    setUserInteractionEnabled(true);
    setImage(stretched("btn_floor_more_bg.png", {10, 10, 5, 20}));
    // Clipping hides what lies outside the frame: the delete button starts at x 95, so a 95-point
    // strip cuts it off and a 135-point strip shows it whole.
    setClipsToBounds(true);
    replyBtn_ = popupButton({5, 0, 85, kHeight}, "icon_floor_more_reply_n.png", {5, 5, 5, 5});
    replyBtn_->setTitle("评论");
    replyBtn_->titleLabel()->setFont(ui::Font::systemFont(12));
    replyBtn_->setTitleColor(ui::Color::whiteColor());
    // The id and the callback are read at the tap, so both can be set after create().
    ForumLook::onTap(replyBtn_, [this] {
        if (replyComment) replyComment(commentId);
    });
    addSubview(replyBtn_);
    deleteBtn_ = popupButton({95, 0, 35, kHeight}, "icon_floor_more_delete_n.png", {5, 5, 5, 20});
    ForumLook::onTap(deleteBtn_, [this] {
        if (deleteComment) deleteComment(commentId);
    });
    addSubview(deleteBtn_);
}
