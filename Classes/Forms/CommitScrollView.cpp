/*
 * Tells the form about touches that begin outside a drag, through a weak link, then lets the base
 * class handle them.
 */
#include "Classes/Forms/CommitScrollView.h"

#include "Classes/Forms/DynamicCommitView.h"

std::shared_ptr<CommitScrollView> CommitScrollView::create(ui::Rect frame) {
    return std::make_shared<CommitScrollView>(frame);
}

void CommitScrollView::touchesBegan(ui::Point p) {
    if (!isDragging()) {
        if (auto form = dynamicCommitViewController_.lock()) form->hiddenKeyBoard();
    }
    ui::ScrollView::touchesBegan(p);
}
