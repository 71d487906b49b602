/*
 * Fills the fields that several list records have in common, straight from the page item. readCore
 * writes the base record and lets Variant settle the three points where the lists differ;
 * readPictureStyle writes only the fields added by DynamicPicListInfoBase. The two touch separate
 * fields, so their order does not matter. Both expect a freshly made record.
 */
#include "Classes/Config/DynamicListInfoReader.h"

#include "Classes/Config/ConfigNumber.h"
#include "Classes/Config/ConfigValue.h"

void DynamicListInfoReader::readCore(const ns::Value& object, const Variant& variant,
                                     DynamicListInfoBase& info) {
    using N = ConfigNumber;
    auto text = [&object](std::string_view key) { return ConfigValue::text(object, key); };
    info.x = text("sys_x");
    info.y = text("sys_y");
    info.z = text("sys_z");
    info.w = text("sys_w");
    info.h = text("sys_h");
    info.autoh = text("sys_autoh");
    info.moduleType = text("sys_moduleType");

    // Numbers and texts treat a missing key differently: without its key bgType becomes 0, while
    // bgColor becomes "(null)".
    info.bgType = N::intOfText(object, "style_bgType");
    info.bgColor = text("style_bgColor");
    info.bgPic = text("style_bgPic");
    info.bgAlpha = N::floatOfText(object, "style_bgAlpha");

    info.rowBgType = N::intOfText(object, "style_rowBgType");
    info.rowHeight = N::floatOfText(object, "style_rowHeight");
    info.rowBgPic = text("style_rowBgPic");
    info.rowBgColor = text("style_rowBgColor");
    info.rowBgAlpha = N::floatOfText(object, "style_rowBgAlpha");

    info.leftPic = text("style_leftPic");
    info.leftPicWidth = text("style_leftPicWidth");
    info.leftPicHeight = text("style_leftPicHeight");
    info.rightPic = text("style_rightPic");
    info.rightPicHeight = text("style_rightPicHeight");
    info.rightPicWidth = text("style_rightPicWidth");

    info.rowLineBgType = N::intOfText(object, "style_rowLineBgType");
    info.rowLineHeight = N::floatOfText(object, "style_rowLineHeight");
    info.rowLineBgPic = text("style_rowLineBgPic");
    info.rowLineColor = text("style_rowLineColor");
    // When the variant does not read the alpha, a value in the file is ignored and 100 is stored,
    // not the record's default of 0.
    info.rowLineBgAlpha = variant.readsRowLineBgAlpha ? N::floatOfText(object, "style_rowLineBgAlpha") : 100;

    info.text1Size = N::floatOfText(object, "style_text1Size");
    info.text1Color = text("style_text1Color");
    info.text1Bold = N::intOfText(object, "style_text1Bold");
    // Works the same way: a list that does not read the size gets 18 whatever the file says.
    info.text2Size = variant.readsText2Size ? N::floatOfText(object, "style_text2Size") : 18;
    info.text2Color = text("style_text2Color");
    info.text2Bold = N::intOfText(object, "style_text2Bold");

    // Becomes a std::string here, so the variant must supply a real C string, not a null pointer.
    info.hasMore = variant.hasMore;
    // Fixed for all lists that use this reader; no key of the page item changes it.
    info.pageSize = "20";

    info.interfaces = text("interfaces");
    info.itemID = text("sys_itemID");

    info.nFlag = text("nFlag");
    info.nPageid = ConfigValue::linkPageId(object);
    // An empty array is still stored, so it can be told from an absent one. Nothing is reset
    // otherwise: a reused record would keep its old rows.
    if (const ns::Value& items = object["item"]; items.isArray()) info.itemArray = items.array();
}

void DynamicListInfoReader::readPictureStyle(const ns::Value& object, DynamicPicListInfoBase& info) {
    using N = ConfigNumber;
    // Colour and size stay text here, unlike text1Size in readCore, so their user has to convert
    // the size and handle "(null)".
    info.galleryTextColor = ConfigValue::text(object, "style_galleryTextColor");
    info.galleryTextSize = ConfigValue::text(object, "style_galleryTextSize");
    // From here on, flags and numbers are read by value, not through their text as in readCore.
    info.galleryTextBold = N::boolOfValue(object, "style_galleryTextBold");
    info.titleBgType = N::integerOfValue(object, "style_titleBgType");
    info.titleBgColor = ConfigValue::text(object, "style_titleBgColor");
    info.titleBgPic = ConfigValue::text(object, "style_titleBgPic");
    info.titleBgAlpha = N::floatOfValue(object, "style_titleBgAlpha");
    info.picStyle = N::integerOfValue(object, "style_picStyle");
    info.picHeight = N::integerOfValue(object, "style_picHeight");
    info.titlePosition = N::integerOfValue(object, "style_titlePosition");
}
