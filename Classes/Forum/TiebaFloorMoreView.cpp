#include "Classes/Forum/TiebaFloorMoreView.h"

#include "Classes/Forum/ForumLook.h"
#include "Platform/UIKit/Image.h"

namespace {

std::shared_ptr<ui::Button> popupButton(ui::Rect frame, const std::string& icon) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    if (auto image = ui::Image::imageNamed("btn_floor_more_btn_n.png")) button->setBackgroundImage(image);
    if (auto image = ui::Image::imageNamed("btn_floor_more_btn_s.png"))
        button->setBackgroundImage(image, ui::ControlStateHighlighted);
    if (auto image = ui::Image::imageNamed(icon)) button->setImage(image);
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
    setBackgroundColor(ForumLook::colour("3b3e45"));
    if (auto image = ui::Image::imageNamed("btn_floor_more_bg.png")) setImage(image);
    setClipsToBounds(true);
    replyBtn_ = popupButton({5, 0, 85, kHeight}, "icon_floor_more_reply_n.png");
    replyBtn_->setTitle("评论");
    replyBtn_->titleLabel()->setFont(ui::Font::systemFont(12));
    replyBtn_->setTitleColor(ui::Color::whiteColor());
    ForumLook::onTap(replyBtn_, [this] {
        if (replyComment) replyComment(commentId);
    });
    addSubview(replyBtn_);
    deleteBtn_ = popupButton({95, 0, 35, kHeight}, "icon_floor_more_delete_n.png");
    if (!deleteBtn_->image()) {
        deleteBtn_->setTitle("删除");
        deleteBtn_->titleLabel()->setFont(ui::Font::systemFont(12));
        deleteBtn_->setTitleColor(ui::Color::whiteColor());
    }
    ForumLook::onTap(deleteBtn_, [this] {
        if (deleteComment) deleteComment(commentId);
    });
    addSubview(deleteBtn_);
}
