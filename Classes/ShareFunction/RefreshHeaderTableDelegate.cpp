/*
 * Hands the table's scroll events on to the refresh header. A subclass must set refreshHeader_
 * before the table scrolls, as it is used without a null check.
 */
#include "Classes/ShareFunction/RefreshHeaderTableDelegate.h"

void RefreshHeaderTableDelegate::scrollViewDidScroll(ui::ScrollView& scrollView) {
    refreshHeader_->handleDidScroll(scrollView);
}

void RefreshHeaderTableDelegate::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    refreshHeader_->handleDidEndDragging(scrollView);
}

void RefreshHeaderTableDelegate::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    refreshHeader_->handleDidEndDecelerating(scrollView);
}
