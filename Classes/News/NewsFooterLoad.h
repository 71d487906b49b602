#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// The load of a further page from a news list's footer: while it runs the footer's spinner turns
// and the table keeps 50 points below its rows. One runs at a time, and none while every row is
// shown. A list without a footer (never attached) has no such load.
class NewsFooterLoad {
public:
    void attach(std::shared_ptr<ui::TableView> table, std::shared_ptr<ui::ActivityIndicatorView> spinner);

    // Whether the rows fill the scroll view and it shows 5 points or more past their end.
    static bool pastTheEnd(const ui::ScrollView& scrollView);
    // Starts a load, `load` asking for the page, unless one runs or every row is shown.
    void start(const std::function<void()>& load);
    // The load ended: the spinner stops and the room below the rows goes; with every row shown, no
    // further load starts.
    void stop(bool allShown);
    // Every row is shown, or rows are shown again from the first page.
    void block() { blocked_ = true; }
    void unblock() { blocked_ = false; }

private:
    void setRoomBelow(double height);

    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
    bool blocked_ = false;
};
