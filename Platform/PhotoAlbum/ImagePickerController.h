#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ViewController.h"

namespace ui {

class ImagePickerController;

enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1 };

// What the person picked: the picture as taken or stored, and, when editing was allowed, the
// square that he moved and scaled it into.
struct PickedMedia {
    std::shared_ptr<const Image> originalImage;
    std::shared_ptr<const Image> editedImage;
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(ImagePickerController& picker, const PickedMedia& info) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker) {}
};

// The system picture picker. There is no camera and no photo library here: the camera is a
// picture set by whoever runs the program (none: the device has no camera), and the library is
// the photo album's pictures (PhotoAlbum), or two sample pictures of the platform while the album
// holds none. The picker shows what it offers and buttons a person taps, with the same steps as
// the platform's: choose or take a picture, then, when editing is allowed, confirm the square
// crop ("选取" / "使用照片"). "取消" cancels at any step.
class ImagePickerController : public ViewController {
public:
    static bool isSourceTypeAvailable(ImagePickerSourceType type);
    // The picture the camera takes; nullptr: no camera.
    static void setCameraPicture(std::shared_ptr<const Image> picture);

    void setSourceType(ImagePickerSourceType type) { sourceType_ = type; }
    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    bool allowsEditing() const { return allowsEditing_; }
    void setShowsCameraControls(bool shows) { showsCameraControls_ = shows; }
    bool showsCameraControls() const { return showsCameraControls_; }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> d) { delegate_ = std::move(d); }

    // The pictures the library offers, in order.
    static std::vector<std::shared_ptr<const Image>> libraryPictures();
    // The square crop of the editing step: the centred square of the picture.
    static std::shared_ptr<const Image> squareCrop(const Image& picture);

    void loadView() override;

    // The buttons' actions.
    void pickLibraryPicture(size_t index);
    void takePicture();
    void usePicture();
    void cancel();

    // The picture waiting in the editing step, if any.
    const std::shared_ptr<const Image>& chosen() const { return chosen_; }

private:
    void showChoices();
    void showEditing();
    void finish();
    std::shared_ptr<Button> addTextButton(Rect frame, const std::string& title, std::function<void()> action);

    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    bool showsCameraControls_ = true;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
    std::shared_ptr<const Image> chosen_;
    std::shared_ptr<View> stage_;
};

}  // namespace ui
