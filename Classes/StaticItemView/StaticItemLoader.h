#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/CommonItemInfo.h"
#include "Classes/StaticItemView/ComponentLoaderRules.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/ViewController.h"

class EkPageControl;
class MainController;

// Draws the component items of a page into its scrolling body: parses the item with its
// record's parser, fixes its height by the loader's frame rule against the body height, creates
// the component at the item's frame, gives it the page and returns the item's bottom edge.
// The page keeps the loader for its own life: it holds the gallery, animation and panorama
// controllers whose views the body shows.
class StaticItemLoader {
public:
    StaticItemLoader(double bodyHeight, std::shared_ptr<ui::View> scrollView,
                     std::weak_ptr<MainController> page);

    // Whether a module type code is drawn by this loader family.
    static bool handles(int moduleType);
    // The item's bottom edge; 0 for a code of no loader here.
    double loadItem(const ns::Value& item);

    double loadTableView(const ns::Value& item, ComponentLoaderRules::Component component);
    double loadNineView(const ns::Value& item, ComponentLoaderRules::Component component);
    double load360ViewWithItem(const ns::Value& item);
    double load720ViewWithItem(const ns::Value& item);
    double loadMapViewWithItem(const ns::Value& item);
    double loadPicTextViewWithItem(const ns::Value& item);
    double loadWebViewWithItem(const ns::Value& item);
    double loadMapProViewWithItem(const ns::Value& item);
    // Server-backed modules: parsed and placed by their rule; their views are not part of this
    // library, so nothing is drawn for them here.
    double loadModuleWithItem(const ns::Value& item, ComponentLoaderRules::Component component);
    double loadPicGalleryViewWithItem(const ns::Value& item, ComponentLoaderRules::Component component);
    double loadAnimationViewWithItem(const ns::Value& item);

    // The value-changed action of a gallery's page control: one step toward the control's page.
    static void changePage(EkPageControl& control);

    const std::vector<std::shared_ptr<ui::ViewController>>& galleryViews() const { return galleryViews_; }
    const std::vector<std::shared_ptr<ui::ViewController>>& panoramaViews() const { return panoramaViews_; }

private:
    // The item's background alone, for a gallery or animation without pictures; its bottom edge.
    double addBackgroundOnly(const CommonItemInfo& info, ui::Rect frame);

    double bodyHeight_;
    std::shared_ptr<ui::View> scrollView_;
    std::weak_ptr<MainController> page_;
    std::vector<std::shared_ptr<ui::ViewController>> galleryViews_;
    std::vector<std::shared_ptr<ui::ViewController>> panoramaViews_;
};
