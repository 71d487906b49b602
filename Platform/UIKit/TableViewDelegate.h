/*
 * Lets a table ask how high its rows, headers and footers are and which header and footer views to
 * use, and tells of rows being displayed, highlighted and selected. Each method has a default, so
 * an implementer overrides just those it needs.
 */
#pragma once

#include <memory>

#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

namespace ui {

// Names alone are enough, as the signatures use these types through references and shared
// pointers.
class TableView;
class TableViewCell;
class View;

// The table's delegate is also its scroll view's delegate. Heights default to the table's own
// rowHeight, sectionHeaderHeight and sectionFooterHeight.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual double heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
    virtual double heightForHeaderInSection(TableView& tableView, int section);
    virtual double heightForFooterInSection(TableView& tableView, int section);
    // Null by default: no header view comes from the delegate.
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, int section) {
        return nullptr;
    }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, int section) {
        return nullptr;
    }
    virtual void willDisplayCell(TableView& tableView, const std::shared_ptr<TableViewCell>& cell,
                                 const IndexPath& indexPath) {}
    virtual void didHighlightRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
    virtual void didUnhighlightRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
    virtual void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
};

}  // namespace ui
