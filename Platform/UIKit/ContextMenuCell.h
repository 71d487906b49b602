#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/PanGestureRecognizer.h"
#include "Platform/UIKit/TableViewCell.h"

namespace ui {

class ContextMenuCell;

// What a row with a swipe-out menu tells its owner.
class ContextMenuCellDelegate {
public:
    virtual ~ContextMenuCellDelegate() = default;
    virtual void contextMenuWillShow(ContextMenuCell& cell) {}
    virtual void contextMenuDidShow(ContextMenuCell& cell) {}
    virtual void contextMenuWillHide(ContextMenuCell& cell) {}
    virtual void contextMenuDidHide(ContextMenuCell& cell) {}
    // Whether the menu may follow the finger.
    virtual bool shouldShowMenuOptionsView(ContextMenuCell& cell) { return true; }
    virtual void moreOptionsButtonTapped(ContextMenuCell& cell) {}
    virtual void deleteButtonTapped(ContextMenuCell& cell) {}
};

// A table row whose content slides aside at a leftward swipe and shows two buttons at the row's right
// end, each kButtonWidth wide: the more button and, at the far right, the delete button, each with a
// 30 x 30 picture at (15, 25). The row reports its menu as shown as soon as a leftward swipe begins,
// then asks its delegate whether the menu may follow the finger; released past half the menu it
// opens, else it closes. The row's content goes into actualContentView.
class ContextMenuCell : public TableViewCell {
public:
    static constexpr double kButtonWidth = 60;
    static constexpr double kAnimationDuration = 0.2;

    static std::shared_ptr<ContextMenuCell> create(std::string reuseIdentifier);
    explicit ContextMenuCell(std::string reuseIdentifier);
    // Makes the menu and the pan recogniser; create() calls it.
    void setUp();

    void setDelegate(std::weak_ptr<ContextMenuCellDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<ContextMenuCellDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<View>& actualContentView() const { return actualContentView_; }
    const std::shared_ptr<Button>& moreOptionsButton() const { return moreButton_; }
    const std::shared_ptr<Button>& deleteButton() const { return deleteButton_; }
    void setMenuPictures(const std::string& morePicture, const std::string& deletePicture);
    const std::shared_ptr<PanGestureRecognizer>& panRecognizer() const { return pan_; }

    bool isMenuShown() const { return menuShown_; }
    // Opens or closes the menu; the delegate hears will and did, the completion runs at the end.
    void setMenuOptionsViewHidden(bool hidden, bool animated, std::function<void()> completion = nullptr);

    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    void handlePan(PanGestureRecognizer& pan);
    double menuWidth() const { return 2 * kButtonWidth; }
    void slideTo(double x, bool animated, std::function<void()> completion);

    std::weak_ptr<ContextMenuCellDelegate> delegate_;
    std::shared_ptr<View> actualContentView_;
    std::shared_ptr<View> menuView_;
    std::shared_ptr<Button> moreButton_;
    std::shared_ptr<Button> deleteButton_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    bool menuShown_ = false;
    bool following_ = false;
    double startX_ = 0;
};

}  // namespace ui
