/*
 * Lays out sections of rows in a scroll view and keeps cells only for rows that meet the visible
 * bounds. reloadData() asks the data source and delegate for counts, heights and section views and
 * caches them in sections_; layoutRows() finds the visible rows from those offsets, recycles cells
 * that left and requests missing ones. Insertion and deletion update the cache and animate the
 * cells, or fall back to a full reload when the counts disagree. visible_, selected_ and touched_
 * hold index paths, so whatever renumbers rows must remap or clear them.
 */
#include "Platform/UIKit/TableView.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ui {

namespace {

// A row's height as the delegate gives it (the table's row height without one); nothing below 0.
double heightOfRow(TableView& table, TableViewDelegate* delegate, const IndexPath& path) {
    const double h = delegate ? delegate->heightForRowAtIndexPath(table, path) : table.rowHeight();
    // NaN and negative heights become 0, so row offsets never decrease, which the binary searches
    // in rowsBetween() rely on.
    return std::isnan(h) ? 0 : std::max(0.0, h);
}

}  // namespace

// The defaults hand back the table's own heights, so a delegate overrides them only where rows or
// sections differ.
double TableViewDelegate::heightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
    return tableView.rowHeight();
}

double TableViewDelegate::heightForHeaderInSection(TableView& tableView, int) {
    return tableView.sectionHeaderHeight();
}

double TableViewDelegate::heightForFooterInSection(TableView& tableView, int) {
    return tableView.sectionFooterHeight();
}

std::shared_ptr<TableView> TableView::create(Rect frame, TableViewStyle style) {
    return std::make_shared<TableView>(frame, style);
}

// The style sets the section defaults: grouped sections get a 10-point header and footer, so
// neighbours lie 20 points apart, while plain ones touch.
TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Grouped ? 10 : 0),
      sectionFooterHeight_(style == TableViewStyle::Grouped ? 10 : 0) {
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgba(0.937, 0.937, 0.957)
                                                        : Color::whiteColor());
    setAlwaysBounceVertical(true);
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    // Stored here under the table's own delegate type and passed on to the scroll view. The copy
    // comes first, since the next line moves from d.
    delegate_ = d;
    ScrollView::setDelegate(std::move(d));
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle s) {
    separatorStyle_ = s;
    // Restyles the cells on screen; later ones get the style in layoutRows().
    for (const auto& [path, cell] : visible_) styleSeparator(*cell);
}

void TableView::setSeparatorColor(const Color& c) {
    separatorColor_ = c;
    for (const auto& [path, cell] : visible_) styleSeparator(*cell);
}

void TableView::styleSeparator(TableViewCell& cell) const {
    cell.separatorView()->setHidden(separatorStyle_ == TableViewCellSeparatorStyle::None);
    cell.separatorView()->setBackgroundColor(separatorColor_);
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // At index 0 it lies behind everything; layoutRows() then inserts cells at 1 to stay above it.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    layoutRows();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    // The old view must be detached before its pointer is replaced. A null view just removes it,
    // and layoutRows() closes the gap.
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    layoutRows();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    layoutRows();
}

void TableView::reloadData() {
    // The data source or delegate may ask for a reload while being queried below; ignoring it
    // keeps sections_ from being rebuilt while it is filled.
    if (reloading_) return;
    reloading_ = true;
    loaded_ = true;
    // Cells go back to the pool first, so the data source can dequeue them for the new rows.
    for (auto& [path, cell] : visible_) recycle(cell);
    visible_.clear();
    for (auto& s : sections_) {
        if (s.header) s.header->removeFromSuperview();
        if (s.footer) s.footer->removeFromSuperview();
    }
    sections_.clear();
    // Old paths may name other rows in the new data, so the selection and a pending touch are
    // dropped.
    selected_.reset();
    touched_.reset();

    auto source = dataSource();
    auto d = delegate();
    // Without a data source, or with a negative count, the table is empty.
    int count = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    for (int section = 0; section < count; ++section) {
        Section s;
        int rows = std::max(0, source->numberOfRowsInSection(*this, section));
        s.headerHeight = d ? d->heightForHeaderInSection(*this, section) : sectionHeaderHeight_;
        s.footerHeight = d ? d->heightForFooterInSection(*this, section) : sectionFooterHeight_;
        measureRows(s, section, rows);
        if (d) {
            s.header = d->viewForHeaderInSection(*this, section);
            s.footer = d->viewForFooterInSection(*this, section);
        }
        sections_.push_back(std::move(s));
    }
    for (auto& s : sections_) {
        // Section headers and footers lie above the cells.
        if (s.header) addSubview(s.header);
        if (s.footer) addSubview(s.footer);
    }
    // Must be cleared before layoutRows(), which returns at once while it is set.
    reloading_ = false;
    layoutRows();
}

