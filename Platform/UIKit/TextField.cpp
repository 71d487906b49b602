/*
 * Edits one line of text while the field is first responder and draws it, with dots in place of
 * the characters for secure entry. Typed text and backward deletes go through replace(), which
 * asks the delegate, changes the text, then sends the changed event and posts the notification.
 * Drawing, caret placement and tap handling share shownLine(), so they agree on the scroll offset.
 * Positions are UTF-16 units in the selection but bytes in the shown line, and shownOffset() and
 * unitsOfShown() convert between them.
 */
#include "Platform/UIKit/TextField.h"

#include <algorithm>
#include <string_view>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"

namespace ui {

namespace {
// What secure entry shows for each character.
constexpr std::string_view kSecureDot = "\u2022";
// The clear button: a grey disc with a cross near the right end, the text ending before it.
constexpr double kClearSide = 19;
constexpr double kClearRightInset = 6;
constexpr double kClearGap = 4;
}  // namespace

std::shared_ptr<TextField> TextField::create(Rect frame) {
    return std::make_shared<TextField>(frame);
}

TextField::TextField(Rect frame) : Control(frame) {}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto win = window();
    if (!win || !canBecomeFirstResponder()) return false;
    // Keeps the field alive should a callback drop its last owner; the field must already be held
    // by a shared pointer.
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!win->makeFirstResponder(self)) return false;
    // Set before the delegate and the actions run, so isEditing() is already true for them.
    editing_ = true;
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    if (auto win = window()) win->clearFirstResponder();
    editing_ = false;
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    return true;
}

void TextField::replace(TextRange range, const std::string& replacement) {
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, replacement)) return;
    text_.replace(range, replacement);
    sendActionsForControlEvents(ControlEventEditingChanged);
    ns::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, this);
}

void TextField::insertText(const std::string& text) {
    if (text == "\n") {
        auto self = shared_from_this();
        auto d = delegate();
        if (!d || d->textFieldShouldReturn(*this)) {
            // Read before sending, since an action may change the registered ones; without such an
            // action the field stays first responder.
            bool leaves = hasActions(ControlEventEditingDidEndOnExit);
            sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
            if (leaves) resignFirstResponder();
        }
        return;
    }
    replace(selectedRange(), text);
}

void TextField::deleteBackward() {
    if (auto range = text_.rangeToDeleteBackward()) replace(*range, "");
}

size_t TextField::shownOffset(size_t units) const {
    // Secure entry shows one dot per UTF-16 unit and a dot takes 3 bytes, so unit 4 stands at byte
    // 12.
    return secure_ ? units * kSecureDot.size() : text_.byteOffset(units);
}

size_t TextField::unitsOfShown(size_t bytes) const {
    return secure_ ? bytes / kSecureDot.size() : text_.unitOffset(bytes);
}

bool TextField::showsClearButton() const {
    if (text().empty()) return false;
    switch (clearButtonMode_) {
        case TextFieldViewMode::Always:
            return true;
        case TextFieldViewMode::WhileEditing:
            return isFirstResponder();
        case TextFieldViewMode::UnlessEditing:
            return !isFirstResponder();
        case TextFieldViewMode::Never:
            break;
    }
    return false;
}

Rect TextField::clearButtonRect() const {
    // In bounds 200 by 30 from the origin the button starts at x 200 - 6 - 19 = 175 and y 15 - 9.5
    // = 5.5.
    const Rect b = bounds();
    return {b.maxX() - kClearRightInset - kClearSide, b.midY() - kClearSide / 2, kClearSide, kClearSide};
}

void TextField::clear() {
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
    // Bypasses replace(), so the delegate is asked through textFieldShouldClear() alone, yet
    // listeners hear of the change as for a typed one.
    text_.setText({});
    sendActionsForControlEvents(ControlEventEditingChanged);
    ns::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, this);
}

