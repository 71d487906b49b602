/*
 * Turns a form page item into one record, with a nested record for each field and a copied
 * dictionary for each choice. parserJson reads the item's own settings, then passes the elements
 * of "item" to readField one by one. Settings stay text as read, so whoever uses them must expect
 * "(null)" for a missing key and convert numbers itself.
 */
#include "Classes/Config/DynamicCommitJson.h"

#include "Classes/Config/ConfigValue.h"

namespace {

std::shared_ptr<DynamicCommitCellInfo> readField(const ns::Value& object) {
    auto cell = std::make_shared<DynamicCommitCellInfo>();
    cell->cellId = ConfigValue::text(object, "id");
    cell->title = ConfigValue::text(object, "data_label");
    cell->type = ConfigValue::text(object, "style_type");
    cell->inputType = ConfigValue::text(object, "style_inputType");
    cell->height = ConfigValue::text(object, "style_height");
    // Without "style_must" this becomes "(null)", which differs from "1", so the field counts as
    // optional.
    cell->fillFlag = ConfigValue::text(object, "style_must");
    if (const ns::Value& options = object["data_options"]; options.isArray()) {
        for (const ns::Value& option : options.array()) {
            // Elements that are not dictionaries are skipped, so an index in options can differ
            // from the index in the file's array.
            if (option.isDictionary()) cell->options.push_back(option.dictionary());
        }
    }
    return cell;
}

}  // namespace

std::shared_ptr<DynamicCommitInfo> DynamicCommitJson::parserJson(const ns::Value& object) const {
    auto info = std::make_shared<DynamicCommitInfo>();
    info->fillCommonFields(object);
    // Holds object by reference, so it must not be kept beyond this call.
    auto text = [&object](std::string_view key) { return ConfigValue::text(object, key); };
    info->itemId = text("id");
    info->title = text("data_title");
    info->describe = text("data_describe");
    info->text1Bold = text("style_text1Bold");
    info->text1Size = text("style_text1Size");
    info->text1Color = text("style_text1Color");
    info->text2Bold = text("style_text2Bold");
    info->text2Size = text("style_text2Size");
    info->text2Color = text("style_text2Color");
    info->text3Bold = text("style_text3Bold");
    info->text3Size = text("style_text3Size");
    info->text3Color = text("style_text3Color");
    info->commitText = text("data_commitText");
    info->text4Bold = text("style_text4Bold");
    info->text4Size = text("style_text4Size");
    info->text4Color = text("style_text4Color");
    info->text4Align = text("style_text4Align");
    info->commitBgType = text("style_commitBgType");
    info->commitBgAlpha = text("style_commitBgAlpha");
    info->commitBgColor = text("style_commitBgColor");
    info->commitBgPic = text("style_commitBgPic");
    info->commitWidth = text("style_commitWidth");
    info->commitHeight = text("style_commitHeight");
    info->IsMultiAnswer = text("style_IsMultiAnswer");
    // A missing or non-array "item" leaves cellItems empty. Of three elements where the second is
    // a plain text, the first and third become fields, in that order.
    if (const ns::Value& fields = object["item"]; fields.isArray()) {
        for (const ns::Value& field : fields.array()) {
            if (field.isDictionary()) info->cellItems.push_back(readField(field));
        }
    }
    return info;
}
