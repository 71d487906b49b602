/*
 * Keeps a region of the world and places the annotation views, the user's view and the callout
 * over it. convertCoordinate turns the region and the view's bounds into points, and placeViews
 * applies it to every pin, so changes of region, annotations or layout all end there. Selecting an
 * annotation builds its callout, places it and then may shift the region to show it whole.
 */
#include "Platform/Map/MapView.h"

#include <algorithm>

#include "Platform/UIKit/Canvas.h"
#include "Platform/UIKit/Label.h"

namespace mk {

namespace {
constexpr double kCalloutHeight = 44;
// The room an opened callout keeps from the map's edges.
constexpr double kCalloutMargin = 8;

// How far the map's content must move along one axis so that [low, high] lies in [min, max]; a
// span longer than the room shows its start.
double shiftInto(double low, double high, double min, double max) {
    // With room from 8 to 312, a callout spanning 200 to 330 gives -18 and one spanning -20 to 100
    // gives 28.
    if (low < min || high - low > max - min) return min - low;
    if (high > max) return max - high;
    return 0;
}
}  // namespace

std::shared_ptr<MapView> MapView::create(ui::Rect frame) {
    return std::make_shared<MapView>(frame);
}

MapView::MapView(ui::Rect frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::rgba(0.93, 0.92, 0.88));
    // Pins outside the region are still placed, at points beyond the bounds, and clipping hides
    // them.
    setClipsToBounds(true);
}

void MapView::setShowsUserLocation(bool s) {
    showsUserLocation_ = s;
    if (s && !userView_) {
        userView_ = makeView(userLocation_);
    } else if (!s && userView_) {
        userView_->removeFromSuperview();
        userView_.reset();
    }
    placeViews();
}

// The region is taken as given and shown at once; a caller who wants its shape to match the view
// calls regionThatFits first.
void MapView::setRegion(const Region& region, bool) {
    region_ = region;
    placeViews();
}

// Only ever widens: a 1 by 1 degree region in a 320 by 480 view wants a ratio of 0.667, so
// latitude grows to 1.5. An empty view or span comes back unchanged, which avoids dividing by
// zero.
Region MapView::regionThatFits(const Region& region) const {
    Region r = region;
    double w = bounds().width(), h = bounds().height();
    if (w <= 0 || h <= 0 || r.span.latitudeDelta <= 0 || r.span.longitudeDelta <= 0) return r;
    double wanted = w / h;  // longitude span per latitude span on the flat projection
    double have = r.span.longitudeDelta / r.span.latitudeDelta;
    if (have < wanted)
        r.span.longitudeDelta = r.span.latitudeDelta * wanted;
    else
        r.span.latitudeDelta = r.span.longitudeDelta / wanted;
    return r;
}

ui::Point MapView::convertCoordinate(Coordinate c) const {
    double w = bounds().width(), h = bounds().height();
    double left = region_.center.longitude - region_.span.longitudeDelta / 2;
    // Latitude grows upwards but y grows downwards, so y is measured from the region's top edge.
    double top = region_.center.latitude + region_.span.latitudeDelta / 2;
    return {(c.longitude - left) / region_.span.longitudeDelta * w,
            (top - c.latitude) / region_.span.latitudeDelta * h};
}

std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<Annotation>& a) {
    std::shared_ptr<AnnotationView> view;
    if (auto d = delegate_.lock()) view = d->viewForAnnotation(*this, a);
    if (!view) view = std::make_shared<AnnotationView>(a, std::string());
    // shared_from_this needs a map already owned by a shared_ptr, so views cannot be made in the
    // constructor.
    view->map_ = std::static_pointer_cast<MapView>(shared_from_this());
    addSubview(view);
    return view;
}

