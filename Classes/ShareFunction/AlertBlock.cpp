/*
 * Builds an alert that is its own delegate, so a button press comes back to clickedButtonAtIndex
 * and goes on to the stored block. create does not show the alert.
 */
#include "Classes/ShareFunction/AlertBlock.h"

std::shared_ptr<AlertBlock> AlertBlock::create(std::string title, std::string message,
                                               std::string cancelButtonTitle,
                                               std::optional<std::string> otherButtonTitle, Block block) {
    auto alert = std::make_shared<AlertBlock>();
    alert->setTitle(std::move(title));
    alert->setMessage(std::move(message));
    alert->setDelegate(alert);
    // Cancel is added first to get index 0; with an empty cancel title the other button is the
    // first one instead.
    if (!cancelButtonTitle.empty()) alert->addButtonWithTitle(cancelButtonTitle);
    if (otherButtonTitle) alert->addButtonWithTitle(*otherButtonTitle);
    alert->block_ = std::move(block);
    return alert;
}

void AlertBlock::clickedButtonAtIndex(ui::AlertView&, long index) {
    if (block_) block_(index);
}
