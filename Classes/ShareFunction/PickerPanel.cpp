/*
 * Builds the panel in one pass, bar first and picker below it, and returns the three views for the
 * caller to place and keep. The callbacks run straight from the two bar buttons; nothing here
 * hides the panel, so that is left to them.
 */
#include "Classes/ShareFunction/PickerPanel.h"

namespace {

std::shared_ptr<ui::BarButtonItem> borderedItem(const std::string& title, std::function<void()> action) {
    auto item = std::make_shared<ui::BarButtonItem>();
    item->title = title;
    item->style = ui::BarButtonItemStyle::Bordered;
    // Wraps the callback because the bar button passes itself as an argument that the callback
    // does not take.
    item->action = [action = std::move(action)](ui::BarButtonItem&) { action(); };
    return item;
}

}  // namespace

PickerPanel PickerPanel::create(ui::Rect frame, std::function<void()> cancel, std::function<void()> done,
                                std::weak_ptr<ui::PickerViewDataSource> dataSource,
                                std::weak_ptr<ui::PickerViewDelegate> delegate, const ButtonTints& tints) {
    const double width = frame.width();
    PickerPanel panel;
    panel.view = ui::View::create(frame);
    panel.view->setBackgroundColor(ui::Color::whiteColor());

    panel.bar = ui::NavigationBar::create();
    panel.bar->setFrame({0, 0, width, ui::NavigationBar::kHeight});
    ui::NavigationItem item;
    item.leftBarButtonItem = borderedItem("取消", std::move(cancel));
    item.rightBarButtonItem = borderedItem("完成", std::move(done));
    panel.bar->showItem(item, {}, nullptr);
    if (tints.cancel) panel.bar->leftButton()->setTitleColor(*tints.cancel);
    if (tints.done) panel.bar->rightButton()->setTitleColor(*tints.done);
    panel.view->addSubview(panel.bar);

    // The frame's height is not consulted, so the caller has to leave room for the bar plus 216
    // points.
    panel.picker = ui::PickerView::create({0, ui::NavigationBar::kHeight, width, 216});
    panel.picker->setShowsSelectionIndicator(true);
    // Both are handed over as weak pointers, so the caller has to keep their owners alive.
    panel.picker->setDataSource(std::move(dataSource));
    panel.picker->setDelegate(std::move(delegate));
    panel.view->addSubview(panel.picker);
    return panel;
}
