#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/View.h"

// The pull-to-refresh header of the forum home: it lies above the table's content, at (0, -table
// height, table width, table height). Released pulled down 65 points or more while the screen is not
// loading, it asks the screen to refresh and holds the table 60 points down until finished.
class ForumRefreshHeader : public ui::View {
public:
    struct Delegate {
        std::function<void()> didTrigger;
        std::function<bool()> isLoading;
        std::function<std::string()> lastUpdated;
    };
    static std::shared_ptr<ForumRefreshHeader> create(const std::shared_ptr<ui::ScrollView>& table,
                                                      Delegate delegate);
    using ui::View::View;

    static constexpr double kTrigger = 65, kHold = 60;

    void scrollViewDidScroll(ui::ScrollView& table);
    void scrollViewDidEndDragging(ui::ScrollView& table);
    // The load is over: the table springs back.
    void scrollViewDataSourceDidFinishedLoading(ui::ScrollView& table);
    void refreshLastUpdatedDate();

    const std::shared_ptr<ui::Label>& statusLabel() const { return status_; }

private:
    Delegate delegate_;
    std::shared_ptr<ui::Label> status_;
    std::shared_ptr<ui::Label> updated_;
};
