#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/AlertViewDelegate.h"

// An alert view that hands the index of the pressed button (cancel 0, the other 1) to a callback.
class AlertBlock : public ui::AlertView, public ui::AlertViewDelegate {
public:
    using Block = std::function<void(long buttonIndex)>;

    // initWithTitle:message:cancelButtonTitle:otherButtonTitles:block: — at most one other button.
    static std::shared_ptr<AlertBlock> create(std::string title, std::string message,
                                              std::string cancelButtonTitle,
                                              std::optional<std::string> otherButtonTitle, Block block);

    const Block& block() const { return block_; }
    void setBlock(Block block) { block_ = std::move(block); }

    void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

private:
    Block block_;
};
