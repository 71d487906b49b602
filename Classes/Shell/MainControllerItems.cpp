/*
 * Turns the button, image and text items of a page's configuration into views on its scroll view,
 * and handles the taps on them. Each loader parses its item, lets itemFrame settle the frame, adds
 * the view and returns the bottom edge it reaches. What a tap needs later travels in the text
 * fields of the CustomButton, so a loader and its handler must agree on which field holds what.
 * The handlers open pages through the app's root controller or go back through the navigation
 * stacks. Closures hold the page weakly, so neither a button nor a timer keeps it alive.
 */
#include <typeinfo>

#include "Classes/Config/ButtonItemInfoJson.h"
#include "Classes/Config/ConfigValue.h"
#include "Classes/Config/ImageViewItemInfoJson.h"
#include "Classes/Config/TextViewItemInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Classes/Shell/ShownText.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/MoreListController.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/TextView.h"

namespace {

float number(const std::string& text) {
    return ns::Value(text).floatValue();
}

ui::Font itemFont(const std::string& bold, const std::string& size) {
    return bold == "1" ? ui::Font::boldSystemFont(number(size)) : ui::Font::systemFont(number(size));
}

// Null for a web picture or for none, so in loadImageViewWithItem a file picture and a web picture
// exclude each other.
std::shared_ptr<ui::Image> fileImage(const ConfigValue::Media& media) {
    if (media.kind != ConfigValue::Media::Kind::File) return nullptr;
    return ui::Image::imageWithContentsOfFile(media.location);
}

std::shared_ptr<ui::Image> resourceImage(const std::string& dir, const std::string& name) {
    auto path = ConfigValue::resourcePath(dir, shownText(name));
    return path ? ui::Image::imageWithContentsOfFile(*path) : nullptr;
}

}  // namespace

// A height of 0 or less leaves the choice to itemFrameHeight, which works it out from y. The
// result goes back into info.h as text, so that later readers see the settled height: playVideo
// sizes the player from it long after the loader has returned.
ui::Rect MainController::itemFrame(CommonItemInfo& info) const {
    const double y = number(info.y);
    double h = number(info.h);
    if (h <= 0) {
        h = itemFrameHeight(y, h);
        info.h = std::to_string(h);
    }
    return {number(info.x), y, number(info.w), h};
}

double MainController::loadButtonViewWithItem(const ns::Value& item) {
    const std::string dir = resourcesDir();
    auto info = ButtonItemInfoJson().parserJson(item, dir);
    const ui::Rect frame = itemFrame(*info);
    auto button = CustomButton::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    scrollView->addSubview(button);

    switch (ns::Value(info->bgType).intValue()) {
        case 1:
            // bgAlpha is a percentage: 40 becomes an alpha of 0.4.
            button->setBackgroundColor(getColor(info->bgColor, number(info->bgAlpha) / 100));
            break;
        case 2:
            if (auto image = resourceImage(dir, info->bgPic)) button->setBackgroundImage(image);
            break;
        default:
            break;
    }

    const std::string text = shownText(info->text);
    if (!text.empty()) {
        // The label's parent is the button, so its frame starts at 0, 0 and not at the item's x
        // and y.
        auto label = ui::Label::create({0, 0, frame.width(), frame.height()});
        label->setBackgroundColor(ui::Color::clear());
        label->setTextAlignment(ui::TextAlignment::Center);
        if (!info->textColor.empty()) label->setTextColor(getColor(info->textColor, 1.0));
        label->setFont(itemFont(info->textBold, info->textSize));
        switch (ns::Value(info->textAlign).intValue()) {
            case 0:
                label->setTextAlignment(ui::TextAlignment::Left);
                break;
            case 2:
                label->setTextAlignment(ui::TextAlignment::Right);
                break;
            default:
                label->setTextAlignment(ui::TextAlignment::Center);
                break;
        }
        label->setText(text);
        button->addSubview(label);
    }

    // nextViewBtn reads the page id from nexttext and the page type from netUrl. Image buttons
    // store the two the other way round for imageBtnNext, so the two handlers are not
    // interchangeable.
    button->setNexttext(shownText(info->nPageid));
    button->setNetUrl(shownText(info->nPageType));
    std::weak_ptr<MainController> weak = me();
    button->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->nextViewBtn(static_cast<CustomButton&>(sender));
        },
        ui::ControlEventTouchUpInside);
    return frame.maxY();
}

