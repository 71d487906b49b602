#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/PageControl.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/ScrollViewDelegate.h"

// Told by the emote keyboard what its keys do.
class EmoteInputViewDelegate {
public:
    virtual ~EmoteInputViewDelegate() = default;
    virtual void emoteAdd(const std::string& code) = 0;
    virtual void emoteDel() = 0;
};

// The emote keyboard in the place of the keyboard: fifty emote keys on three pages of three rows of
// seven, a page indicator and a bottom bar with the delete key.
class EmoteInputView : public ui::ImageView, public ui::ScrollViewDelegate {
public:
    static constexpr int kKeys = 50;

    // initWithFrame:
    static std::shared_ptr<EmoteInputView> create(ui::Rect frame);
    using ui::ImageView::ImageView;

    std::weak_ptr<EmoteInputViewDelegate> delegate;

    // A key's action: the emote code "#(name)" of the face list's name whose picture the key shows.
    void emoteBtn(int keyNumber);
    void deleteBtn();
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    const std::shared_ptr<ui::ScrollView>& baseScrollView() const { return baseScrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::Button>& deleteButton() const { return delete_; }

private:
    void initEmoteView();

    std::shared_ptr<ui::ScrollView> baseScrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<ui::Button> delete_;
};
