/*
 * Builds a table screen from two parallel nested vectors, titles and icons, both indexed by
 * section and row. The disclaimer flag is read from the settings before the rows are built,
 * because it decides whether that row exists. A cell's background depends on the row's position,
 * and the highlight callbacks work out the same position again to swap the picture. Selection is
 * dispatched by title text: three titles push a page with its address, and the share title fills
 * the share view made in viewDidLoad and moves it up.
 */
#include "Classes/Shell/MoreController.h"

#include "Classes/ShareAndFunctions/OnePageMoreAboutView.h"
#include "Classes/ShareAndFunctions/ShareView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BaseTopView.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/RootController.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableViewCell.h"

namespace {

// These texts are both the titles shown and the keys that didSelectRowAtIndexPath compares, so
// they must stay distinct and be used through the constants in both places.
const char* const kAbout = "关于";
const char* const kIntroduction = "应用简介";
const char* const kDisclaimer = "免责声明";
const char* const kShare = "分享";

// A value of the settings as shown or sent: absent and null values are no text.
std::string settingText(const ns::Value& value) {
    // The test comes before description(), so that an absent value cannot turn into placeholder
    // text in what is shared.
    if (value.isMissing() || value.isNull()) return {};
    return value.description();
}

// The frames are laid out for rows 50 points high. Top runs from 6 to 50 and Bottom from 0 to 44,
// while Middle fills the whole row, so the pieces of neighbouring rows meet without a gap and the
// spare space lies at the outer ends.
ui::Rect backgroundFrame(MoreController::RowPosition position) {
    switch (position) {
        case MoreController::RowPosition::Single:
            return {10, 3, 300, 44};
        case MoreController::RowPosition::Top:
            return {10, 6, 300, 44};
        case MoreController::RowPosition::Middle:
            return {10, 0, 300, 50};
        case MoreController::RowPosition::Bottom:
            return {10, 0, 300, 44};
    }
    // Reached only by a value outside the four enumerators.
    return {10, 0, 300, 44};
}

}  // namespace

MoreController::RowPosition MoreController::positionOf(int row, int rowCount) {
    // This test has to come first, or the sole row would be taken for Top. Four rows give Top,
    // Middle, Middle, Bottom; two rows give Top and Bottom.
    if (rowCount <= 1) return RowPosition::Single;
    if (row == 0) return RowPosition::Top;
    if (row == rowCount - 1) return RowPosition::Bottom;
    return RowPosition::Middle;
}

std::string MoreController::backgroundPicture(RowPosition position, bool highlighted) {
    std::string name;
    switch (position) {
        case RowPosition::Single:
            name = "sys_more_single";
            break;
        case RowPosition::Top:
            name = "sys_more_top";
            break;
        case RowPosition::Middle:
            name = "sys_more_middle";
            break;
        case RowPosition::Bottom:
            name = "sys_more_bottom";
            break;
    }
    // The suffix follows the name directly, so a highlighted top row uses "sys_more_tophigh.png".
    return name + (highlighted ? "high.png" : ".png");
}

std::string MoreController::aboutUrl(const std::string& baseUrl, const std::string& appId) {
    return baseUrl + "vip_about.action?copyright.appId=" + appId;
}

std::string MoreController::introductionUrl(const std::string& baseUrl, const std::string& appId) {
    return baseUrl + "vip_note.action?copyright.appId=" + appId;
}

std::string MoreController::disclaimerUrl(const std::string& baseUrl, const std::string& appId) {
    return baseUrl + "client/disclaimer.jsp?appId=" + appId;
}

MoreController::ShareContent MoreController::shareContent(const ns::Value& copyright,
                                                          const std::string& appName,
                                                          const std::string& baseUrl) {
    const std::string content = settingText(copyright["shareContent"]);
    const ns::Value& link = copyright["shareUrl"];
    ShareContent share;
    // The line break is added whether or not the parts have text. Content "Hi" and link "u" give
    // "Hi", a line break and "u", while the title is "Hi" alone.
    share.text = content + "\n" + settingText(link);
    share.title = content;
    share.description = "-来自《" + appName + "》";
    share.url = settingText(link);
    // Only a link that is present but empty falls back to the base URL; a missing or null one
    // leaves url empty. The text was joined before this, so the fallback address does not appear
    // in it.
    if (!link.isMissing() && !link.isNull() && share.url.empty()) share.url = baseUrl;
    return share;
}

