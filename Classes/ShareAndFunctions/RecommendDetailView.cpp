/*
 * Fetches one recommended app's details and lays them out on a scrolling body. viewDidLoad builds
 * the bar, spinner and share sheet and starts loadData, whose reply goes into dataDict_ and is
 * drawn by reloadTable with buildScreenshots and buildRelatedApps. The gallery, share and download
 * actions read the same dataDict_ later. foldBtn moves views placed by reloadTable and
 * buildRelatedApps, so the fixed positions in these methods have to change together.
 */
#include "Classes/ShareAndFunctions/RecommendDetailView.h"

#include <algorithm>
#include <cmath>

#include "Classes/ShareAndFunctions/AppStoreLink.h"
#include "Classes/ShareAndFunctions/ClientName.h"
#include "Classes/ShareAndFunctions/RecommendGalleryView.h"
#include "Classes/ShareAndFunctions/RecommendScreen.h"
#include "Classes/ShareAndFunctions/RecommendSubjectView.h"
#include "Classes/ShareAndFunctions/RecommendTableView.h"
#include "Classes/ShareAndFunctions/ShareView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/EkPageControl.h"
#include "Classes/ShareFunction/ScreenLook.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"

namespace {

ui::Color beige() {
    return ui::Color::rgba(200 / 255.0, 181 / 255.0, 159 / 255.0, 1);
}

using ScreenLook::label;
using ScreenLook::picture;

std::shared_ptr<ui::ImageView> roundIcon(ui::Rect frame, const std::string& url) {
    auto icon = ui::ImageView::create(frame);
    icon->layer().cornerRadius = 10;
    icon->setClipsToBounds(true);
    net::WebImage::setImageWithURL(icon, url, ui::Image::imageNamed("sys_rec_defaulticon.png"));
    return icon;
}

// The "%@" text of a reply value, nothing for a missing one.
std::string text(const ns::Value& value) {
    return value.isMissing() || value.isNull() ? std::string() : value.description();
}

}  // namespace

// The request from setDetailDict has to be set before this runs. reloadTable later uses both
// spinner_ and shareView_, so both are built here, whatever the reply turns out to be.
void RecommendDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    RecommendScreen::addBackground(content);
    auto top = RecommendScreen::addTopBar(content);
    std::weak_ptr<RecommendDetailView> weak = me();
    top.addButton({7, 4, 48, 35}, "sys_rec_back.png", [weak] {
        if (auto self = weak.lock()) self->backBtn();
    });
    top.addButton({265, 4, 48, 35}, "sys_rec_share.png", [weak] {
        if (auto self = weak.lock()) self->shareBtn();
    });

    spinner_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    spinner_->setFrame({0, 0, 20, 20});
    spinner_->setCenter({content->bounds().width() / 2, content->bounds().height() / 2});
    content->addSubview(spinner_);
    spinner_->startAnimating();

    ns::Value request = detailDict_;
    // The device identifier joins the request only here, which is why callers of setDetailDict
    // leave it out.
    request.set("imei", ns::Value(AppState::shared().unqueSN));
    loadData(request);

    // Added last, the sheet lies above the other views; reloadTable keeps that order by inserting
    // the body below it.
    shareView_ = ShareView::create(content->bounds());
    shareView_->setViewController(me());
    content->addSubview(shareView_);
}

// Makes the service call in a detached block that holds only a weak pointer, so a slow call does
// not keep a closed screen alive. Views are touched only in blocks posted to the main loop, which
// do nothing once the screen is gone.
void RecommendDetailView::loadData(const ns::Value& request) {
    std::weak_ptr<RecommendDetailView> weak = me();
    ns::RunLoop::main().detach([weak, request] {
        auto reply = ServiceReply::call("ad.ws", "detail", request);
        if (!reply) {
            ns::RunLoop::main().post([weak] {
                if (auto self = weak.lock()) self->spinner_->stopAnimating();
            });
            return;
        }
        ns::RunLoop::main().post([weak, reply = std::move(*reply)] {
            auto self = weak.lock();
            if (!self) return;
            // A reply without a true retFlag is not stored. reloadTable still runs to stop the
            // spinner, then returns early because dataDict_ holds no dictionary.
            if (reply["retFlag"].boolValue()) self->dataDict_ = reply;
            self->reloadTable();
        });
    });
}

