#pragma once

#include <memory>

#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/View.h"

class DirectionView;

// Told where a photo slot is dragged to and where it is let go.
class DirectionDelegate {
public:
    virtual ~DirectionDelegate() = default;
    virtual void toucheMovedWith(DirectionView& view, ui::Point location, ui::GestureRecognizer& gesture) = 0;
    virtual void toucheDidEndMoved(DirectionView& view, ui::Point location,
                                   ui::GestureRecognizer& gesture) = 0;
};

// The slot of one chosen photo, which a long press picks up to drag it to another place.
class DirectionView : public ui::View {
public:
    // initWithFrame:
    static std::shared_ptr<DirectionView> create(ui::Rect frame);
    using ui::View::View;

    std::weak_ptr<DirectionDelegate> delegate;
    int index() const { return index_; }
    void setIndex(int index) {
        if (index != index_) index_ = index;
    }

    // The long press: picked up at its start (half transparent), moved, let go at its end.
    void pressedLong(ui::GestureRecognizer& gesture);

private:
    int index_ = 0;
    ui::Point pressPoint_;
};
