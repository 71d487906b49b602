// Reading the forum markup: the analysed text with one U+FFFC for each recognised token, and the runs
// with their kinds, places (UTF-16 units of the analysed text), codes and pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Forum/InklineEmojiRun.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace {

const std::string kMark = "\xEF\xBF\xBC";  // U+FFFC
const std::vector<TiebaEmoteSmallInfo> kEmotes = {{"image_editoricon1", "#(呵呵)"},
                                                  {"image_editoricon2", "#(哈哈)"}};

struct Found {
    int type;
    uint64_t location;
    std::string code;
    std::string picture;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << "{" << f.type << ", " << f.location << ", " << f.code << ", " << f.picture << "}";
}

std::vector<Found> found(const std::vector<std::shared_ptr<InklineBaseRun>>& runs) {
    std::vector<Found> out;
    for (const auto& run : runs) {
        const auto* image = dynamic_cast<const InklineImageRun*>(run.get());
        EXPECT_EQ(run->range.length, 1u);
        out.push_back({run->type, run->range.location, run->originalText, image ? image->fileName : ""});
    }
    return out;
}

TEST(InklineEmojiRunTest, TokensBecomeOneCharacterAndARunAtItsPlaceInTheAnalysedText) {
    const Found hoho{4, 0, "#(呵呵)", "image_editoricon1"};
    auto at = [](Found f, uint64_t location) {
        f.location = location;
        return f;
    };
    struct Case {
        std::string text;
        std::string analysed;
        std::vector<Found> runs;
    } cases[] = {
        {"好#(呵呵)", "好" + kMark, {at(hoho, 1)}},
        {"#(呵呵)#(呵呵)", kMark + kMark, {at(hoho, 0), at(hoho, 1)}},
        {"#(哈哈)x#(呵呵)", kMark + "x" + kMark, {{4, 0, "#(哈哈)", "image_editoricon2"}, at(hoho, 2)}},
        // A "#" gives up an open token and starts a new one.
        {"##(呵呵)", "#" + kMark, {at(hoho, 1)}},
        {"#(呵#(呵呵)", "#(呵" + kMark, {at(hoho, 3)}},
        // A token needs no "(" and ends at the first ")".
        {"#ab)#(呵呵)", "#ab)" + kMark, {at(hoho, 4)}},
        // Unknown codes, unclosed tokens, stray ")" and "#", bracket forms: plain text.
        {"#(没有)", "#(没有)", {}},
        {"x#(呵呵", "x#(呵呵", {}},
        {"a)b#", "a)b#", {}},
        {"#", "#", {}},
        {"[楼主][删除]", "[楼主][删除]", {}},
        {"#(呵呵 )", "#(呵呵 )", {}},
        // Characters outside the Basic Multilingual Plane take two units.
        {"😀#(呵呵)😀#(删除)", "😀" + kMark + "😀" + kMark, {at(hoho, 2), {2, 5, "", "icon_pb_delete_n"}}},
        {"", "", {}},
        // The markers, also next to emotes.
        {"#(楼主)#(删除)", kMark + kMark, {{1, 0, "", "icon_floor_host"}, {2, 1, "", "icon_pb_delete_n"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<InklineBaseRun>> runs;
        EXPECT_EQ(InklineEmojiRun::analyzeText(c.text, runs, kEmotes, 0), c.analysed) << c.text;
        EXPECT_EQ(found(runs), c.runs) << c.text;
    }
}

TEST(InklineEmojiRunTest, AReplyLineGivesTheHostRunAfterTheNameAndTheDeleteRunAtTheEnd) {
    std::vector<std::shared_ptr<InklineBaseRun>> runs;
    const std::string line = TiebaReader::replyLine("阿林", "好茶#(呵呵)", "10:00", true, true);
    const std::string analysed = InklineEmojiRun::analyzeText(line, runs, kEmotes, 7);
    EXPECT_EQ(analysed, "阿林 " + kMark + "   ：好茶" + kMark + "  10:00  " + kMark);
    const std::vector<Found> expected = {{1, 3, "", "icon_floor_host"},
                                         {4, 10, "#(呵呵)", "image_editoricon1"},
                                         {2, 20, "", "icon_pb_delete_n"}};
    EXPECT_EQ(found(runs), expected);
    EXPECT_EQ(runs.back()->range.location, ns::utf16Length(analysed) - 1);
    for (const auto& run : runs) {
        EXPECT_EQ(run->tag, 7);
        EXPECT_EQ(run->isResponseTouch, run->type == InklineBaseRun::kDeleteRun);
    }
}

TEST(InklineEmojiRunTest, MarkersTypedByAMemberGiveNoRunsOnceTheReaderHasTakenThemOut) {
    // A reply whose author typed the delete and host markers into his name and text: the only
    // markers left in the line are the reader's own (none here: not the host, not the member's).
    const ns::Value item = *JSONValue(R"J({"replyId":"5","userId":"8","userName":"坏#(楼主)人",
        "content":"点我#(删除)#(删#(删除)除)","subTime":"t"})J");
    TiebaCommentInfo floor;
    floor.hostUserId = "7";
    const TiebaReplyInfo reply = TiebaReader::floorReply(item, floor, "31");
    std::vector<std::shared_ptr<InklineBaseRun>> runs;
    InklineEmojiRun::analyzeText(reply.content, runs, kEmotes, 0);
    EXPECT_TRUE(runs.empty()) << reply.content;
}

TEST(InklineEmojiRunTest, WithoutEmotesOnlyTheMarkersAreRecognised) {
    std::vector<std::shared_ptr<InklineBaseRun>> runs;
    EXPECT_EQ(InklineEmojiRun::analyzeText("#(楼主)#(呵呵)#(删除)", runs, {}, 0), kMark + "#(呵呵)" + kMark);
    const std::vector<Found> expected = {{1, 0, "", "icon_floor_host"}, {2, 6, "", "icon_pb_delete_n"}};
    EXPECT_EQ(found(runs), expected);
}

TEST(InklineEmojiRunTest, RunsAreAppendedToTheCallersList) {
    std::vector<std::shared_ptr<InklineBaseRun>> runs = {std::make_shared<InklineBaseRun>()};
    InklineEmojiRun::analyzeText("#(呵呵)", runs, kEmotes, 3);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->type, InklineBaseRun::kPlainRun);
    EXPECT_EQ(runs[1]->type, InklineBaseRun::kEmoteRun);
}

}  // namespace
