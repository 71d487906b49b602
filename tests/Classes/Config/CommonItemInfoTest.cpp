/*
 * Checks the records for buttons, pictures, texts, videos and audio, which are parsed from objects
 * already in memory rather than from files. Sections of items.json go through their parsers, and
 * the resulting text fields are compared by position with expected lists. The last test and the
 * empty-object case fix what happens without usable input: the text fields hold "(null)" and
 * parsing still returns a record.
 */
#include "Classes/Config/AudioItemInfoJson.h"
#include "Classes/Config/ButtonItemInfoJson.h"
#include "Classes/Config/ImageViewItemInfoJson.h"
#include "Classes/Config/TextViewItemInfoJson.h"
#include "Classes/Config/VideoItemInfoJson.h"
#include "tests/Classes/Config/RecordFields.h"

using namespace config_test;

namespace {

// The text a field holds when its key is absent; it differs from the empty text, which stands for
// a null or empty value.
const std::string kNull = "(null)";

TEST(CommonItemInfo, ButtonReadsEveryKeyWithTheValueRules) {
    const auto& fields = buttonFields();
    auto info = ButtonItemInfoJson().parserJson(fixtureObject("items.json")["button"], "/unused");
    // Numbers as their decimal text, true as "1", null as the empty text, "nPageid" when "nPageId" is absent.
    expectTexts(*info, fields,
                {"10", "20", "3", "320", "0.5", "1", "1", "333333", "b.png", "50", "1", "7", "0", "", "1", "",
                 "15", "1"});
    // This member is an optional that the parse leaves unset, so it is checked apart from the text
    // fields.
    EXPECT_FALSE(info->pic.has_value());

    auto bare = ButtonItemInfoJson().parserJson(ns::Value(ns::Dictionary{}), "/unused");
    expectAllMissing(*bare, fields);
    // The marker "(null)" does not start with a number, so code that turns a missing coordinate
    // into a number gets 0.
    EXPECT_EQ(ns::textDoubleValue(bare->x), 0);
}

TEST(CommonItemInfo, PictureTextVideoAndAudioReadTheirOwnKeys) {
    // One fixture object serves the blocks below; each picks its own section, and R shortens the
    // member pointers for that block's record type.
    ns::Value items = fixtureObject("items.json");
    {
        auto info = ImageViewItemInfoJson().parserJson(items["picture"], "");
        expectTexts(*info, pictureFields(),
                    {"0", "0", kNull, "320", "140", "2", kNull, kNull, kNull, kNull, "big.png", "1", "5", "1",
                     "logo.png", kNull});
        EXPECT_EQ(ns::textIntValue(info->eventType), 0);
    }
    {
        using R = TextViewItemInfo;
        auto info = TextViewItemInfoJson().parserJson(items["text"], "");
        // Numbers and booleans arrive as text here too: the size is "14.5" and not a float, and
        // the quotes in the last value come out unescaped.
        expectTexts(*info,
                    TextFields<R>{{"moduleType", &R::moduleType},
                                  {"textColor", &R::textColor},
                                  {"textSize", &R::textSize},
                                  {"textBold", &R::textBold},
                                  {"textAlign", &R::textAlign},
                                  {"text", &R::text}},
                    {"3", "FF0000", "14.5", "0", "2", "茶语 Tea \"corner\""});
    }
    {
        using R = VideoItemInfo;
        auto info = VideoItemInfoJson().parserJson(items["video"], "");
        expectTexts(*info,
                    TextFields<R>{{"moduleType", &R::moduleType},
                                  {"fullBtnPic", &R::fullBtnPic},
                                  {"videoFile", &R::videoFile},
                                  {"fullPlayFlag", &R::fullPlayFlag}},
                    {"5", "full.png", "https://example.com/v.mp4", "1"});
        EXPECT_FALSE(info->videoType.has_value());
    }
    {
        using R = AudioItemInfo;
        auto info = AudioItemInfoJson().parserJson(items["audio"], "");
        // The field x is included to show that an absent position stays "(null)" instead of
        // turning into "0".
        expectTexts(*info,
                    TextFields<R>{{"moduleType", &R::moduleType},
                                  {"startPic", &R::startPic},
                                  {"pausePic", &R::pausePic},
                                  {"audioFile", &R::audioFile},
                                  {"x", &R::x}},
                    {"6", "play.png", "pause.png", "www.example.com/a.mp3", kNull});
    }
}

TEST(CommonItemInfo, AnObjectThatIsNotADictionaryGivesMissingTexts) {
    // Text, a list and a default-built value cover the kinds of non-dictionary input; in all three
    // a key lookup finds nothing, so the fields read as missing and nothing throws.
    for (const ns::Value& notObject : {ns::Value("text"), ns::Value(ns::Array{ns::Value(1)}), ns::Value()}) {
        auto info = ImageViewItemInfoJson().parserJson(notObject, "");
        EXPECT_EQ(info->pic, kNull);
        EXPECT_EQ(info->nPageid, kNull);
        EXPECT_EQ(info->x, kNull);
    }
}

}  // namespace
