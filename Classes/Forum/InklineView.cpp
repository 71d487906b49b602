/*
 * Passes a label's touch reports on to the delegate, naming this view as the sender.
 */
#include "Classes/Forum/InklineView.h"

std::shared_ptr<InklineView> InklineView::create(ui::Rect frame,
                                                 std::shared_ptr<const TiebaEmoteTable> emoteInfoArray) {
    return std::make_shared<InklineView>(frame, std::move(emoteInfoArray));
}

void InklineView::reportTouchBegin(const std::shared_ptr<InklineBaseRun>& run) {
    // The delegate is held weakly; once it is gone, or if none was set, the report is dropped.
    if (auto d = delegate.lock()) d->inklineViewTouchBeginRun(*this, run);
}

void InklineView::reportTouchEnd(const std::shared_ptr<InklineBaseRun>& run) {
    if (auto d = delegate.lock()) d->inklineViewTouchEndRun(*this, run);
}
