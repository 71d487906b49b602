#pragma once

#include <memory>
#include <string>

#include "Classes/Config/DynamicCommitJson.h"
#include "Classes/ShareFunction/ZRJSON.h"

// Form page items as the builder writes them: the styles of the sample app's sign-up form around
// the fields given as a JSON array.
inline std::shared_ptr<DynamicCommitInfo> formWithFields(const std::string& fieldsJson,
                                                         const std::string& formId = "88") {
    const std::string item = R"({"sys_x":"0","sys_y":"0","sys_w":"320","sys_h":"500","sys_moduleType":"5001",
        "style_bgType":"0","style_bgColor":"","style_bgPic":"","style_bgAlpha":"100","id":")" +
                             formId + R"(",
        "data_title":"Signup","data_describe":"Fill in the form.",
        "style_text1Bold":"1","style_text1Size":"18","style_text1Color":"2E5E3E",
        "style_text2Bold":"0","style_text2Size":"10","style_text2Color":"666666",
        "style_text3Bold":"0","style_text3Size":"14","style_text3Color":"333333",
        "data_commitText":"Submit","style_text4Bold":"1","style_text4Size":"16","style_text4Color":"FFFFFF",
        "style_text4Align":"1","style_commitBgType":"1","style_commitBgAlpha":"100","style_commitBgColor":"8B5A2B",
        "style_commitBgPic":"","style_commitWidth":"200","style_commitHeight":"40","item":)" +
                             fieldsJson + "}";
    return DynamicCommitJson().parserJson(*JSONValue(item));
}

// A field of a form: its id, label, type, input type, control height, whether it is required and
// its options (a JSON array, or empty).
inline std::string field(const std::string& id, const std::string& label, const std::string& type,
                         const std::string& inputType, const std::string& height, bool required,
                         const std::string& options = "") {
    std::string text = R"({"id":")" + id + R"(","data_label":")" + label + R"(","style_type":")" + type +
                       R"(","style_inputType":")" + inputType + R"(","style_height":")" + height +
                       R"(","style_must":")" + (required ? "1" : "0") + "\"";
    if (!options.empty()) text += R"(,"data_options":)" + options;
    return text + "}";
}

inline const char* kTeaOptions =
    R"([{"id":"1","label":"Longjing"},{"id":"2","label":"Puer"},{"id":"3","label":"Oolong"}])";
