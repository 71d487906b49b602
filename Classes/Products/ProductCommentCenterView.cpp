/*
 * Lists the user's products under two tabs, those still to be commented on and those already done,
 * and sends new comments from a form that slides up over the list. orderBy_ holds the chosen tab,
 * 0 or 1, and is also the type sent to the service. refreshData starts a load and listArrived ends
 * it, with loading_ and refreshAgain_ keeping loads from overlapping. A tap on the first tab's row
 * stores the row and opens the form; a comment that is accepted closes the form and loads the list
 * again.
 */
#include "Classes/Products/ProductCommentCenterView.h"

#include "Classes/Products/ProductCommentDetailView.h"
#include "Classes/Products/ProductLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

using namespace ProductLook;

namespace {
// Tags that find a reused cell's subviews again. They start at 1 because 0 is the tag of a view
// that was given none.
enum Tag { kPicture = 1, kName = 2 };
const ui::Color kGround = ui::Color::rgba(244 / 255.0, 244 / 255.0, 242 / 255.0);
}  // namespace

std::shared_ptr<ProductCommentCenterView> ProductCommentCenterView::self() {
    return std::static_pointer_cast<ProductCommentCenterView>(shared_from_this());
}

// The views are built first and the first load comes last, since refreshData and listArrived use
// the tabs, the table, the label and the busy indicator without null checks.
void ProductCommentCenterView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(kGround);
    const double w = s->bounds().width(), h = s->bounds().height();
    // 88 is the 44 point bar plus the 44 point row of tabs.
    table_ = addTable(s, {0, 88, w, h - 88}, self());
    nonLabel_ =
        label({0, 0, 200, 28}, ui::Font::systemFont(14), ui::Color::grayColor(), ui::TextAlignment::Center);
    nonLabel_->setCenter({table_->bounds().width() / 2, table_->bounds().height() / 2});
    nonLabel_->setText("暂无可评价的商品");
    nonLabel_->setHidden(true);
    table_->addSubview(nonLabel_);

    auto tabs = ui::ImageView::create({0, 44, w, 44});
    tabs->setBackgroundColor(ui::Color::whiteColor());
    tabs->setUserInteractionEnabled(true);
    tabs->addSubview(line({0, 43.5, 320, 0.5}, ui::Color::white(0.8)));
    s->addSubview(tabs);
    // Each tab carries its own label as its object and its underline as its show view; selectTab
    // gets them back from there to recolour and hide them. The reference capture is fine because
    // makeTab is called only inside viewDidLoad.
    auto makeTab = [&](double x, const char* title, const char* colour, bool underlined,
                       void (ProductCommentCenterView::*fn)()) {
        auto tab = CustomButton::buttonWithType();
        tab->setFrame({x, 0, 160, 44});
        tab->setBackgroundColor(ui::Color::clear());
        auto text =
            label({0, 0, 160, 44}, ui::Font::systemFont(14), color(colour), ui::TextAlignment::Center);
        text->setText(title);
        tab->addSubview(text);
        tab->setObject(text);
        auto underline = line({53, 38, 50, 1}, color(AppState::shared().mcNavBgColor));
        underline->setHidden(!underlined);
        tab->addSubview(underline);
        tab->setShowView(underline);
        onTap(tab, call(self(), fn));
        tabs->addSubview(tab);
        return tab;
    };
    tab1_ = makeTab(0, "待评价", "333333", true, &ProductCommentCenterView::tabBtn1);
    tab2_ = makeTab(160, "已评价", "a1a1a1", false, &ProductCommentCenterView::tabBtn2);
    tabs->addSubview(line({160, 8, 0.5, 28}, ui::Color::white(0.8)));

    auto strip = addTopBar(s, "商品评价");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &ProductCommentCenterView::backBtn));
    s->addSubview(line({0, -20, w, 20}, ui::Color::blackColor()));

    // Needs table_, so it comes after addTable.
    refreshHeader_ = RVRefreshDataPromptView3::create(table_, self());
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    dicView_ = addBusyIndicator(s);
    dicView_->startAnimating();
    // Must run before a row can be tapped, because commentOn uses the form and its text view at
    // once.
    messageViewInit();
    refreshData();
}

