#pragma once

#include <memory>

#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/IndexPath.h"

// A thumbnail of a topic card; it knows the row of its topic.
class MyImageView : public ui::ImageView {
public:
    using ui::ImageView::ImageView;
    ui::IndexPath indexPath;
};
