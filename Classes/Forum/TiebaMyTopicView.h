#pragma once

#include <memory>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/Button.h"

class TiebaMyTopicTopicView;
class TiebaMyTopicReplyView;

// The member's posts ("我的贴子"): the tab of the topics he started and the tab of the topics he
// wrote in. Each tab keeps its list, paging and scroll position while the other shows.
class TiebaMyTopicView : public IOS7ViewController {
public:
    // initWithInfo:
    explicit TiebaMyTopicView(std::shared_ptr<TiebaInfo> info) : tiebaInfo_(std::move(info)) {}

    void viewDidLoad() override;
    void myTopicBtn();
    void myReplyBtn();
    void backBtn();

    const std::shared_ptr<TiebaInfo>& tiebaInfo() const { return tiebaInfo_; }
    const std::shared_ptr<TiebaMyTopicTopicView>& myTopicView() const { return myTopicView_; }
    const std::shared_ptr<TiebaMyTopicReplyView>& myReplyView() const { return myReplyView_; }
    const std::shared_ptr<ui::Button>& myTopicButton() const { return myTopicBtn_; }
    const std::shared_ptr<ui::Button>& myReplyButton() const { return myReplyBtn_; }
    const std::shared_ptr<ui::View>& moveLine() const { return moveLine_; }

private:
    void initSubNavView();
    std::shared_ptr<ui::Button> tabButton(ui::Rect frame, const char* title,
                                          void (TiebaMyTopicView::*action)());
    void moveLineTo(double x);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    std::shared_ptr<TiebaMyTopicTopicView> myTopicView_;
    std::shared_ptr<TiebaMyTopicReplyView> myReplyView_;
    std::shared_ptr<ui::Button> myTopicBtn_, myReplyBtn_;
    std::shared_ptr<ui::View> moveLine_;
};
