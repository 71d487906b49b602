#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/StoreProductViewController.h"

namespace ns {
class Timer;
}
namespace ui {
class ActivityIndicatorView;
class Button;
class Label;
class ScrollView;
}  // namespace ui
class RecommendGalleryView;
class ShareView;

// The detail of one recommended app (ad.ws detail): icon, name, stars, category and size,
// downloads, price with the download button, the screenshot strip that grows into the gallery, the
// folding description and the related apps; the bar's share button shows the share sheet.
class RecommendDetailView : public IOS7ViewController, public ui::StoreProductViewControllerDelegate {
public:
    static constexpr double kBodyHeight = 416;
    static constexpr double kFoldedHeight = 38;
    static constexpr int kGrowTicks = 100;
    static constexpr double kGrowInterval = 0.003;

    // The detail request without the device identifier: appId, type, id, subjectId.
    void setDetailDict(ns::Value request) { detailDict_ = std::move(request); }
    const ns::Value& detailDict() const { return detailDict_; }
    const ns::Value& dataDict() const { return dataDict_; }

    void viewDidLoad() override;
    void backBtn();
    void shareBtn();
    void appDownLoadBtn();
    void galleryBtn(const std::shared_ptr<ui::Button>& button);
    void foldBtn();
    void appRecommendBtn(const std::string& id);
    // The gallery's (hidden) page control moved to that page.
    void changePage(long page);

    // The share texts of an app's detail reply (text, title, link, description).
    struct ShareTexts {
        std::string text, title, url, description;
    };
    static ShareTexts shareTexts(const ns::Value& data, const std::string& clientName,
                                 const ns::Value& copyright, const std::string& serviceBaseUrl);

    double labelHeight() const { return labelHeight_; }
    const std::shared_ptr<ui::ScrollView>& body() const { return body_; }
    const std::shared_ptr<ui::View>& descriptionBox() const { return descriptionBox_; }
    const std::shared_ptr<ui::View>& relatedBox() const { return relatedBox_; }
    const std::shared_ptr<ui::Button>& foldButton() const { return foldButton_; }
    const std::shared_ptr<ui::ScrollView>& screenshotStrip() const { return strip_; }
    const std::shared_ptr<RecommendGalleryView>& galleryView() const { return galleryView_; }
    const std::shared_ptr<ShareView>& shareView() const { return shareView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return spinner_; }

    void productViewControllerDidFinish(ui::StoreProductViewController& controller) override;

private:
    std::shared_ptr<RecommendDetailView> me() {
        return std::static_pointer_cast<RecommendDetailView>(shared_from_this());
    }
    void loadData(const ns::Value& request);
    void reloadTable();
    void buildScreenshots(double W);
    void buildRelatedApps(double W);
    void galleryTimer(const std::shared_ptr<ui::Button>& button);

    ns::Value detailDict_;
    ns::Value dataDict_;
    double labelHeight_ = 0;
    std::shared_ptr<ui::ScrollView> body_;
    std::shared_ptr<ui::ScrollView> strip_;
    std::shared_ptr<ui::View> descriptionBox_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::View> relatedBox_;
    std::shared_ptr<ui::Button> foldButton_;
    std::shared_ptr<RecommendGalleryView> galleryView_;
    std::shared_ptr<ns::Timer> growTimer_;
    int ticks_ = 0;
    std::shared_ptr<ShareView> shareView_;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
};
