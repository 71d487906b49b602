/*
 * Reads the sample app's pages with the same parsers the app has for them and checks that the data
 * is complete. For each page the test loads the page record, then passes every item to readItem,
 * which picks the parser by module type and gathers the texts, picture files and linked pages in a
 * Reading. Back in the test, the texts are checked for missing values, the frame against the
 * screen, and the pictures and links against the files in the folder. The module types met on the
 * way are collected and compared at the end with the full list.
 */
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Config/ConfigValue.h"
#include "Classes/Config/DynamicCommitJson.h"
#include "Classes/Config/DynamicInfoListInfoJson.h"
#include "Classes/Config/DynamicProductListInfoJson.h"
#include "Classes/Config/DynamicRSSInfoJson.h"
#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/Config/MapProViewInfoJson.h"
#include "Classes/Config/MapViewInfoJson.h"
#include "Classes/Config/MemberCenterInfoJson.h"
#include "Classes/Config/MoreTextInfoJson.h"
#include "Classes/Config/NineViewInfoJson.h"
#include "Classes/Config/PicAnimationItemInfoJson.h"
#include "Classes/Config/PicGalleryItemInfoJson.h"
#include "Classes/Config/PicTextViewInfoJson.h"
#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/Config/View360InfoJson.h"
#include "Classes/Config/View720ItemInfoJson.h"
#include "Classes/Config/WebViewInfoJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAppDir = testing_support::sourceDir() / "Resources/BuiltApp";
// Both ends are included, and every number between them needs a page file. A page added outside
// this range would not be checked, except as the target of a link.
constexpr int kFirstPage = 1101;
constexpr int kLastPage = 1110;

using Texts = std::vector<std::pair<std::string, std::string>>;

// What the page reads of one item, and the picture files and linked pages it names.
struct Reading {
    // Label and value pairs. The labels serve only to name a field in a failure message, so they
    // may repeat, as they do for the cells of a grid or the pins of a map.
    Texts texts;
    // File names relative to the app folder. Empty entries are allowed and skipped by the test, so
    // branches can add optional pictures without testing them first.
    std::vector<std::string> pictures;
    // Page ids without the "page_" prefix or extension; an empty one means that nothing is linked.
    std::vector<std::string> links;
};

// Covers the fields shared by records based on CommonItemInfo. Grids, the lists and the member
// center do not go through it and name their fields themselves.
Texts baseTexts(const CommonItemInfo& i) {
    return {{"x", i.x},           {"y", i.y},
            {"z", i.z},           {"w", i.w},
            {"h", i.h},           {"moduleType", i.moduleType},
            {"bgType", i.bgType}, {"bgColor", i.bgColor},
            {"bgPic", i.bgPic},   {"bgAlpha", i.bgAlpha}};
}

