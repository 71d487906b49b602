#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Classes/Forum/MyImageView.h"
#include "Classes/Forum/TiebaTopicInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A topic of the forum home drawn as a card: author, time, title, text, up to three thumbnails (the
// third with the picture count), a like and a comment button. The card is inset 8 points at the top
// and on each side of the row, so cards stand apart.
class TiebaListCell : public ui::TableViewCell {
public:
    static std::shared_ptr<TiebaListCell> create();
    TiebaListCell();

    struct Actions {
        std::function<void()> like, comment;
        std::function<void(int thumbnail)> thumbnail;
    };
    // Fills the card for the topic in a table of that width; returns the row's height.
    double fill(const TiebaTopicInfo& topic, double tableWidth, const Actions& actions);
    // The like button's title and picture for the topic's like state.
    void showLike(const TiebaTopicInfo& topic);

    const std::shared_ptr<ui::Button>& goodButton() const { return good_; }
    const std::shared_ptr<ui::Button>& commentButton() const { return comment_; }
    const std::array<std::shared_ptr<MyImageView>, 3>& thumbnails() const { return thumbs_; }
    const std::shared_ptr<ui::Button>& countBadge() const { return badge_; }

    static std::string countTitle(const std::string& count, const std::string& zero);

private:
    std::shared_ptr<ui::View> card_;
    std::shared_ptr<ui::ImageView> avatar_;
    std::shared_ptr<ui::Label> name_, time_, title_, text_;
    std::array<std::shared_ptr<MyImageView>, 3> thumbs_;
    std::shared_ptr<ui::Button> badge_, good_, comment_;
    Actions actions_;
};
