#pragma once

#include "Classes/Member/ProfileEditorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/TextViewDelegate.h"

// "修改签名": the member's signature of at most 16 characters, to member.ws updateSignName. A
// counter shows the characters left.
class ChangePersonSignView : public ProfileEditorView, public ui::TextViewDelegate {
public:
    static constexpr size_t kMaxCharacters = 16;

    void viewDidLoad() override;
    void doneBtn() override;
    void textViewDidChange(ui::TextView& view) override;
    bool textViewShouldEndEditing(ui::TextView& view) override;

    const std::shared_ptr<ui::TextView>& textView1() const { return textView1_; }
    const std::shared_ptr<ui::Label>& wordNumLabel() const { return wordNumLabel_; }

private:
    void saved(const ns::Value& request) override;
    std::shared_ptr<ui::TextView> textView1_;
    std::shared_ptr<ui::Label> wordNumLabel_;
};
