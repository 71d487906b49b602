#pragma once

#include <memory>
#include <optional>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/IndexPath.h"

// A forum button that carries the table position of its row and can take the input focus without a
// keyboard of its own: made first responder, it sends the keyboard down.
class TiebaButton : public ui::Button {
public:
    static std::shared_ptr<TiebaButton> create(ui::Rect frame = {});
    using ui::Button::Button;

    std::optional<ui::IndexPath> indexPath;

    bool canBecomeFirstResponder() const override { return true; }
};
