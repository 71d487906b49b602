#pragma once

#include <array>
#include <memory>

#include "Classes/ShareAndFunctions/RecommendTableView.h"
#include "Classes/ShareFunction/IOS7ViewController.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

// The recommendation wall: a bar with a close button, three tabs (recommend, downTop, need), and
// under them the tab's list, made when its tab is first chosen.
class RecommendMainView : public IOS7ViewController, public RecommendTableViewTarget {
public:
    static std::shared_ptr<RecommendMainView> create() { return std::make_shared<RecommendMainView>(); }

    void viewDidLoad() override;
    // button1: / button2: / button3:
    void selectTab(int n);
    void closeBtn();

    void goNext(const ns::Value& item) override;
    bool answersTopRecImageBtn() const override { return true; }
    void topRecImageBtn(const ns::Value& subject) override;
    std::shared_ptr<ui::ViewController> presentingScreen() override { return shared_from_this(); }

    // The list of tab n (1 to 3); none before the tab was first chosen.
    const std::shared_ptr<RecommendTableView>& tableView(int n) const { return lists_.at(n - 1); }
    const std::shared_ptr<ui::Button>& tabButton(int n) const { return buttons_.at(n - 1); }

private:
    std::array<std::shared_ptr<ui::Button>, 3> buttons_;
    std::array<std::shared_ptr<RecommendTableView>, 3> lists_;
    std::shared_ptr<ui::ImageView> bgImageView_;
    std::shared_ptr<ui::ImageView> tabStrip_;
};
