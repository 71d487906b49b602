/*
 * Fetches one comment by its id and lays it out at fixed coordinates, with the shop's reply placed
 * below it when there is one. The id has to be set before viewDidLoad runs, because that method
 * builds the top bar and the busy indicator and then calls refreshData at once. refreshData sends
 * the request through ScreenWork::run and hands a usable reply to loadView, which creates the
 * labels and panels.
 */
#include "Classes/Products/ProductCommentDetailView.h"

#include <algorithm>

#include "Classes/Products/ProductLook.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ProductLook;

std::shared_ptr<ProductCommentDetailView> ProductCommentDetailView::create(std::string commentId) {
    auto screen = std::make_shared<ProductCommentDetailView>();
    screen->commentId_ = std::move(commentId);
    return screen;
}

void ProductCommentDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::rgba(244 / 255.0, 244 / 255.0, 242 / 255.0));
    auto strip = addTopBar(s, "查看评价");
    // The button's closure holds the screen weakly. A strong pointer would form a cycle, screen to
    // view to button to closure and back, and the screen would never be freed.
    std::weak_ptr<ProductCommentDetailView> weak =
        std::static_pointer_cast<ProductCommentDetailView>(shared_from_this());
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize, [weak] {
        if (auto me = weak.lock()) me->backBtn();
    });
    // Must come before refreshData, which starts this indicator without a null check.
    dicView_ = addBusyIndicator(s);
    refreshData();
}

void ProductCommentDetailView::refreshData() {
    dicView_->startAnimating();
    const ns::Value request(ns::Dictionary{{"interfaces", commentId_}});
    // The first lambda works on its own copy of the request and does not touch the screen. The
    // second receives the screen and is where the views change.
    ScreenWork::run(
        std::static_pointer_cast<ProductCommentDetailView>(shared_from_this()),
        [request] { return ServiceReply::lenientCall("cms.ws", "commentDetail", request); },
        [](ProductCommentDetailView& me, const std::optional<ns::Value>& reply) {
            // A reply without values draws nothing, but the indicator is stopped either way.
            if (ServiceReply::hasValues(reply)) me.loadView(*reply);
            me.dicView_->stopAnimating();
        });
}

void ProductCommentDetailView::loadView(const ns::Value& reply) {
    const auto& s = sView();
    auto band = line({0, 79, 320, 44}, ui::Color::whiteColor());
    s->addSubview(band);
    auto title = label({15, 79, 60, 44}, ui::Font::boldSystemFont(14), color("666666"));
    title->setText("商品评分");
    s->addSubview(title);
    // Scores 1 to 3 show three, two and one star; a comment without a score shows none.
    const int score = reply["score"].intValue();
    const int stars = score >= 1 && score <= 3 ? 4 - score : 0;
    for (int i = 0; i < 3; ++i) {
        // Star positions are relative to the band: x is 85, 125 and 165, so the last star ends at
        // 195, just short of the score text at 200.
        auto star = ui::ImageView::create({85.0 + 40 * i, 7, 30, 30});
        star->setImage(ui::Image::imageNamed("icon_20.png"));
        star->setHidden(i >= stars);
        band->addSubview(star);
    }
    auto scoreText =
        label({200, 0, 105, 44}, ui::Font::boldSystemFont(14), color("666666"), ui::TextAlignment::Right);
    static const char* const kTexts[] = {"好评", "中评", "差评"};
    // stars is above 0 exactly when score is 1 to 3, which keeps score - 1 within the three texts.
    // A score of 5 gives no stars and an empty text.
    scoreText->setText(stars > 0 ? kTexts[score - 1] : "");
    band->addSubview(scoreText);

    // The panel spans y 154 to 258 and is added before the comment so that it lies behind it. A
    // comment taller than 89 points runs past the panel, where the label's own white background
    // carries on.
    s->addSubview(line({0, 154, 320, 104}, ui::Color::whiteColor()));
    const std::string content = DynamicProductCellInfo::textOf(reply["content"]);
    const ui::Font font = ui::Font::systemFont(13);
    auto comment = label({15, 169, 290, textHeight(content, font, 290)}, font, color("333333"));
    comment->setBackgroundColor(ui::Color::whiteColor());
    comment->setNumberOfLines(0);
    comment->setLineBreakMode(ui::LineBreakMode::WordWrap);
    comment->setText(content);
    s->addSubview(comment);

    const std::string replyContent = DynamicProductCellInfo::textOf(reply["replyContent"]);
    if (replyContent.empty()) return;
    // The reply stands below the comment, however long the comment is.
    const double top = std::max(268.0, comment->frame().maxY() + 25);
    const std::string replyText = "商家回复：" + replyContent;
    const ui::Font replyFont = ui::Font::systemFont(14);
    // Measured with the prefix, font and width that the label uses; if one of them changes in only
    // one place, the text no longer fits its frame.
    const double replyHeight = textHeight(replyText, replyFont, 290);
    // Leaves 15 points above and below the reply, with a minimum of 104: a reply 100 points high
    // gets a panel of 130.
    s->addSubview(line({0, top, 320, std::max(104.0, replyHeight + 30)}, ui::Color::whiteColor()));
    auto replyLabel = label({15, top + 15, 290, replyHeight}, replyFont, color("333333"));
    replyLabel->setBackgroundColor(ui::Color::whiteColor());
    replyLabel->setNumberOfLines(0);
    replyLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    replyLabel->setText(replyText);
    s->addSubview(replyLabel);
}

void ProductCommentDetailView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