void TableView::measureRows(Section& s, int section, int rows) {
    auto d = delegate();
    s.rowHeights.clear();
    // One entry more than there are rows: heights 44, 60, 44 give offsets 0, 44, 104, 148. Row i
    // spans offsets i to i + 1, and a section without rows still has the 0.
    s.rowOffsets.assign(1, 0);
    s.rowHeights.reserve(static_cast<size_t>(rows));
    s.rowOffsets.reserve(static_cast<size_t>(rows) + 1);
    for (int row = 0; row < rows; ++row) {
        const double h = heightOfRow(*this, d.get(), IndexPath::forRow(row, section));
        s.rowHeights.push_back(h);
        s.rowOffsets.push_back(s.rowOffsets.back() + h);
    }
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
    // Before the first load there is no old layout to animate from, and during a reload the nested
    // call does nothing.
    if (!loaded_ || reloading_) return reloadData();
    // The set drops repeated paths, so each deleted row is counted once.
    const std::set<IndexPath> gone(indexPaths.begin(), indexPaths.end());
    auto source = dataSource();
    // The data source must have dropped the rows before this call. Each section has to report its
    // old count less the deleted rows that existed: 5 rows with 2 deleted must now be 3, or the
    // table reloads without animation.
    bool matches = source && source->numberOfSectionsInTableView(*this) == numberOfSections();
    for (int section = 0; matches && section < numberOfSections(); ++section) {
        const auto dropped = std::count_if(
            gone.begin(), gone.end(), [&](const IndexPath& p) { return p.section == section && exists(p); });
        matches = source->numberOfRowsInSection(*this, section) == numberOfRowsInSection(section) - dropped;
    }
    if (!matches) return reloadData();

    // Each remaining row's old index, by its new index.
    std::vector<std::vector<int>> oldRow(sections_.size());
    // Deleting row 1 of four leaves {0, 2, 3}: new row 1 was old row 2.
    for (int section = 0; section < numberOfSections(); ++section)
        for (int row = 0; row < numberOfRowsInSection(section); ++row)
            if (!gone.count(IndexPath::forRow(row, section)))
                oldRow[static_cast<size_t>(section)].push_back(row);
    // Copied before measureRows() overwrites the offsets, as oldRect() needs the former places.
    const std::vector<Section> before = sections_;
    // Takes a path in the new numbering and gives the frame that row had before.
    auto oldRect = [&](const IndexPath& p) {
        const Section& s = before[static_cast<size_t>(p.section)];
        const auto row =
            static_cast<size_t>(oldRow[static_cast<size_t>(p.section)][static_cast<size_t>(p.row)]);
        return Rect{0, s.rowsTop() + s.rowOffsets[row], bounds().width(), s.rowHeights[row]};
    };
    // Takes an old path and gives the new one. The kept indexes ascend, so binary search works: in
    // {0, 2, 3} old row 3 is found at position 2, while old row 1 lands on 2, does not match and
    // gives nullopt.
    auto newPath = [&](const IndexPath& p) -> std::optional<IndexPath> {
        const auto& rows = oldRow[static_cast<size_t>(p.section)];
        auto it = std::lower_bound(rows.begin(), rows.end(), p.row);
        if (it == rows.end() || *it != p.row) return std::nullopt;
        return IndexPath::forRow(static_cast<int>(it - rows.begin()), p.section);
    };

    std::vector<std::shared_ptr<TableViewCell>> leaving;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    for (auto& [path, cell] : visible_) {
        if (auto moved = newPath(path)) {
            kept[*moved] = cell;
        } else {
            // Taken out of visible_, so layoutRows() does not recycle these cells; they stay in
            // the view until the animation has ended.
            leaving.push_back(cell);
        }
    }
    visible_ = std::move(kept);
    // The selection follows its row to the new number, or ends with a deleted row.
    selected_ = selected_ ? newPath(*selected_) : std::nullopt;
    touched_.reset();
    for (int section = 0; section < numberOfSections(); ++section)
        measureRows(sections_[static_cast<size_t>(section)], section,
                    source->numberOfRowsInSection(*this, section));
    // The rows take their new places (rows coming into view among them); the screen then moves
    // each from where it was.
    layoutRows();
    std::vector<std::pair<std::shared_ptr<TableViewCell>, Rect>> moves;
    for (auto& [path, cell] : visible_) {
        // layoutRows() has set the final frame. It is saved and the cell put back where its row
        // was, so the animation starts there; a row just come into view starts from its former
        // place too.
        moves.emplace_back(cell, cell->frame());
        cell->setFrame(oldRect(path));
    }
    // Their rows no longer exist, so these cells must not take touches while they leave.
    for (const auto& cell : leaving) cell->setUserInteractionEnabled(false);
    const double duration = animation == TableViewRowAnimation::None ? 0 : kRowAnimationDuration;
    // The table may be gone by the time the animation completes, so the completion holds it
    // weakly, but the leaving cells strongly.
    std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
    // The first block refers to locals of this method, so it has to run within this call; the
    // completion holds copies and may run later.
    View::animate(
        duration, 0, AnimationOptionNone,
        [&] {
            for (auto& [cell, to] : moves) cell->setFrame(to);
            for (const auto& cell : leaving) leave(*cell, animation);
        },
        [weak, leaving](bool) {
            auto table = weak.lock();
            for (const auto& cell : leaving) {
                // Undoes what leave() and the touch lock did, so the cell comes out of the pool
                // usable for another row.
                cell->setAlpha(1);
                cell->setUserInteractionEnabled(true);
                if (table) {
                    table->recycle(cell);
                } else {
                    cell->removeFromSuperview();
                }
            }
        });
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
    if (!loaded_ || reloading_) return reloadData();
    auto source = dataSource();
    const std::set<IndexPath> added(indexPaths.begin(), indexPaths.end());
    if (!source || source->numberOfSectionsInTableView(*this) != numberOfSections()) return reloadData();
    std::vector<int> rows(sections_.size());
    for (int section = 0; section < numberOfSections(); ++section)
        rows[static_cast<size_t>(section)] = numberOfRowsInSection(section);
    for (const IndexPath& p : added) {
        // Only rows after the old ones: then the new rows of a section are exactly those past its end.
        if (p.section < 0 || p.section >= numberOfSections() || p.row < numberOfRowsInSection(p.section))
            return reloadData();
        // With 3 old rows and paths 3 and 4 added, the section expects 5, which the data source
        // must report below.
        ++rows[static_cast<size_t>(p.section)];
    }
    for (int section = 0; section < numberOfSections(); ++section)
        if (source->numberOfRowsInSection(*this, section) != rows[static_cast<size_t>(section)])
            return reloadData();
    // Counts can agree although a path is wrong: paths 3 and 5 added to 3 rows also make 5, but
    // there is no row 5.
    for (const IndexPath& p : added)
        if (p.row >= rows[static_cast<size_t>(p.section)]) return reloadData();

    auto d = delegate();
    // Heights are appended in the set's order, so this relies on a section's paths coming in row
    // order. Offsets of the old rows stay valid, as nothing is inserted before them.
    for (const IndexPath& p : added) {
        Section& s = sections_[static_cast<size_t>(p.section)];
        const double h = heightOfRow(*this, d.get(), p);
        s.rowHeights.push_back(h);
        s.rowOffsets.push_back(s.rowOffsets.back() + h);
    }
    layoutRows();
    std::vector<std::pair<std::shared_ptr<TableViewCell>, Rect>> entering;
    for (auto& [path, cell] : visible_) {
        // Added rows outside the visible bounds have no cell here and need no animation.
        if (!added.count(path)) continue;
        entering.emplace_back(cell, cell->frame());
        // The cell starts in the state a deleted one would end in, then moves to the frame saved
        // above.
        leave(*cell, animation);
    }
    const double duration = animation == TableViewRowAnimation::None ? 0 : kRowAnimationDuration;
    View::animate(duration, 0, AnimationOptionNone, [&] {
        for (auto& [cell, to] : entering) {
            cell->setFrame(to);
            // Brings back the cells that leave() made transparent for Fade and None.
            cell->setAlpha(1);
        }
    });
}

