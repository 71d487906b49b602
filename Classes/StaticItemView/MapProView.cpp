/*
 * Shows one web address in a web view with a loading indicator over it. The static factory makes
 * the object first and then builds its subviews; the build starts the load, and the web view's
 * delegate calls switch the indicator off on success or failure. A failure also passes its text on
 * to a toast.
 */
#include "Classes/StaticItemView/MapProView.h"

#include "Classes/ShareFunction/iToast.h"

std::shared_ptr<MapProView> MapProView::create(ui::Rect frame, std::shared_ptr<MapProViewInfo> info) {
    // The view must already be owned by a shared pointer when build() runs, since build() calls
    // shared_from_this(); the constructor would be too early.
    auto view = std::make_shared<MapProView>(frame, std::move(info));
    view->build();
    return view;
}

MapProView::MapProView(ui::Rect frame, std::shared_ptr<MapProViewInfo> info)
    : ui::View(frame), info_(std::move(info)) {}

void MapProView::build() {
    double w = frame().width();
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::whiteColor());
    mapView_ = ui::WebView::create({0, 0, w, frame().height()});
    mapView_->setBackgroundColor(ui::Color::whiteColor());
    mapView_->setScalesPageToFit(true);
    mapView_->setDelegate(
        std::shared_ptr<ui::WebViewDelegate>(shared_from_this(), static_cast<ui::WebViewDelegate*>(this)));
    addSubview(mapView_);
    dicView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    // Centred horizontally at a fixed 100 from the top: a width of 320 gives x = 140.
    dicView_->setFrame({(w - 40) / 2, 100, 40, 40});
    dicView_->setHidesWhenStopped(true);
    addSubview(dicView_);
    dicView_->startAnimating();
    // The map address is a full address of its own: it is loaded as it is.
    mapView_->loadRequest(info_->mapURL);
}

void MapProView::webViewDidStartLoad(ui::WebView&) {
    dicView_->startAnimating();
}

void MapProView::webViewDidFinishLoad(ui::WebView&) {
    dicView_->stopAnimating();
}

void MapProView::didFailLoadWithError(ui::WebView&, const ui::Error& error) {
    dicView_->stopAnimating();
    toastLoadError(error);
}

void MapProView::toastLoadError(const ui::Error& error) {
    if (error.localizedDescription.empty()) return;
    auto toast = iToast::makeToast(error.localizedDescription);
    toast->setToastPosition(iToast::Center);
    toast->setToastDuration(1000);
    toast->show();
}
