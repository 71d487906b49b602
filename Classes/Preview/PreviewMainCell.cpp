/*
 * Lays out one row of the app list and fills it from an app record. The constructor makes the
 * views once and setApp writes the record's values into them, as often as the table reuses the
 * cell. rowTime works out the time text and the new-version mark from the update time in the user
 * defaults and the one in the record. The open and manage buttons carry the record as their
 * object, from which the list screen's tap handlers read it back.
 */
#include "Classes/Preview/PreviewMainCell.h"

#include <algorithm>

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/LabelMultilineAutosize.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"

namespace {

constexpr const char* kPlatformTime = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kIconPlaceholder = "sys_pre_icondefault.png";
// Starting frames of both labels; setApp goes back to them before it measures the texts of a row.
const ui::Rect kNameFrame{80, 23, 200, 30};
const ui::Rect kIdFrame{160, 23, 160, 30};

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const ui::Font& font, const ui::Color& color) {
    return PreviewLook::makeLabel(frame, "", font, color);
}

// A 36 x 36 button centred at a point, its picture centred.
std::shared_ptr<CustomButton> makeRowButton(ui::Point centre) {
    auto button = CustomButton::buttonWithType();
    button->setFrame({0, 0, 36, 36});
    // Follows setFrame, which would otherwise move the button back to the corner. A centre of (80,
    // 96) gives a button from (62, 78) to (98, 114).
    button->setCenter(centre);
    return button;
}

}  // namespace

// Compares the two times as dates, not as text. With 08:00:05 stored and 09:30:00 of the same day
// in the record, the text ends in 08:00 and the mark is set; equal times set no mark.
PreviewMainCell::RowTime PreviewMainCell::rowTime(const ns::Value& app) {
    auto stored = ns::UserDefaults::standardUserDefaults().stringForKey(
        PreviewKeys::updateTimeKey(app["id"].description()));
    // With no time stored, the row says that there is no browsing record yet and carries the mark.
    if (!stored) return {"暂无浏览记录", true};
    const ns::DateFormatter reader(kPlatformTime);
    auto local = reader.dateFromString(*stored);
    // A stored time that cannot be read gives an empty text and no mark.
    if (!local) return {"", false};
    // A record without a string updateTime, or with one that cannot be read, leaves this empty,
    // and the mark then stays off.
    auto latest =
        app["updateTime"].isString() ? reader.dateFromString(app["updateTime"].string()) : std::nullopt;
    return {ns::DateFormatter("yyyy/MM/dd HH:mm").stringFromDate(*local), latest && *local < *latest};
}

std::shared_ptr<PreviewMainCell> PreviewMainCell::create(double width) {
    return std::make_shared<PreviewMainCell>(width);
}

PreviewMainCell::PreviewMainCell(double width)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier), width_(width) {
    setBackgroundColor(ui::Color::clear());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto& content = contentView();
    content->setBackgroundColor(ui::Color::clear());

    auto backdrop = ui::ImageView::create({5.5, 17, width - 11, 100});
    backdrop->setImage(ui::Image::imageNamed("sys_pre_maincellbg.png"));
    content->addSubview(backdrop);
    auto iconFrame = ui::View::create({14, 10, 60, 60});
    iconFrame->setBackgroundColor(ui::Color::whiteColor());
    iconFrame->layer().cornerRadius = 10;
    content->addSubview(iconFrame);
    // Inset by 1.5 points on each side of the 60-point white view below it, which shows as a thin
    // border. The mask cuts the picture to the rounded corners.
    icon_ = ui::ImageView::create({15.5, 11.5, 57, 57});
    icon_->layer().cornerRadius = 10;
    icon_->layer().masksToBounds = true;
    content->addSubview(icon_);
    vip_ = ui::ImageView::create({0, 0, 21, 13});
    vip_->setCenter({71, 12});
    vip_->setImage(ui::Image::imageNamed("sys_pre_iconvip.png"));
    content->addSubview(vip_);

    name_ = makeLabel(kNameFrame, ui::Font::systemFont(17), ui::Color::whiteColor());
    id_ = makeLabel(kIdFrame, ui::Font::systemFont(12), ui::Color::whiteColor());
    content->addSubview(name_);
    content->addSubview(id_);
    time_ =
        makeLabel({80, 50, 230, 20}, ui::Font::systemFont(11), ui::Color::rgba(217 / 255.0, 245 / 255.0, 1));
    content->addSubview(time_);

    open_ = makeRowButton({80, 96});
    content->addSubview(open_);
    manage_ = makeRowButton({240, 96});
    content->addSubview(manage_);
}

// A reused cell still shows its previous app, so each value is set on every call, also where the
// record has nothing to show.
void PreviewMainCell::setApp(const ns::Value& app) {
    net::WebImage::setImageWithURL(icon_, app["iconUrl"].description(),
                                   ui::Image::imageNamed(kIconPlaceholder));
    vip_->setHidden(!app["isVip"].boolValue());

    // Both labels fit their text on one line: the name leaves room for the id, which follows it.
    name_->setFrame(kNameFrame);
    name_->setText(app["name"].description());
    id_->setFrame(kIdFrame);
    id_->setText("(ID:" + app["id"].description() + ")");
    const ui::Size idSize = adjustBoundsWidthToFit(*id_);
    const ui::Size nameSize = adjustBoundsWidthToFit(*name_);
    ui::Rect nameFrame = name_->frame();
    // For a width of 320 and an id 60 wide, the name gets at most 320 - 80 - 60 - 15 = 165 points.
    // The id then starts at 80 + 165 + 5 = 250 and ends at 310, 10 points short of the edge.
    nameFrame.size.width = std::min(nameSize.width, width_ - nameFrame.x() - idSize.width - 15);
    name_->setFrame(nameFrame);
    ui::Rect idFrame = id_->frame();
    idFrame.origin.x = nameFrame.maxX() + 5;
    id_->setFrame(idFrame);

    const RowTime time = rowTime(app);
    time_->setText(time.text);
    open_->setImage(ui::Image::imageNamed(time.isNew ? "sys_pre_appviewnew.png" : "sys_pre_appview.png"));
    // Must stay a plain ns::Value: the tap handlers take it out with any_cast to that exact type
    // and ignore the tap otherwise.
    open_->setObject(app);
    manage_->setImage(
        ui::Image::imageNamed(app["isHandle"].boolValue() ? "sys_pre_appcmsnew.png" : "sys_pre_appcms.png"));
    manage_->setObject(app);
}
