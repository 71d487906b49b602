/*
 * Shows an annotation as its image, a user-location dot or a drawn pin, and passes a finished
 * touch on to the map as a selection.
 */
#include "Platform/Map/AnnotationView.h"

#include "Platform/Map/MapView.h"
#include "Platform/UIKit/Canvas.h"

namespace mk {

namespace {
constexpr double kPinWidth = 16;
constexpr double kPinHeight = 24;
}  // namespace

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : ui::View({0, 0, kPinWidth, kPinHeight}),
      annotation_(std::move(annotation)),
      reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(ui::Color::clear());
}

void AnnotationView::setImage(std::shared_ptr<const ui::Image> image) {
    image_ = std::move(image);
    // The centre is read before the resize and put back after it, so a new size spreads around the
    // same point.
    ui::Point c = center();
    if (image_)
        setBounds({0, 0, image_->size().width, image_->size().height});
    else
        setBounds({0, 0, kPinWidth, kPinHeight});
    setCenter(c);
}

void AnnotationView::touchesEnded(ui::Point) {
    // The map is held weakly, so a touch after it is gone does nothing.
    if (auto map = map_.lock()) map->selectAnnotation(annotation_);
}

void AnnotationView::draw(ui::Canvas& canvas) {
    ui::Rect b = bounds();
    if (image_) {
        canvas.drawImage(*image_, b);
        return;
    }
    bool user = dynamic_cast<const UserLocation*>(annotation_.get()) != nullptr;
    if (user) {
        canvas.fillEllipse(b.insetBy(b.width() / 4, b.height() / 3), ui::Color::rgba(0.1, 0.4, 1));
        return;
    }
    // At 16 by 24 the stem runs from (8, 16) to (8, 24), below a head 16 across.
    canvas.drawLine({b.midX(), b.width()}, {b.midX(), b.maxY()}, ui::Color::darkGrayColor(), 2);
    canvas.fillEllipse({0, 0, b.width(), b.width()}, ui::Color::redColor());
}

}  // namespace mk