// Puts a cell in its off-stage state, the end of a deletion and the start of an insertion. Fade
// and None change only the alpha, the others only the frame.
void TableView::leave(TableViewCell& cell, TableViewRowAnimation animation) {
    Rect frame = cell.frame();
    switch (animation) {
        case TableViewRowAnimation::Fade:
        case TableViewRowAnimation::None:
            cell.setAlpha(0);
            return;
        case TableViewRowAnimation::Right:
            frame.origin.x += frame.width();
            break;
        case TableViewRowAnimation::Left:
        case TableViewRowAnimation::Automatic:
            frame.origin.x -= frame.width();
            break;
        case TableViewRowAnimation::Top:
            frame.origin.y -= frame.height();
            break;
        case TableViewRowAnimation::Bottom:
            frame.origin.y += frame.height();
            break;
        case TableViewRowAnimation::Middle:
            // Collapses to the row's middle line: top 100 and height 44 become y 122 and height 0.
            frame = {frame.x(), frame.midY(), frame.width(), 0};
            break;
    }
    cell.setFrame(frame);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reuse_.find(identifier);
    // Null tells the data source that no pooled cell is free and it has to make one.
    if (it == reuse_.end() || it->second.empty()) return nullptr;
    // The cell recycled last is taken first, and leaves the pool so that it cannot serve two rows.
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
    cell->removeFromSuperview();
    // A cell without an identifier could not be asked for again, so it is not pooled.
    if (!cell->reuseIdentifier().empty()) reuse_[cell->reuseIdentifier()].push_back(cell);
}

