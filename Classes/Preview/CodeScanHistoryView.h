#pragma once

#include <memory>
#include <string>

#include "Classes/Preview/CommonDialog.h"
#include "Classes/Preview/ScanDialogs.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TableView.h"

// "历史记录": the scan history as the file held it when the screen loaded, newest first. A row
// opens its entry again as the scanner routes it, from the app details stored at the scan and
// without the camera or the platform; the delete button clears the history and the files of
// scanned apps that are not in the platform user's list.
class CodeScanHistoryView : public IOS7ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ui::AlertViewDelegate {
public:
    static constexpr double kRowHeight = 50;
    static constexpr double kLastRowHeight = 58;
    static constexpr int kClearAlertTag = 2;
    static constexpr int kTitleTag = 1;
    static constexpr int kTimeTag = 2;

    // An entry's time as its row shows it at a moment: "HH:mm" on the same day, else "MM/dd"
    // (local time); empty when the entry holds no readable time.
    static std::string timeText(const ns::Value& time, ns::Date now);

    void viewDidLoad() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // Opens an entry's address as the scanner would route it.
    void openEntry(const std::string& url);
    void appDetailAlert(const ns::Value& app);
    void httpUrlOpenAlert(const std::string& text);
    void alerCloseBtn();
    void alertViewBtn();
    void alertDownloadBtn();

    void deleteBtn();
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;
    void deleteHistory();
    void backBtn();

    const ns::Array& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ui::Button>& deleteButton() const { return deleteButton_; }
    const std::shared_ptr<CommonDialog>& dialog() const { return shown_.dialog; }
    const std::shared_ptr<ui::Button>& closeButton() const { return shown_.buttons.close; }
    const std::shared_ptr<ui::Button>& previewButton() const { return shown_.buttons.preview; }
    const std::shared_ptr<ui::Button>& openButton() const { return shown_.buttons.open; }
    const std::string& appId() const { return appId_; }
    const std::string& appUrl() const { return appUrl_; }

private:
    std::shared_ptr<CodeScanHistoryView> self();
    ScanDialogs::Actions dialogActions();

    ns::Array totalArray_;
    std::shared_ptr<ui::TableView> myTableView_;
    std::shared_ptr<ui::Button> deleteButton_;
    std::string appId_;
    std::string appUrl_;
    ScanDialogs::Shown shown_;
};