void add(Texts& to, const Texts& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Shared by the information, RSS and product lists. Only rightPic is followed to a file; the other
// picture fields are checked merely for having a value.
void addList(Reading& r, const DynamicListInfoBase& i) {
    add(r.texts, {{"x", i.x},
                  {"y", i.y},
                  {"z", i.z},
                  {"w", i.w},
                  {"h", i.h},
                  {"autoh", i.autoh},
                  {"moduleType", i.moduleType},
                  {"bgPic", i.bgPic},
                  {"bgColor", i.bgColor},
                  {"rowBgPic", i.rowBgPic},
                  {"rowBgColor", i.rowBgColor},
                  {"leftPic", i.leftPic},
                  {"leftPicWidth", i.leftPicWidth},
                  {"leftPicHeight", i.leftPicHeight},
                  {"rightPic", i.rightPic},
                  {"rightPicHeight", i.rightPicHeight},
                  {"rightPicWidth", i.rightPicWidth},
                  {"rowLineBgPic", i.rowLineBgPic},
                  {"rowLineColor", i.rowLineColor},
                  {"text1Color", i.text1Color},
                  {"text2Color", i.text2Color},
                  {"interfaces", i.interfaces},
                  {"itemID", i.itemID},
                  {"nFlag", i.nFlag},
                  {"nPageid", i.nPageid}});
    // These two are numbers and can never equal "(null)", so the test's search for missing texts
    // would not catch them. They get their own check here.
    EXPECT_GT(i.rowHeight, 0);
    EXPECT_GT(i.text1Size, 0);
    r.pictures.push_back(i.rightPic);
}

// Adds the fields that information and product lists have beyond addList; the RSS list goes
// without them.
void addPictureStyle(Reading& r, const DynamicPicListInfoBase& i) {
    add(r.texts, {{"galleryTextColor", i.galleryTextColor},
                  {"galleryTextSize", i.galleryTextSize},
                  {"titleBgColor", i.titleBgColor},
                  {"titleBgPic", i.titleBgPic}});
}

// The checks in here are EXPECTs because gtest's ASSERT macros need a function that returns void.
// A failed check therefore does not stop the reading, and the code after it must cope with the bad
// value.
Reading readItem(const ns::Value& item) {
    Reading r;
    const int code = item["sys_moduleType"].intValue();
    switch (code) {
        case 4: {
            auto i = MoreTextInfoJson().parserJson(item);
            // This assignment replaces the whole list, so in each branch that has one it must come
            // before the add calls, whose texts would otherwise be lost.
            r.texts = baseTexts(*i);
            add(r.texts, {{"textColor", i->textColor}, {"text", i->text}});
            EXPECT_GT(i->textSize, 0);
            break;
        }
        // The four grid types share one parser and one record, and differ here only in the extra
        // colour that type 4007 needs in its cells.
        case 9:
        case 4006:
        case 4007:
        case 4008: {
            auto i = NineViewInfoJson().parserJson(item);
            r.texts = {{"x", i->x},
                       {"y", i->y},
                       {"z", i->z},
                       {"w", i->w},
                       {"h", i->h},
                       {"moduleType", i->moduleType},
                       {"bgPic", i->bgPic},
                       {"bgColor", i->bgColor},
                       {"text1Color", i->text1Color}};
            EXPECT_GT(i->columnNum, 0);
            EXPECT_GT(i->text1Size, 0);
            EXPECT_TRUE(i->itemArray.has_value() && !i->itemArray->empty());
            // The check above does not stop the function, so an absent array is replaced by an
            // empty one and the loop simply does nothing.
            for (const ns::Value& cell : i->itemArray.value_or(ns::Array{})) {
                for (const char* key : {"data_pic", "data_text", "nFlag", "nPageType"})
                    r.texts.emplace_back(std::string("cell ") + key, cell[key].description());
                // The page id comes from the same helper as the link below, so a cell is checked
                // for having a value here and for pointing to an existing page later.
                r.texts.emplace_back("cell page", ConfigValue::linkPageId(cell));
                if (code == 4007)
                    r.texts.emplace_back("cell colour", cell["stytle_itemBgColor"].description());
                r.pictures.push_back(cell["data_pic"].description());
                r.links.push_back(ConfigValue::linkPageId(cell));
            }
            // The background name has to be a real file only when bgType is 2; for other types it
            // is just checked as a text.
            if (i->bgType == 2) r.pictures.push_back(i->bgPic);
            break;
        }
        case 10:
        case 4011:
        case 4012:
        case 4013: {
            // Galleries, animations and 720 views are given the app folder besides the item,
            // unlike the other parsers here.
            auto i = PicGalleryItemInfoJson().parserJson(item, kAppDir.string());
            r.texts = baseTexts(*i);
            add(r.texts, {{"autoPlayFlag", i->autoPlayFlag},
                          {"playDuration", i->playDuration},
                          {"style_showNum", item["style_showNum"].description()}});
            EXPECT_FALSE(i->item.empty());
            for (const auto& p : i->item) {
                add(r.texts, {{"picture nFlag", p->nFlag},
                              {"picture page", p->nPageid},
                              {"picture page type", p->nPageType},
                              {"seq", p->seq},
                              {"pic", p->pic},
                              {"caption", p->text}});
                r.pictures.push_back(p->pic);
                // In a gallery each picture has its own link to follow. An animation, below, lists
                // a page per picture as text but has only the link of the item as a whole
                // followed.
                r.links.push_back(p->nPageid);
            }
            break;
        }
        case 11: {
            auto i = PicAnimationItemInfoJson().parserJson(item, kAppDir.string());
            r.texts = baseTexts(*i);
            add(r.texts, {{"autoPlayFlag", i->autoPlayFlag},
                          {"playDuration", i->playDuration},
                          {"playTimes", i->playTimes},
                          {"nFlag", i->nFlag},
                          {"nPageid", i->nPageid}});
            EXPECT_FALSE(i->item.empty());
            for (const auto& p : i->item) {
                add(r.texts, {{"picture nFlag", p->nFlag},
                              {"picture page", p->nPageid},
                              {"seq", p->seq},
                              {"pic", p->pic}});
                r.pictures.push_back(p->pic);
            }
            r.links.push_back(i->nPageid);
            break;
        }
        case 12: {
            auto i = View360InfoJson().parserJson(item);
            r.texts = baseTexts(*i);
            // A single frame leaves nothing to turn through, so at least two are required.
            EXPECT_GE(i->itemArray.size(), 2u);
            // Frame names are not added to the texts. A "(null)" here would still be caught, since
            // the picture check wants a name that starts with "b_" and an existing file.
            for (const ns::Value& frame : i->itemArray) r.pictures.push_back(frame["pic"].description());
            break;
        }
        case 13: {
            auto i = View720ItemInfoJson().parserJson(item, kAppDir.string());
            r.texts = baseTexts(*i);
            r.texts.emplace_back("pic", i->pic);
            r.pictures.push_back(i->pic);
            break;
        }
        case 14: {
            auto i = PicTextViewInfoJson().parserJson(item);
            r.texts = baseTexts(*i);
            r.texts.emplace_back("text", i->text);
            break;
        }
        case 15: {
            auto i = WebViewInfoJson().parserJson(item);
            r.texts = baseTexts(*i);
            add(r.texts, {{"navBgColor", i->navBgColor},
                          {"navBgPic", i->navBgPic},
                          {"url", i->url},
                          {"prePagePic", i->prePagePic},
                          {"nextPagePic", i->nextPagePic},
                          {"refPagePic", i->refPagePic},
                          {"gesture", i->gesture}});
            // The sample has to show its navigation bar, whose three button pictures are followed
            // to files below.
            EXPECT_EQ(i->showNavFlag, 1);
            r.pictures.insert(r.pictures.end(), {i->prePagePic, i->nextPagePic, i->refPagePic});
            break;
        }
        case 16: {
            // The map loader reads the frame itself and hands the pins to the map view.
            for (const char* key : {"sys_x", "sys_y", "sys_w", "sys_h"})
                r.texts.emplace_back(key, item[key].description());
            auto pins = MapViewInfoJson().parserJson(item["item"]);
            // Comparing counts reveals pins that the parser left out: with three entries in the
            // file and two pins returned, this fails although both remaining pins read well.
            EXPECT_EQ(pins.size(), item["item"].count()) << "every sample pin has its place";
            for (const auto& p : pins) {
                add(r.texts, {{"pin pic", p->pic},
                              {"text1", p->text1},
                              {"text2", p->text2},
                              {"longitude", p->longitude},
                              {"latitude", p->latitude},
                              {"rightBtnPic", p->rightBtnPic},
                              {"pin page", p->nPageid},
                              {"pin page type", p->nPageType}});
                r.pictures.insert(r.pictures.end(), {p->pic, p->rightBtnPic});
                // The page of a pin counts as a link only when nFlag is 1. For other pins the id
                // is checked as a text but need not name a page file.
                if (p->nFlag == 1) r.links.push_back(p->nPageid);
            }
            break;
        }
        case 5001: {
            auto i = DynamicCommitJson().parserJson(item);
            r.texts = baseTexts(*i);
            add(r.texts, {{"itemId", i->itemId},
                          {"title", i->title},
                          {"describe", i->describe},
                          {"text1Bold", i->text1Bold},
                          {"text1Size", i->text1Size},
                          {"text1Color", i->text1Color},
                          {"text2Bold", i->text2Bold},
                          {"text2Size", i->text2Size},
                          {"text2Color", i->text2Color},
                          {"text3Bold", i->text3Bold},
                          {"text3Size", i->text3Size},
                          {"text3Color", i->text3Color},
                          {"commitText", i->commitText},
                          {"text4Bold", i->text4Bold},
                          {"text4Size", i->text4Size},
                          {"text4Color", i->text4Color},
                          {"text4Align", i->text4Align},
                          {"commitBgType", i->commitBgType},
                          {"commitBgAlpha", i->commitBgAlpha},
                          {"commitBgColor", i->commitBgColor},
                          {"commitBgPic", i->commitBgPic},
                          {"commitWidth", i->commitWidth},
                          {"commitHeight", i->commitHeight},
                          {"IsMultiAnswer", i->IsMultiAnswer}});
            EXPECT_FALSE(i->cellItems.empty());
            for (const auto& f : i->cellItems) {
                add(r.texts, {{"cellId", f->cellId},
                              {"label", f->title},
                              {"type", f->type},
                              {"inputType", f->inputType},
                              {"height", f->height},
                              {"fillFlag", f->fillFlag}});
                // Types 1 and 2 are the choice fields. The comparison works both ways: a field of
                // type "1" without options fails, and so does a field of another type that has
                // some.
                const bool choice = f->type == "1" || f->type == "2";
                EXPECT_EQ(choice, !f->options.empty()) << f->title;
            }
            break;
        }
        case 5002:
        case 5010:
        case 5011:
        case 5012: {
            auto i = DynamicInfoListInfoJson().parserJson(item);
            addList(r, *i);
            addPictureStyle(r, *i);
            break;
        }
        case 5003: {
            auto i = DynamicRSSInfoJson().parserJson(item);
            addList(r, *i);
            // Only the RSS record is asked for this field, which is why it is added here and not
            // in addList.
            r.texts.emplace_back("codeType", i->codeType);
            break;
        }
        case 5004:
        case 5005:
        case 5013:
        case 5014: {
            auto i = DynamicProductListInfoJson().parserJson(item);
            addList(r, *i);
            addPictureStyle(r, *i);
            break;
        }
        case 5006: {
            auto i = MemberCenterInfoJson().parserJson(item);
            r.texts = {{"x", i->x},
                       {"y", i->y},
                       {"z", i->z},
                       {"w", i->w},
                       {"h", i->h},
                       {"autoh", i->autoh},
                       {"moduleType", i->moduleType},
                       {"style_infoPic", i->style_infoPic},
                       {"style_navBgColor", i->style_navBgColor},
                       {"bgPic", i->bgPic},
                       {"bgColor", i->bgColor}};
            r.pictures.push_back(i->style_infoPic);
            break;
        }
        case 5007: {
            auto i = SearchBarInfoJson().parserJson(item);
            r.texts = baseTexts(*i);
            add(r.texts,
                {{"style_serchBgColor", i->style_serchBgColor}, {"style_serchBgPic", i->style_serchBgPic}});
            // The search bar must come with a filled source list; the array is optional, so its
            // presence is tested before its content.
            EXPECT_TRUE(i->sourceArray.has_value() && !i->sourceArray->empty());
            break;
        }
        case 5008: {
            auto i = MapProViewInfoJson().parserJson(item);
            r.texts = baseTexts(*i);
            r.texts.emplace_back("mapURL", i->mapURL);
            break;
        }
        default:
            // An unknown type fails but does not end the test, so further unknown types are
            // reported in the same run. The reading returned is empty and passes the text, picture
            // and link checks.
            ADD_FAILURE() << "module type " << code << " is not one of these records";
    }
    return r;
}

TEST(BuiltAppPagesTest, EveryItemReadsWithoutMissingValues) {
    // Filled from all pages together, since no single page has to show every module type.
    std::set<int> codes;
    for (int id = kFirstPage; id <= kLastPage; ++id) {
        const std::string name = "page_" + std::to_string(id) + ".json";
        // Failures inside the loop carry this file name and, further down, the module type.
        // Without them a message such as "text is (null)" could belong to any item of ten pages.
        SCOPED_TRACE(name);
        auto page = LumoraPageInfoJson().parserJson(name, kAppDir.string());
        EXPECT_EQ(page->pageId, std::to_string(id));
        EXPECT_NE(page->pageName, "(null)");
        EXPECT_EQ(page->password, "");
        // An ASSERT, so a page without its top bar ends the whole test and the pages after it are
        // not read. The head file checked next depends on this flag.
        ASSERT_EQ(page->tFlag, "1");
        EXPECT_TRUE(fs::exists(kAppDir / ("head_" + page->tNavID + ".json")));
        // The pages that the app's tab bar opens keep that tab bar.
        const bool tabbed = id == 1101 || id == 1105;
        EXPECT_EQ(page->bFlag, tabbed ? "1" : "0");
        // Only tabbed pages name a tab bar file that has to exist; on the others bNavID is not
        // looked at.
        if (tabbed) {
            EXPECT_TRUE(fs::exists(kAppDir / ("foot_" + page->bNavID + ".json")));
        }
        // Must be fatal, because the loop below dereferences the optional.
        ASSERT_TRUE(page->items.has_value());
        // Status bar and top bar leave 568 - 20 - 44 = 504 points, and a tab bar of 49 brings that
        // down to 455.
        const double bodyHeight = 568 - 20 - 44 - (tabbed ? 49 : 0);
        // The grid page is longer than its body: it scrolls.
        const bool scrolls = id == 1101;
        for (const ns::Value& item : *page->items) {
            const int code = item["sys_moduleType"].intValue();
            SCOPED_TRACE("module type " + std::to_string(code));
            // Noted before the item is read, so an unknown type also shows up in the comparison at
            // the end.
            codes.insert(code);
            const Reading r = readItem(item);
            // "(null)" is the text a record holds for a missing value. An empty string passes,
            // because a field may be present and blank.
            for (const auto& [field, text] : r.texts) EXPECT_NE(text, "(null)") << field;
            // Frames lie inside the body of a 320 x 568 screen, below the status and top bars; on a
            // page that scrolls, they start inside it.
            const double x = item["sys_x"].doubleValue(), y = item["sys_y"].doubleValue();
            const double w = item["sys_w"].doubleValue(), h = item["sys_h"].doubleValue();
            // Edges may touch: on a page without tab bar, an item at 400 with height 104 ends at
            // 504 and fits, while height 105 fails. On page 1101 only the start is limited, to
            // less than 455, but the width limit of 320 still holds.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 320 &&
                        (scrolls ? y < bodyHeight : y + h <= bodyHeight))
                << x << "," << y << " " << w << "x" << h;
            for (const std::string& picture : r.pictures) {
                if (picture.empty()) continue;
                // rfind with position 0 can match only at the very start, which makes it a prefix
                // test: "b_x.png" gives 0, while "tab_x.png" gives npos despite the "b_" inside
                // it.
                EXPECT_EQ(picture.rfind("b_", 0), 0u) << picture;
                EXPECT_TRUE(fs::exists(kAppDir / picture)) << picture;
            }
            for (const std::string& link : r.links) {
                if (link.empty()) continue;
                // A link "1105" needs page_1105.json. The target only has to exist as a file here;
                // its content is checked when the outer loop reaches it.
                EXPECT_TRUE(fs::exists(kAppDir / ("page_" + link + ".json"))) << "link to " << link;
            }
        }
    }
    // Equality works in both directions: it fails when a listed type appears on no page, and when
    // a page uses a type not listed. A new module type thus needs a case in readItem, a sample
    // item on one of the pages and an entry here.
    const std::set<int> drawn = {4,    9,    10,   11,   12,   13,   14,   15,   16,   4006,
                                 4007, 4008, 4011, 4012, 4013, 5001, 5002, 5003, 5004, 5005,
                                 5006, 5007, 5008, 5010, 5011, 5012, 5013, 5014};
    EXPECT_EQ(codes, drawn);
}

}  // namespace
