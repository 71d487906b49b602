#pragma once

#include <memory>
#include <string>

namespace ui {
class ImageView;
}

// A queued picture download: main() (on the queue's thread) reads the address and hands the
// picture to the view on the main thread, when the view still exists.
class ImageLoader {
public:
    ImageLoader(std::string url, std::weak_ptr<ui::ImageView> view);
    void main();

private:
    std::string url_;
    std::weak_ptr<ui::ImageView> view_;
};