void MainController::nextViewBtn(CustomButton& sender) {
    if (auto root = LumoraAppDelegate::shared().rootController) {
        root->loadMainView(sender.nexttext(), sender.netUrl(), me());
    }
}

// eventType picks one of three behaviours: 0 makes a plain button that goes back, 1 a button that
// opens the big picture, and any other value a button that opens another page. On the start page,
// with nFlag "1", the last kind becomes a splash, which gets no tap handler and moves on by timer.
double MainController::loadImageViewWithItem(const ns::Value& item) {
    const std::string dir = resourcesDir();
    auto info = ImageViewItemInfoJson().parserJson(item, dir);
    const ui::Rect frame = itemFrame(*info);
    const ConfigValue::Media media = ConfigValue::media(shownText(info->pic), dir);
    const bool web = media.kind == ConfigValue::Media::Kind::Web;
    auto picture = fileImage(media);
    std::weak_ptr<MainController> weak = me();

    const int eventType = ns::Value(info->eventType).intValue();
    if (eventType == 0) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(frame);
        scrollView->addSubview(button);
        if (picture) button->setBackgroundImage(picture);
        if (web) net::WebImage::setImageWithURL(button, media.location);
        button->addTarget(
            [weak](ui::Control& sender) {
                if (auto self = weak.lock()) self->imageViewBack(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        return frame.maxY();
    }

    auto button = CustomButton::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    scrollView->addSubview(button);
    if (eventType == 1) {
        button->setNetUrl(shownText(info->bigPic));
        if (picture) button->setBackgroundImage(picture);
        if (web) net::WebImage::setImageWithURL(std::static_pointer_cast<ui::Button>(button), media.location);
        button->addTarget(
            [weak](ui::Control& sender) {
                if (auto self = weak.lock()) self->smallPicBtn(static_cast<CustomButton&>(sender));
            },
            ui::ControlEventTouchUpInside);
        return frame.maxY();
    }

    button->setNetUrl(shownText(info->nPageid));
    button->setNexttext(shownText(info->nPageType));
    if (picture) {
        button->setBackgroundImage(picture, ui::ControlStateNormal);
        button->setBackgroundImage(picture, ui::ControlStateHighlighted);
    }
    if (web) {
        // The other two kinds load a web picture into the button itself; here it gets a clear
        // image view of its own on top.
        auto webPicture = ui::ImageView::create({0, 0, frame.width(), frame.height()});
        webPicture->setBackgroundColor(ui::Color::clear());
        button->addSubview(webPicture);
        net::WebImage::setImageWithURL(webPicture, media.location);
    }

    if (info->nFlag == "1" && isStartPage()) {
        // The start page's splash: the picture fills the screen and leads to the main page.
        const std::shared_ptr<ui::View>& content = sView();
        const double W = content->bounds().width();
        const double H = content->bounds().height();
        if (AppState::shared().copyrightDict["startPageWatermark"].intValue() == 1) {
            auto watermark = ui::ImageView::create({0, 0, 115, 22});
            watermark->setImage(resourceImage(dir, "copyright.png"));
            // The centre lies 50 above the bottom edge: with H = 480 the mark, 22 high, spans 419
            // to 441.
            watermark->setCenter({W / 2, H - 50});
            content->addSubview(watermark);
        }
        const ui::Size fitted = splashSize(picture ? picture->size() : ui::Size{}, {W, H});
        // Replaces the item's configured frame from above. The size has to come first, as setting
        // the centre only moves the button.
        button->setFrame({0, 0, fitted.width, fitted.height});
        button->setCenter({W / 2, H / 2});
        // Copied into the timer's closure, because info is gone when it runs two seconds later. If
        // the page has been released by then, nothing opens.
        const std::string next = shownText(info->nPageid);
        ns::RunLoop::main().performAfterDelay(2.0, [weak, next] {
            if (auto self = weak.lock()) self->imageViewNext(next);
        });
        // The bottom follows the centred picture: with H = 480 and a fitted height of 300 it is
        // 240 + 150 = 390, whatever the item's frame said.
        return H / 2 + fitted.height / 2;
    }
    button->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->imageBtnNext(static_cast<CustomButton&>(sender));
        },
        ui::ControlEventTouchUpInside);
    return frame.maxY();
}

