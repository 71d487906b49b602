#include "Classes/Config/TopNavigationInfoJson.h"
#include "tests/Classes/Config/RecordFields.h"

using namespace config_test;

namespace {

const auto& kFields = topBarFields();

TEST(TopNavigationInfo, ReadsTheBarKeysAsSpelledInTheFile) {
    testing_support::TempDir dir;
    copyFixture("head.json", dir.path(), "head_8.json");
    auto info = TopNavigationInfoJson().parserJson("head_8.json", dir.path().string());
    // "style_text1Bold" is not the top bar's key ("Blod"); the right flag has no "style_" prefix;
    // each button's target takes its second key only when the first is absent.
    expectTexts(*info, kFields,
                {"0",      "0", "9",        "320",    "44", "2001", "18",     "FFFFFF",   "(null)", "1",
                 "5B7F3A", "",  "80",       "1",      "4",  "返回", "1",      "back.png", "(null)", "9",
                 "",       "0", "home.png", "EEEEEE", "15", "1",    "DDDDDD", "13",       "0"});

    auto missing = TopNavigationInfoJson().parserJson("head_404.json", dir.path().string());
    expectAllMissing(*missing, kFields);
}

}  // namespace
