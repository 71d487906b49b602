/*
 * Keeps titles, colours and images in tables keyed by control state and shows the entries for the
 * current state in a label and an image view. Content setters other than the background's store
 * their value and call refresh, which creates the subviews on demand, copies the current values
 * into them and ends in layoutParts. The inset setters and layoutSubviews only place the parts
 * again. The background image has no subview and is looked up on every draw.
 */
#include "Platform/UIKit/Button.h"

#include <algorithm>
#include <limits>

namespace ui {

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    return std::make_shared<Button>(type);
}

// The default colours go straight into the table, as there is no label to refresh yet. A Custom
// button gets no highlighted colour, so its highlighted title falls back to the normal one.
Button::Button(ButtonType type, Rect frame) : Control(frame), type_(type) {
    Color normal = type == ButtonType::Custom ? Color::whiteColor() : Color::rgba(0, 122.0 / 255, 1);
    titleColors_[ControlStateNormal] = normal;
    if (type != ButtonType::Custom) titleColors_[ControlStateHighlighted] = normal.withAlpha(0.2);
    titleColors_[ControlStateDisabled] =
        type == ButtonType::Custom ? normal.withAlpha(0.5) : Color::lightGrayColor();
}

// Returns a pointer into the table, or null when none of the three keys is present. Selected plus
// highlighted without an entry of its own uses the selected entry, while highlighted alone masks
// to 0 and goes on to normal. A stored null image or empty title counts as found, so it hides the
// normal one for that state.
template <class T>
const T* Button::lookup(const std::map<unsigned, T>& table, unsigned state) {
    // The exact state, then selected alone (for selected and highlighted), then normal.
    for (unsigned s : {state, state & ControlStateSelected, static_cast<unsigned>(ControlStateNormal)}) {
        auto it = table.find(s);
        if (it != table.end()) return &it->second;
    }
    return nullptr;
}

void Button::setTitle(const std::string& title, unsigned state) {
    titles_[state] = title;
    refresh();
}

std::string Button::title(unsigned state) const {
    const std::string* t = lookup(titles_, state);
    return t ? *t : std::string();
}

void Button::setTitleColor(const Color& color, unsigned state) {
    titleColors_[state] = color;
    refresh();
}

Color Button::titleColor(unsigned state) const {
    const Color* c = lookup(titleColors_, state);
    return c ? *c : Color::whiteColor();
}

void Button::setImage(std::shared_ptr<const Image> image, unsigned state) {
    images_[state] = std::move(image);
    refresh();
}

std::shared_ptr<const Image> Button::image(unsigned state) const {
    auto* i = lookup(images_, state);
    return i ? *i : nullptr;
}

void Button::setBackgroundImage(std::shared_ptr<const Image> image, unsigned state) {
    // No refresh is needed, because neither subview nor their layout depends on the background.
    backgroundImages_[state] = std::move(image);
}

std::shared_ptr<const Image> Button::backgroundImage(unsigned state) const {
    auto* i = lookup(backgroundImages_, state);
    return i ? *i : nullptr;
}

// Creates the label on first use. titleLabel_ is set before refresh runs, which is what stops the
// two from calling each other without end.
std::shared_ptr<Label> Button::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = Label::create();
        titleLabel_->setFont(Font::systemFont(15));
        titleLabel_->setTextAlignment(TextAlignment::Center);
        titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
        // The image view, when present, holds index 0, so the title goes in just after it.
        insertSubview(titleLabel_, imageView_ ? 1 : 0);
        refresh();
    }
    return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
    if (!imageView_) {
        // Filled to the frame imageRect() gives: the picture at its own size, or shrunk to the
        // content when it is larger.
        imageView_ = ImageView::create();
        insertSubview(imageView_, 0);
        refresh();
    }
    return imageView_;
}

void Button::setContentEdgeInsets(EdgeInsets i) {
    contentInsets_ = i;
    layoutParts();
}

void Button::setTitleEdgeInsets(EdgeInsets i) {
    titleInsets_ = i;
    layoutParts();
}

void Button::setImageEdgeInsets(EdgeInsets i) {
    imageInsets_ = i;
    layoutParts();
}

