#pragma once

#include <memory>

#include "Classes/Config/MoreTextInfo.h"
#include "Platform/UIKit/View.h"

class MainController;

// The long text component (module type code 4): the item's background and a read-only text
// view over it that scrolls when the text is taller than the item.
class MoreTextView : public ui::View {
public:
    static std::shared_ptr<MoreTextView> create(ui::Rect frame, std::shared_ptr<MoreTextInfo> info);
    MoreTextView(ui::Rect frame, std::shared_ptr<MoreTextInfo> info);
    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }

private:
    std::shared_ptr<MoreTextInfo> info_;
    std::weak_ptr<MainController> mainController_;
};