// annotations_ and views_ run in parallel: index i in one belongs to index i in the other, so both
// must grow together.
void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    for (const auto& a : annotations) {
        annotations_.push_back(a);
        views_.push_back(makeView(a));
    }
    placeViews();
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const Annotation* a) const {
    if (userView_ && a == userLocation_.get()) return userView_;
    for (size_t i = 0; i < annotations_.size(); ++i)
        if (annotations_[i].get() == a) return views_[i];
    return nullptr;
}

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& a, bool) {
    deselectAnnotation();
    auto view = viewForAnnotation(a.get());
    if (!view) return;
    selected_ = a;
    if (!view->canShowCallout()) return;
    auto title = ui::Label::create({8, 4, 0, 20});
    title->setText(a->title());
    title->setFont(ui::Font::boldSystemFont(15));
    title->setTextColor(ui::Color::whiteColor());
    auto subtitle = ui::Label::create({8, 24, 0, 16});
    subtitle->setText(a->subtitle());
    subtitle->setFont(ui::Font::systemFont(12));
    subtitle->setTextColor(ui::Color::whiteColor());
    title->sizeToFit();
    subtitle->sizeToFit();
    // The wider text sets the width: a title of 90, a subtitle of 120 and an accessory of 29 give
    // 16 + 120 + 37 = 173.
    double textWidth = std::max(title->frame().width(), subtitle->frame().width());
    double accessoryWidth = 0;
    auto& accessory = view->rightCalloutAccessoryView();
    if (accessory) accessoryWidth = accessory->frame().width() + 8;
    double width = 16 + textWidth + accessoryWidth;
    callout_ = ui::View::create({0, 0, width, kCalloutHeight});
    callout_->setBackgroundColor(ui::Color::rgba(0.1, 0.1, 0.1, 0.85));
    callout_->layer().cornerRadius = 6;
    title->setFrame({8, 4, textWidth, 20});
    subtitle->setFrame({8, 24, textWidth, 16});
    callout_->addSubview(title);
    callout_->addSubview(subtitle);
    if (accessory) {
        ui::Rect f = accessory->frame();
        accessory->setFrame(
            {width - f.width() - 6, (kCalloutHeight - f.height()) / 2, f.width(), f.height()});
        callout_->addSubview(accessory);
    }
    addSubview(callout_);
    // revealCallout reads the callout's frame, so the callout must be placed over its pin first.
    placeViews();
    revealCallout();
}

void MapView::revealCallout() {
    const ui::Rect c = callout_->frame();
    const double w = bounds().width(), h = bounds().height();
    const double dx = shiftInto(c.minX(), c.maxX(), kCalloutMargin, w - kCalloutMargin);
    const double dy = shiftInto(c.minY(), c.maxY(), kCalloutMargin, h - kCalloutMargin);
    if ((dx == 0 && dy == 0) || w <= 0 || h <= 0) return;
    // The centre moves against the content: dx of -18 in a 320-wide view spanning 10 degrees adds
    // 0.5625 to the longitude. Latitude takes the other sign because y points down.
    region_.center.longitude -= dx / w * region_.span.longitudeDelta;
    region_.center.latitude += dy / h * region_.span.latitudeDelta;
    placeViews();
}

void MapView::deselectAnnotation() {
    if (callout_) callout_->removeFromSuperview();
    callout_.reset();
    selected_.reset();
}

// Pins go first, since the callout is placed from its pin's frame, with a gap of 4 above it.
void MapView::placeViews() {
    for (size_t i = 0; i < annotations_.size(); ++i)
        views_[i]->setCenter(convertCoordinate(annotations_[i]->coordinate()));
    if (userView_) {
        userView_->setHidden(!userLocation_->isKnown());
        userView_->setCenter(convertCoordinate(userLocation_->coordinate()));
    }
    if (callout_ && selected_) {
        auto view = viewForAnnotation(selected_.get());
        ui::Rect pin = view->frame();
        callout_->setCenter({pin.midX(), pin.minY() - kCalloutHeight / 2 - 4});
        bringSubviewToFront(callout_);
    }
}

void MapView::layoutSubviews() {
    placeViews();
}

// The grid belongs to the view, not the world: its lines stay put when the region moves.
void MapView::draw(ui::Canvas& canvas) {
    ui::Rect b = bounds();
    // Parallels and meridians every tenth of the region.
    ui::Color line = ui::Color::rgba(0.8, 0.78, 0.72);
    for (int i = 1; i < 10; ++i) {
        double x = b.width() * i / 10, y = b.height() * i / 10;
        canvas.drawLine({x, 0}, {x, b.height()}, line, 1);
        canvas.drawLine({0, y}, {b.width(), y}, line, 1);
    }
}

}  // namespace mk
