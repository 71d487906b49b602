#include "Classes/Forum/ForumRefreshHeader.h"

#include "Classes/Forum/ForumLook.h"

std::shared_ptr<ForumRefreshHeader> ForumRefreshHeader::create(const std::shared_ptr<ui::ScrollView>& table,
                                                               Delegate delegate) {
    const ui::Rect bounds = table->bounds();
    auto header =
        std::make_shared<ForumRefreshHeader>(ui::Rect{0, -bounds.height(), bounds.width(), bounds.height()});
    header->delegate_ = std::move(delegate);
    header->setBackgroundColor(ForumLook::colour("ebedf0"));
    header->status_ = ForumLook::makeLabel(13, "7a7c80", true);
    header->status_->setTextAlignment(ui::TextAlignment::Center);
    header->status_->setFrame({0, bounds.height() - 48, bounds.width(), 20});
    header->status_->setText("下拉刷新");
    header->addSubview(header->status_);
    header->updated_ = ForumLook::makeLabel(12, "abaeb2");
    header->updated_->setTextAlignment(ui::TextAlignment::Center);
    header->updated_->setFrame({0, bounds.height() - 28, bounds.width(), 20});
    header->addSubview(header->updated_);
    table->addSubview(header);
    return header;
}

void ForumRefreshHeader::scrollViewDidScroll(ui::ScrollView& table) {
    if (delegate_.isLoading && delegate_.isLoading()) return;
    status_->setText(table.contentOffset().y <= -kTrigger ? "释放立即刷新" : "下拉刷新");
}

void ForumRefreshHeader::scrollViewDidEndDragging(ui::ScrollView& table) {
    const bool loading = delegate_.isLoading && delegate_.isLoading();
    if (loading || table.contentOffset().y > -kTrigger) return;
    status_->setText("正在刷新");
    ui::EdgeInsets inset = table.contentInset();
    inset.top = kHold;
    table.setContentInset(inset);
    if (delegate_.didTrigger) delegate_.didTrigger();
}

void ForumRefreshHeader::scrollViewDataSourceDidFinishedLoading(ui::ScrollView& table) {
    ui::EdgeInsets inset = table.contentInset();
    inset.top = 0;
    table.setContentInset(inset);
    if (table.contentOffset().y < 0) table.setContentOffset({0, 0}, true);
    status_->setText("下拉刷新");
    refreshLastUpdatedDate();
}

void ForumRefreshHeader::refreshLastUpdatedDate() {
    updated_->setText("最后更新: " + (delegate_.lastUpdated ? delegate_.lastUpdated() : std::string()));
}
