/*
 * Turns a page's component records into views on its scroll view and reports the y at which each
 * one ends. loadItem() maps the record's module type to a component and picks the loader for it;
 * that loader parses the record, settles the frame, mostly through placeItem(), and adds the view.
 * Some components only have their bottom edge worked out here, and an unknown type gives 0.
 * Galleries, animations and panoramas are also kept in lists, because the scroll view receives
 * only their view and not the object that runs it.
 */
#include "Classes/StaticItemView/StaticItemLoader.h"

#include "Classes/Config/ConfigValue.h"
#include "Classes/Config/DynamicCommitJson.h"
#include "Classes/Config/DynamicInfoListInfoJson.h"
#include "Classes/Config/DynamicProductListInfoJson.h"
#include "Classes/Config/DynamicRSSInfoJson.h"
#include "Classes/Config/MapProViewInfoJson.h"
#include "Classes/Config/MemberCenterInfoJson.h"
#include "Classes/Config/NineViewInfoJson.h"
#include "Classes/Config/PicAnimationItemInfoJson.h"
#include "Classes/Config/PicGalleryItemInfoJson.h"
#include "Classes/Config/PicTextViewInfoJson.h"
#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/Config/TableListInfoJson.h"
#include "Classes/Config/View360InfoJson.h"
#include "Classes/Config/View720ItemInfoJson.h"
#include "Classes/Config/WebViewInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/ShareFunction/EkPageControl.h"
#include "Classes/StaticItemView/720View/SPageView720.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Classes/StaticItemView/MapProView.h"
#include "Classes/StaticItemView/MapView.h"
#include "Classes/StaticItemView/NineView2.h"
#include "Classes/StaticItemView/NineView3.h"
#include "Classes/StaticItemView/PicAnimationView.h"
#include "Classes/StaticItemView/PicGalleryViewN2.h"
#include "Classes/StaticItemView/PicGalleryViewN3.h"
#include "Classes/StaticItemView/PicTextView.h"
#include "Classes/StaticItemView/TableListView2.h"
#include "Classes/StaticItemView/TableListView3.h"
#include "Classes/StaticItemView/View360.h"
#include "Classes/StaticItemView/WebView.h"
#include "Platform/UIKit/ImageView.h"

using Component = ComponentLoaderRules::Component;

namespace {

// The record's frame after the loader's rule; the new height is written back as "%f" text.
template <class Record>
ui::Rect placeItem(Record& record, Component component, double bodyHeight) {
    double y = ns::textDoubleValue(record.y);
    // An empty result means that no rule applies, and the record keeps its own height.
    if (auto h = ComponentLoaderRules::fixedHeight(ComponentLoaderRules::frameRuleFor(component), record.h, y,
                                                   bodyHeight))
        record.h = ComponentLoaderRules::formatF(*h);
    // The height is read back from the record, so the frame and the record agree: a ruled height
    // of 100 is stored as "100.000000" and parsed to 100 again.
    return {ns::textDoubleValue(record.x), y, ns::textDoubleValue(record.w), ns::textDoubleValue(record.h)};
}

}  // namespace

// The page is held weakly, so the loader does not keep it alive; the scroll view is shared.
StaticItemLoader::StaticItemLoader(double bodyHeight, std::shared_ptr<ui::View> scrollView,
                                   std::weak_ptr<MainController> page)
    : bodyHeight_(bodyHeight), scrollView_(std::move(scrollView)), page_(std::move(page)) {}

// Uses the same mapping as loadItem(), so the two agree on which types are known.
bool StaticItemLoader::handles(int moduleType) {
    return ComponentLoaderRules::componentFor(moduleType) != Component::None;
}

// Returns the bottom edge of the component, in the scroll view's coordinates. A component without
// a case of its own falls to loadModuleWithItem(), which gives 0 for those it does not know
// either, so a new component needs a case in one of the two switches.
double StaticItemLoader::loadItem(const ns::Value& item) {
    Component c =
        ComponentLoaderRules::componentFor(ns::textIntValue(ConfigValue::text(item, "sys_moduleType")));
    switch (c) {
        case Component::None:
            return 0;
        case Component::TableListView:
        case Component::TableListView2:
        case Component::TableListView3:
            return loadTableView(item, c);
        case Component::NineView:
        case Component::NineView2:
        case Component::NineView3:
            return loadNineView(item, c);
        case Component::View360:
            return load360ViewWithItem(item);
        case Component::SPageView720:
            return load720ViewWithItem(item);
        case Component::MapView:
            return loadMapViewWithItem(item);
        case Component::PicGalleryView:
        case Component::PicGalleryViewN2:
        case Component::PicGalleryViewN3:
            return loadPicGalleryViewWithItem(item, c);
        case Component::PicAnimationView:
            return loadAnimationViewWithItem(item);
        case Component::PicTextView:
            return loadPicTextViewWithItem(item);
        case Component::WebView:
            return loadWebViewWithItem(item);
        case Component::MapProView:
            return loadMapProViewWithItem(item);
        default:
            return loadModuleWithItem(item, c);
    }
}

