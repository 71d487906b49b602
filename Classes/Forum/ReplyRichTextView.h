#pragma once

#include <memory>
#include <string>

#include "Classes/Forum/InklineLabel.h"

class ReplyRichTextView;

// Told of touches on a reply line, as InklineViewDelegate is of an InklineView.
class ReplyRichTextViewDelegate {
public:
    virtual ~ReplyRichTextViewDelegate() = default;
    virtual void replyRichTextViewTouchBeginRun(ReplyRichTextView&, const std::shared_ptr<InklineBaseRun>&) {}
    virtual void replyRichTextViewTouchEndRun(ReplyRichTextView&, const std::shared_ptr<InklineBaseRun>&) {}
};

// One reply line under a floor: the author's name in the link colour, the content, the time in smaller
// grey type and, on the member's own replies, the delete picture, whose touch area is twice as wide
// and twice as high as its square (growing right and upward) so that a finger finds it.
class ReplyRichTextView : public InklineLabel {
public:
    // initWithFrame:emoteInfoArray:
    static std::shared_ptr<ReplyRichTextView> create(ui::Rect frame,
                                                     std::shared_ptr<const TiebaEmoteTable> emoteInfoArray);
    using InklineLabel::InklineLabel;

    std::weak_ptr<ReplyRichTextViewDelegate> delegate;
    std::string name;  // the first characters of the line
    std::string time;  // the last characters, before the delete marker when there is one

protected:
    void addLineAttributes(ui::AttributedText& attString) override;
    ui::Rect touchArea(const ui::Rect& runBox) const override;
    void reportTouchBegin(const std::shared_ptr<InklineBaseRun>& run) override;
    void reportTouchEnd(const std::shared_ptr<InklineBaseRun>& run) override;
};
