#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/WebView.h"

// The web page of one feed item, with a back button on a bottom bar.
class DynamicRSSDetailView : public IOS7ViewController {
public:
    const std::string& link() const { return link_; }
    void setLink(std::string link) { link_ = std::move(link); }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // The address loaded for a link: trimmed of white space and line breaks; nothing when that is
    // no web address (http or https).
    static std::optional<std::string> pageAddress(const std::string& link);

    void viewDidLoad() override;
    void backBtn();

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }

private:
    std::string link_;
    std::string title_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::Button> backButton_;
};
