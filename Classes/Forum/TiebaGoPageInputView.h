#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"

// The page-jump bar: it rides on the number keyboard with the title "第            页", a number field
// in its gap and "当前%d/%d页" below, and hands a page number from 1 to the page count to its owner.
class TiebaGoPageInputView : public ui::ImageView, public ui::TextFieldDelegate {
public:
    // initWithFrame:currPage:totalPage:
    static std::shared_ptr<TiebaGoPageInputView> create(ui::Rect frame, int currPage, int totalPage);
    using ui::ImageView::ImageView;
    ~TiebaGoPageInputView() override;

    std::function<void(int page)> goPageInputDone;
    int totalPage = 1;

    // Raises the keyboard and puts the tap view that closes the bar under it.
    void show();
    void close();
    void okBtn();

    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                       const std::string& replacement) override;

    const std::shared_ptr<ui::TextField>& textFieldView() const { return textFieldView_; }
    const std::shared_ptr<ui::Button>& okButton() const { return ok_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancel_; }
    const std::shared_ptr<ui::Label>& pageLabel() const { return pageLabel_; }
    const std::shared_ptr<ui::View>& keybordTapView() const { return keybordTapView_; }

private:
    void followKeyboard(const ns::Value& userInfo);
    std::shared_ptr<ui::TextField> textFieldView_;
    std::shared_ptr<ui::Button> ok_, cancel_;
    std::shared_ptr<ui::Label> title_, pageLabel_;
    std::shared_ptr<ui::View> keybordTapView_;
};
