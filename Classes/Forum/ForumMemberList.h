#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumRefreshHeader.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/Forum/TiebaService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PagedList.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TableView.h"

// The rows of one of the member's forum lists (his topics, replies, collections, messages), ten a
// page from the forum service, in the table that shows them, with the pull-to-refresh header, the
// empty-list view and the loading footer.
//
// The pages are a PagedList: a failed further page is asked for again, and a refresh makes every
// load still under way stale, so its rows can neither be appended after the refresh nor mixed into
// it; a further page is not asked for while another load runs.
// A table of the member's lists: the light background "f5f7fa", no separators, the owner its data
// source and delegate.
inline std::shared_ptr<ui::TableView> memberListTable(
    ui::Rect frame, const std::shared_ptr<ui::TableViewDataSource>& source,
    const std::shared_ptr<ui::TableViewDelegate>& delegate) {
    auto table = ui::TableView::create(frame, ui::TableViewStyle::Plain);
    table->setBackgroundColor(ForumLook::colour("f5f7fa"));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setDataSource(source);
    table->setDelegate(delegate);
    return table;
}

template <class Row>
class ForumMemberList : public std::enable_shared_from_this<ForumMemberList<Row>> {
public:
    using RowPtr = std::shared_ptr<Row>;
    // Both run on the worker: the request of a page for the member, and one reply item as a row.
    using Fetch = std::function<TiebaService::Reply(const std::string& userId, int page)>;
    using Read = std::function<Row(const ns::Value& item)>;

    static std::shared_ptr<ForumMemberList> create(Fetch fetch, Read read) {
        auto list = std::make_shared<ForumMemberList>();
        list->fetch_ = std::move(fetch);
        list->read_ = std::move(read);
        return list;
    }

    // The table, its empty-list view (hidden exactly while rows exist; none leaves it to the caller)
    // and the refresh header above its content.
    void attach(std::shared_ptr<ui::TableView> table, std::shared_ptr<ui::View> noResult) {
        table_ = std::move(table);
        noResult_ = std::move(noResult);
        std::weak_ptr<ForumMemberList> weak = this->shared_from_this();
        header_ = ForumRefreshHeader::create(table_, {[weak] {
                                                          if (auto self = weak.lock()) self->refresh();
                                                      },
                                                      [weak] {
                                                          auto self = weak.lock();
                                                          return self && self->reloading_;
                                                      },
                                                      [] { return ForumLook::localTimeNow(); }});
        header_->refreshLastUpdatedDate();
    }

    // Runs on the main thread after every successful page, with the reply, the page's number and
    // the local time ("yyyy-MM-dd HH:mm:ss") at which it was asked for.
    std::function<void(const ns::Value& reply, int page, const std::string& requestedAt)> onLoaded;

    // The automatic first refresh: the table is pulled down and, 0.4 s later, let go, so that the
    // header opens and refreshes as after a pull.
    void pullDown() {
        table_->setContentOffset({0, -ForumRefreshHeader::kTrigger}, true);
        std::weak_ptr<ForumMemberList> weak = this->shared_from_this();
        ns::RunLoop::main().performAfterDelay(0.4, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->header_->scrollViewDidScroll(*self->table_);
            self->header_->scrollViewDidEndDragging(*self->table_);
        });
    }

    // A pull: page 1 replaces the rows, the header stays open until it arrived.
    void refresh() {
        reloading_ = true;
        ui::Application::shared().setNetworkActivityIndicatorVisible(true);
        load(1, true);
    }

    // Page 1 without opening the header (a screen's first appearance).
    void loadFirstPage() { load(1, true); }

    // The row about to show: the last one asks for the next page while the count says there is one.
    void willDisplayRow(int row) {
        if (loading_ > 0 || static_cast<size_t>(row) + 1 != rows_.size()) return;
        const long long next = paging_.beginMore();
        if (next == 0) return;
        PublicMethod::setupTableFooterView(table_);
        load(static_cast<int>(next), false);
    }

    void scrolled(ui::ScrollView& table) {
        if (header_) header_->scrollViewDidScroll(table);
    }
    void endedDragging(ui::ScrollView& table) {
        if (header_) header_->scrollViewDidEndDragging(table);
    }

    // Takes the row out after the service removed it: one fewer on the server, and the page
    // before when the last page went. A row no longer listed (a refresh replaced the rows, and with
    // them the count) changes nothing.
    void removeRow(const RowPtr& row) {
        if (std::erase(rows_, row) == 0) return;
        paging_.rowRemoved();
        reloadTable();
    }

    const std::vector<RowPtr>& rows() const { return rows_; }
    const RowPtr& row(int index) const { return rows_.at(static_cast<size_t>(index)); }
    int totalCount() const { return static_cast<int>(paging_.totalNum()); }
    // The last page shown.
    int currPage() const { return static_cast<int>(paging_.index()); }
    bool isReloading() const { return reloading_; }
    bool isLoading() const { return loading_ > 0; }
    const std::shared_ptr<ForumRefreshHeader>& header() const { return header_; }

private:
    struct Page {
        int number = 1;
        bool replace = false;
        long long generation = 0;
        TiebaService::Reply reply;
        std::string requestedAt;
        bool hasItems = false;
        std::vector<RowPtr> rows;
    };

    void load(int number, bool replace) {
        auto page = std::make_shared<Page>();
        page->number = replace ? static_cast<int>(paging_.beginAt(1)) : number;
        page->replace = replace;
        page->generation = paging_.generation();
        page->requestedAt = ForumLook::localTimeNow();
        ++loading_;
        const std::string userId = AppState::shared().userId;
        std::weak_ptr<ForumMemberList> weak = this->shared_from_this();
        Fetch fetch = fetch_;
        Read read = read_;
        ns::RunLoop::main().detach([weak, page, userId, fetch, read] {
            page->reply = fetch(userId, page->number);
            if (TiebaService::succeeded(page->reply)) {
                page->hasItems = (*page->reply)["item"].isArray();
                for (const ns::Value& item : TiebaReader::items(*page->reply, "item"))
                    page->rows.push_back(std::make_shared<Row>(read(item)));
            }
            ns::RunLoop::main().postAndWait([weak, page] {
                if (auto self = weak.lock()) self->apply(*page);
            });
        });
    }

    void apply(const Page& page) {
        --loading_;
        const bool arrived = TiebaService::succeeded(page.reply);
        const bool current = paging_.finish(page.generation, page.number, arrived,
                                            arrived ? TiebaReader::listCount(*page.reply) : 0);
        if (current && arrived) {
            if (page.hasItems) {
                if (page.replace) rows_.clear();
                rows_.insert(rows_.end(), page.rows.begin(), page.rows.end());
            }
            reloadTable();
            if (onLoaded) onLoaded(*page.reply, page.number, page.requestedAt);
        }
        if (current && page.replace && reloading_) {
            reloading_ = false;
            header_->scrollViewDataSourceDidFinishedLoading(*table_);
        }
        if (loading_ == 0) {
            ui::Application::shared().setNetworkActivityIndicatorVisible(false);
            table_->setTableFooterView(nullptr);
        }
    }

    void reloadTable() {
        if (noResult_) noResult_->setHidden(!rows_.empty());
        table_->reloadData();
    }

    Fetch fetch_;
    Read read_;
    std::vector<RowPtr> rows_;
    PagedList paging_{10};
    int loading_ = 0;  // loads under way, stale ones among them
    bool reloading_ = false;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::View> noResult_;
    std::shared_ptr<ForumRefreshHeader> header_;
};
