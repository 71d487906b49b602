/*
 * Builds tables that pair a field name with a pointer to that member, one table per record type. A
 * test walks a table, reads each member through its pointer and uses the name in the failure
 * message, so one loop serves many record types. Records with the ten common fields first go
 * through a helper that puts those in front; the others list their fields in full. Each table is
 * built on first use and returned by reference to a static that lasts until the process ends.
 */
#pragma once

#include "Classes/Config/AudioItemInfo.h"
#include "Classes/Config/BottomTabbarInfo.h"
#include "Classes/Config/ButtonItemInfo.h"
#include "Classes/Config/ClientBaseProperty.h"
#include "Classes/Config/FunPageSMSInfo.h"
#include "Classes/Config/ImageViewItemInfo.h"
#include "Classes/Config/LumoraPageInfo.h"
#include "Classes/Config/TableListInfo.h"
#include "Classes/Config/TextViewItemInfo.h"
#include "Classes/Config/TopNavigationInfo.h"
#include "Classes/Config/VideoItemInfo.h"
#include "tests/Classes/Config/ConfigTestSupport.h"

// The text fields of each record, in the record's order.
namespace config_test {

// Puts the ten shared position and background fields in front of a record's own. R must have all
// ten as text members, or the instantiation does not compile. For the audio record, with three
// fields of its own, the result has thirteen entries.
template <class R>
TextFields<R> withCommon(TextFields<R> own) {
    TextFields<R> all = {{"x", &R::x},           {"y", &R::y},
                         {"z", &R::z},           {"w", &R::w},
                         {"h", &R::h},           {"moduleType", &R::moduleType},
                         {"bgType", &R::bgType}, {"bgColor", &R::bgColor},
                         {"bgPic", &R::bgPic},   {"bgAlpha", &R::bgAlpha}};
    // Appending keeps the shared fields first and the record's own fields in the order they were
    // passed.
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Button fields, with the link and the caption style after the common ones. As the function is
// inline, all source files that include this header share one static table.
inline const TextFields<ButtonItemInfo>& buttonFields() {
    using R = ButtonItemInfo;
    // R is given explicitly because it cannot be deduced from a braced list. A new text field of
    // the record has to be added here as well, or checks that walk the table will pass over it.
    static const auto f = withCommon<R>({{"nFlag", &R::nFlag},
                                         {"nPageid", &R::nPageid},
                                         {"nPageType", &R::nPageType},
                                         {"text", &R::text},
                                         {"textBold", &R::textBold},
                                         {"textColor", &R::textColor},
                                         {"textSize", &R::textSize},
                                         {"textAlign", &R::textAlign}});
    return f;
}

// Picture fields. eventType is kept as text like the rest, so a caller that needs its number has
// to convert it, as the built app test does before it follows the link.
inline const TextFields<ImageViewItemInfo>& pictureFields() {
    using R = ImageViewItemInfo;
    static const auto f = withCommon<R>({{"bigPic", &R::bigPic},
                                         {"nFlag", &R::nFlag},
                                         {"nPageid", &R::nPageid},
                                         {"nPageType", &R::nPageType},
                                         {"pic", &R::pic},
                                         {"eventType", &R::eventType}});
    return f;
}

// Label fields. Size, boldness and alignment are text members too, which lets them share a table
// with the colour and the caption.
inline const TextFields<TextViewItemInfo>& textFields() {
    using R = TextViewItemInfo;
    static const auto f = withCommon<R>({{"textColor", &R::textColor},
                                         {"textSize", &R::textSize},
                                         {"textBold", &R::textBold},
                                         {"textAlign", &R::textAlign},
                                         {"text", &R::text}});
    return f;
}

// Video fields: two file names and a flag after the common ten. A table walk tells only whether a
// value was given; whether the named files exist has to be checked separately.
inline const TextFields<VideoItemInfo>& videoFields() {
    using R = VideoItemInfo;
    static const auto f = withCommon<R>(
        {{"fullBtnPic", &R::fullBtnPic}, {"videoFile", &R::videoFile}, {"fullPlayFlag", &R::fullPlayFlag}});
    return f;
}

// Audio fields. All three of its own entries name files: two button pictures and the sound.
inline const TextFields<AudioItemInfo>& audioFields() {
    using R = AudioItemInfo;
    static const auto f =
        withCommon<R>({{"startPic", &R::startPic}, {"pausePic", &R::pausePic}, {"audioFile", &R::audioFile}});
    return f;
}

// Page fields, written out in full because a page takes just the four background entries of the
// common ten and has no position here. The page's item list is not text, so it is left to the
// caller.
inline const TextFields<LumoraPageInfo>& pageFields() {
    using R = LumoraPageInfo;
    // tNavID and bNavID name the bars at the top and bottom of a page. They count only when tFlag
    // or bFlag is "1", but the table lists them regardless, so a walk expects them on pages
    // without bars too.
    static const TextFields<R> f = {
        {"pageId", &R::pageId}, {"pageName", &R::pageName}, {"password", &R::password},
        {"tFlag", &R::tFlag},   {"tNavID", &R::tNavID},     {"bFlag", &R::bFlag},
        {"bNavID", &R::bNavID}, {"bgType", &R::bgType},     {"bgColor", &R::bgColor},
        {"bgPic", &R::bgPic},   {"bgAlpha", &R::bgAlpha}};
    return f;
}

// Top bar fields. All ten common fields are present, but the title style stands between moduleType
// and bgType, so the helper, which keeps the ten together, would give another order.
inline const TextFields<TopNavigationInfo>& topBarFields() {
    using R = TopNavigationInfo;
    // The names must match the members exactly: the title's bold field is text1Blod here, while
    // the tab bar has text1Bold. Left and right buttons have matching sets of eight fields, with
    // the three text style fields of each side at the end.
    static const TextFields<R> f = {{"x", &R::x},
                                    {"y", &R::y},
                                    {"z", &R::z},
                                    {"w", &R::w},
                                    {"h", &R::h},
                                    {"moduleType", &R::moduleType},
                                    {"text1Size", &R::text1Size},
                                    {"text1Color", &R::text1Color},
                                    {"text1Blod", &R::text1Blod},
                                    {"bgType", &R::bgType},
                                    {"bgColor", &R::bgColor},
                                    {"bgPic", &R::bgPic},
                                    {"bgAlpha", &R::bgAlpha},
                                    {"nLeftFlag", &R::nLeftFlag},
                                    {"nLeftPageid", &R::nLeftPageid},
                                    {"leftBtnText", &R::leftBtnText},
                                    {"leftBtnType", &R::leftBtnType},
                                    {"leftBtnPic", &R::leftBtnPic},
                                    {"nRightFlag", &R::nRightFlag},
                                    {"nRightPageid", &R::nRightPageid},
                                    {"rightBtnText", &R::rightBtnText},
                                    {"rightBtnType", &R::rightBtnType},
                                    {"rightBtnPic", &R::rightBtnPic},
                                    {"leftBtnTextColor", &R::leftBtnTextColor},
                                    {"leftBtnTextSize", &R::leftBtnTextSize},
                                    {"leftBtnTextBold", &R::leftBtnTextBold},
                                    {"rightBtnTextColor", &R::rightBtnTextColor},
                                    {"rightBtnTextSize", &R::rightBtnTextSize},
                                    {"rightBtnTextBold", &R::rightBtnTextBold}};
    return f;
}

// Tab bar fields. The tabs themselves are a list of records, not text, and have a table of their
// own below.
inline const TextFields<BottomTabbarInfo>& tabBarFields() {
    using R = BottomTabbarInfo;
    // itemCount is text, so a comparison with the real number of tabs has to turn that number into
    // text first: four tabs match "4".
    static const TextFields<R> f = {{"x", &R::x},
                                    {"y", &R::y},
                                    {"z", &R::z},
                                    {"w", &R::w},
                                    {"h", &R::h},
                                    {"moduleType", &R::moduleType},
                                    {"text1Size", &R::text1Size},
                                    {"text1Color", &R::text1Color},
                                    {"text1Bold", &R::text1Bold},
                                    {"bgType", &R::bgType},
                                    {"bgColor", &R::bgColor},
                                    {"bgPic", &R::bgPic},
                                    {"bgAlpha", &R::bgAlpha},
                                    {"slipFlag", &R::slipFlag},
                                    {"slipWidth", &R::slipWidth},
                                    {"slipLeftPic", &R::slipLeftPic},
                                    {"slipLeftLightPic", &R::slipLeftLightPic},
                                    {"slipRightPic", &R::slipRightPic},
                                    {"slipRightLightPic", &R::slipRightLightPic},
                                    {"itemCount", &R::itemCount}};
    return f;
}

// Fields of a single tab, walked once per entry of the bar's items. A tab has no position or
// background of its own in this table.
inline const TextFields<BottomTabbarItemInfo>& tabItemFields() {
    using I = BottomTabbarItemInfo;
    static const TextFields<I> f = {
        {"seq", &I::seq},     {"pic", &I::pic},         {"pressPic", &I::pressPic},  {"text1", &I::text1},
        {"nFlag", &I::nFlag}, {"nPageid", &I::nPageid}, {"nPageType", &I::nPageType}};
    return f;
}

// Application-wide settings. Only the background type, colour and picture are shared with the
// common ten, so the table is written out.
inline const TextFields<ClientBaseProperty>& clientBaseFields() {
    using R = ClientBaseProperty;
    // firstPageXml is listed beside firstPageId although it is a file name: in the built app it
    // reads "page_1001.json".
    static const TextFields<R> f = {{"clientName", &R::clientName},
                                    {"clientIcon", &R::clientIcon},
                                    {"bgType", &R::bgType},
                                    {"bgColor", &R::bgColor},
                                    {"bgPic", &R::bgPic},
                                    {"fullScreenFlag", &R::fullScreenFlag},
                                    {"firstPageId", &R::firstPageId},
                                    {"firstPageXml", &R::firstPageXml},
                                    {"userName", &R::userName},
                                    {"makeTimeStr", &R::makeTimeStr},
                                    {"version", &R::version},
                                    {"product", &R::product},
                                    {"info", &R::info},
                                    {"tieba", &R::tieba},
                                    {"userCenterNavBgColor", &R::userCenterNavBgColor}};
    return f;
}

// Table fields that are text. rowHeight is a number and itemArray an optional array, so neither
// fits a table of text members; a caller has to check both itself.
inline const TextFields<TableListInfo>& tableListFields() {
    using R = TableListInfo;
    // bgType and bgAlpha are not in this table, which is why it cannot start from the common ten.
    static const TextFields<R> f = {{"x", &R::x},
                                    {"y", &R::y},
                                    {"z", &R::z},
                                    {"w", &R::w},
                                    {"h", &R::h},
                                    {"moduleType", &R::moduleType},
                                    {"bgPic", &R::bgPic},
                                    {"bgColor", &R::bgColor},
                                    {"rowBgPic", &R::rowBgPic},
                                    {"rowBgColor", &R::rowBgColor},
                                    {"leftPicWidth", &R::leftPicWidth},
                                    {"leftPicHeight", &R::leftPicHeight},
                                    {"rowLineBgPic", &R::rowLineBgPic},
                                    {"rowLineColor", &R::rowLineColor},
                                    {"text1Color", &R::text1Color},
                                    {"text1Align", &R::text1Align},
                                    {"text2Color", &R::text2Color},
                                    {"text2Align", &R::text2Align},
                                    {"showText2", &R::showText2}};
    return f;
}

// Text message page fields. Of the common ten only moduleType is listed, followed by the number,
// the message and the type.
inline const TextFields<FunPageSMSInfo>& smsFields() {
    using S = FunPageSMSInfo;
    static const TextFields<S> f = {
        {"moduleType", &S::moduleType}, {"tel", &S::tel}, {"text", &S::text}, {"type", &S::type}};
    return f;
}

}  // namespace config_test
