#include "Classes/Preview/PreViewLoginView.h"

#include "Platform/UIKit/Color.h"

PreViewLoginView::PreViewLoginView() {
    setTitle("PreViewLoginView");
}

void PreViewLoginView::viewDidLoad() {
    view()->setBackgroundColor(ui::Color::whiteColor());
}
