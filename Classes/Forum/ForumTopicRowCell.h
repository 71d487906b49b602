#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A row of the member's topics or collected topics: the title wrapped at characters, the forum
// under it, the time beside the forum (topics only), the comment count on the right and a
// separator on the row's bottom edge.
class ForumTopicRowCell : public ui::TableViewCell {
public:
    static std::shared_ptr<ForumTopicRowCell> create(const std::string& reuseIdentifier);
    using ui::TableViewCell::TableViewCell;

    struct Texts {
        std::string title, tiebaName, commentNum;
        std::optional<std::string> subTime;  // none: no time label, the count level with the forum
    };
    // The comment count of a topic: blue 12-point digits after the count picture, not touchable.
    static std::shared_ptr<ui::Button> makeCountButton();
    // Lays the row out for a table of that width; returns its height.
    double fill(const Texts& texts, double width);

    const std::shared_ptr<ui::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<ui::Label>& forumLabel() const { return forum_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return time_; }
    const std::shared_ptr<ui::Button>& countButton() const { return count_; }
    const std::shared_ptr<ui::View>& separator() const { return line_; }

    // The title stretches with the content (narrower in the table's edit mode) and the count keeps
    // its distance to the right edge.
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<ui::Label> title_, forum_, time_;
    std::shared_ptr<ui::Button> count_;
    std::shared_ptr<ui::View> line_;
};