void RecommendDetailView::reloadTable() {
    spinner_->stopAnimating();
    if (!dataDict_.isDictionary()) return;
    const auto& content = sView();
    const double W = content->bounds().width(), H = content->bounds().height();
    const ns::Value& data = dataDict_;
    body_ = ui::ScrollView::create({0, 44, W, H - 44});
    body_->setBackgroundColor(ui::Color::clear());
    body_->setContentSize({W, kBodyHeight});
    content->insertSubviewBelowSubview(body_, shareView_);

    body_->addSubview(picture({7, 13, 57, 57}, "sys_rec_iconbg.png"));
    body_->addSubview(roundIcon({7, 12, 57, 57}, data["iconUrl"].description()));
    const std::string badge = RecommendTableView::featurePicture(data["feature"]);
    if (!badge.empty()) body_->addSubview(picture({45, 1, 30, 30}, badge));
    body_->addSubview(
        label({76, 3, 170, 30}, ui::Font::boldSystemFont(15), ui::Color::whiteColor(), text(data["name"])));
    body_->addSubview(picture({76, 30, 60, 12}, "sys_rec_starsblack.png"));
    // The width of this view shows the score: the yellow stars lie over the black ones, keep their
    // own size in Left mode and are clipped at starsWidth. A scaling mode would squeeze them
    // instead.
    auto stars =
        picture({76, 30, RecommendTableView::starsWidth(data["score"]), 12}, "sys_rec_starsyellow.png");
    stars->setContentMode(ui::ContentMode::Left);
    stars->setClipsToBounds(true);
    body_->addSubview(stars);
    body_->addSubview(label({76, 42, 170, 30}, ui::Font::systemFont(13), beige(),
                            text(data["sortName"]) + "  " + text(data["fileSize"])));
    body_->addSubview(
        label({76, 62, 170, 30}, ui::Font::systemFont(13), beige(), text(data["downCount"]) + "次下载"));
    auto download = CustomButton::buttonWithType();
    download->setFrame({260, 45, 50, 35});
    download->setImage(ui::Image::imageNamed("sys_rec_download.png"));
    std::weak_ptr<RecommendDetailView> weak = me();
    download->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->appDownLoadBtn();
        },
        ui::ControlEventTouchUpInside);
    body_->addSubview(download);
    auto price = label({260, 45, 50, 35}, ui::Font::systemFont(13),
                       ui::Color::rgba(137 / 255.0, 73 / 255.0, 1 / 255.0, 1),
                       RecommendTableView::priceText(data), ui::TextAlignment::Center);
    // The price has the same frame as the download button and lies over it, so it must let touches
    // through.
    price->setUserInteractionEnabled(false);
    body_->addSubview(price);

    buildScreenshots(W);

    body_->addSubview(
        label({7, 230, 100, 30}, ui::Font::boldSystemFont(16), ui::Color::whiteColor(), "简介"));
    foldButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    foldButton_->setFrame({253, 230, 45, 23});
    foldButton_->setImage(ui::Image::imageNamed("sys_rec_unfold.png"));
    foldButton_->setTag(0);
    foldButton_->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->foldBtn();
        },
        ui::ControlEventTouchUpInside);
    body_->addSubview(foldButton_);

    descriptionBox_ = ui::View::create({0, 255, W, kFoldedHeight});
    descriptionBox_->setClipsToBounds(true);
    const ui::Font font = ui::Font::systemFont(13);
    const std::string detail = text(data["detail"]);
    // Font, width 306 and word wrap must match the label below, or labelHeight_ will not fit its
    // text. The 100000 leaves the height practically unlimited, and rounding up keeps a fractional
    // last line from being cut: 77.3 becomes 78.
    labelHeight_ = std::ceil(
        ui::TextMeasurer::current().measure(detail, font, {306, 100000}, ui::LineBreakMode::WordWrap).height);
    descriptionLabel_ = label({7, 5, 306, labelHeight_}, font, beige(), detail);
    // 0 lifts the line limit. The box does the hiding while folded: 38 high, with the label
    // starting at 5, it shows the first 33 points of text.
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    descriptionBox_->addSubview(descriptionLabel_);
    body_->addSubview(descriptionBox_);

    buildRelatedApps(W);
}

