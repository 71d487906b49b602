/*
 * Lays out the composer, checks what was typed, uploads it and reports the outcome. sendBtn
 * validates, shows the sending overlay and starts the request; the answer comes back through
 * finished, while cancelBtn ends the wait early. uploadImageRequest_ ties these together: it is
 * set only while an upload runs, which blocks a second send and tells cancelBtn whether there is
 * anything to stop. The overlay is built at the first send and afterwards only shown and hidden.
 */
#include "Classes/Forum/TiebaSendTopicView.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumUpload.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

// Only kReport is ever compared against, so any other send type behaves as a new topic.
TiebaSendTopicView::TiebaSendTopicView(std::shared_ptr<TiebaInfo> info,
                                       std::optional<TiebaTopicInfo> topicInfo, int sendType)
    : tiebaInfo_(std::move(info)), topicInfo_(std::move(topicInfo)), sendType_(sendType) {}

void TiebaSendTopicView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = std::static_pointer_cast<TiebaSendTopicView>(shared_from_this());
    const auto& sView = this->sView();
    const double W = sView->bounds().width(), H = sView->bounds().height();
    sView->setBackgroundColor(ui::Color::whiteColor());

    // Without a forum record the bar is given an empty colour string.
    auto top = ForumLook::addTopBar(sView, tiebaInfo_ ? tiebaInfo_->tbColor : std::string(),
                                    sendType_ == kReport ? "举报" : "发表主题",
                                    ForumLook::call(me, &TiebaSendTopicView::backBtn));
    sendBtn_ = TiebaButton::create({W - 54, 0, 47, 44});
    sendBtn_->setBackgroundColor(ui::Color::clear());
    sendBtn_->setTitle("发贴");
    sendBtn_->titleLabel()->setFont(ui::Font::boldSystemFont(16));
    sendBtn_->setTitleColor(ui::Color::whiteColor());
    sendBtn_->setTitleColor(ui::Color::lightGrayColor(), ui::ControlStateHighlighted);
    ForumLook::onTap(sendBtn_, ForumLook::call(me, &TiebaSendTopicView::sendBtn));
    top.strip->addSubview(sendBtn_);

    // The 88 points are the top bar and the visible part of the input bar, 44 each: on a view 568
    // high the scroll view is 480 high and ends at 524.
    scrollView_ = ui::ScrollView::create({0, 44, W, H - 88});
    scrollView_->setDelegate(me);
    scrollView_->setContentSize({W, H - 88});
    sView->addSubview(scrollView_);
    titleTextView_ = ui::TextField::create({10, 0, W - 10, 44});
    titleTextView_->setPlaceholder("标题");
    titleTextView_->setBackgroundColor(ui::Color::whiteColor());
    titleTextView_->setFont(ui::Font::boldSystemFont(18));
    scrollView_->addSubview(titleTextView_);
    scrollView_->addSubview(ForumLook::makeLine({0, 44, W, 0.5}, "c8cacc"));
    contentTextView_ = ui::TextView::create({15, 45, W - 15, scrollView_->frame().height() - 44});
    contentTextView_->setBackgroundColor(ui::Color::whiteColor());
    contentTextView_->setFont(ui::Font::boldSystemFont(18));
    scrollView_->addSubview(contentTextView_);
    // A report is filled in only when a topic was passed; without one both fields start empty. The
    // member can still edit the text before sending.
    if (sendType_ == kReport && topicInfo_) {
        titleTextView_->setText("【iPhone举报】");
        contentTextView_->setText("举报：" + AppState::shared().tiebaName + "\n" + topicInfo_->title +
                                  "\n贴子ID：" + topicInfo_->topicId);
    }

    // The bar is 260 high but starts 44 above the bottom edge, so at first only its top 44 points
    // are on screen: with a height of 568 it runs from 524 to 784.
    inputBarView_ = TiebaInputBarView::create({0, H - 44, W, 260}, me);
    sView->addSubview(inputBarView_);
    // Needs both fields and the scroll view, so it has to follow their creation.
    inputBarView_->setFields(titleTextView_, contentTextView_, scrollView_);
    // Added after the scroll view so that the shadow is drawn over its top edge.
    auto shadow = ui::ImageView::create(ui::Rect{0, 44, W, 3});
    shadow->setImage(ui::Image::imageNamed("bg_pb_bottom_down_shadow.png"));
    sView->addSubview(shadow);
}

// Dragging the form puts the input away, but only when it is up.
void TiebaSendTopicView::scrollViewWillBeginDragging(ui::ScrollView&) {
    if (inputBarView_->isUp()) inputBarView_->close();
}