int TableView::numberOfRowsInSection(int section) const {
    // An unknown section has 0 rows, which lets exists() check section and row in one comparison.
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(sections_[static_cast<size_t>(section)].rowHeights.size());
}

bool TableView::exists(const IndexPath& p) const {
    return p.row >= 0 && p.row < numberOfRowsInSection(p.section);
}

// Needs a path for which exists() holds; the indexes are not checked here.
double TableView::rowTop(const IndexPath& p) const {
    const Section& s = sections_[static_cast<size_t>(p.section)];
    return s.rowsTop() + s.rowOffsets[static_cast<size_t>(p.row)];
}

// Finds the half-open range of rows that touch y0 to y1, edges included. If the rows start at 0
// with offsets 0, 44, 88, 132, then 50 to 100 gives {1, 3}: row 1 is the first whose bottom is not
// above 50, row 2 the last whose top is not below 100. The offsets must hold at least one entry,
// as measureRows() ensures.
std::pair<int, int> TableView::rowsBetween(const Section& s, double y0, double y1) {
    const double base = s.rowsTop();
    const auto& offsets = s.rowOffsets;
    // offsets[i + 1] is the bottom of row i, offsets[i] its top.
    auto first = std::lower_bound(offsets.begin() + 1, offsets.end(), y0,
                                  [base](double bottom, double y) { return base + bottom < y; });
    auto end = std::upper_bound(offsets.begin(), offsets.end() - 1, y1,
                                [base](double y, double top) { return y < base + top; });
    const int from = static_cast<int>(first - (offsets.begin() + 1));
    // Only y0 greater than y1 could put the end before the start; max() makes that an empty range.
    return {from, std::max(from, static_cast<int>(end - offsets.begin()))};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& p) const {
    // A row that does not exist gives an empty rectangle rather than an out-of-range access.
    if (!exists(p)) return {};
    return {0, rowTop(p), bounds().width(),
            sections_[static_cast<size_t>(p.section)].rowHeights[static_cast<size_t>(p.row)]};
}

Rect TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<size_t>(section)];
    return {0, s.top, bounds().width(), s.headerHeight};
}

