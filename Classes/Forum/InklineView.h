#pragma once

#include <memory>

#include "Classes/Forum/InklineLabel.h"

class InklineView;

// Told of touches on an InklineView: the begin report for every touch area under the finger, the end
// report with the run touched or a plain run.
class InklineViewDelegate {
public:
    virtual ~InklineViewDelegate() = default;
    virtual void inklineViewTouchBeginRun(InklineView&, const std::shared_ptr<InklineBaseRun>&) {}
    virtual void inklineViewTouchEndRun(InklineView&, const std::shared_ptr<InklineBaseRun>&) {}
};

// A forum text in the forum markup: a topic body, a floor's content, the member's replies and
// messages.
class InklineView : public InklineLabel {
public:
    // initWithFrame:emoteInfoArray:
    static std::shared_ptr<InklineView> create(ui::Rect frame,
                                               std::shared_ptr<const TiebaEmoteTable> emoteInfoArray);
    using InklineLabel::InklineLabel;

    std::weak_ptr<InklineViewDelegate> delegate;

protected:
    void reportTouchBegin(const std::shared_ptr<InklineBaseRun>& run) override;
    void reportTouchEnd(const std::shared_ptr<InklineBaseRun>& run) override;
};
