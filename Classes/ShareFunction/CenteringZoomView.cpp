/*
 * Layout and zooming meet in zoomedView(), which the subclass supplies: the zoom callback returns
 * that view, and layoutSubviews() recentres it after the base layout, keeping its current size.
 * The view must exist before the first layout, as its pointer is used unchecked.
 */
#include "Classes/ShareFunction/CenteringZoomView.h"

CenteringZoomView::CenteringZoomView(ui::Rect frame) : ui::ScrollView(frame) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setMinimumZoomScale(kMinimumZoom);
    setMaximumZoomScale(kMaximumZoom);
}

void CenteringZoomView::layoutSubviews() {
    ui::ScrollView::layoutSubviews();
    auto view = zoomedView();
    view->setFrame(centeredFrameForSize(view->frame().size));
}

ui::Rect CenteringZoomView::centeredFrameForSize(ui::Size size) const {
    ui::EdgeInsets inset = contentInset();
    double roomWidth = bounds().width() - inset.left - inset.right;
    double roomHeight = bounds().height() - inset.top - inset.bottom;
    // With 320 of room, a width of 200 gives x = 60; a width of 400 gives 0.
    double x = size.width < roomWidth ? (roomWidth - size.width) / 2 : 0;
    double y = size.height < roomHeight ? (roomHeight - size.height) / 2 : 0;
    return {x, y, size.width, size.height};
}

std::shared_ptr<ui::View> CenteringZoomView::viewForZoomingInScrollView(ui::ScrollView&) {
    return zoomedView();
}
