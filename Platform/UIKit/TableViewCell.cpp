/*
 * Builds one table row as a stack of views and keeps the stack in order. The labels and the image
 * view are made at the first call of their getters, which only mark the cell as needing layout.
 * The setters for the accessory, backgrounds, selection and editing store their state and then run
 * layoutSubviews at once. That method is the one place where the cell's own layers are put in
 * order and given frames, so a change of state has to be stored before it is called.
 */
#include "Platform/UIKit/TableViewCell.h"

#include <algorithm>

namespace ui {

namespace {

// Serves as the left inset of the content, the gap after an image, the gap at the right end of the
// text and the left inset of the separator.
constexpr double kMargin = 15;
constexpr double kAccessoryWidth = 33;

// The red round control with a white bar of a row being edited.
class DeleteControl : public View {
public:
    explicit DeleteControl(std::function<void()> action) : action_(std::move(action)) {}
    void draw(Canvas& canvas) override {
        const Rect b = bounds();
        canvas.fillEllipse({b.midX() - 11, b.midY() - 11, 22, 22}, Color::rgba(0.96, 0.2, 0.2));
        canvas.fillRect({b.midX() - 6, b.midY() - 1, 12, 2}, Color::whiteColor());
    }
    // Fires only when the finger lifts inside the control. The bounds are the whole strip that
    // layoutSubviews gives it, as high as the row, so a tap beside the drawn disc counts too.
    void touchesEnded(Point p) override {
        if (bounds().contains(p) && action_) action_();
    }

private:
    std::function<void()> action_;
};

// The accessory drawn at the right end of a row.
class AccessoryView : public View {
public:
    AccessoryView(TableViewCellAccessoryType type) : type_(type) { setUserInteractionEnabled(false); }
    void draw(Canvas& canvas) override {
        Rect b = bounds();
        double cx = b.midX() - 4, cy = b.midY();
        Color grey = Color::white(0.78);
        Color tint = Color::rgba(0, 0.478, 1);
        switch (type_) {
            case TableViewCellAccessoryType::DisclosureIndicator:
                canvas.drawLine({cx - 3, cy - 6}, {cx + 3, cy}, grey, 2);
                canvas.drawLine({cx + 3, cy}, {cx - 3, cy + 6}, grey, 2);
                break;
            case TableViewCellAccessoryType::Checkmark:
                canvas.drawLine({cx - 6, cy}, {cx - 2, cy + 4}, tint, 2);
                canvas.drawLine({cx - 2, cy + 4}, {cx + 6, cy - 5}, tint, 2);
                break;
            case TableViewCellAccessoryType::DetailButton:
            // Both detail types draw the same mark; DetailDisclosureButton gets no chevron of its
            // own.
            case TableViewCellAccessoryType::DetailDisclosureButton:
                canvas.strokeRect({cx - 11, cy - 11, 22, 22}, tint, 1, 11);
                canvas.drawLine({cx, cy - 3}, {cx, cy + 6}, tint, 2);
                canvas.fillEllipse({cx - 1.5, cy - 7.5, 3, 3}, tint);
                break;
            case TableViewCellAccessoryType::None:
                break;
        }
    }

private:
    TableViewCellAccessoryType type_;
};

}  // namespace

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier) {
    return std::make_shared<TableViewCell>(style, std::move(reuseIdentifier));
}

// The content view and the separator are made here but not yet attached; the first layoutSubviews
// inserts them. The separator stays hidden until something outside this constructor shows it.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::whiteColor());
    contentView_ = View::create(bounds());
    separator_ = View::create();
    separator_->setBackgroundColor(Color::white(0.78));
    separator_->setHidden(true);
}

// Calling this creates the label if there is none, so a mere read changes the cell. The new label
// has no place in the row until the next layout.
std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = Label::create();
        textLabel_->setFont(style_ == TableViewCellStyle::Value2 ? Font::boldSystemFont(12)
                                                                 : Font::systemFont(18));
        if (style_ == TableViewCellStyle::Value2) {
            textLabel_->setTextColor(Color::rgba(0, 0.478, 1));
            textLabel_->setTextAlignment(TextAlignment::Right);
        }
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // This style has no second label, so callers must be ready for null.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = Label::create();
        switch (style_) {
            case TableViewCellStyle::Subtitle:
                detailTextLabel_->setFont(Font::systemFont(12));
                break;
            case TableViewCellStyle::Value1:
                detailTextLabel_->setFont(Font::systemFont(18));
                detailTextLabel_->setTextColor(Color::white(0.56));
                detailTextLabel_->setTextAlignment(TextAlignment::Right);
                break;
            // Value2 ends up here, as Default has already returned above.
            default:
                detailTextLabel_->setFont(Font::systemFont(14));
                break;
        }
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    // layoutSubviews adds and orders the current layers but does not look for old ones, so the
    // previous accessory must be detached before its pointer is replaced. The two background
    // setters follow the same rule.
    if (accessory_) accessory_->removeFromSuperview();
    accessory_ = type == TableViewCellAccessoryType::None ? nullptr : std::make_shared<AccessoryView>(type);
    setNeedsLayout();
    layoutSubviews();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    layoutSubviews();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    layoutSubviews();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    showSelection();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    showSelection();
}

