#pragma once

#include <memory>
#include <string>

#include "Classes/Forms/CommitScrollView.h"
#include "Classes/Forms/DynamicCommitView.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"

// A person filling in a form on the screen: every control is scrolled into sight before it is
// touched.
class FormDriver {
public:
    FormDriver(std::shared_ptr<DynamicCommitView> form, std::shared_ptr<ui::Window> window)
        : form(std::move(form)), input(std::move(window)) {}

    void reveal(const std::shared_ptr<ui::View>& view) {
        auto& scroll = *form->scrollView();
        const double height = scroll.bounds().height();
        const double most = std::max(0.0, scroll.contentSize().height - height);
        const double wanted = view->frame().y() - 20;
        scroll.setContentOffset({0, std::clamp(wanted, 0.0, most)});
    }
    bool tap(const std::shared_ptr<ui::View>& view) {
        reveal(view);
        return input.tapView(view);
    }
    bool typeInto(size_t field, const std::string& text) {
        return tap(form->fieldControl(field)) && input.typeText(text);
    }
    // The button of option k of a multiple-choice field.
    std::shared_ptr<CustomButton> optionButton(size_t field, size_t k) const {
        for (const auto& view : form->scrollView()->subviews()) {
            auto button = std::dynamic_pointer_cast<CustomButton>(view);
            if (button && button->rowId() == static_cast<int64_t>(field) &&
                button->netUrl() == std::to_string(k))
                return button;
        }
        return nullptr;
    }
    bool tick(size_t field, size_t k) { return tap(optionButton(field, k)); }
    // The text shown by a single-choice field.
    std::string choice(size_t field) const {
        auto label = std::dynamic_pointer_cast<ui::Label>(
            form->fieldControl(field)->viewWithTag(DynamicCommitView::kChoiceLabelTag));
        return label ? label->text() : std::string("(none)");
    }
    // Opens the picker panel of a single-choice field and turns it to a row.
    bool choose(size_t field, int row) {
        if (!tap(form->fieldControl(field))) return false;
        form->picker()->scrollToRow(row, 0);
        return true;
    }
    bool submit() { return tap(form->submitButton()); }

    std::shared_ptr<DynamicCommitView> form;
    ui::EventInjector input;
};