void RecommendDetailView::buildScreenshots(double W) {
    body_->addSubview(picture({0, 85, W, 145}, "sys_rec_gallerybg.png"));
    strip_ = ui::ScrollView::create({0, 85, W, 145});
    strip_->setBackgroundColor(ui::Color::clear());
    body_->addSubview(strip_);
    const ns::Value& images = dataDict_["images"];
    if (!images.isArray()) return;
    std::weak_ptr<RecommendDetailView> weak = me();
    const size_t n = images.count();
    for (size_t i = 0; i < n; ++i) {
        // A shot is 83 wide after a gap of 8, a step of 91. The third starts at 2 * 91 + 8 = 190
        // and ends at 273; the content width for three, 281, leaves 8 points on the right.
        const ui::Rect frame{static_cast<double>(i) * 91 + 8, 13, 83, 124};
        auto button = CustomButton::buttonWithType();
        button->setFrame(frame);
        button->setTag(static_cast<int>(i));
        button->addTarget(
            [weak](ui::Control& sender) {
                auto self = weak.lock();
                if (!self) return;
                self->galleryBtn(std::static_pointer_cast<ui::Button>(sender.shared_from_this()));
            },
            ui::ControlEventTouchUpInside);
        strip_->addSubview(button);
        auto shot = ui::ImageView::create(frame);
        shot->setContentMode(ui::ContentMode::ScaleAspectFit);
        // The picture lies over its button, so touches have to pass through it.
        shot->setUserInteractionEnabled(false);
        net::WebImage::setImageWithURL(shot, images[i]["picUrl"].description(),
                                       ui::Image::imageNamed("sys_rec_defaultimg.png"));
        strip_->addSubview(shot);
    }
    strip_->setContentSize({static_cast<double>(n) * 91 + 8, 140});
}

void RecommendDetailView::buildRelatedApps(double W) {
    relatedBox_ = ui::View::create({0, 305, W, 110});
    relatedBox_->addSubview(
        label({7, 0, 100, 30}, ui::Font::boldSystemFont(16), ui::Color::whiteColor(), "推荐应用:"));
    body_->addSubview(relatedBox_);
    const ns::Value& related = dataDict_["recommend"];
    // The box stays even when the reply lists no apps, because foldBtn moves relatedBox_ without
    // checking it.
    if (!related.isArray()) return;
    std::weak_ptr<RecommendDetailView> weak = me();
    for (size_t i = 0; i < related.count(); ++i) {
        const ns::Value& app = related[i];
        // Icons of 57 points every 75 leave 18 between neighbours: the fourth starts at 243 and
        // ends at 300. The box does not scroll.
        const double x = static_cast<double>(i) * 75 + 18;
        auto button = CustomButton::buttonWithType();
        button->setFrame({x, 31, 57, 57});
        button->setImage(ui::Image::imageNamed("sys_rec_iconbg.png"));
        const std::string id = app["id"].description();
        button->addTarget(
            [weak, id](ui::Control&) {
                if (auto self = weak.lock()) self->appRecommendBtn(id);
            },
            ui::ControlEventTouchUpInside);
        relatedBox_->addSubview(button);
        auto icon = roundIcon({x, 30, 57, 57}, app["iconUrl"].description());
        icon->setUserInteractionEnabled(false);
        relatedBox_->addSubview(icon);
        relatedBox_->addSubview(label({x, 85, 57, 30}, ui::Font::systemFont(13), ui::Color::whiteColor(),
                                      text(app["name"]), ui::TextAlignment::Center));
    }
}

