#pragma once

#include <memory>

#include "Classes/Forum/ForumMemberList.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// The table side that the screens of the member's forum lists share: a row for each row of the
// list, and the scrolling handed to the list for its refresh header and its further pages.
template <class Row>
class ForumMemberListTable : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(list_->rows().size()); }
    void willDisplayCell(ui::TableView&, const std::shared_ptr<ui::TableViewCell>&,
                         const ui::IndexPath& path) override {
        list_->willDisplayRow(path.row);
    }
    void scrollViewDidScroll(ui::ScrollView& scrollView) override { list_->scrolled(scrollView); }
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) override {
        list_->endedDragging(scrollView);
    }
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override {
        list_->scrolled(scrollView);
    }

    const ForumMemberList<Row>& list() const { return *list_; }

protected:
    std::shared_ptr<ForumMemberList<Row>> list_;
};
