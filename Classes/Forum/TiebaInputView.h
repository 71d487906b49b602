#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Forum/ForumInputPanels.h"
#include "Classes/Forum/TiebaBaseSendInfo.h"
#include "Classes/Forum/TiebaButton.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/FormDataRequest.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/TextViewDelegate.h"
#include "Platform/UIKit/ViewController.h"

// The input bar with which a member comments on a topic (a new floor, with up to nine photos, sent as
// a form upload) or replies inside a floor (text only, sendReply). Closed, it waits below its owner's
// content view; open, it rides on the keyboard or shows the emote keyboard or the photo strip in the
// keyboard's place. The text grows the bar upward until it is 144 points high. A draft stays when the
// member taps away; a sent post empties the text and the photo strip.
class TiebaInputView : public ui::View,
                       public ui::TextViewDelegate,
                       public EmoteInputViewDelegate,
                       public PhotoInputViewDelegate {
public:
    static constexpr int kComment = 0, kReply = 1;
    static constexpr double kBarHeight = 44, kPanelHeight = 216, kMaxTextHeight = 144;

    // initWithFrame:inputType:parentController:
    static std::shared_ptr<TiebaInputView> create(
        ui::Rect frame, int inputType, const std::shared_ptr<ui::ViewController>& parentController);
    using ui::View::View;
    ~TiebaInputView() override;

    int inputType() const { return inputType_; }
    TiebaBaseSendInfo baseSendInfo;
    // The owner's addShowTableData, told after a successful post.
    std::function<void()> addShowTableData;

    void show();
    void close();
    bool isOpen() const { return open_; }

    void photoBtn();
    void emoteBtn();
    void sendBtn();

    void emoteAdd(const std::string& code) override;
    void emoteDel() override;
    void updatePhotoShowNum(int count) override;

    bool textViewShouldBeginEditing(ui::TextView& view) override;
    void textViewDidChange(ui::TextView& view) override;
    void textViewDidChangeSelection(ui::TextView& view) override;
    bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                 const std::string& replacement) override;

    const std::shared_ptr<ui::TextView>& inputTextView() const { return inputTextView_; }
    const std::shared_ptr<ui::Label>& defLabel() const { return defLabel_; }
    const std::shared_ptr<TiebaButton>& photoButton() const { return photoBtn_; }
    const std::shared_ptr<TiebaButton>& emoteButton() const { return emoteBtn_; }
    const std::shared_ptr<ui::Button>& photoCountButton() const { return photoCountBtn_; }
    const std::shared_ptr<ui::Button>& sendButton() const { return sendBtn_; }
    const std::shared_ptr<ui::ImageView>& barView() const { return barView_; }
    const std::shared_ptr<EmoteInputView>& emoteInputView() const { return panels_.emote; }
    const std::shared_ptr<PhotoInputView>& photoInputView() const { return panels_.photo; }

private:
    void initTiebaInputView();
    void switchPanel(bool photos);
    void keyboardMoved(const ns::Value& userInfo, bool showing);
    void moveTo(double top, double duration);
    // Moves with the keyboard, in its notification's duration and curve.
    void moveAlongside(double top, const ns::Value& userInfo);
    // Grows or shrinks the bar with the text's height.
    void resizeViewHeight();
    double textContentHeight() const;
    // The end of a send, on the main thread, also when the input has gone meanwhile.
    static void sendEnded(const std::weak_ptr<TiebaInputView>& input, bool sent, const std::string& message);
    void finished(bool sent);
    std::shared_ptr<ui::View> owner() const;

    int inputType_ = kComment;
    std::weak_ptr<ui::ViewController> parentController_;
    std::shared_ptr<ui::ImageView> barView_, textBgView_;
    std::shared_ptr<TiebaButton> photoBtn_, emoteBtn_;
    std::shared_ptr<ui::Button> photoCountBtn_, sendBtn_;
    std::shared_ptr<ui::TextView> inputTextView_;
    std::shared_ptr<ui::Label> defLabel_;
    ForumInputPanels panels_;
    std::shared_ptr<ui::View> keybordTapView_;
    std::shared_ptr<net::FormDataRequest> uploadImageRequest_;
    bool isKeybordShow_ = false, closeFlag_ = false, open_ = false, observing_ = false, sending_ = false;
    double preTextViewHeight_ = 0;
    ui::Rect orgSelfFrame_, orgBarFrame_, orgTextBgFrame_, orgInputTextFrame_;
};