void TableViewCell::showSelection() {
    bool shows = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    // The grey default is made at the first selection that shows, and only if no view has been
    // set. It is then kept for later selections.
    if (shows && !selectedBackgroundView_) {
        selectedBackgroundView_ = View::create();
        selectedBackgroundView_->setBackgroundColor(Color::white(0.85));
    }
    if (textLabel_) textLabel_->setHighlighted(shows);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(shows);
    layoutSubviews();
}

// The flags are cleared before showSelection so that the labels lose their highlight and the
// selection view is detached. Alpha and transform are reset because a row's leaving animation can
// fade, move or shrink the cell. Texts, image, accessory and editing state stay as they were.
void TableViewCell::prepareForReuse() {
    selected_ = highlighted_ = false;
    showSelection();
    setAlpha(1);
    setTransform(AffineTransform::identity());
}

// The control is made anew on each call with editing on, so the latest action replaces the earlier
// one. With editing off the action is dropped.
void TableViewCell::setEditing(bool editing, std::function<void()> deleteAction) {
    editing_ = editing;
    if (deleteControl_) deleteControl_->removeFromSuperview();
    deleteControl_ = editing ? std::make_shared<DeleteControl>(std::move(deleteAction)) : nullptr;
    layoutSubviews();
}

void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double contentWidth = b.width() - (accessory_ ? kAccessoryWidth : 0);
    // Back to front: background, selection, content, accessory, separator.
    std::vector<std::shared_ptr<View>> layers;
    if (backgroundView_) layers.push_back(backgroundView_);
    bool shows = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (selectedBackgroundView_) {
        if (shows) {
            layers.push_back(selectedBackgroundView_);
        } else {
            // Only detached: the pointer is kept, so the same view returns at the next selection.
            selectedBackgroundView_->removeFromSuperview();
        }
    }
    layers.push_back(contentView_);
    if (deleteControl_) layers.push_back(deleteControl_);
    if (accessory_) layers.push_back(accessory_);
    layers.push_back(separator_);
    size_t index = 0;
    for (const auto& v : layers) {
        // A layer already in its place is left alone. When a selection appears over content and
        // separator, the selection view goes in at 0, and the other two then match at 1 and 2. The
        // size test comes first so that the index never reads past the end.
        if (index >= subviews().size() || subviews()[index] != v) insertSubview(v, index);
        ++index;
    }
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
    const double indent = editing_ ? kEditingIndent : 0;
    // The indent moves the left edge and is taken off the width, so the right edge stays at
    // contentWidth, where the accessory begins.
    contentView_->setFrame({indent, 0, contentWidth - indent, b.height()});
    if (deleteControl_) deleteControl_->setFrame({0, 0, kEditingIndent, b.height()});
    if (accessory_) accessory_->setFrame({contentWidth, 0, kAccessoryWidth, b.height()});
    separator_->setFrame({kMargin, b.height() - 0.5, std::max(0.0, b.width() - kMargin), 0.5});

    double x = kMargin;
    // An image view without an image takes no room, so the text starts at the margin. An image
    // keeps its own size and is centred vertically; one 60 high in a 44 high row starts at -8.
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->image()->size();
        imageView_->setFrame({kMargin, (b.height() - s.height) / 2, s.width, s.height});
        x += s.width + kMargin;
    }
    // In a row 320 wide with an accessory and a 40 wide image, contentWidth is 287, x is 15 + 40 +
    // 15 = 70 and width is 287 - 70 - 15 = 202. The clamp keeps a very narrow row from giving a
    // negative width.
    double width = std::max(0.0, contentWidth - x - kMargin);
    switch (style_) {
        case TableViewCellStyle::Default:
            if (textLabel_) textLabel_->setFrame({x, 0, width, b.height()});
            break;
        // Both labels get the same frame; the detail label's right alignment is what puts its text
        // at the other end.
        case TableViewCellStyle::Value1:
            if (textLabel_) textLabel_->setFrame({x, 0, width, b.height()});
            if (detailTextLabel_) detailTextLabel_->setFrame({x, 0, width, b.height()});
            break;
        // Fixed columns that ignore x: the text spans 15 to 91 and the detail starts at 103,
        // leaving a gap of 12.
        case TableViewCellStyle::Value2:
            if (textLabel_) textLabel_->setFrame({kMargin, 0, 76, b.height()});
            if (detailTextLabel_)
                detailTextLabel_->setFrame({103, 0, std::max(0.0, contentWidth - 103 - kMargin), b.height()});
            break;
        case TableViewCellStyle::Subtitle: {
            // A label that was never made counts as 0 high, so the other one is centred alone.
            // With heights 22 and 14 in a 44 high row, y is (44 - 36) / 2 = 4 and the detail
            // starts at 26.
            double th = textLabel_ ? textLabel_->sizeThatFits({width, b.height()}).height : 0;
            double dh = detailTextLabel_ ? detailTextLabel_->sizeThatFits({width, b.height()}).height : 0;
            double y = (b.height() - th - dh) / 2;
            if (textLabel_) textLabel_->setFrame({x, y, width, th});
            if (detailTextLabel_) detailTextLabel_->setFrame({x, y + th, width, dh});
            break;
        }
    }
}

}  // namespace ui
