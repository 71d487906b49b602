#include "Classes/Shop/AddressLook.h"

#include "Classes/ShareFunction/iToast.h"
#include "Platform/UIKit/Image.h"

namespace AddressLook {

std::shared_ptr<ui::ImageView> picture(ui::Rect frame, const std::string& name) {
    auto view = ui::ImageView::create(frame);
    view->setImage(ui::Image::imageNamed(name));
    return view;
}

void toastTop(const std::string& text) {
    iToast::showText(text, iToast::Top, 1000);
}

}  // namespace AddressLook