// Switches between two layouts, taking the direction from the button's tag: 0 is folded, 1
// unfolded. f is how far the related apps move down. They rest 50 points below the box's top,
// while the full text needs labelHeight_ + 5 and a gap of 5, so f is labelHeight_ + 10 - 50.
void RecommendDetailView::foldBtn() {
    if (!foldButton_) return;
    const double f = labelHeight_ - 40;
    auto self = me();
    const unsigned easeInOut = ui::AnimationOptionCurveEaseInOut;
    if (foldButton_->tag() == 0) {
        foldButton_->setTag(1);
        foldButton_->setImage(ui::Image::imageNamed("sys_rec_fold.png"));
        // Text of 40 points or less moves nothing, so just the button changes; the next tap folds
        // back to the same resting frames.
        if (f <= 0) return;
        ui::View::animate(0.2, 0, easeInOut, [self, f] {
            const double W = self->descriptionBox_->bounds().width();
            // With labelHeight_ at 140, f is 100: the box grows to 145 and ends at 400, the
            // related apps start at 405, and the content becomes 516 high.
            self->descriptionBox_->setFrame({0, 255, W, self->labelHeight_ + 5});
            self->relatedBox_->setFrame({0, 305 + f, W, 110});
            const double height = kBodyHeight + f;
            self->body_->setContentSize({self->body_->contentSize().width, height});
            const double visible = self->body_->bounds().height();
            // Scrolls to 225, which brings the heading at 230 near the top, but not past the
            // content's end. With 416 visible, content of 516 is below 641, so y is 100; content
            // of 716 gives 225.
            const double y = height >= visible + 225 ? 225 : std::max(0.0, height - visible);
            self->body_->setContentOffset({0, y}, true);
        });
        return;
    }
    foldButton_->setTag(0);
    foldButton_->setImage(ui::Image::imageNamed("sys_rec_unfold.png"));
    ui::View::animate(0.2, 0, easeInOut, [self] {
        const double W = self->descriptionBox_->bounds().width();
        self->descriptionBox_->setFrame({0, 255, W, kFoldedHeight});
        self->relatedBox_->setFrame({0, 305, W, 110});
        self->body_->setContentSize({self->body_->contentSize().width, kBodyHeight});
        self->body_->setContentOffset({0, 0}, true);
    });
}

// The screenshot gallery

void RecommendDetailView::galleryBtn(const std::shared_ptr<ui::Button>& button) {
    // The gallery goes into the key window and not into this screen's view, so it can cover the
    // bar as well. Without a window or an images array nothing opens.
    auto window = ui::Application::shared().keyWindow();
    if (!window || !dataDict_["images"].isArray()) return;
    galleryView_ = RecommendGalleryView::create(window->bounds());
    galleryView_->setAutoPlayDicty(ns::Value(ns::Dictionary{{"autoPlayFlag", ns::Value("0")},
                                                            {"style_showNum", ns::Value("0")},
                                                            {"playDuration", ns::Value("0.000000")}}));
    galleryView_->setArray(dataDict_["images"].array(), button->tag());
    window->addSubview(galleryView_);

    // The count restarts for each gallery. The tapped button and the gallery take no touches until
    // galleryTimer reaches its last tick and enables both.
    ticks_ = 0;
    button->setEnabled(false);
    galleryView_->setUserInteractionEnabled(false);
    std::weak_ptr<RecommendDetailView> weak = me();
    std::weak_ptr<ui::Button> weakButton = button;
    // An earlier timer still running would also advance ticks_ and speed up the growth.
    if (growTimer_) growTimer_->invalidate();
    growTimer_ = ns::RunLoop::main().scheduleTimer(kGrowInterval, true, [weak, weakButton](ns::Timer&) {
        auto self = weak.lock();
        auto tapped = weakButton.lock();
        if (self && tapped) self->galleryTimer(tapped);
    });

    const ui::Rect screen = ui::Screen::main().bounds();
    auto control = EkPageControl::create({0, screen.height() - 36, screen.width(), 36});
    control->setImageNormal(ui::Image::imageNamed("sys_rec_dotno.png"));
    control->setImageCurrent(ui::Image::imageNamed("sys_rec_dotyes.png"));
    control->setNumberOfPages(static_cast<long>(dataDict_["images"].count()));
    control->setCurrentPage(0);
    control->setHidden(true);
    control->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->changePage(static_cast<ui::PageControl&>(sender).currentPage());
        },
        ui::ControlEventValueChanged);
    galleryView_->setPageControl(control);
    control->setGalleryView(galleryView_);
}

