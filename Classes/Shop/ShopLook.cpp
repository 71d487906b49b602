/*
 * Gives the shop screens their shared colours, lines, pictures and buttons, and converts money
 * between reply values and text. Amounts are summed as whole cents: cents() reads them in, and
 * money() writes the result out.
 */
#include "Classes/Shop/ShopLook.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Platform/UIKit/Image.h"

namespace ShopLook {

ui::Color groundColor() {
    return ui::Color::rgba(244 / 255.0, 244 / 255.0, 243 / 255.0);
}

std::shared_ptr<ui::View> line(ui::Rect frame, const std::string& hex) {
    return line(frame, color(hex));
}

void setProductPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& url) {
    ScreenLook::setPicture(view, url, "defPic");
}

std::shared_ptr<ui::Button> pictureButton(ui::Rect frame, const std::string& picture,
                                          std::function<void()> action) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    // Without the picture the button still gets its frame and action.
    if (auto image = ui::Image::imageNamed(picture)) button->setImage(image);
    onTap(button, std::move(action));
    return button;
}

void toast(const std::string& text) {
    ScreenLook::toastCentre(text);
}

std::string money(long long cents) {
    // The sign is written apart because whole units lose it: -5 / 100 is 0, yet -5 has to give
    // "-0.05".
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    return text;
}

long long cents(const ns::Value& amount) {
    ns::Decimal d;
    if (amount.isNumber()) {
        d = amount.number();
    } else if (!amount.isString() || !ns::Decimal::parse(amount.string(), d)) {
        // A text with junk after its number ("12.5元") is read as far as it is a number.
        const std::string text = amount.isString() ? std::string(amount.string()) : std::string();
        size_t end = 0;
        // A minus counts only in first place, so the scan of "12.5元" stops after "12.5".
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                     text[end] == '.' || (end == 0 && text[end] == '-')))
            ++end;
        if (!ns::Decimal::parse(text.substr(0, end), d)) return 0;
    }
    // digits x 10^exponent, in cents: shift by exponent + 2.
    const std::string digits = d.digits();
    const int shift = d.exponent() + 2;
    long long value = 0;
    // The number of leading digits that make up the cents. 12.5 is 125 x 10^-1: shift 1, whole 4,
    // and the loop pads a zero to 1250.
    const int whole = static_cast<int>(digits.size()) + shift;
    for (int i = 0; i < whole && i < 18; ++i)
        value = value * 10 + (i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] - '0' : 0);
    // The first digit dropped decides: 0.125 has whole 2, so 12 becomes 13. The sign comes
    // afterwards, so -0.125 gives -13.
    if (whole >= 0 && whole < static_cast<int>(digits.size()) && digits[static_cast<size_t>(whole)] >= '5')
        ++value;
    return d.negative() ? -value : value;
}

}  // namespace ShopLook
