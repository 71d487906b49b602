#pragma once

#include <memory>

#include "Classes/Forum/EmoteInputView.h"
#include "Classes/Forum/PhotoInputView.h"

// The photo and the emote panel of a forum input bar: each made on first use, below the bar, and
// then one shown at a time.
struct ForumInputPanels {
    std::shared_ptr<PhotoInputView> photo;
    std::shared_ptr<EmoteInputView> emote;

    // Shows the photo panel (photos) or the emote panel in `owner` at `frame`, below `bar`, and
    // hides the other.
    void show(bool photos, ui::View& owner, const std::shared_ptr<ui::View>& bar, ui::Rect frame,
              const std::shared_ptr<ui::ViewController>& parentController,
              std::weak_ptr<PhotoInputViewDelegate> photoDelegate,
              std::weak_ptr<EmoteInputViewDelegate> emoteDelegate);
};
