#pragma once

#include <memory>
#include <string>

#include "Classes/ShareAndFunctions/RecommendTableView.h"
#include "Classes/ShareFunction/IOS7ViewController.h"

// The apps of one subject (ad.ws subjectApp) under a bar with a back button. A row that stands for
// another subject opens that subject's list; the banner's pictures open nothing here.
class RecommendSubjectView : public IOS7ViewController, public RecommendTableViewTarget {
public:
    const std::string& subjectId() const { return subjectId_; }
    void setSubjectId(std::string id) { subjectId_ = std::move(id); }

    void viewDidLoad() override;
    void backBtn();

    void goNext(const ns::Value& item) override;
    std::shared_ptr<ui::ViewController> presentingScreen() override { return shared_from_this(); }

    const std::shared_ptr<RecommendTableView>& tableView() const { return list_; }

private:
    std::string subjectId_;
    std::shared_ptr<RecommendTableView> list_;
};