// One load runs at a time. A call during a load only sets refreshAgain_, so three calls meanwhile
// still lead to a single further load when the running one ends.
void ProductCommentCenterView::refreshData() {
    if (loading_) {
        refreshAgain_ = true;
        return;
    }
    loading_ = true;
    dicView_->startAnimating();
    tab1_->setEnabled(false);
    tab2_->setEnabled(false);
    // The tab is copied, so the reply is handled for the tab it was asked for even if orderBy_
    // changes before it arrives.
    const int orderBy = orderBy_;
    const ns::Value request(
        ns::Dictionary{{"userId", AppState::shared().userId}, {"type", std::to_string(orderBy)}});
    // The first function works on its own copy of the request and does not touch the screen; its
    // result is handed to the second one together with the screen.
    ScreenWork::run(
        self(), [request] { return ServiceReply::lenientCall("cms.ws", "commentByUser", request); },
        [orderBy](ProductCommentCenterView& me, const std::optional<ns::Value>& reply) {
            me.listArrived(orderBy, reply);
        });
}

// Takes the reply of the load started for the given tab. Both outcomes go through the same steps
// below, so the tabs and the indicator are released after a failure too.
void ProductCommentCenterView::listArrived(int orderBy, const std::optional<ns::Value>& reply) {
    // Cleared first: the refreshData call at the end would otherwise just set refreshAgain_ and
    // load nothing.
    loading_ = false;
    if (ServiceReply::hasValues(reply)) {
        // A reply whose "item" is not an array counts as an empty list and gives no failure toast.
        totalArray_ = (*reply)["item"].isArray() ? (*reply)["item"].array() : ns::Array{};
    } else {
        // The rows of the other tab never stay under this one.
        totalArray_.clear();
        toastCentre(ServiceReply::kNetworkFailure);
    }
    dicView_->stopAnimating();
    tab1_->setEnabled(true);
    tab2_->setEnabled(true);
    nonLabel_->setHidden(!totalArray_.empty());
    // The wording follows the tab that was loaded, not the one chosen now.
    if (totalArray_.empty()) nonLabel_->setText(orderBy == 0 ? "暂无可评价的商品" : "暂无已评价的商品");
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    table_->reloadData();
    // Loads again when a call came during this load or when the chosen tab is no longer the loaded
    // one. If tab 0 was loaded and orderBy_ is now 1, the rows just shown are replaced by the next
    // reply.
    if (refreshAgain_ || orderBy != orderBy_) {
        // Reset before the new load; left set, it would start another load after every reply.
        refreshAgain_ = false;
        refreshData();
    }
}

// Switches the look at once, while the rows follow with the reply. Choosing the tab that is
// already chosen loads its list again.
void ProductCommentCenterView::selectTab(int orderBy) {
    auto first = tab1_->objectAs<ui::Label>(), second = tab2_->objectAs<ui::Label>();
    first->setTextColor(color(orderBy == 0 ? "333333" : "a1a1a1"));
    second->setTextColor(color(orderBy == 1 ? "333333" : "a1a1a1"));
    tab1_->showView()->setHidden(orderBy != 0);
    tab2_->showView()->setHidden(orderBy != 1);
    // Set before refreshData, which reads it for the request.
    orderBy_ = orderBy;
    refreshData();
}

void ProductCommentCenterView::tabBtn1() {
    selectTab(0);
}

void ProductCommentCenterView::tabBtn2() {
    selectTab(1);
}

void ProductCommentCenterView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

std::shared_ptr<ui::TableViewCell> ProductCommentCenterView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // The subviews are made once for each new cell; a reused cell brings its own, and the code
    // below finds them by tag.
    auto cell = tableView.dequeueReusableCellWithIdentifier("reuseIdentifier");
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "reuseIdentifier");
        cell->setBackgroundColor(ui::Color::clear());
        const auto& root = cell->contentView();
        root->addSubview(line({0, 0, tableView.bounds().width(), 80}, ui::Color::whiteColor()));
        auto picture = ui::ImageView::create({15, 15, 50, 50});
        picture->setTag(kPicture);
        root->addSubview(picture);
        auto name = label({80, 15, 210, 30}, ui::Font::systemFont(13), color("999999"));
        name->setNumberOfLines(2);
        name->setLineBreakMode(ui::LineBreakMode::WordWrap);
        name->setTag(kName);
        root->addSubview(name);
    }
    // Set on every use and not just at creation, because a cell made under one tab may be reused
    // under the other.
    cell->setSelectionStyle(orderBy_ == 0 ? ui::TableViewCellSelectionStyle::None
                                          : ui::TableViewCellSelectionStyle::Gray);
    if (indexPath.row >= static_cast<int>(totalArray_.size())) return cell;
    const ns::Value& row = totalArray_[static_cast<size_t>(indexPath.row)];
    auto picture = std::static_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(kPicture));
    // A reused cell still holds the last row's picture; the default one replaces it before
    // setPicture is given this row's path.
    picture->setImage(ui::Image::imageNamed("buy_img_default.png"));
    setPicture(picture, DynamicProductCellInfo::textOf(row["picPath"]), "buy_img_default.png");
    auto name = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kName));
    const std::string text = DynamicProductCellInfo::textOf(row["productName"]);
    name->setFrame({80, 15, 210, ns::utf16Length(text) >= 211 ? 15.0 : 30.0});
    name->setText(text);
    return cell;
}

