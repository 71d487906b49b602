/*
 * Creates the two input panels on demand and switches between them.
 */
#include "Classes/Forum/ForumInputPanels.h"

void ForumInputPanels::show(bool photos, ui::View& owner, const std::shared_ptr<ui::View>& bar,
                            ui::Rect frame, const std::shared_ptr<ui::ViewController>& parentController,
                            std::weak_ptr<PhotoInputViewDelegate> photoDelegate,
                            std::weak_ptr<EmoteInputViewDelegate> emoteDelegate) {
    // The frame, controller and delegate count only when a panel is made; later calls just change
    // which one is visible.
    if (photos && !photo) {
        photo = PhotoInputView::create(frame, parentController);
        photo->delegate = std::move(photoDelegate);
        owner.insertSubviewBelowSubview(photo, bar);
    }
    if (!photos && !emote) {
        emote = EmoteInputView::create(frame);
        emote->delegate = std::move(emoteDelegate);
        owner.insertSubviewBelowSubview(emote, bar);
    }
    // Either panel may not exist yet, hence the null tests.
    if (photo) photo->setHidden(!photos);
    if (emote) emote->setHidden(photos);
}
