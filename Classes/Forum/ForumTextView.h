#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

// A forum text of several lines in the forum markup: the host marker shows as the badge "楼主" and a
// delete marker at the end of a reply line as a touchable delete picture. A touch on the delete
// picture reports the run kind 2, a touch anywhere else the kind 0.
class ForumTextView : public ui::View {
public:
    static constexpr int kPlainRun = 0, kDeleteRun = 2;

    static std::shared_ptr<ForumTextView> create(double fontSize, const std::string& colourHex);
    using ui::View::View;

    // Sets the text and lays the view out within its width; returns its height.
    double setMarkup(const std::string& markup, double width);
    double getLabelRealHeight() const { return frame().height(); }

    std::function<void(int run)> onTouchEnd;
    std::optional<ui::IndexPath> indexPath;
    std::string name, time;

    const std::shared_ptr<ui::Label>& label() const { return label_; }
    // The delete picture, shown only for a line that ends with the delete marker.
    const std::shared_ptr<ui::Button>& deleteButton() const { return delete_; }
    const std::string& displayedMarkupText() const { return shown_; }

private:
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::Button> delete_;
    std::string shown_;
};
