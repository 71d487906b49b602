/*
 * Builds and fills one row of the shopping cart, which has a reading look with a plain quantity
 * and an editing look with minus, plus, delete and an input field. create() makes the views of
 * both looks once and wires their actions; fill() then writes the product, stamps the row index on
 * the controls and shows the views of one look. showNumber() covers just what depends on the
 * quantity, and fill() ends with it.
 */
#include "Classes/Shop/ShopCartCell.h"

#include "Classes/Shop/ShopLook.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Screen.h"

using namespace ShopLook;

namespace {

std::shared_ptr<CustomButton> rowButton(ui::Rect frame, int tag, const std::string& picture,
                                        const std::function<void(CustomButton&)>& action) {
    auto button = CustomButton::buttonWithType();
    button->setFrame(frame);
    button->setTag(tag);
    if (!picture.empty())
        if (auto image = ui::Image::imageNamed(picture)) button->setImage(image);
    // The action receives the button itself, so a single handler can serve all rows and read from
    // the button which row was tapped. The cast holds because the target is attached to the
    // CustomButton made above.
    button->addTarget(
        [action](ui::Control& control) {
            if (action) action(static_cast<CustomButton&>(control));
        },
        ui::ControlEventTouchUpInside);
    return button;
}

double screenWidth() {
    return ui::Screen::main().bounds().width();
}

}  // namespace