TextField::ShownLine TextField::shownLine() const {
    Rect r = bounds().insetBy(borderStyle_ == TextBorderStyle::None ? 0 : 7, 0);
    // With the button at x 175 the text ends at 171; the floor of 0 keeps a very narrow field from
    // a negative width.
    if (showsClearButton()) r.size.width = std::max(0.0, clearButtonRect().minX() - kClearGap - r.x());
    const double lh = font_.lineHeight();
    const Rect box{r.x(), r.y() + (r.height() - lh) / 2, r.width(), lh};
    std::string shown;
    if (secure_) {
        for (size_t i = 0, n = ns::utf16Length(text()); i < n; ++i) shown += kSecureDot;
    } else {
        shown = text();
    }
    CaretLayout layout(shown, font_, 0, TextAlignment::Left, LineBreakMode::Clip);
    const double width = TextMeasurer::current().advance(shown, font_);
    double left = box.x();
    if (width <= box.width()) {
        if (alignment_ == TextAlignment::Center) left += (box.width() - width) / 2;
        if (alignment_ == TextAlignment::Right) left += box.width() - width;
    } else {
        // A line longer than the box scrolls so that the caret stays inside it.
        const double caret = layout.caretRect(shownOffset(selectedRange().location)).x();
        // A caret at 150 in a box 100 wide shifts the text left by 50 plus the caret width; the
        // min keeps a caret that already fits from pushing it right.
        left += std::min(0.0, box.width() - CaretLayout::kCaretWidth - caret);
    }
    return {std::move(shown), box, left, std::move(layout)};
}

Rect TextField::caretRect() const {
    const ShownLine line = shownLine();
    // The layout counts from the text's own start, so the scrolled start and the box's top are
    // added.
    const Rect caret = line.layout.caretRect(shownOffset(selectedRange().location));
    return {line.left + caret.x(), line.box.y() + caret.y(), CaretLayout::kCaretWidth, caret.height()};
}

void TextField::touchesEnded(Point p) {
    bool inside = pointInside(p);
    // Taken before the field becomes first responder, as that alone can show or hide the button;
    // the target reaches 6 points past the disc on each side, 31 in all.
    const bool onClearButton =
        showsClearButton() && clearButtonRect().insetBy(-kClearRightInset, -kClearRightInset).contains(p);
    Control::touchesEnded(p);
    if (!inside || !becomeFirstResponder()) return;
    if (onClearButton) return clear();
    const ShownLine line = shownLine();
    // The inverse of caretRect(): the tap is moved into layout coordinates, and the byte found
    // there is turned back into units.
    const size_t at = line.layout.indexAt({p.x - line.left, p.y - line.box.y()});
    setSelectedRange({unitsOfShown(at), 0});
}

void TextField::draw(Canvas& canvas) {
    Rect b = bounds();
    if (borderStyle_ == TextBorderStyle::Line) canvas.strokeRect(b, Color::blackColor(), 1);
    if (borderStyle_ == TextBorderStyle::RoundedRect || borderStyle_ == TextBorderStyle::Bezel) {
        canvas.fillRect(b, Color::whiteColor(), 5);
        canvas.strokeRect(b, Color::white(0.8), 0.5, 5);
    }
    if (showsClearButton()) {
        const Rect disc = clearButtonRect();
        canvas.fillEllipse(disc, Color::white(0.7));
        const Rect cross = disc.insetBy(kClearSide * 0.3, kClearSide * 0.3);
        canvas.drawLine(cross.origin, {cross.maxX(), cross.maxY()}, Color::whiteColor(), 1.5);
        canvas.drawLine({cross.maxX(), cross.minY()}, {cross.minX(), cross.maxY()}, Color::whiteColor(), 1.5);
    }
    const ShownLine line = shownLine();
    if (text().empty()) {
        canvas.drawText(placeholder_, line.box, font_, Color::white(0.7), alignment_,
                        LineBreakMode::TruncateTail, 1);
    } else if (!isFirstResponder()) {
        // Uses the box and alignment rather than line.left, so an overlong line shows its start
        // with an ellipsis instead of scrolling to the caret.
        canvas.drawText(line.text, line.box, font_, textColor_, alignment_, LineBreakMode::TruncateTail, 1);
    }
    if (!isFirstResponder()) return;
    // While editing the whole line is set from its (scrolled) start and cut at the box.
    canvas.save();
    // Wider by a caret on both sides, so a caret at the box's edge is not cut off.
    canvas.clip(line.box.insetBy(-CaretLayout::kCaretWidth, 0));
    const TextRange selection = selectedRange();
    line.layout.drawSelection(canvas, {line.left, line.box.y()}, shownOffset(selection.location),
                              shownOffset(selection.location + selection.length));
    if (!text().empty())
        canvas.drawText(line.text, {line.left, line.box.y(), 0, line.box.height()}, font_, textColor_,
                        TextAlignment::Left, LineBreakMode::Clip, 1);
    canvas.restore();
}

}  // namespace ui