// Scales and fades the gallery in, one step per timer tick. 100 ticks of 0.003 seconds make about
// 0.3 seconds; late ticks lengthen the growth, because ticks are counted and not time.
void RecommendDetailView::galleryTimer(const std::shared_ptr<ui::Button>& button) {
    if (!galleryView_) return;
    ++ticks_;
    galleryView_->setHidden(false);
    // The factor runs from 0.0409375 at tick 1 to 100 * 0.0096875 + 0.03125 = 1 at tick 100. It
    // ends at full size only with kGrowTicks at 100, so these numbers belong together.
    const double s = ticks_ * 0.0096875 + 0.03125;
    galleryView_->setTransform(ui::AffineTransform::scale(s, s));
    galleryView_->setAlpha(s);
    if (ticks_ < kGrowTicks) return;
    button->setEnabled(true);
    galleryView_->setUserInteractionEnabled(true);
    ui::Application::shared().setStatusBarHidden(true, ui::StatusBarAnimation::Fade);
    growTimer_->invalidate();
    growTimer_.reset();
}

// Moves the gallery one image towards the page, not straight to it: from index 1, page 3 causes a
// single showNextImage call. An equal index does nothing.
void RecommendDetailView::changePage(long page) {
    if (!galleryView_) return;
    if (galleryView_->currentIndex() < page)
        galleryView_->showNextImage();
    else if (galleryView_->currentIndex() > page)
        galleryView_->showBackImage();
}

// Actions

void RecommendDetailView::appRecommendBtn(const std::string& id) {
    auto next = std::make_shared<RecommendDetailView>();
    next->setDetailDict(RecommendScreen::detailRequest(id, "0"));
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}

void RecommendDetailView::appDownLoadBtn() {
    AppStoreLink::goAppStore(me(), me(), dataDict_["link"].description(), dataDict_["id"].description());
}

// StoreKit leaves closing the product page to its delegate.
void RecommendDetailView::productViewControllerDidFinish(ui::StoreProductViewController& controller) {
    controller.dismissViewController(true);
}

// Leaves all detail screens stacked by appRecommendBtn in one step. The target is the screen
// directly above the root if that is a RecommendSubjectView, otherwise the root. The size check
// protects stack[1] when the root is alone.
void RecommendDetailView::backBtn() {
    auto nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    if (stack.size() > 1 && std::dynamic_pointer_cast<RecommendSubjectView>(stack[1]))
        nav->popToViewController(stack[1], true);
    else
        nav->popToRootViewController(true);
}

RecommendDetailView::ShareTexts RecommendDetailView::shareTexts(const ns::Value& data,
                                                                const std::string& clientName,
                                                                const ns::Value& copyright,
                                                                const std::string& serviceBaseUrl) {
    const std::string name = text(data["name"]), summary = text(data["summary"]),
                      downUrl = text(data["downUrl"]);
    const std::string prefix = "我在@Lumora 免费应用推荐发现一个不错的应用 ";
    ShareTexts share;
    // The text carries the link and the title does not. Without a downUrl the text keeps two
    // spaces in its place, while the link falls back to serviceBaseUrl.
    share.text = prefix + name + " " + downUrl + " " + summary;
    share.title = prefix + name + " " + summary;
    share.url = downUrl.empty() ? serviceBaseUrl : downUrl;
    // With a true isVip the closing line names only the client app; otherwise it names the
    // platform too.
    share.description = copyright["isVip"].boolValue() ? "-来自《" + clientName + "》"
                                                       : "-来自Lumora制作的App《" + clientName + "》";
    return share;
}

void RecommendDetailView::shareBtn() {
    const ShareTexts share =
        shareTexts(dataDict_, ScreenDirectory::open(screens::shell::clientName),
                   AppState::shared().copyrightDict, ServiceSettings::current().serviceBaseUrl);
    shareView_->setShareText(share.text);
    shareView_->setShareTitle(share.title);
    shareView_->setShareDesription(share.description);
    shareView_->setShareUrl(share.url);
    shareView_->shareContentViewMoveUp();
}
