#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Classes/Member/MemberCollectRecords.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// "我的收藏": what the member collected in the app, in a tab for each module the app has (news
// "资讯", products "商品", forum topics "帖子"). Each tab loads its list in one request when it is
// chosen; a row opens its item, a swipe deletes it from the collection.
class MemberMyCollectView : public IOS7ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
public:
    enum class Tab { News, Products, Topics };
    static constexpr int kFirstTabTag = 8888;
    using Row = std::variant<CollectedNewsInfo, CollectedProductInfo, TiebaMyCollectListInfo>;

    void viewDidLoad() override;

    void btnCLicked(CustomButton& button);
    void refreshData();
    void reloadTable();
    void deleteRow(const std::string& rowId);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                            const ui::IndexPath& indexPath) override;
    void backBtn();

    // The tabs of an app by its module flags, in order.
    static std::vector<Tab> tabsFor(const std::string& info, const std::string& product,
                                    const std::string& tieba);
    static std::string tabTitle(Tab tab);
    Tab selectedTab() const { return rowArray_.at(static_cast<size_t>(selectedNum_ - kFirstTabTag)); }

    const std::vector<Tab>& rowArray() const { return rowArray_; }
    int selectedNum() const { return selectedNum_; }
    const std::vector<Row>& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& tipsLabel() const { return tipsLabel_; }
    const std::shared_ptr<ui::View>& topTabView() const { return topTabView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

private:
    // What a load brought: the rows, or a failure with the text to show in their place.
    struct Loaded {
        std::vector<Row> rows;
        std::string failure;
    };
    std::shared_ptr<MemberMyCollectView> self();
    void buildTable();
    void loadData(Tab tab, unsigned generation);
    void showLoaded(unsigned generation, const Loaded& loaded);
    // Worker: the deletion and its message; whether the list is to be loaded again.
    static bool deleteFavor(Tab tab, const ns::Value& request);
    void deleteDone(unsigned generation, bool reload);
    static Loaded load(Tab tab, const ns::Value& request);
    static std::string emptyText(Tab tab);
    static double topicHeight(const TiebaMyCollectListInfo& topic, std::shared_ptr<ui::View>* content);

    std::vector<Tab> rowArray_;
    int selectedNum_ = kFirstTabTag;
    std::string underlineColor_;
    std::shared_ptr<ui::View> topTabView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> tipsLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::vector<Row> totalArray_;
    // Each load and deletion is of one generation: a result of an earlier tab is dropped.
    unsigned generation_ = 0;
};