// The three table variants differ only in the class created; the base pointer lets them share the
// rest. Any component other than the two numbered ones becomes the plain TableListView, so
// loadItem() must send only table components here.
double StaticItemLoader::loadTableView(const ns::Value& item, Component component) {
    auto info = TableListInfoJson().parserJson(item);
    ui::Rect frame = placeItem(*info, component, bodyHeight_);
    std::shared_ptr<TableListView> view;
    if (component == Component::TableListView2)
        view = TableListView2::create(frame, info);
    else if (component == Component::TableListView3)
        view = TableListView3::create(frame, info);
    else
        view = TableListView::create(frame, info);
    scrollView_->addSubview(view);
    view->setMainController(page_);
    // Read from the view and not from the local frame, so a height the view gave itself while
    // being built would count.
    return view->frame().maxY();
}

// Follows the same steps as loadTableView(), with the plain NineView as the fallback.
double StaticItemLoader::loadNineView(const ns::Value& item, Component component) {
    auto info = NineViewInfoJson().parserJson(item);
    ui::Rect frame = placeItem(*info, component, bodyHeight_);
    std::shared_ptr<NineView> view;
    if (component == Component::NineView2)
        view = NineView2::create(frame, info);
    else if (component == Component::NineView3)
        view = NineView3::create(frame, info);
    else
        view = NineView::create(frame, info);
    scrollView_->addSubview(view);
    view->setMainController(page_);
    return view->frame().maxY();
}

double StaticItemLoader::load360ViewWithItem(const ns::Value& item) {
    auto info = View360InfoJson().parserJson(item);
    // placeItem() changes the record that info points to, and create() starts only after both
    // arguments are ready, so the view sees the final height in whatever order they are evaluated.
    auto view = View360::create(placeItem(*info, Component::View360, bodyHeight_), info);
    scrollView_->addSubview(view);
    view->setMainController(page_);
    return view->frame().maxY();
}

// The panorama sits in a container of its own, which gives the background picture a sibling to be
// placed under.
double StaticItemLoader::load720ViewWithItem(const ns::Value& item) {
    auto info = View720ItemInfoJson().parserJson(item, AppState::shared().clientResourcesDir);
    ui::Rect frame = placeItem(*info, Component::SPageView720, bodyHeight_);
    auto container = ui::View::create(frame);
    // The container stays clear so that a picture behind it can show through.
    container->setBackgroundColor(ui::Color::clear());
    scrollView_->addSubview(container);
    // The container already carries the page position, so the panorama starts at its origin: a
    // frame of {0, 120, 320, 200} gives {0, 0, 320, 200} here.
    auto panorama = SPageView720::create({0, 0, frame.width(), frame.height()}, info);
    container->addSubview(panorama->view());
    // The page keeps the controller as long as its view is shown.
    panoramaViews_.push_back(panorama);
    if (!info->bgPic.empty()) {
        // A picture that cannot be found leaves the panorama without a background; the rest of the
        // component is unaffected.
        if (auto picture = ComponentStyle::resourcePicture(info->bgPic)) {
            auto back = ui::ImageView::create(frame);
            back->setImage(picture);
            // The container must already be in the scroll view, as the picture is placed relative
            // to it.
            scrollView_->insertSubviewBelowSubview(back, container);
        }
    }
    return container->frame().maxY();
}

// The frame is taken straight from the record, without a parser or placeItem(), so no height rule
// applies to this component.
double StaticItemLoader::loadMapViewWithItem(const ns::Value& item) {
    ui::Rect frame{ns::textDoubleValue(ConfigValue::text(item, "sys_x")),
                   ns::textDoubleValue(ConfigValue::text(item, "sys_y")),
                   ns::textDoubleValue(ConfigValue::text(item, "sys_w")),
                   ns::textDoubleValue(ConfigValue::text(item, "sys_h"))};
    const ns::Value& pins = item["item"];
    // Pins that are missing or not a list give a map with an empty pin array.
    auto view = MapView::create(frame, pins.isArray() ? pins.array() : ns::Array{});
    scrollView_->addSubview(view);
    view->setMainController(page_);
    return frame.maxY();
}

double StaticItemLoader::loadPicTextViewWithItem(const ns::Value& item) {
    auto info = PicTextViewInfoJson().parserJson(item);
    // The record is shared with the view, which therefore gets the height placeItem() wrote into
    // it.
    auto view = PicTextView::create(placeItem(*info, Component::PicTextView, bodyHeight_), info);
    scrollView_->addSubview(view);
    view->setMainController(page_);
    return view->frame().maxY();
}

