#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActionSheetDelegate.h"

// What the member's next comment on a comments screen answers. Choosing another member's comment
// makes the reply start with "回复<name> :", which the comment field shows as its placeholder;
// choosing his own empties the field and asks whether to delete that comment.
class NewsReplyTarget {
public:
    // The field's placeholder while the comment answers nobody.
    static constexpr const char* kPlaceholder = "写点评论";

    // Another member's comment, in `row`: the field takes the keyboard to answer it.
    void answer(const ns::Value& comment, int row, UIPlaceHolderTextView& field);
    // The member's own comment: the field empties and the sheet "删除我的评论" asks `sheetDelegate`.
    void offerDelete(const ns::Value& comment, UIPlaceHolderTextView& field,
                     const std::shared_ptr<ui::ActionSheetDelegate>& sheetDelegate);
    // The comment answers nobody again; the chosen comment stays known.
    void clearPrefix(UIPlaceHolderTextView& field);
    void forgetComment() { comment_.reset(); }
    void setRow(int row) { row_ = row; }

    // Put in front of the text of a reply; empty while the comment answers nobody.
    const std::string& prefix() const { return prefix_; }
    // The comment chosen last, to answer or to delete.
    const std::optional<ns::Value>& comment() const { return comment_; }
    // The row of the comment answered, or the row last praised; 0 before any.
    int row() const { return row_; }

private:
    std::string prefix_;
    std::optional<ns::Value> comment_;
    int row_ = 0;
};
