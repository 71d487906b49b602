#pragma once

#include <memory>

#include "Classes/Forum/ForumInputPanels.h"
#include "Classes/Forum/TiebaButton.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/TextViewDelegate.h"
#include "Platform/UIKit/ViewController.h"

// The topic composer's bar at the foot of the screen: the camera and emote buttons, which bring the
// photo strip or the emote keyboard up in the keyboard's place for the content field, and the button
// that lowers everything. It follows the keyboard and shortens the content field above itself.
class TiebaInputBarView : public ui::View,
                          public ui::TextFieldDelegate,
                          public ui::TextViewDelegate,
                          public EmoteInputViewDelegate,
                          public PhotoInputViewDelegate {
public:
    static constexpr double kBarHeight = 44, kPanelHeight = 216;

    // initWithFrame:parentController:
    static std::shared_ptr<TiebaInputBarView> create(
        ui::Rect frame, const std::shared_ptr<ui::ViewController>& parentController);
    using ui::View::View;
    ~TiebaInputBarView() override;

    // The composer's fields and the area they scroll in.
    void setFields(std::shared_ptr<ui::TextField> title, std::shared_ptr<ui::TextView> content,
                   std::shared_ptr<ui::ScrollView> scrollView);
    void removeKeybordObserver();
    void close();
    bool isUp() const { return isUp_; }

    void photoBtn();
    void emoteBtn();
    void downBtn();

    void emoteAdd(const std::string& code) override;
    void emoteDel() override;
    void updatePhotoShowNum(int count) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textViewShouldBeginEditing(ui::TextView& view) override;
    void textViewDidChangeSelection(ui::TextView& view) override;
    bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                 const std::string& replacement) override;

    const std::shared_ptr<TiebaButton>& photoButton() const { return photoBtn_; }
    const std::shared_ptr<TiebaButton>& emoteButton() const { return emoteBtn_; }
    const std::shared_ptr<ui::Button>& photoCountButton() const { return photoCountBtn_; }
    const std::shared_ptr<PhotoInputView>& photoInputView() const { return panels_.photo; }
    const std::shared_ptr<EmoteInputView>& emoteInputView() const { return panels_.emote; }

private:
    void initBarView();
    void switchPanel(bool photos);
    void keyboardMoved(const ns::Value& userInfo, bool showing, bool change);
    void shortenContent(double covered);
    void restoreContent();
    double parentHeight() const;
    void slideTo(double top, double duration, std::function<void()> done = nullptr);
    // Slides with the keyboard, in its notification's duration and curve.
    void slideAlongside(double top, const ns::Value& userInfo);

    std::weak_ptr<ui::ViewController> parentController_;
    std::shared_ptr<ui::ImageView> barView_;
    std::shared_ptr<TiebaButton> photoBtn_, emoteBtn_, downBtn_;
    std::shared_ptr<ui::Button> photoCountBtn_;
    ForumInputPanels panels_;
    std::shared_ptr<ui::TextField> titleTextView_;
    std::shared_ptr<ui::TextView> contentTextView_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    bool isUp_ = false, isKeybordShow_ = false, closeFlag_ = false;
};