void ProductCommentCenterView::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                       const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= static_cast<int>(totalArray_.size())) return;
    const ns::Value& row = totalArray_[static_cast<size_t>(indexPath.row)];
    // A row under tab 1 already has its comment and opens it by id; a row under tab 0 opens the
    // form.
    if (orderBy_ == 1) {
        if (auto navigation = navigationController())
            navigation->pushViewController(
                ProductCommentDetailView::create(DynamicProductCellInfo::textOf(row["id"])), true);
    } else {
        commentOn(row);
    }
}

void ProductCommentCenterView::commentOn(const ns::Value& row) {
    // Kept apart from totalArray_, so a list that reloads while the form is open does not change
    // which product is commented on. msgSendBtn takes the id from here.
    commentDict_ = row;
    messageViewShow(true);
}

// Builds the form once, as large as the screen's view but starting at its bottom edge, so it is
// out of sight until messageViewShow moves it up.
void ProductCommentCenterView::messageViewInit() {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    messageView_ = ui::View::create({0, h, w, h});
    messageView_->setBackgroundColor(kGround);
    s->addSubview(messageView_);
    auto bar = ui::ImageView::create({0, 0, w, 44});
    bar->setUserInteractionEnabled(true);
    bar->setBackgroundColor(color(barColour()));
    auto title = label({60, 0, 200, 44}, ui::Font::boldSystemFont(18), ui::Color::whiteColor(),
                       ui::TextAlignment::Center);
    title->setText("商品评价");
    bar->addSubview(title);
    addBarButton(bar, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &ProductCommentCenterView::msgCancelBtn));
    addBarButton(bar, {260, 9, 50, 26}, "", "发表", kBarTitleSize,
                 call(self(), &ProductCommentCenterView::msgSendBtn));
    messageView_->addSubview(bar);

    messageView_->addSubview(line({0, 79, 320, 44}, ui::Color::whiteColor()));
    auto scoreTitle = label({15, 79, 60, 44}, ui::Font::boldSystemFont(14), color("666666"));
    scoreTitle->setText("商品评分");
    messageView_->addSubview(scoreTitle);
    // The screen holds the buttons and the buttons hold their handlers, so a strong pointer in a
    // handler would form a cycle and the screen would not be freed.
    std::weak_ptr<ProductCommentCenterView> weak = self();
    for (int tag = 1; tag <= 3; ++tag) {
        auto star = ui::Button::buttonWithType(ui::ButtonType::Custom);
        // The buttons stand 40 points apart, at x 85, 125 and 165.
        star->setFrame({85.0 + 40 * (tag - 1), 87, 30, 30});
        star->setBackgroundColor(ui::Color::clear());
        star->setImage(ui::Image::imageNamed("icon_20.png"));
        star->setTag(tag);
        star->addTarget(
            [weak, tag](ui::Control&) {
                if (auto me = weak.lock()) me->scoreBtn(tag);
            },
            ui::ControlEventTouchDown);
        messageView_->addSubview(star);
        // Tags run from 1 to 3, array places from 0 to 2.
        scoreButtons_[static_cast<size_t>(tag - 1)] = star;
    }
    scoreLabel_ =
        label({200, 79, 105, 44}, ui::Font::boldSystemFont(14), color("666666"), ui::TextAlignment::Right);
    scoreLabel_->setText("好评");
    messageView_->addSubview(scoreLabel_);
    // Matches the label and the three icon_20 pictures set above, the same state that scoreBtn(3)
    // gives.
    score_ = 1;

    messageView_->addSubview(line({0, 158, 320, 104}, ui::Color::whiteColor()));
    msgTextView_ = UIPlaceHolderTextView::create({15, 173, 290, 74});
    msgTextView_->setPlaceholder("说说您对商品的评价~");
    msgTextView_->setFont(ui::Font::systemFont(16));
    msgTextView_->setBackgroundColor(ui::Color::whiteColor());
    msgTextView_->setDelegate(self());
    messageView_->addSubview(msgTextView_);
    auto count = label({260, 242, 25, 20}, ui::Font::systemFont(12), color("666666"));
    count->setText("30");
    messageView_->addSubview(count);
}

