#pragma once

#include <memory>

#include "Classes/Config/MapProViewInfo.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/WebView.h"

// The web map component (module type code 5008): the map address's page on white, with a
// loading indicator from each load's start to its end or failure.
class MapProView : public ui::View, public ui::WebViewDelegate {
public:
    static std::shared_ptr<MapProView> create(ui::Rect frame, std::shared_ptr<MapProViewInfo> info);
    MapProView(ui::Rect frame, std::shared_ptr<MapProViewInfo> info);

    const std::shared_ptr<ui::WebView>& mapView() const { return mapView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void didFailLoadWithError(ui::WebView& webView, const ui::Error& error) override;

    // The centre toast of a failed load, when the error has a text.
    static void toastLoadError(const ui::Error& error);

private:
    void build();

    std::shared_ptr<MapProViewInfo> info_;
    std::shared_ptr<ui::WebView> mapView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