// A number pad has no return key, so this bar above the keyboard gives the member a way to finish
// typing.
std::shared_ptr<ui::View> ShopCartCell::keyboardBar(std::function<void()> done) {
    const double width = screenWidth();
    auto bar = ui::View::create({0, 0, width, 44});
    bar->setBackgroundColor(ui::Color::white(0.97));
    auto button = ui::Button::buttonWithType(ui::ButtonType::System);
    button->setTitle("完成");
    button->setTitleColor(ui::Color::rgba(0, 122.0 / 255, 1));
    // The title must be measured before the frame is set, since the x position depends on its
    // width: on a 320-point screen a 40-point title starts at 320 - 12 - 40 = 268.
    button->sizeToFit();
    const double buttonWidth = button->frame().width();
    button->setFrame({width - 12 - buttonWidth, 0, buttonWidth, 44});
    button->addTarget(
        [done = std::move(done)](ui::Control&) {
            if (done) done();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(button);
    return bar;
}

std::shared_ptr<ShopCartCell> ShopCartCell::create(const Actions& actions,
                                                   std::weak_ptr<ui::TextFieldDelegate> fieldDelegate) {
    auto cell = std::make_shared<ShopCartCell>();
    cell->build(actions, std::move(fieldDelegate));
    return cell;
}

void ShopCartCell::build(const Actions& actions, std::weak_ptr<ui::TextFieldDelegate> fieldDelegate) {
    setBackgroundColor(ui::Color::clear());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The bottom separator is drawn at y = 164, just past the cell's height of 164; clipping would
    // cut it off.
    setClipsToBounds(false);
    const auto& content = contentView();
    const double width = screenWidth();
    auto ground = ui::ImageView::create({0, 0, width, 164});
    ground->setBackgroundColor(ui::Color::whiteColor());
    ground->setTag(3);
    content->addSubview(ground);
    picture_ = ui::ImageView::create({15, 15, 90, 90});
    picture_->setTag(1);
    content->addSubview(picture_);
    title_ = label({115, 15, width - 130, 13}, ui::Font::systemFont(13), color("333333"));
    title_->setTag(4);
    content->addSubview(title_);
    yen_ = label({115, 91, 0, 0}, ui::Font::systemFont(13), color("666666"));
    yen_->setTag(10001);
    yen_->setText("￥");
    fit(yen_);
    content->addSubview(yen_);
    // The price begins where the currency sign ends, so yen_ must already have been fitted to its
    // text. The zero size is provisional: fill() fits the label once the price is known.
    price_ = label({yen_->frame().maxX(), 90.5, 0, 0}, ui::Font::boldSystemFont(13), color("666666"));
    price_->setTag(5);
    content->addSubview(price_);
    // Shares its area with the quantity field and its two buttons; fill() hides one or the other,
    // so they do not show together.
    numberLabel_ =
        label({200, 90, 100, 20}, ui::Font::systemFont(13), color("666666"), ui::TextAlignment::Right);
    numberLabel_->setTag(111);
    content->addSubview(numberLabel_);

    fieldFrame_ = ui::ImageView::create({236, 78, 42, 27});
    fieldFrame_->setImage(ui::Image::imageNamed("bg_num_01.png"));
    fieldFrame_->setTag(963852741);
    content->addSubview(fieldFrame_);
    field_ = CustomTextField::create({236, 78, 42, 27});
    field_->setBorderStyle(ui::TextBorderStyle::None);
    field_->setTextAlignment(ui::TextAlignment::Center);
    field_->setFont(ui::Font::boldSystemFont(15));
    field_->setBackgroundColor(ui::Color::whiteColor());
    field_->setKeyboardType(ui::KeyboardType::NumberPad);
    field_->setReturnKeyType(ui::ReturnKeyType::Done);
    field_->setDelegate(std::move(fieldDelegate));
    field_->setTag(120);
    field_->setInputAccessoryView(keyboardBar(actions.fieldDone));
    content->addSubview(field_);
    minus_ = rowButton({209, 78, 27, 27}, 118, "icon_47", actions.reduce);
    content->addSubview(minus_);
    plus_ = rowButton({278, 78, 27, 27}, 119, "icon_48", actions.add);
    content->addSubview(plus_);
    delete_ = rowButton({width - 45, 127, 30, 30}, 129, "icon_35", actions.remove);
    content->addSubview(delete_);

    auto subtotalCaption = label({15, 120, 45, 44}, ui::Font::boldSystemFont(13), color("666666"));
    subtotalCaption->setText("小计:￥");
    subtotalCaption->setTag(51);
    content->addSubview(subtotalCaption);
    subtotal_ = label({61, 120, 100, 44}, ui::Font::systemFont(14), color("f53218"));
    subtotal_->setTag(100001);
    content->addSubview(subtotal_);
    // A picture-less button over the upper part of the row, added after the other controls and
    // therefore on top of them. It would take the taps meant for minus, field and plus if fill()
    // did not narrow it while editing.
    open_ = rowButton({0, 0, 320, 130}, 139, "", actions.select);
    content->addSubview(open_);
    for (ui::Rect frame : {ui::Rect{15, 120, 290, 0.5}, ui::Rect{0, 164, 320, 0.5}, ui::Rect{0, 0, 320, 0.5}})
        content->addSubview(line(frame, "e2e2e2"));
}

void ShopCartCell::fill(const ns::Value& row, long index, bool editing, double tableWidth) {
    setFrame({0, 0, tableWidth, 164});
    const double width = screenWidth();
    setProductPicture(picture_, row["picPath"].description());
    title_->setFrame({115, 15, width - 130, 13});
    title_->setText(row["title"].description());
    // Back to one line first, because a cell filled before may still be set to two. sizeToFit then
    // measures the title on one line: with a 320-point screen the limit is 190, so a title 240
    // wide gets two lines in a 32-point frame, and one 150 wide gets the full width at 13 points.
    title_->setNumberOfLines(1);
    title_->sizeToFit();
    if (title_->frame().width() > width - 130) {
        title_->setNumberOfLines(2);
        title_->setFrame({115, 15, width - 130, 32});
    } else {
        title_->setFrame({115, 15, width - 130, 13});
    }
    price_->setText(row["price"].description());
    fit(price_);
    // Handlers identify the row by this index, so after rows are added or removed the cells on
    // screen have to be filled again, or a tap would act on the wrong row.
    for (const auto& button : {minus_, plus_, delete_, open_}) button->setRowId(index);
    field_->setIndexRow(index);
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{minus_, plus_, delete_, field_, fieldFrame_})
        view->setHidden(!editing);
    numberLabel_->setHidden(editing);
    // At 200 points the tap area ends short of the minus button at 209 and the field at 236;
    // without editing those are hidden and the area can span 320.
    open_->setFrame({0, 0, editing ? 200.0 : 320.0, 130});
    showNumber(row);
}

void ShopCartCell::showNumber(const ns::Value& row) {
    const int number = row["number"].intValue();
    // At one or below, the minus button gets another picture but is not disabled here, so its taps
    // still reach the reduce action.
    minus_->setImage(ui::Image::imageNamed(number <= 1 ? "icon_43" : "icon_47"));
    field_->setText(std::to_string(number));
    numberLabel_->setText("数量：" + row["number"].description());
    // The product is taken in whole cents to avoid the rounding errors of fractions: a price of
    // 12.50 and a quantity of 3 give 1250 * 3 = 3750 cents, which money() turns into text.
    subtotal_->setText(money(cents(row["price"]) * number));
}