double StaticItemLoader::loadWebViewWithItem(const ns::Value& item) {
    auto info = WebViewInfoJson().parserJson(item);
    auto view = ::WebView::create(placeItem(*info, Component::WebView, bodyHeight_), info);
    scrollView_->addSubview(view);
    view->setMainController(page_);
    return view->frame().maxY();
}

double StaticItemLoader::loadMapProViewWithItem(const ns::Value& item) {
    auto info = MapProViewInfoJson().parserJson(item);
    auto view = MapProView::create(placeItem(*info, Component::MapProView, bodyHeight_), info);
    scrollView_->addSubview(view);
    return view->frame().maxY();
}

// Works out only where the component ends: the record is parsed, placed and then dropped, and
// nothing is added to the scroll view. The cases differ in the parser because each kind has its
// own record type, which placeItem() accepts as a template argument.
double StaticItemLoader::loadModuleWithItem(const ns::Value& item, Component component) {
    switch (component) {
        case Component::DynamicCommitView: {
            auto info = DynamicCommitJson().parserJson(item);
            return placeItem(*info, component, bodyHeight_).maxY();
        }
        case Component::DynamicInfoListView:
        case Component::DynamicInfoWaterFlowView: {
            auto info = DynamicInfoListInfoJson().parserJson(item);
            return placeItem(*info, component, bodyHeight_).maxY();
        }
        case Component::DynamicRSSView: {
            auto info = DynamicRSSInfoJson().parserJson(item);
            return placeItem(*info, component, bodyHeight_).maxY();
        }
        case Component::DynamicProductListView:
        case Component::DynamicProductNineView: {
            auto info = DynamicProductListInfoJson().parserJson(item);
            return placeItem(*info, component, bodyHeight_).maxY();
        }
        case Component::MemberCenterView: {
            auto info = MemberCenterInfoJson().parserJson(item);
            auto& app = AppState::shared();
            // The first member centre record with a colour sets it for the whole app; later ones
            // leave it alone. A record without a colour leaves it empty, so a later one can still
            // set it.
            if (app.mcNavBgColor.empty()) app.mcNavBgColor = info->style_navBgColor;
            return placeItem(*info, component, bodyHeight_).maxY();
        }
        case Component::SearchBarView: {
            auto info = SearchBarInfoJson().parserJson(item);
            return placeItem(*info, component, bodyHeight_).maxY();
        }
        default:
            return 0;
    }
}

// Type 2 draws a picture and type 1 an opaque colour; any other type draws nothing. The bottom
// edge is returned in each case, so a component without pictures still takes up its frame.
double StaticItemLoader::addBackgroundOnly(const CommonItemInfo& info, ui::Rect frame) {
    const int bgType = ns::textIntValue(info.bgType);
    if (bgType == 2) {
        if (auto picture = ComponentStyle::resourcePicture(info.bgPic)) {
            auto back = ui::ImageView::create(frame);
            back->setImage(picture);
            scrollView_->addSubview(back);
        }
    } else if (bgType == 1) {
        auto back = ui::View::create(frame);
        back->setBackgroundColor(ColorHTML16::getColor(info.bgColor, 1));
        scrollView_->addSubview(back);
    }
    return frame.maxY();
}

