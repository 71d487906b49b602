#pragma once

#include <memory>

#include "Platform/UIKit/ScrollView.h"

class DynamicCommitView;

// The form's scroll view: a touch that is not part of a drag closes the keyboard and the pickers.
class CommitScrollView : public ui::ScrollView {
public:
    static std::shared_ptr<CommitScrollView> create(ui::Rect frame);
    using ui::ScrollView::ScrollView;

    void setDynamicCommitViewController(std::weak_ptr<DynamicCommitView> view) {
        dynamicCommitViewController_ = std::move(view);
    }

    void touchesBegan(ui::Point p) override;

private:
    std::weak_ptr<DynamicCommitView> dynamicCommitViewController_;
};