Rect TableView::rectForFooterInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<size_t>(section)];
    return {0, s.rowsTop() + s.rowsHeight(), bounds().width(), s.footerHeight};
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& p) const {
    // Null also for an existing row that is off screen, since only visible rows have cells.
    auto it = visible_.find(p);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const auto& [path, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    // The map is ordered by path, so the result is too, as in visibleCells().
    for (const auto& [path, cell] : visible_) paths.push_back(path);
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [path, c] : visible_)
        if (c.get() == &cell) return path;
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    // The right edge is already outside: on a 320-point table, x = 320 hits nothing.
    if (p.x < 0 || p.x >= bounds().width()) return std::nullopt;
    for (int section = 0; section < numberOfSections(); ++section) {
        const Section& s = sections_[static_cast<size_t>(section)];
        auto [first, end] = rowsBetween(s, p.y, p.y);
        for (int row = first; row < end; ++row) {
            IndexPath path = IndexPath::forRow(row, section);
            double top = rowTop(path);
            // On a shared edge rowsBetween() returns both neighbours. Top inclusive and bottom
            // exclusive leaves one: with 44-point rows from 0, y = 44 is row 1. Rows of height 0
            // are never hit.
            if (p.y >= top && p.y < top + s.rowHeights[static_cast<size_t>(row)]) return path;
        }
    }
    return std::nullopt;
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return nullptr;
    return sections_[static_cast<size_t>(section)].header;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return nullptr;
    return sections_[static_cast<size_t>(section)].footer;
}

// Moves the selection without telling the delegate, which touchesEnded() does. Only a visible cell
// is marked here; others get their mark in layoutRows().
void TableView::selectRowAtIndexPath(std::optional<IndexPath> p, bool animated) {
    if (selected_) {
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(false, animated);
    }
    // Passing nullopt or a row that does not exist clears the selection.
    selected_ = p && exists(*p) ? p : std::nullopt;
    if (selected_) {
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(true, animated);
    }
}

void TableView::deselectRowAtIndexPath(const IndexPath& p, bool animated) {
    if (auto cell = cellForRowAtIndexPath(p)) cell->setSelected(false, animated);
    // Forgets the selection only if p is the selected row; another row's selection stays.
    if (selected_ == p) selected_.reset();
}

void TableView::deleteRowBySwipe(const IndexPath& p) {
    if (!exists(p)) return;
    // The table only passes the request on. The data source has to change its data and then delete
    // the row or reload for it to disappear.
    if (auto source = dataSource()) source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, p);
}

void TableView::setEditing(bool editing, bool) {
    editing_ = editing;
    // Covers the cells on screen; rows that come into view later are switched in layoutRows().
    for (const auto& [path, cell] : visible_) showEditing(cell);
}

void TableView::showEditing(const std::shared_ptr<TableViewCell>& cell) {
    if (!editing_) {
        if (cell->isEditing()) cell->setEditing(false);
        return;
    }
    // The closure is handed to the cell, so it must not own that cell or the table holding it.
    std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
    std::weak_ptr<TableViewCell> weakCell = cell;
    cell->setEditing(true, [weak, weakCell] {
        auto table = weak.lock();
        auto row = weakCell.lock();
        if (!table || !row) return;
        // The path is looked up when the control is used, since deletions may have renumbered the
        // row since the closure was made.
        if (auto path = table->indexPathForCell(*row)) table->deleteRowBySwipe(*path);
    });
}

void TableView::placeTableViews() {
    double width = bounds().width();
    double y = 0;
    if (tableHeaderView_) {
        tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
        y = tableHeaderView_->frame().height();
    }
    for (auto& s : sections_) {
        // The tops of all sections are set before any section view is framed, because the rect
        // methods below read them.
        s.top = y;
        y = s.rowsTop() + s.rowsHeight() + s.footerHeight;
    }
    for (int section = 0; section < numberOfSections(); ++section) {
        const Section& s = sections_[static_cast<size_t>(section)];
        if (s.header) s.header->setFrame(rectForHeaderInSection(section));
        if (s.footer) s.footer->setFrame(rectForFooterInSection(section));
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame({0, y, width, tableFooterView_->frame().height()});
        y += tableFooterView_->frame().height();
    }
    setContentSize({width, y});
    // Takes the bounds rather than the content size, so the background stays behind the visible
    // part while scrolling.
    if (backgroundView_) backgroundView_->setFrame(bounds());
}

