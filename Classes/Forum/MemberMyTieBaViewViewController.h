#pragma once

#include <memory>
#include <string>

#include "Classes/Config/TiebaInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

// The member's forum hub ("我的贴吧"): his posts, the browsing history, his collections and his
// messages with the count of new ones. The screens it opens wear the member centre's bar colour
// and describe the last forum the client opened.
class MemberMyTieBaViewViewController : public IOS7ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
public:
    MemberMyTieBaViewViewController() = default;
    ~MemberMyTieBaViewViewController() override;

    static constexpr int kPostsRow = 1, kHistoryRow = 2, kCollectionsRow = 3, kMessagesRow = 4;

    void viewDidLoad() override;
    void backBtn();
    void updateNewMessageShow(const std::string& count);

    int numberOfRowsInSection(ui::TableView& table, int section) override { return 5; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& path) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

    // The forum record the hub's screens get: the saved forum page in the member centre's colour.
    std::shared_ptr<TiebaInfo> forumRecord() const;
    const std::string& newMsgCount() const { return newMsgCount_; }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }

private:
    void initTopView();
    void push(const std::shared_ptr<ui::ViewController>& screen);

    ns::Value dict_;
    std::string newMsgCount_;
    std::shared_ptr<ui::TableView> myTableView_;
};