void MoreController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    const double W = content->bounds().width(), H = content->bounds().height();
    auto& state = AppState::shared();

    content->setBackgroundColor(ui::Color::clear());
    auto background = ui::ImageView::create({0, 0, W, H});
    background->setImage(ui::Image::imageNamed("sys_more_bg.jpg"));
    content->insertSubview(background, 0);

    // Must be read before buildRows, which adds the disclaimer row only when this is set.
    disclaimer_ = state.copyrightDict["disclaimerDeclare"].boolValue();

    // The height is cut by the 44 points the table starts down, so it ends at the view's lower
    // edge: with H 480 it runs from 44 to 480.
    tableView_ = ui::TableView::create({0, 44, W, H - 44}, ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setBackgroundView(nullptr);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(me());
    tableView_->setDelegate(me());
    content->addSubview(tableView_);

    // buildRows appends a section, so running it again over filled data would show the rows twice.
    if (tableData_.empty()) buildRows();

    auto top = BaseTopView::create(BaseTopView::frameIn(W));
    // The close button lies inside this view by way of the band, so its taps arrive only if the
    // view takes touches.
    top->setUserInteractionEnabled(true);
    top->setContentMode(ui::ContentMode::ScaleAspectFill);
    top->setImage(ui::Image::imageNamed("sys_more_topbg.png"));
    // The band starts 20 points down to clear the status bar; title and button are placed in its
    // coordinates.
    auto band = ui::View::create({0, 20, W, 44});
    auto title = ui::Label::create({60, 4, 200, 36});
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setTextColor(ui::Color::whiteColor());
    title->setBackgroundColor(ui::Color::clear());
    title->setFont(ui::Font::boldSystemFont(18));
    title->setText("更多");
    band->addSubview(title);
    auto close = ui::Button::buttonWithType(ui::ButtonType::Custom);
    close->setFrame({7, 7, 48, 30});
    close->setImage(ui::Image::imageNamed("sys_more_close.png"));
    // The handler holds the screen weakly, since the button belongs to the screen's own view tree
    // and a strong pointer would form a cycle.
    std::weak_ptr<MoreController> weak = me();
    close->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->backBtn();
        },
        ui::ControlEventTouchUpInside);
    band->addSubview(close);
    top->addSubview(band);
    content->addSubview(top);

    // Starting at -20 with 20 points of extra height, the view still ends at H and also covers the
    // strip above the content. It begins hidden and is handed to the share view below.
    blurView_ = ui::BlurView::create({0, -20, W, H + 20});
    blurView_->setTintColor(ui::Color::clear());
    blurView_->setBlurRadius(4);
    blurView_->setHidden(true);
    auto shade = ui::ImageView::create({0, 0, W, H + 20});
    shade->setBackgroundColor(ui::Color::blackColor());
    shade->setAlpha(0.7);
    blurView_->addSubview(shade);
    content->addSubview(blurView_);

    // Added last, so it lies above the blur view. share() uses this pointer unchecked and
    // therefore needs a loaded view.
    shareView_ = ShareView::create({0, -20, W, H + 20});
    shareView_->setViewController(me());
    shareView_->setBlurView(blurView_);
    content->addSubview(shareView_);
}

// Titles and icons must grow together, because cellForRowAtIndexPath reads both with the same
// index and at() throws when one is shorter. The result is one section of four rows, or three
// without the disclaimer.
void MoreController::buildRows() {
    std::vector<std::string> titles{kAbout, kIntroduction};
    std::vector<std::string> icons{"sys_more_cell2.png", "sys_more_cell1.png"};
    if (disclaimer_) {
        titles.emplace_back(kDisclaimer);
        icons.emplace_back("sys_more_cell3.png");
    }
    titles.emplace_back(kShare);
    icons.emplace_back("sys_more_cell5.png");
    std::vector<std::shared_ptr<const ui::Image>> pictures;
    for (const auto& icon : icons) pictures.push_back(ui::Image::imageNamed(icon));
    tableData_.push_back(std::move(titles));
    imageData_.push_back(std::move(pictures));
}

void MoreController::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    // Done at each appearance rather than once at load, since a pushed page may have brought the
    // bar back before this screen returns.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
}

void MoreController::backBtn() {
    dismissViewController(true);
}

int MoreController::numberOfSectionsInTableView(ui::TableView&) {
    return static_cast<int>(tableData_.size());
}

int MoreController::numberOfRowsInSection(ui::TableView&, int section) {
    // at() throws on a section outside the data instead of reading past its end.
    return static_cast<int>(tableData_.at(section).size());
}

double MoreController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // backgroundFrame and the separator at 48 to 50 count on this height, so they have to change
    // with it.
    return 50;
}