// Builds the gallery, its page control and its background, in that order. The control and the
// gallery are linked both ways: the gallery gets the control through setPageControl(), and the
// control gets the gallery's view, from which changePage() finds its way back.
double StaticItemLoader::loadPicGalleryViewWithItem(const ns::Value& item, Component component) {
    auto info = PicGalleryItemInfoJson().parserJson(item, AppState::shared().clientResourcesDir);
    ui::Rect frame = placeItem(*info, component, bodyHeight_);
    int bgType = ns::textIntValue(info->bgType);
    // Only the background stands in for a gallery without pictures.
    if (info->item.empty()) return addBackgroundOnly(*info, frame);
    std::shared_ptr<PicGalleryView> gallery;
    if (component == Component::PicGalleryViewN2)
        gallery = PicGalleryViewN2::create(frame);
    else if (component == Component::PicGalleryViewN3)
        gallery = PicGalleryViewN3::create(frame);
    else
        gallery = PicGalleryView::create(frame);
    gallery->setMainController(page_);
    gallery->setAutoPlayDicty(ComponentLoaderRules::gallerySettings(*info, item));
    gallery->setArray(info->item, 0);
    // Keeps the gallery alive: the scroll view gets only its view, while changePage() needs the
    // gallery behind that view.
    galleryViews_.push_back(gallery);
    auto galleryView = gallery->view();
    scrollView_->addSubview(galleryView);
    // The control covers the lowest 36 points of the gallery: a frame from 100 with height 200
    // ends at 300, so the control starts at 264. It is added after the gallery view and so lies
    // over it.
    auto control = EkPageControl::create({frame.x(), frame.maxY() - 36, frame.width(), 36});
    // Captures nothing and works from the sender alone; the cast holds because the handler is
    // attached only to this EkPageControl.
    control->addTarget([](ui::Control& sender) { changePage(static_cast<EkPageControl&>(sender)); },
                       ui::ControlEventValueChanged);
    scrollView_->addSubview(control);
    control->setNumberOfPages(ComponentLoaderRules::pageCount(component, info->item.size()));
    control->setCurrentPage(0);
    // The N2 variant hides the control but still has one, so the linking below is the same for all
    // variants.
    control->setHidden(component == Component::PicGalleryViewN2);
    gallery->setPageControl(control);
    // Without this link changePage() finds no gallery and a tap on the control has no effect.
    control->setGalleryView(galleryView);
    control->setImageNormal(ui::Image::imageNamed("sys_dotno"));
    control->setImageCurrent(ui::Image::imageNamed("sys_dotyes"));
    if (bgType == 2) {
        if (auto picture = ComponentStyle::resourcePicture(info->bgPic)) {
            auto back = ui::ImageView::create(frame);
            back->setImage(picture);
            // Placed directly below the gallery view, so the pictures and the page control stay in
            // front.
            scrollView_->insertSubviewBelowSubview(back, galleryView);
        }
    } else if (bgType == 1) {
        // bgAlpha is a percentage: "50" becomes an alpha of 0.5.
        ui::Color colour = ColorHTML16::getColor(info->bgColor, ns::textDoubleValue(info->bgAlpha) / 100);
        // The N3 variant gets its colour on a separate view behind the gallery; the others are
        // coloured directly.
        if (component == Component::PicGalleryViewN3) {
            auto back = ui::View::create(frame);
            back->setBackgroundColor(colour);
            scrollView_->insertSubviewBelowSubview(back, galleryView);
        } else {
            galleryView->setBackgroundColor(colour);
        }
    }
    // The page control lies within the frame, so it adds nothing to the bottom edge.
    return frame.maxY();
}

// Handled like a gallery, but without a page control, and the colour goes straight onto the
// animation's view.
double StaticItemLoader::loadAnimationViewWithItem(const ns::Value& item) {
    auto info = PicAnimationItemInfoJson().parserJson(item, AppState::shared().clientResourcesDir);
    ui::Rect frame = placeItem(*info, Component::PicAnimationView, bodyHeight_);
    int bgType = ns::textIntValue(info->bgType);
    // Without pictures there is nothing to animate, so only the background is drawn, and nothing
    // is added to galleryViews_.
    if (info->item.empty()) return addBackgroundOnly(*info, frame);
    auto animation = PicAnimationView::create(frame);
    animation->setNFlag(info->nFlag);
    animation->setNPageId(info->nPageid);
    animation->setMainController(page_);
    animation->setAutoPlayDicty(ComponentLoaderRules::animationSettings(*info));
    std::vector<std::string> names;
    // The animation takes bare picture names, not records, so they are copied out in the record's
    // order.
    for (const auto& picture : info->item) names.push_back(picture->pic);
    animation->setArray(names, 0);
    // Holds the animation for the same reason as a gallery: the scroll view is given only its
    // view.
    galleryViews_.push_back(animation);
    auto view = animation->view();
    scrollView_->addSubview(view);
    if (bgType == 2) {
        if (auto picture = ComponentStyle::resourcePicture(info->bgPic)) {
            auto back = ui::ImageView::create(frame);
            back->setImage(picture);
            scrollView_->insertSubviewBelowSubview(back, view);
        }
    } else if (bgType == 1) {
        view->setBackgroundColor(
            ColorHTML16::getColor(info->bgColor, ns::textDoubleValue(info->bgAlpha) / 100));
    }
    return frame.maxY();
}

// Runs when the control's value changes and moves the gallery one picture towards the chosen page,
// not straight to it: at index 1, both page 2 and page 3 call showNextImage() once. An equal page
// does nothing, so a control that merely catches up with the gallery causes no further move.
void StaticItemLoader::changePage(EkPageControl& control) {
    auto view = control.galleryView();
    // The control knows only the view, so the gallery is reached through the view's controller. A
    // missing view, or a controller of another type, gives null and the event is ignored.
    auto gallery = view ? std::dynamic_pointer_cast<PicGalleryView>(view->viewController()) : nullptr;
    if (!gallery) return;
    long page = control.currentPage();
    if (page > gallery->currentIndex())
        gallery->showNextImage();
    else if (page < gallery->currentIndex())
        gallery->showBackImage();
}
