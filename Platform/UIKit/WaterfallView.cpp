/*
 * Shows items of varying height in equal columns, keeping views only for those in sight, with
 * pull-to-refresh above and a loading footer below. reloadData asks the data source for the
 * heights and computes a frame for each item; layoutItems then compares those frames with the
 * scroll position, moves views that left into reuse_ and asks the source for the ones now needed.
 * Scrolling repeats only that second step. A release far enough above the top calls pulled, and
 * the refresh state lasts until refreshEnded.
 */
#include "Platform/UIKit/WaterfallView.h"

#include <algorithm>

#include "Platform/UIKit/ScrollViewDelegate.h"

namespace ui {

// The view's own scroll delegate: a release past the header's height starts a refresh.
class WaterfallView::Pull : public ScrollViewDelegate {
public:
    explicit Pull(WaterfallView* owner) : owner_(owner) {}
    void scrollViewDidEndDragging(ScrollView& scrollView, bool) override {
        // Offsets above the content are negative, so this holds once the whole header has been
        // pulled into view.
        if (scrollView.contentOffset().y <= -kHeaderHeight) owner_->pulled();
    }

private:
    // A plain pointer, because the view owns this object through pull_ and a shared one back would
    // form a cycle.
    WaterfallView* owner_;
};

std::shared_ptr<WaterfallView> WaterfallView::create(Rect frame) {
    auto view = std::make_shared<WaterfallView>(frame);
    // The constructor doesn't connect pull_, so a view made without create wouldn't react to
    // pulls.
    view->setDelegate(view->pull_);
    return view;
}

WaterfallView::WaterfallView(Rect frame) : ScrollView(frame), pull_(std::make_shared<Pull>(this)) {
    setAlwaysBounceVertical(true);
    // Placed above the content's origin, where it is seen only when pulled down or when the top
    // inset makes room for it.
    header_ = View::create({0, -kHeaderHeight, frame.width(), kHeaderHeight});
    arrow_ = ImageView::create({20, 15, 30, 30});
    headerLabel_ = Label::create({60, 20, frame.width() - 80, 20});
    headerLabel_->setBackgroundColor(Color::clear());
    headerLabel_->setFont(Font::systemFont(13));
    headerLabel_->setText("下拉刷新");
    header_->addSubview(arrow_);
    header_->addSubview(headerLabel_);
    addSubview(header_);
    footer_ = View::create({0, 0, frame.width(), kFooterHeight});
    footerIndicator_ = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Gray);
    footerIndicator_->setFrame({frame.width() / 2 - 10, 12, 20, 20});
    footerIndicator_->setHidesWhenStopped(true);
    footer_->addSubview(footerIndicator_);
    addSubview(footer_);
}

int WaterfallView::numberOfColumns() const {
    // A square view counts as portrait.
    return bounds().width() > bounds().height() ? landscapeColumns_ : portraitColumns_;
}

// At least one column, as columnWidth divides by the count. Existing frames stay as they are until
// the next reloadData.
void WaterfallView::setColumns(int portrait, int landscape) {
    portraitColumns_ = std::max(1, portrait);
    landscapeColumns_ = std::max(1, landscape);
}

double WaterfallView::columnWidth() const {
    const int n = numberOfColumns();
    // n columns have n + 1 margins, counting both outer edges. For a margin of 10, say, two
    // columns in a width of 320 get (320 - 30) / 2 = 145 each.
    return (bounds().width() - kMargin * (n + 1)) / n;
}

void WaterfallView::reloadData() {
    for (auto& [index, view] : visible_) {
        view->removeFromSuperview();
        reuse_.push_back(view);
    }
    // Cleared together with frames_, since layoutItems uses the keys of visible_ as indexes into
    // frames_.
    visible_.clear();
    frames_.clear();
    if (loadingView_) {
        loadingView_->removeFromSuperview();
        loadingView_.reset();
    }
    auto source = dataSource_.lock();
    // A source that is gone or reports a negative count gives an empty layout.
    const int count = source ? std::max(0, source->numberOfViewsInCollectionView(*this)) : 0;
    const int n = numberOfColumns();
    const double width = columnWidth();
    std::vector<double> bottoms(static_cast<size_t>(n), 0);
    frames_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Takes the shortest column, the leftmost on a tie. With two columns, a margin of 10 and
        // heights 100, 50, 80, the first two items end at 110 and 60, so the third goes into the
        // second column at 70 and ends at 150.
        const size_t column =
            static_cast<size_t>(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
        double height = source->heightForViewAtIndex(i);
        // Written as a negation so that NaN is caught along with zero and negative heights; such
        // an item becomes a square.
        if (!(height > 0)) height = width;
        const Rect frame{kMargin + column * (width + kMargin), bottoms[column] + kMargin, width, height};
        bottoms[column] = frame.maxY();
        frames_.push_back(frame);
    }
    const double bottom = count ? *std::max_element(bottoms.begin(), bottoms.end()) + kMargin : 0;
    footer_->setFrame({0, bottom, bounds().width(), kFooterHeight});
    // A hidden footer takes up no scroll room.
    setContentSize({bounds().width(), bottom + (footer_->isHidden() ? 0 : kFooterHeight)});
    layoutItems();
}

