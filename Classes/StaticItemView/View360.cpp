/*
 * Steps through a list of pictures as a finger moves, which gives the impression of turning an
 * object. build places one image view and shows the first picture; touchesMoved then compares each
 * x with the last one and picks the step method. Both step methods draw through showCurrent and
 * share curImageIndex_, which wraps at either end of totalArray_.
 */
#include "Classes/StaticItemView/View360.h"

#include <algorithm>

#include "Classes/Config/ConfigValue.h"
#include "Classes/StaticItemView/ComponentStyle.h"

std::shared_ptr<View360> View360::create(ui::Rect frame, std::shared_ptr<View360Info> info) {
    auto view = std::make_shared<View360>(frame, std::move(info));
    view->build();
    return view;
}

View360::View360(ui::Rect frame, std::shared_ptr<View360Info> info)
    : ui::View(frame), view360Info_(std::move(info)) {}

void View360::build() {
    totalArray_ = view360Info_->itemArray;
    ComponentStyle::applyItemBackground(*this, view360Info_->bgType, view360Info_->bgColor,
                                        view360Info_->bgPic, view360Info_->bgAlpha);
    imageView_ = ui::ImageView::create();
    // Touches go to this view, which steps the pictures.
    imageView_->setUserInteractionEnabled(false);
    addSubview(imageView_);
    showNextImage();
}

void View360::showCurrent() {
    const ns::Value& entry = totalArray_[static_cast<size_t>(curImageIndex_)];
    auto picture = ComponentStyle::resourcePicture(ConfigValue::text(entry, "pic"));
    imageView_->setImage(picture);
    // Without a picture there is no size to scale from, so the image view keeps its previous
    // frame.
    if (!picture) return;
    double w = frame().width(), h = frame().height();
    double pw = picture->size().width, ph = picture->size().height;
    // The cap of 1.0 keeps small pictures at their own size. A 600x300 picture in a 300x200 view
    // gets min(0.5, 0.67, 1) = 0.5, so it is drawn 300x150 at (0, 25).
    double s = std::min({w / pw, h / ph, 1.0});
    imageView_->setFrame({(w - pw * s) / 2, (h - ph * s) / 2, pw * s, ph * s});
}

void View360::showNextImage() {
    int n = static_cast<int>(totalArray_.size());
    // Guards both the array access in showCurrent and the modulo by n.
    if (n == 0) return;
    showCurrent();
    curImageIndex_ = (curImageIndex_ + 1) % n;
}

void View360::showPriviousImage() {
    int n = static_cast<int>(totalArray_.size());
    if (n == 0) return;
    showCurrent();
    curImageIndex_ = (curImageIndex_ - 1) % n;
    // The remainder of a negative number is negative in C++: from index 0 of 4 pictures, -1 % 4 is
    // -1, and adding 4 gives 3, the last one.
    if (curImageIndex_ < 0) curImageIndex_ += n;
}

void View360::touchesBegan(ui::Point p) {
    locationX_ = convertPointToView(p, imageView_.get()).x;
}

void View360::touchesMoved(ui::Point p) {
    double x = convertPointToView(p, imageView_.get()).x;
    if (x < locationX_)
        showNextImage();
    else
        showPriviousImage();
    // Moving the reference point makes the next event judge direction from here; the distance
    // moved does not matter, as one event steps one picture.
    locationX_ = x;
}