// Leaves the overlay hidden and the indicator still; sendBtn starts both. Being added last and
// covering the full bounds, it lies above the form and the top bar.
void TiebaSendTopicView::initSendingView() {
    const auto& sView = this->sView();
    const double W = sView->bounds().width(), H = sView->bounds().height();
    sendingView_ = ui::View::create(sView->bounds());
    sendingView_->setBackgroundColor(ui::Color::blackColor().withAlpha(0.6));
    sendingView_->setHidden(true);
    auto toolbar = ui::ImageView::create(ui::Rect{0, H - 44, W, 44});
    // The 5-point edges keep their size and only the middle stretches to the screen's width.
    if (auto image = ui::Image::imageNamed("bg_toolbar.png"))
        toolbar->setImage(image->resizableImage({5, 5, 5, 5}));
    // Image views ignore touches by default, and the cancel button inside would then get none.
    toolbar->setUserInteractionEnabled(true);
    auto cancel = ui::Button::buttonWithType(ui::ButtonType::Custom);
    cancel->setFrame({5, 7, 50, 30});
    cancel->setTitle("取消");
    cancel->titleLabel()->setFont(ui::Font::systemFont(16));
    cancel->setTitleColor(ForumLook::colour("2087fc"));
    cancel->setTitleColor(ui::Color::lightGrayColor(), ui::ControlStateHighlighted);
    ForumLook::onTap(cancel, ForumLook::call(std::static_pointer_cast<TiebaSendTopicView>(shared_from_this()),
                                             &TiebaSendTopicView::cancelBtn));
    toolbar->addSubview(cancel);
    auto text = ForumLook::makeLabel(16, "6c6c6c", true);
    text->setText("正在发送中...");
    text->sizeToFit();
    // Half of the bar's 44 points, so the text is centred vertically; the indicator uses the same
    // line.
    text->setCenter({W / 2, 22});
    toolbar->addSubview(text);
    dicView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    dicView_->setCenter({W - 25, 22});
    toolbar->addSubview(dicView_);
    sendingView_->addSubview(toolbar);
    sView->addSubview(sendingView_);
}

void TiebaSendTopicView::sendBtn() {
    if (uploadImageRequest_) return;  // one post on its way at a time
    const std::string title = titleTextView_->text(), content = contentTextView_->text();
    // The length is counted in UTF-16 units: a common Chinese character counts as one, an emoji
    // outside the basic plane as two. Exactly 36 passes, so 18 such emoji just fit.
    if (ns::utf16Length(title) > kMaxTitleLength) {
        ForumLook::toast(false, "标题超长,最多36个字~");
        return;
    }
    // The photo view may be null, which counts as no photos.
    const auto& photos = inputBarView_->photoInputView();
    const bool withPhotos = photos && !photos->photoArray().empty();
    // Photos alone are enough for a post; only a post with neither text nor photos is refused.
    if (content.empty() && !withPhotos) {
        ForumLook::toast(false, "内容不能为空");
        return;
    }
    if (inputBarView_->isUp()) inputBarView_->close();
    // Must come before the next two lines, which use the overlay and its indicator.
    if (!sendingView_) initSendingView();
    sendingView_->setHidden(false);
    dicView_->startAnimating();
    const AppState& app = AppState::shared();
    // The forum the home page set; the forum record that opened the composer while none is set.
    const std::string tiebaId = !app.tiebaId.empty() ? app.tiebaId
                                : tiebaInfo_         ? tiebaInfo_->tiebaId
                                                     : std::string();
    ForumUpload::Fields fields = {{"tiebaId", tiebaId}, {"userId", app.userId}};
    // A report always carries a topicId field, left empty when no topic was given.
    if (sendType_ == kReport)
        fields.emplace_back("topicId", topicInfo_ ? topicInfo_->topicId : std::string());
    fields.emplace_back("title", title);
    fields.emplace_back("content", content);
    // Stored before it is started, so isSending is already true and the callbacks find a request
    // to clear.
    uploadImageRequest_ = ForumUpload::request(
        sendType_ == kReport ? "servlet/sendReport" : "servlet/sendTopic", fields,
        withPhotos ? photos->photoArray() : std::vector<PhotoItemInfo>{}, sView()->bounds().width());
    // The screen owns the request, so callbacks holding the screen strongly could keep both alive.
    std::weak_ptr<TiebaSendTopicView> weak = std::static_pointer_cast<TiebaSendTopicView>(shared_from_this());
    uploadImageRequest_->startAsynchronous(
        [weak](const net::HttpResponse& response) {
            // An answer from the server may still be a refusal, so the outcome is read from the
            // response. The second callback handles a request that failed and shows a fixed text.
            const ForumUpload::Outcome outcome = ForumUpload::read(response);
            if (auto self = weak.lock()) self->finished(outcome.sent, outcome.message);
        },
        [weak](const net::HttpResult&) {
            if (auto self = weak.lock()) self->finished(false, ForumUpload::kFailureText);
        });
}

// Clearing the request allows the next send. After a failure the screen stays open with title,
// content and photos untouched, so the member can try again.
void TiebaSendTopicView::finished(bool sent, const std::string& message) {
    uploadImageRequest_.reset();
    dicView_->stopAnimating();
    sendingView_->setHidden(true);
    ForumLook::toast(sent, message);
    if (sent) backBtn();
}

void TiebaSendTopicView::cancelBtn() {
    // With the upload already finished there is nothing to stop, and no cancel message appears.
    if (!uploadImageRequest_) return;
    // Detaches the callbacks as well as cancelling; otherwise a late answer could still reach
    // finished and show a second message.
    uploadImageRequest_->clearDelegatesAndCancel();
    uploadImageRequest_.reset();
    dicView_->stopAnimating();
    sendingView_->setHidden(true);
    // The server may have stored the post before the member stopped waiting for its answer.
    ForumLook::toast(false, ForumUpload::kCancelledText);
}

// Serves both the back button and a successful send. The keyboard observer is removed before the
// screen is popped.
void TiebaSendTopicView::backBtn() {
    inputBarView_->removeKeybordObserver();
    if (auto nav = navigationController()) nav->popViewController(true);
}
