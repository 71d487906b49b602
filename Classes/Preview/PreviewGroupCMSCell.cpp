/*
 * Draws one order as a card in a list. The constructor builds the views once, and setOrder() fills
 * them for whichever order the row shows, so a reused cell needs no other reset. The price line is
 * three labels in a row, placed from left to right because the position of each depends on the
 * measured width of the one before.
 */
#include "Classes/Preview/PreviewGroupCMSCell.h"

#include "Classes/Preview/PreviewLook.h"
#include "Classes/ShareFunction/LabelMultilineAutosize.h"
#include "Platform/UIKit/Image.h"

namespace {

// Height of a text line and also the step between lines, which start at 53, 73 and 93.
constexpr double kLineHeight = 20;

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const ui::Font& font, const ui::Color& color) {
    return PreviewLook::makeLabel(frame, "", font, color);
}

}  // namespace

// The picture number is the code plus 2: -1 gives sys_pre_ordertype1.png and 4 gives
// sys_pre_ordertype6.png.
std::string PreviewGroupCMSCell::statusPicture(int status) {
    if (status < -1 || status > 4) return {};
    return "sys_pre_ordertype" + std::to_string(status + 2) + ".png";
}

std::string PreviewGroupCMSCell::receiverText(const ns::Value& order) {
    std::string receiver =
        order["contactName"].description() + "(" + order["contactPhone"].description() + ")";
    // The bare brackets remain only when name and phone are both empty; a name alone still shows
    // as "name()".
    if (receiver == "()") receiver = "无";
    return "收货信息：" + receiver;
}

std::shared_ptr<PreviewGroupCMSCell> PreviewGroupCMSCell::create(double width) {
    return std::make_shared<PreviewGroupCMSCell>(width);
}

PreviewGroupCMSCell::PreviewGroupCMSCell(double width)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
    setFrame({0, 0, width, kHeight});
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    // The card's shadow reaches past the row.
    setClipsToBounds(false);
    const auto& content = contentView();
    content->setClipsToBounds(false);

    const double cardWidth = width - 16;
    auto card = ui::View::create({8, 8, cardWidth, 110});
    card->setBackgroundColor(ui::Color::clear());
    // In the row the picture ends at y = 121 (8 - 2 + 115), one point past kHeight, which is why
    // clipping is off for the cell and its content view.
    auto shadow = ui::ImageView::create({-2.5, -2, width - 11, 115});
    if (auto picture = ui::Image::imageNamed("sys_pre_shadowbg.png"))
        shadow->setImage(picture->resizableImage({10, 10, 10, 10}));
    card->addSubview(shadow);
    auto band = ui::View::create({0, 0, cardWidth, 40});
    band->setClipsToBounds(true);
    // Taller than the band, so that only its top corners show the radius.
    auto bandFill = ui::View::create({0, 0, cardWidth, 44});
    bandFill->setBackgroundColor(ui::Color::white(1, 0.2));
    bandFill->layer().cornerRadius = 4;
    band->addSubview(bandFill);
    card->addSubview(band);
    auto bandShadow = ui::ImageView::create({0, 40, cardWidth, 7});
    bandShadow->setImage(ui::Image::imageNamed("sys_pre_topshadow2.png"));
    card->addSubview(bandShadow);
    content->addSubview(card);

    const ui::Color value = PreviewLook::valueColor();
    number_ = makeLabel({15, 8, 220, 40}, ui::Font::systemFont(16), ui::Color::whiteColor());
    content->addSubview(number_);
    status_ = ui::ImageView::create({260, 18, 39, 20});
    content->addSubview(status_);
    receiver_ = makeLabel({15, 53, 220, kLineHeight}, ui::Font::systemFont(14), value);
    content->addSubview(receiver_);
    time_ = makeLabel({15, 73, 220, kLineHeight}, ui::Font::systemFont(14), value);
    content->addSubview(time_);
    // Caption and price start with no width; setOrder() measures them once their text is known.
    caption_ = makeLabel({15, 93, 0, kLineHeight}, ui::Font::systemFont(14), value);
    content->addSubview(caption_);
    price_ = makeLabel({15, 93, 0, kLineHeight}, ui::Font::boldSystemFont(14),
                       ui::Color::rgba(245 / 255.0, 50 / 255.0, 24 / 255.0));
    content->addSubview(price_);
    pay_ = makeLabel({15, 93, 100, kLineHeight}, ui::Font::systemFont(14), value);
    content->addSubview(pay_);
}

void PreviewGroupCMSCell::setOrder(const ns::Value& order) {
    number_->setText("订单号：" + order["number"].description());
    const std::string picture = statusPicture(order["status"].intValue());
    // A null image for an unknown status clears the picture a reused cell still has from its
    // former order.
    status_->setImage(picture.empty() ? nullptr : ui::Image::imageNamed(picture));
    receiver_->setText(receiverText(order));
    time_->setText("下单时间：" + order["create"].description());

    caption_->setText("订单总价：￥");
    // The width goes back to 0 before measuring, so a reused cell starts as a new one does.
    caption_->setFrame({15, 93, 0, kLineHeight});
    adjustBoundsWidthToFit(*caption_);
    // With a caption 84 points wide the price starts at 99; if the price is 40 wide, the payment
    // text starts at 139.
    const double priceX = 15 + caption_->frame().width();
    price_->setText(order["totalPrice"].description());
    price_->setFrame({priceX, 93, 0, kLineHeight});
    adjustBoundsWidthToFit(*price_);
    pay_->setFrame({priceX + price_->frame().width(), 93, 100, kLineHeight});
    // Only type 1 counts as paid online; any other value reads as cash on delivery.
    pay_->setText(order["type"].intValue() == 1 ? "(在线支付)" : "(货到付款)");
}
