#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/TableView.h"

// The spinner under a paged list and the room opened below its last row while the next page
// loads.
class LoadMoreFooter {
public:
    // Puts a footer view of `frame` holding the white spinner at (150, 15) under the table.
    void attach(const std::shared_ptr<ui::TableView>& table, const ui::Rect& frame = {});

    // Starts the spinner, runs `load`, then opens 50 points below the rows in 0.2 s.
    void start(const std::function<void()>& load);
    // Stops the spinner and closes the room again in 0.2 s.
    void stop();

    const std::shared_ptr<ui::ActivityIndicatorView>& indicator() const { return indicator_; }

    // Whether a list scrolled at least 5 points past its end (a list shorter than its view never
    // is).
    static bool reachedEnd(const ui::ScrollView& scrollView);

private:
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::ActivityIndicatorView> indicator_;
};
