/*
 * Lays out one full-width button per title and reports a tap by the row's index. Titles and
 * callback may arrive before the view exists: they are kept until loadView builds the rows, and
 * later calls rebuild them at once.
 */
#include "Platform/UIKit/MoreListController.h"

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Screen.h"

namespace ui {

void MoreListController::showItems(const std::vector<std::string>& titles,
                                   std::function<void(size_t)> select) {
    titles_ = titles;
    select_ = std::move(select);
    if (isViewLoaded()) rebuild();
}

void MoreListController::loadView() {
    auto v = View::create(Screen::main().bounds());
    v->setBackgroundColor(Color::whiteColor());
    setView(v);
    rebuild();
}

void MoreListController::rebuild() {
    auto v = view();
    // Walks a copy, because removing a row changes the list of subviews.
    for (auto& s : std::vector<std::shared_ptr<View>>(v->subviews())) s->removeFromSuperview();
    for (size_t i = 0; i < titles_.size(); ++i) {
        auto row = Button::buttonWithType(ButtonType::Custom);
        // Row 2, for example, starts at 64 + 44 * 2 = 152.
        row->setFrame({0, 64 + kRowHeight * i, v->bounds().width(), kRowHeight});
        row->setTitle(titles_[i]);
        row->setTitleColor(Color::blackColor());
        // The row captures the callback and not this controller, so a tap never reaches back into
        // it.
        auto select = select_;
        row->addTarget(
            [select, i](Control&) {
                if (select) select(i);
            },
            ControlEventTouchUpInside);
        v->addSubview(row);
    }
}

}  // namespace ui