void TableView::layoutRows() {
    // sections_ may be half filled during a reload; reloadData() calls this again at its end.
    if (reloading_) return;
    placeTableViews();
    // The bounds move with the scroll position, so they are the visible part in the rows'
    // coordinates.
    Rect shown = bounds();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    std::vector<IndexPath> needed;
    for (int section = 0; section < numberOfSections(); ++section) {
        auto [first, end] = rowsBetween(sections_[static_cast<size_t>(section)], shown.minY(), shown.maxY());
        for (int row = first; row < end; ++row) {
            IndexPath p = IndexPath::forRow(row, section);
            // The range includes rows that merely touch an edge, so the overlap is tested again.
            if (!rectForRowAtIndexPath(p).intersects(shown)) continue;
            auto it = visible_.find(p);
            if (it != visible_.end()) {
                // Cells still needed move to kept, so what remains in visible_ after the loop has
                // gone out of view.
                kept.insert(*it);
                visible_.erase(it);
            } else {
                needed.push_back(p);
            }
        }
    }
    // Recycled before the data source is asked for new cells, so the ones that just left can be
    // dequeued at once.
    for (auto& [path, cell] : visible_) recycle(cell);
    visible_ = std::move(kept);
    for (auto& [path, cell] : visible_) cell->setFrame(rectForRowAtIndexPath(path));

    auto source = dataSource();
    if (!source) return;
    for (const IndexPath& p : needed) {
        auto cell = source->cellForRowAtIndexPath(*this, p);
        // The data source may have reloaded meanwhile; its own pass has placed the rows then.
        if (!cell || !exists(p) || visible_.count(p)) continue;
        cell->setFrame(rectForRowAtIndexPath(p));
        styleSeparator(*cell);
        showEditing(cell);
        cell->setSelected(selected_ == p);
        // At the bottom, above only the background view, so section headers and footers stay on
        // top.
        insertSubview(cell, backgroundView_ ? 1 : 0);
        // Recorded before the delegate is told, so a lookup from within its callback finds the
        // cell.
        visible_[p] = cell;
        if (auto d = delegate()) d->willDisplayCell(*this, cell, p);
    }
}

void TableView::layoutSubviews() {
    // The first layout loads the data, so a new table needs no reloadData() call.
    if (!loaded_) {
        reloadData();
    } else {
        layoutRows();
    }
}

void TableView::touchesBegan(Point p) {
    touched_.reset();
    // touched_ stays empty here, which makes the matching end or cancel do nothing.
    if (!allowsSelection_ || editing_) return;
    touched_ = indexPathForRowAtPoint(p);
    if (!touched_) return;
    if (auto cell = cellForRowAtIndexPath(*touched_)) cell->setHighlighted(true);
    if (auto d = delegate()) d->didHighlightRowAtIndexPath(*this, *touched_);
}

void TableView::touchesEnded(Point p) {
    auto touched = touched_;
    // Copied and cleared before the delegate is called, so a callback that changes the table meets
    // no pending touch.
    touched_.reset();
    if (!touched) return;
    if (auto cell = cellForRowAtIndexPath(*touched)) cell->setHighlighted(false);
    auto d = delegate();
    if (d) d->didUnhighlightRowAtIndexPath(*this, *touched);
    // The touch must end on the row where it began; otherwise the highlight is undone and nothing
    // is selected.
    if (indexPathForRowAtPoint(p) != touched) return;
    // Selected before the delegate hears of it, so the callback can deselect the row again.
    selectRowAtIndexPath(touched);
    if (d) d->didSelectRowAtIndexPath(*this, *touched);
}

// Undoes the highlight as touchesEnded() does, but never selects.
void TableView::touchesCancelled(Point) {
    auto touched = touched_;
    touched_.reset();
    if (!touched) return;
    if (auto cell = cellForRowAtIndexPath(*touched)) cell->setHighlighted(false);
    if (auto d = delegate()) d->didUnhighlightRowAtIndexPath(*this, *touched);
}

}  // namespace ui