// Returns the view last put aside, still with its old content, so the caller has to fill it again.
// When null comes back, the caller makes a new view.
std::shared_ptr<View> WaterfallView::dequeueReusableView() {
    if (reuse_.empty()) return nullptr;
    auto view = reuse_.back();
    reuse_.pop_back();
    return view;
}

std::vector<int> WaterfallView::visibleIndexes() const {
    std::vector<int> out;
    for (const auto& [index, view] : visible_) out.push_back(index);
    return out;
}

std::shared_ptr<View> WaterfallView::visibleViewAtIndex(int index) const {
    auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second;
}

void WaterfallView::layoutItems() {
    auto source = dataSource_.lock();
    const double top = contentOffset().y, bottom = top + bounds().height();
    for (auto it = visible_.begin(); it != visible_.end();) {
        const Rect& frame = frames_[static_cast<size_t>(it->first)];
        // A frame that just touches an edge counts as visible: with top at 100, one ending at 100
        // stays and one ending at 99 goes. Recycling comes before the loop below, so its requests
        // can already reuse these views.
        if (frame.maxY() < top || frame.y() > bottom) {
            it->second->removeFromSuperview();
            reuse_.push_back(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    if (!source) return;
    for (int i = 0; i < static_cast<int>(frames_.size()); ++i) {
        const Rect& frame = frames_[static_cast<size_t>(i)];
        if (frame.maxY() < top || frame.y() > bottom || visible_.count(i)) continue;
        // frame refers into frames_ across this call, so the data source must not call reloadData
        // from here.
        auto view = source->viewAtIndex(*this, i);
        // The item stays blank and is asked for again on the next pass.
        if (!view) continue;
        view->setFrame(frame);
        addSubview(view);
        visible_[i] = view;
    }
}

void WaterfallView::contentOffsetDidChange() {
    layoutItems();
}

// Refits the header and the loading view to the current size. Item frames aren't recomputed here;
// a new width needs reloadData.
void WaterfallView::layoutSubviews() {
    ScrollView::layoutSubviews();
    header_->setFrame({0, -kHeaderHeight, bounds().width(), kHeaderHeight});
    if (loadingView_) loadingView_->setFrame({0, 0, bounds().width(), bounds().height()});
}

void WaterfallView::pulled() {
    // A further pull during a refresh doesn't notify the delegate again.
    if (refreshing_) return;
    refreshing_ = true;
    headerLabel_->setText("正在刷新...");
    // The top inset keeps the header in view while refreshing, and the bottom inset is carried
    // over. The delegate is told last, when this state is complete, so it may call refreshEnded at
    // once.
    setContentInset({kHeaderHeight, 0, contentInset().bottom, 0});
    if (auto d = waterfallDelegate_.lock()) d->didTriggerRefresh(*this);
}

void WaterfallView::refreshEnded() {
    refreshing_ = false;
    headerLabel_->setText("下拉刷新");
    setContentInset({0, 0, contentInset().bottom, 0});
}

void WaterfallView::setFooterLoading(bool loading) {
    footerLoading_ = loading;
    if (loading)
        footerIndicator_->startAnimating();
    else
        footerIndicator_->stopAnimating();
}

// Null just removes the current one. The frame is set in layoutSubviews, and reloadData takes the
// view away again.
void WaterfallView::setLoadingView(std::shared_ptr<View> view) {
    if (loadingView_) loadingView_->removeFromSuperview();
    loadingView_ = std::move(view);
    if (loadingView_) addSubview(loadingView_);
}

// p is compared with the item frames, so it has to be in content coordinates, not relative to the
// visible area.
void WaterfallView::touchesEnded(Point p) {
    for (const auto& [index, view] : visible_) {
        if (!view->frame().contains(p)) continue;
        if (auto d = waterfallDelegate_.lock()) d->didSelectView(*this, *view, index);
        // Leaves the loop right after the callback, because the delegate may reload and change
        // visible_.
        return;
    }
}

}  // namespace ui