// The score runs against the tag: 3 gives score 1 and "好评", 2 gives 2 and "中评", 1 gives 3 and
// "差评". The tag must be 1 to 3, as the score picks the text from an array of three.
void ProductCommentCenterView::scoreBtn(int tag) {
    score_ = 4 - tag;
    static const char* const kTexts[] = {"好评", "中评", "差评"};
    scoreLabel_->setText(kTexts[score_ - 1]);
    // Buttons up to the tapped one show icon_20 and those after it icon_21: for tag 2 only the
    // third changes to icon_21. The first keeps icon_20 for each valid tag.
    scoreButtons_[1]->setImage(ui::Image::imageNamed(tag == 1 ? "icon_21.png" : "icon_20.png"));
    scoreButtons_[2]->setImage(ui::Image::imageNamed(tag <= 2 ? "icon_21.png" : "icon_20.png"));
    scoreButtons_[0]->setImage(ui::Image::imageNamed("icon_20.png"));
}

void ProductCommentCenterView::messageViewShow(bool show) {
    const auto& s = sView();
    // Brought forward on each call, so views added to the screen since the form was built do not
    // cover it.
    s->bringSubviewToFront(messageView_);
    const double w = s->bounds().width(), h = s->bounds().height();
    if (show)
        msgTextView_->becomeFirstResponder();
    else
        msgTextView_->resignFirstResponder();
    ui::View::animate(0.5, [view = messageView_, w, h, show] {
        // Only the centre moves. With h = 548, 274 fills the view, and 822 puts the form's top at
        // 548, just below the visible part. The closure holds the form itself and not the screen.
        view->setCenter({w / 2, show ? h / 2 : 1.5 * h});
    });
}

bool ProductCommentCenterView::textViewShouldBeginEditing(ui::TextView&) {
    // Walks over a copy, because removing a recognizer changes the list. Clearing the old ones
    // first leaves exactly one after each start of editing.
    for (const auto& recognizer : std::vector(messageView_->gestureRecognizers()))
        messageView_->removeGestureRecognizer(recognizer.get());
    std::weak_ptr<ProductCommentCenterView> weak = self();
    // While the text is edited, a tap on the form ends the editing and removes the recognizer
    // again. The weak pointer avoids a cycle, as the screen holds the form, which holds the
    // recognizer.
    messageView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
            auto me = weak.lock();
            if (!me) return;
            me->msgTextView_->resignFirstResponder();
            for (const auto& recognizer : std::vector(me->messageView_->gestureRecognizers()))
                me->messageView_->removeGestureRecognizer(recognizer.get());
        }));
    return true;
}

// One comment on its way at a time: a second tap meanwhile sends nothing.
void ProductCommentCenterView::msgSendBtn() {
    if (sending_) return;
    const std::string text = msgTextView_->text();
    // Counted in UTF-16 units: a common Chinese character counts as 1, an emoji outside the basic
    // plane as 2.
    const size_t length = ns::utf16Length(text);
    // Tested apart from the length limits, so an empty text gets its own message.
    if (length == 0) return toastCentre("请输入心得内容");
    if (length < kMinLength || length > kMaxLength) return toastCentre("心得内容长度不符合规定");
    // Built before the work starts, so later changes to the text, the score or the chosen row do
    // not affect the comment being sent.
    const ns::Value request(ns::Dictionary{{"id", DynamicProductCellInfo::textOf(commentDict_["id"])},
                                           {"score", std::to_string(score_)},
                                           {"content", text}});
    sending_ = true;
    dicView_->startAnimating();
    ScreenWork::run(
        self(),
        [request] {
            // No reply and a refused comment both end in false, which leaves the form open with
            // its text for another try.
            auto reply = ServiceReply::lenientCall("cms.ws", "commentProduct", request);
            if (!reply) {
                toastTop(ServiceReply::kNetworkFailure);
                return false;
            }
            const bool taken = (*reply)["retFlag"].boolValue();
            toastTop(ServiceReply::message(*reply, taken ? "发表评价成功！" : "发表评价失败！"));
            return taken;
        },
        [](ProductCommentCenterView& me, bool taken) {
            // Cleared for both outcomes; otherwise no further comment could be sent from this
            // screen.
            me.sending_ = false;
            if (taken) me.commentSucced();
            me.dicView_->stopAnimating();
        });
}

// Runs only for an accepted comment, so the typed text is not lost after a failure. If a list load
// is still running, refreshData notes the request and listArrived carries it out.
void ProductCommentCenterView::commentSucced() {
    messageViewShow(false);
    msgTextView_->setText("");
    refreshData();
}
