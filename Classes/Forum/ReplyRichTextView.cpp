/*
 * Gives a reply line its colours and time font, and hands touches on its runs to a weakly held
 * delegate; once that is gone they are dropped. Name and time are placed by length alone, so the
 * text must begin with the one and end with the other.
 */
#include "Classes/Forum/ReplyRichTextView.h"

#include "Classes/Forum/InklineEmojiRun.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Value.h"

std::shared_ptr<ReplyRichTextView> ReplyRichTextView::create(
    ui::Rect frame, std::shared_ptr<const TiebaEmoteTable> emoteInfoArray) {
    return std::make_shared<ReplyRichTextView>(frame, std::move(emoteInfoArray));
}

void ReplyRichTextView::addLineAttributes(ui::AttributedText& attString) {
    attString.setColor(0, ns::utf16Length(name), PublicMethod::getColor("3668b2", 1));
    // The time ends the line, or stands before the two blanks and the delete picture.
    const bool deletable = text().ends_with(InklineEmojiRun::kDeleteMarker);
    // Both min calls keep the unsigned subtractions from wrapping on a short text. With 20 units,
    // a delete marker and a time of 5, end is 17 and the time covers 12 to 16.
    const size_t end = attString.length() - std::min<size_t>(attString.length(), deletable ? 3 : 0);
    const size_t length = std::min(end, ns::utf16Length(time));
    attString.setFont(end - length, length, font().withSize(12));
    attString.setColor(end - length, length, PublicMethod::getColor("abaeb2", 1));
}

ui::Rect ReplyRichTextView::touchArea(const ui::Rect& runBox) const {
    return {runBox.x(), runBox.y(), runBox.width() * 2, runBox.height() * 2};
}

void ReplyRichTextView::reportTouchBegin(const std::shared_ptr<InklineBaseRun>& run) {
    if (auto d = delegate.lock()) d->replyRichTextViewTouchBeginRun(*this, run);
}

void ReplyRichTextView::reportTouchEnd(const std::shared_ptr<InklineBaseRun>& run) {
    if (auto d = delegate.lock()) d->replyRichTextViewTouchEndRun(*this, run);
}
