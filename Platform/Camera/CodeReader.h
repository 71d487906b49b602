#pragma once

#include <filesystem>
#include <memory>

#include "Platform/Camera/CodeReaderDelegate.h"
#include "Platform/Camera/CodeScanner.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ViewController.h"

namespace camera {

// The camera code reader: a screen whose view shows the live camera picture under an overlay and
// which reports the codes it decodes to its delegate. There is no camera here: frames are pictures
// handed to it (a file or a bitmap); a frame is looked at only while the reader runs.
class CodeReader : public ui::ViewController {
public:
    void loadView() override;

    CodeScanner& scanner() { return scanner_; }
    void setReaderDelegate(std::weak_ptr<CodeReaderDelegate> d) { delegate_ = std::move(d); }
    void setCameraOverlayView(std::shared_ptr<ui::View> overlay);
    const std::shared_ptr<ui::View>& cameraOverlayView() const { return overlay_; }

    void setShowsZBarControls(bool v) { showsControls_ = v; }
    bool showsZBarControls() const { return showsControls_; }
    void setTracksSymbols(bool v) { tracksSymbols_ = v; }
    bool tracksSymbols() const { return tracksSymbols_; }
    // -1 off, 0 automatic, 1 on.
    void setCameraFlashMode(int mode) { flashMode_ = mode; }
    int cameraFlashMode() const { return flashMode_; }
    void setSupportedOrientationsMask(unsigned mask) { orientations_ = mask; }
    unsigned supportedOrientationsMask() const { return orientations_; }

    // The camera view: start() and stop() of the live picture.
    void start() { running_ = true; }
    void stop() { running_ = false; }
    bool isRunning() const { return running_; }

    // A camera frame. While running, the frame shows and is decoded; symbols found go to the delegate.
    // Returns whether the frame was looked at.
    bool captureFrame(const render::Bitmap& frame);
    bool capturePicture(const std::filesystem::path& file);

private:
    void report(const std::vector<CodeSymbol>& symbols);

    CodeScanner scanner_;
    std::weak_ptr<CodeReaderDelegate> delegate_;
    std::shared_ptr<ui::ImageView> preview_;
    std::shared_ptr<ui::View> overlay_;
    bool showsControls_ = true;
    bool tracksSymbols_ = true;
    int flashMode_ = 0;
    unsigned orientations_ = 2;
    bool running_ = false;
};

}  // namespace camera
