#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"

// The member's own comment on a product: its score, its text and the shop's reply.
class ProductCommentDetailView : public IOS7ViewController {
public:
    static std::shared_ptr<ProductCommentDetailView> create(std::string commentId);

    const std::string& commentId() const { return commentId_; }
    void setCommentId(std::string id) { commentId_ = std::move(id); }

    void viewDidLoad() override;
    void refreshData();
    // Draws the comment of a reply.
    void loadView(const ns::Value& reply);
    void backBtn();

private:
    std::string commentId_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
};
