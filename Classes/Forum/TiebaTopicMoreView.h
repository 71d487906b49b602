#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"

// The topic menu that drops down under the topic screen's bar: collect, go to a page, reverse the
// order of the floors and report. It only reports the taps; the topic screen acts on them.
class TiebaTopicMoreView : public ui::ImageView {
public:
    // initWithFrame:isCollect:
    static std::shared_ptr<TiebaTopicMoreView> create(ui::Rect frame, bool isCollect);
    using ui::ImageView::ImageView;

    std::function<void(ui::Button&)> topicMoreViewCollect, topicMoreViewGoPage, topicMoreViewReport,
        topicMoreViewReverse;
    bool isShow = false;
    static constexpr double kPictureSize = 30;

    // Each item is one button holding its picture and its caption.
    const std::shared_ptr<ui::Button>& collectButton() const { return collect_; }
    const std::shared_ptr<ui::Button>& goPageButton() const { return goPage_; }
    const std::shared_ptr<ui::Button>& reverseButton() const { return reverse_; }
    const std::shared_ptr<ui::Button>& reportButton() const { return report_; }

private:
    std::shared_ptr<ui::Button> addItem(double centreX, double top, const std::string& normal,
                                        const std::string& selected, const std::string& caption);
    std::shared_ptr<ui::Button> collect_, goPage_, reverse_, report_;
};