double MoreController::heightForHeaderInSection(ui::TableView&, int) {
    return 10;
}

std::shared_ptr<ui::View> MoreController::viewForHeaderInSection(ui::TableView&, int) {
    return ui::View::create({0, 0, 320, 10});
}

// Builds a new cell on each call instead of reusing one, so no subviews pile up and a cell starts
// with the plain background.
std::shared_ptr<ui::TableViewCell> MoreController::cellForRowAtIndexPath(ui::TableView&,
                                                                         const ui::IndexPath& indexPath) {
    const auto& titles = tableData_.at(indexPath.section);
    const RowPosition position = positionOf(indexPath.row, static_cast<int>(titles.size()));

    auto cell = ui::TableViewCell::create();
    // The table's own selection look is off because setRowPicture shows the highlight by swapping
    // the background picture.
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    const auto& content = cell->contentView();

    auto piece = ui::ImageView::create(backgroundFrame(position));
    piece->setTag(kBackgroundTag);
    piece->setImage(ui::Image::imageNamed(backgroundPicture(position, false)));
    content->addSubview(piece);

    auto icon = ui::ImageView::create({20, 15, 20, 20});
    icon->setImage(imageData_.at(indexPath.section).at(indexPath.row));
    content->addSubview(icon);

    auto label = ui::Label::create({52, 8, 150, 34});
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::boldSystemFont(15));
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setTextColor(ui::Color::rgba(192 / 255.0, 192 / 255.0, 192 / 255.0, 1));
    label->setText(titles.at(indexPath.row));
    content->addSubview(label);

    auto line = ui::ImageView::create({10, 48, 300, 2});
    line->setTag(kLineTag);
    line->setImage(ui::Image::imageNamed("sys_more_cellline.png"));
    // The separator is hidden where no row follows: with three rows it shows under rows 0 and 1.
    line->setHidden(position == RowPosition::Single || position == RowPosition::Bottom);
    content->addSubview(line);
    return cell;
}

void MoreController::setRowPicture(const ui::IndexPath& indexPath, bool highlighted) {
    auto cell = tableView_->cellForRowAtIndexPath(indexPath);
    // A table gives no cell for a row that is off screen. Nothing needs repainting then, as the
    // row gets its plain picture when it is built again.
    if (!cell) return;
    auto piece = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(kBackgroundTag));
    if (!piece) return;
    const int count = static_cast<int>(tableData_.at(indexPath.section).size());
    piece->setImage(ui::Image::imageNamed(backgroundPicture(positionOf(indexPath.row, count), highlighted)));
}

void MoreController::didHighlightRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    selectIndexPath_ = indexPath;
    setRowPicture(indexPath, true);
}

void MoreController::didUnhighlightRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // Restores the row remembered by the last highlight, not the one passed in. The remembered
    // path is not cleared afterwards, so selectIndexPath() keeps reporting the last highlighted
    // row.
    if (selectIndexPath_) setRowPicture(*selectIndexPath_, false);
}

void MoreController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Clears the selection at once, so the row is not still selected when the user comes back from
    // a page.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const std::string& title = tableData_.at(indexPath.section).at(indexPath.row);
    const std::string base = ServiceSettings::current().serviceBaseUrl;
    const std::string& appId = AppState::shared().myCilentFlag;
    if (title == kAbout) {
        openPage(title, aboutUrl(base, appId));
    } else if (title == kIntroduction) {
        openPage(title, introductionUrl(base, appId));
    } else if (title == kDisclaimer) {
        openPage(title, disclaimerUrl(base, appId));
    } else if (title == kShare) {
        share();
    }
}

void MoreController::openPage(const std::string& title, const std::string& url) {
    auto page = std::make_shared<OnePageMoreAboutView>();
    page->setTopTitle(title);
    page->setUrl(url);
    // Without a navigation controller the page is released here and the tap has no visible effect.
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

void MoreController::share() {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    const std::string name = app.rootController ? app.rootController->cilentName : std::string();
    // The text "(null)" counts as no name, like a missing root controller; the description then
    // reads "-来自《》".
    const ShareContent share = shareContent(state.copyrightDict, name == "(null)" ? std::string() : name,
                                            ServiceSettings::current().serviceBaseUrl);
    // The four values are set anew on each tap, before the view moves up, so it shows the current
    // settings and nothing from an earlier share.
    shareView_->setShareText(share.text);
    shareView_->setShareTitle(share.title);
    shareView_->setShareDesription(share.description);
    shareView_->setShareUrl(share.url);
    shareView_->shareContentViewMoveUp();
}
