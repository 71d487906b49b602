/*
 * Makes the shared pictures and small views, and handles toasts, the waiting view and the sign-in
 * check. The waiting view lives in AppState, so showing and hiding work on the same object from
 * whichever screen calls them. The sign-in check reads the record that saveUserLoginInfo stores
 * under the same defaults key.
 */
#include <cfloat>
#include <vector>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/TiebaToastView.h"
#include "Classes/ShareFunction/TiebaWaitingView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/View.h"

std::shared_ptr<ui::Image> PublicMethod::imageWithColor(const ui::Color& color) {
    return imageWithColor(color, {1, 1});
}

std::shared_ptr<ui::Image> PublicMethod::imageWithColor(const ui::Color& color, ui::Size size) {
    return ui::Image::imageWithColor(color, size, 1);
}

std::shared_ptr<ui::Image> PublicMethod::filledImageFrom(const ui::Image& image, const ui::Color& color) {
    // Drawing the picture and then filling with the colour in source-in mode keeps the colour
    // where the picture is opaque, weighted by the picture's opacity.
    double scale = ui::Screen::main().scale();
    ui::Size size = image.size();
    // The size is in points, so multiplying by the screen scale gives pixels. Passing the same
    // scale to imageWithPixels below brings the result back to the original point size.
    auto drawn = image.scaledToSize({size.width * scale, size.height * scale});
    if (!drawn) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(drawn->pixelWidth()) * drawn->pixelHeight());
    for (int y = 0; y < drawn->pixelHeight(); ++y) {
        for (int x = 0; x < drawn->pixelWidth(); ++x) {
            // The picture gives only its opacity; its own colours are dropped.
            double a = (drawn->pixelAt(x, y) >> 24) / 255.0 * color.alpha;
            // Multiplying by a premultiplies each channel, and channel(1) is the alpha itself.
            // Picture alpha 128 under pure red at alpha 0.5 gives a = 0.251, so alpha and red are
            // both 64 and the word is 0x40400000.
            auto channel = [&](double c) { return static_cast<uint32_t>(c * a * 255 + 0.5); };
            pixels[static_cast<size_t>(y) * drawn->pixelWidth() + x] =
                channel(1) << 24 | channel(color.red) << 16 | channel(color.green) << 8 | channel(color.blue);
        }
    }
    return ui::Image::imageWithPixels(drawn->pixelWidth(), drawn->pixelHeight(), std::move(pixels), scale);
}

std::shared_ptr<ui::Image> PublicMethod::imageWithImage(const ui::Image& image, ui::Size size) {
    return image.scaledToSize(size);
}

ui::Size PublicMethod::getContentSize(double width, std::string_view text, const ui::Font& font) {
    // FLT_MAX leaves the height open, so only the width causes wrapping.
    return ui::TextMeasurer::current().measure(text, font, {width, FLT_MAX}, ui::LineBreakMode::CharWrap);
}

std::shared_ptr<ui::Button> PublicMethod::addNoResultView(const std::shared_ptr<ui::View>& view,
                                                          const std::string& title) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, 200, 200});
    // The button serves as a plain label, so it must not take touches meant for the view.
    button->setUserInteractionEnabled(false);
    button->setBackgroundColor(ui::Color::clear());
    button->setTitleColor(getColor("c8cacc", 1.0));
    button->titleLabel()->setFont(ui::Font::boldSystemFont(18));
    button->setTitle(title);
    auto image = button->currentImage();
    // The title moves left by the width of an image, if there is one, and the 80 at the top pushes
    // it down.
    button->setTitleEdgeInsets({80, image ? -image->size().width : 0, 0, 0});
    button->setImageEdgeInsets({0, 0, 0, -button->titleLabel()->bounds().width()});
    ui::Point c = view->center();
    button->setCenter({c.x, c.y - view->frame().height() / 3});
    button->setHidden(false);
    view->addSubview(button);
    return button;
}

bool PublicMethod::checkUserLogin(const std::shared_ptr<ui::ViewController>& presenting) {
    ns::Value record = ns::UserDefaults::standardUserDefaults().objectForKey(MemberSession::kDefaultsKey);
    bool sms = AppState::shared().smsEnabled;
    if (!record.isMissing()) {
        // Under SMS sign-in a phone that is not verified (state 1 or less, or an unknown state
        // above 2) needs the sign-in screen again.
        if (!sms || record["phoneState"].intValue() == 2) return true;
    }
    if (presenting) {
        // If the directory supplies no screen, nothing is presented and the answer is still false.
        if (auto screen = ScreenDirectory::open(sms ? screens::member::smsLogin : screens::member::login)) {
            auto navigation = ui::NavigationController::create(screen);
            navigation->setNavigationBarHidden(true);
            presenting->presentViewController(navigation, true);
        }
    }
    // False even when the sign-in screen has just been presented: the call does not wait for its
    // outcome, so the caller has to check again later.
    return false;
}

void PublicMethod::popToastView(int32_t result, const std::string& message, double milliseconds) {
    // Truncated to a whole number of milliseconds; a negative or unreadable duration is none.
    uint32_t duration = milliseconds >= 1
                            ? (milliseconds < 4294967295.0 ? static_cast<uint32_t>(milliseconds) : UINT32_MAX)
                            : 0;
    // Captures copies, because a posted toast can run after this function has returned.
    auto show = [result, message, duration] {
        auto toast = TiebaToastView::create();
        toast->setToastResult(result);
        toast->setToastText(message);
        toast->setToastDuration(static_cast<int32_t>(duration));
        toast->show();
    };
    if (ns::RunLoop::main().isMainThread()) {
        show();
    } else {
        ns::RunLoop::main().post(show);
    }
}

void PublicMethod::waitingViewShow() {
    AppState& app = AppState::shared();
    // Repeated calls reuse the view that is already held. They are not counted, so a single
    // waitingViewHidden ends them all.
    if (!app.waitingView) app.waitingView = TiebaWaitingView::create();
    app.waitingView->show();
}

void PublicMethod::waitingViewHidden() {
    AppState& app = AppState::shared();
    // Hiding without a view showing does nothing, so an extra call does no harm.
    if (!app.waitingView) return;
    app.waitingView->hidden();
    app.waitingView.reset();
}

void PublicMethod::setupTableFooterView(const std::shared_ptr<ui::TableView>& tableView,
                                        const std::optional<ui::Color>& ground) {
    if (!tableView) return;
    // The width is read once, from the table's current frame, so the table needs its frame before
    // this call.
    auto strip = ui::View::create({0, 0, tableView->frame().width(), 40});
    strip->setBackgroundColor(ground ? *ground : getColor("f5f7fa", 1.0));
    auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    // The positions are fixed: the spinner covers 110 to 150 and the label starts at 150, whatever
    // the table's width.
    spinner->setFrame({110, 0, 40, 40});
    spinner->startAnimating();
    strip->addSubview(spinner);
    auto label = ui::Label::create({150, 0, 100, 40});
    label->setTextColor(getColor("8e8e93", 1.0));
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::systemFont(13));
    label->setText("正在加载...");
    strip->addSubview(label);
    // Assigned last, once the strip has its spinner and label; this replaces the footer the table
    // had.
    tableView->setTableFooterView(strip);
}