// Creating a part here runs a nested refresh through its accessor; the outer call then repeats the
// same assignments with the same values.
void Button::refresh() {
    // The parts exist once there is something to show in them (or someone asked for them).
    if (!titleLabel_ && !currentTitle().empty()) titleLabel();
    if (!imageView_ && currentImage()) imageView();
    if (titleLabel_) {
        titleLabel_->setText(currentTitle());
        titleLabel_->setTextColor(currentTitleColor());
    }
    if (imageView_) imageView_->setImage(currentImage());
    layoutParts();
}

// Measures a single line, cut in the middle as the label cuts it. Without a label it uses the same
// 15 point font that titleLabel() would set.
Size Button::titleSize(double maxWidth) const {
    std::string t = currentTitle();
    if (t.empty()) return {};
    Font font = titleLabel_ ? titleLabel_->font() : Font::systemFont(15);
    return TextMeasurer::current().measure(t, font, {maxWidth, font.lineHeight()},
                                           LineBreakMode::TruncateMiddle);
}

namespace {
Rect insetRect(const Rect& r, const EdgeInsets& i) {
    return {r.x() + i.left, r.y() + i.top, r.width() - i.left - i.right, r.height() - i.top - i.bottom};
}
}  // namespace

// The image claims its width first and the title is measured in what remains. With bounds 100 by
// 40, no insets, a 20 by 20 image and a title 40 wide, x is 50 - 30 = 20 and y is 20 - 10 = 10.
Rect Button::imageRect() {
    Rect content = insetRect(bounds(), contentInsets_);
    auto img = currentImage();
    if (!img) return {content.midX(), content.midY(), 0, 0};
    Size is = img->size();
    // Width and height are limited separately, so an image too large in one direction loses its
    // proportions. The inner max keeps insets larger than the bounds from giving a negative size.
    is.width = std::min(is.width, std::max(0.0, content.width()));
    is.height = std::min(is.height, std::max(0.0, content.height()));
    Size ts = titleSize(std::max(0.0, content.width() - is.width));
    // Image and title side by side in the middle; each inset rectangle moves its part by half
    // the difference of its opposite insets.
    double x = content.midX() - (is.width + ts.width) / 2 + (imageInsets_.left - imageInsets_.right) / 2;
    double y = content.midY() - is.height / 2 + (imageInsets_.top - imageInsets_.bottom) / 2;
    return {x, y, is.width, is.height};
}

Rect Button::titleRect() {
    Rect content = insetRect(bounds(), contentInsets_);
    auto img = currentImage();
    // This must be the same limited width as in imageRect(), or the title would not start where
    // the image ends. In the example there, the title starts at 50 - 30 + 20 = 40.
    double iw = img ? std::min(img->size().width, std::max(0.0, content.width())) : 0;
    Size ts = titleSize(std::max(0.0, content.width() - iw - titleInsets_.left - titleInsets_.right));
    double x = content.midX() - (iw + ts.width) / 2 + iw + (titleInsets_.left - titleInsets_.right) / 2;
    double y = content.midY() - ts.height / 2 + (titleInsets_.top - titleInsets_.bottom) / 2;
    return {x, y, ts.width, ts.height};
}

void Button::layoutParts() {
    if (imageView_) imageView_->setFrame(imageRect());
    if (titleLabel_) titleLabel_->setFrame(titleRect());
}

void Button::layoutSubviews() {
    layoutParts();
}

// Ignores the proposed size and reports the room for the uncut title beside the full-size image.
// Only the content insets add to it; title and image insets just shift their parts.
Size Button::sizeThatFits(Size) const {
    Size ts = titleSize(std::numeric_limits<double>::max());
    auto img = currentImage();
    Size is = img ? img->size() : Size{};
    return {ts.width + is.width + contentInsets_.left + contentInsets_.right,
            std::max(ts.height, is.height) + contentInsets_.top + contentInsets_.bottom};
}

void Button::draw(Canvas& canvas) {
    // Scaled to the whole bounds; the content insets do not apply to it.
    if (auto bg = currentBackgroundImage()) canvas.drawImage(*bg, bounds());
}

}  // namespace ui