// Shrinks a picture that exceeds the content, keeping its proportions; a smaller one keeps its
// size. In 320 by 480, a picture of 640 by 300 becomes 320 by 150, and one of 300 by 960 becomes
// 150 by 480. Both steps start from the original size, so the height decides when both sides are
// too large. An empty size matches neither test, so nothing is divided by zero.
ui::Size MainController::splashSize(ui::Size picture, ui::Size content) {
    ui::Size size = picture;
    if (picture.width > content.width) size = {content.width, picture.height * content.width / picture.width};
    if (picture.height > content.height)
        size = {picture.width * content.height / picture.height, content.height};
    return size;
}

void MainController::imageBtnNext(CustomButton& sender) {
    if (auto root = LumoraAppDelegate::shared().rootController) {
        root->loadMainView(sender.netUrl(), sender.nexttext(), me());
    }
}

// Called by the splash timer. secondPageId is set before loadMainView, so it is in place while the
// page loads. The first start flag is written once and synchronized immediately, and later starts
// find it set.
void MainController::imageViewNext(const std::string& pageId) {
    auto root = LumoraAppDelegate::shared().rootController;
    if (!root) return;
    root->secondPageId = pageId;
    root->loadMainView(pageId, "0", me());
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    if (!defaults.boolForKey(kFirstStartKey)) {
        defaults.setBool(true, kFirstStartKey);
        defaults.synchronize();
    }
}

// Two stacks are in play: the app's navigation controller and the page's own. A page at the bottom
// of its own stack has nothing to pop there, so the app's stack goes back instead, provided it
// holds at least three controllers; with exactly three, the middle one must be precisely a
// TabBarController. Any other page pops its own stack, with two exceptions when that stack holds
// two controllers.
void MainController::imageViewBack(ui::Button&) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    const auto& root = state.navigationController;
    auto own = navigationController();
    if (!root) return;
    if (own && !own->viewControllers().empty() && own->viewControllers().front().get() == this) {
        const auto& stack = root->viewControllers();
        const size_t k = stack.size();
        if (k == 3 && typeid(*stack[1]) != typeid(ui::TabBarController)) return;
        if (k >= 3) {
            root->popViewController(true);
            app.tabbarPop();
        }
        return;
    }
    if (!own) return;
    if (own->viewControllers().size() == 2) {
        const auto& first = own->viewControllers().front();
        // typeid compares exact types, whereas the cast below also accepts subclasses of
        // MoreListController. A page directly above a controller of the root controller's type
        // stays where it is.
        if (app.rootController && typeid(*first) == typeid(*app.rootController)) return;
        if (std::dynamic_pointer_cast<ui::MoreListController>(first)) {
            root->popViewController(true);
            app.tabbarPop();
            return;
        }
    }
    own->popViewController(true);
}

double MainController::loadTextViewWithItem(const ns::Value& item) {
    const std::string dir = resourcesDir();
    auto info = TextViewItemInfoJson().parserJson(item, dir);
    const ui::Rect frame = itemFrame(*info);
    auto text = ui::TextView::create(frame);
    // The text is for display only: with scrolling and touches off, a drag that starts on it is
    // left to the page's scroll view.
    text->setEditable(false);
    text->setScrollEnabled(false);
    text->setUserInteractionEnabled(false);
    text->setBackgroundColor(ui::Color::clear());
    scrollView->addSubview(text);
    if (!info->textColor.empty()) text->setTextColor(RootController::getColor(info->textColor, 1.0));
    text->setFont(itemFont(info->textBold, info->textSize));
    switch (ns::Value(info->textAlign).intValue()) {
        case 0:
            text->setTextAlignment(ui::TextAlignment::Left);
            break;
        case 1:
            text->setTextAlignment(ui::TextAlignment::Center);
            break;
        case 2:
            text->setTextAlignment(ui::TextAlignment::Right);
            break;
        default:
            break;
    }
    text->setText(shownText(info->text));
    return frame.maxY();
}
