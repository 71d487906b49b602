#pragma once

#include <memory>

#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/TableViewCell.h"

namespace ui {

class TableView;

// Where a table's rows come from.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                                 const IndexPath& indexPath) = 0;
    // A row's swipe-to-delete was confirmed (style Delete).
    virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style,
                                    const IndexPath& indexPath) {}
};

}  // namespace ui
