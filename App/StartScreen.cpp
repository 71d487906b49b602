/*
 * Builds the start screen as one view tree: a coloured bar with the title, and below it a white
 * card with three centred texts. The line helper makes each text, so the labels differ only in
 * frame, text, font and colour. Frames are worked out once from the width of the given frame, and
 * child frames count from their parent's corner.
 */
#include "App/StartScreen.h"

#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/Screen.h"

namespace app {

namespace {

std::shared_ptr<ui::Label> line(ui::Rect frame, const std::string& text, ui::Font font, ui::Color color) {
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    // Zero means no limit on lines, so with word wrap a long text breaks within its frame's width
    // instead of staying on one line.
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    return label;
}

}  // namespace

std::shared_ptr<ui::View> StartScreen::create(ui::Rect frame) {
    const double width = frame.width();
    const ui::Color accent = ui::Color::rgba(0.11, 0.45, 0.86);
    auto root = ui::View::create(frame);
    root->setBackgroundColor(ui::Color::white(0.96));

    // Status bar and navigation bar in the accent colour, the title in the bar.
    const double barBottom = ui::Screen::kStatusBarHeight + 44;
    auto bar = ui::View::create({0, 0, width, barBottom});
    bar->setBackgroundColor(accent);
    root->addSubview(bar);
    root->addSubview(line({0, ui::Screen::kStatusBarHeight, width, 44}, kTitle, ui::Font::boldSystemFont(18),
                          ui::Color::whiteColor()));

    // A card with the program's name and what it does.
    auto card = ui::View::create({20, barBottom + 40, width - 40, 180});
    card->setBackgroundColor(ui::Color::whiteColor());
    card->layer().cornerRadius = 10;
    card->layer().borderWidth = 1;
    card->layer().borderColor = ui::Color::white(0.85);
    root->addSubview(card);
    // Leaves 20 points on both sides of the texts: a frame 320 wide gives a card of 280 and texts
    // of 240.
    const double inner = card->bounds().width() - 40;
    card->addSubview(line({20, 24, inner, 40}, "Lumora", ui::Font::boldSystemFont(32), accent));
    card->addSubview(line({20, 76, inner, 44}, "在手机上预览你用 Lumora 制作的应用", ui::Font::systemFont(16),
                          ui::Color::white(0.2)));
    // The last text ends at 128 + 36 = 164, inside the card's height of 180; a taller text needs a
    // taller card.
    card->addSubview(line({20, 128, inner, 36}, "Preview client on the stand-in phone platform",
                          ui::Font::systemFont(13), ui::Color::white(0.45)));
    return root;
}

}  // namespace app
