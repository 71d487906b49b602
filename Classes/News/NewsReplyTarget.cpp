/*
 * Keeps the reply prefix and the chosen comment in step with the comment field, so that the screen
 * can later read back what the typed text answers.
 */
#include "Classes/News/NewsReplyTarget.h"

#include "Classes/News/NewsComment.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Window.h"

void NewsReplyTarget::answer(const ns::Value& comment, int row, UIPlaceHolderTextView& field) {
    row_ = row;
    prefix_ = NewsComment::replyPrefix(comment);
    field.setPlaceholder(prefix_);
    comment_ = comment;
    field.becomeFirstResponder();
}

void NewsReplyTarget::offerDelete(const ns::Value& comment, UIPlaceHolderTextView& field,
                                  const std::shared_ptr<ui::ActionSheetDelegate>& sheetDelegate) {
    field.setText("");
    // Drops the prefix of an earlier answer, so the next comment does not go out as a reply. The
    // row is left as it was.
    clearPrefix(field);
    comment_ = comment;
    auto sheet = ui::ActionSheet::create("删除我的评论", sheetDelegate, "取消", "删除");
    if (auto window = ui::Application::shared().keyWindow()) sheet->showInView(window);
}

void NewsReplyTarget::clearPrefix(UIPlaceHolderTextView& field) {
    prefix_.clear();
    field.setPlaceholder(kPlaceholder);
}
