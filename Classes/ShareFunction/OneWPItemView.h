#pragma once

#include <any>
#include <memory>

#include "Classes/ShareFunction/OneWPItemViewDelegate.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"

// The picture view of one gallery page: a spinner turns while there is no picture.
class OneWPItemView : public ui::ImageView {
public:
    static std::shared_ptr<OneWPItemView> create(ui::Rect frame);
    explicit OneWPItemView(ui::Rect frame);

    std::shared_ptr<OneWPItemViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<OneWPItemViewDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    // A full-screen picture: the content mode stays as the owner set it.
    bool isDetail() const { return isDetail_; }
    void setIsDetail(bool d) { isDetail_ = d; }
    // The record of the picture shown, kept for the owner.
    const std::any& object() const { return object_; }
    void setObject(std::any o) { object_ = std::move(o); }

    // Shows the picture (stopping the spinner) or, given none, starts the spinner.
    void setImage(std::shared_ptr<const ui::Image> image) override;
    void activityIndicatorStartAnimating();
    void activityIndicatorStopAnimating();

    void touchesEnded(ui::Point p) override;

private:
    std::weak_ptr<OneWPItemViewDelegate> delegate_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    bool isDetail_ = false;
    std::any object_;
};
