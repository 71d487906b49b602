#pragma once

#include <memory>
#include <optional>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/Forum/TiebaButton.h"
#include "Classes/Forum/TiebaInputBarView.h"
#include "Classes/Forum/TiebaTopicInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Net/FormDataRequest.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

// The screen on which a member writes a new topic for the forum (send type 0) or reports a topic
// (send type 1, title and text filled in): a title, the content with emotes and photos, sent as a
// form upload; on success the screen closes. A member who stops a running upload is told that it may
// have been stored already.
class TiebaSendTopicView : public IOS7ViewController, public ui::ScrollViewDelegate {
public:
    static constexpr int kNewTopic = 0, kReport = 1;
    static constexpr size_t kMaxTitleLength = 36;

    // initWithInfo:topicInfo:sendType:
    TiebaSendTopicView(std::shared_ptr<TiebaInfo> info, std::optional<TiebaTopicInfo> topicInfo,
                       int sendType);

    void viewDidLoad() override;
    void backBtn();
    void sendBtn();
    void cancelBtn();
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

    int sendType() const { return sendType_; }
    const std::shared_ptr<ui::TextField>& titleTextView() const { return titleTextView_; }
    const std::shared_ptr<ui::TextView>& contentTextView() const { return contentTextView_; }
    const std::shared_ptr<TiebaInputBarView>& inputBarView() const { return inputBarView_; }
    const std::shared_ptr<ui::View>& sendingView() const { return sendingView_; }
    bool isSending() const { return uploadImageRequest_ != nullptr; }

private:
    void initSendingView();
    void finished(bool sent, const std::string& message);

    std::shared_ptr<TiebaInfo> tiebaInfo_;
    std::optional<TiebaTopicInfo> topicInfo_;
    int sendType_ = kNewTopic;
    std::shared_ptr<ui::Button> sendBtn_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> titleTextView_;
    std::shared_ptr<ui::TextView> contentTextView_;
    std::shared_ptr<TiebaInputBarView> inputBarView_;
    std::shared_ptr<ui::View> sendingView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::shared_ptr<net::FormDataRequest> uploadImageRequest_;
};
