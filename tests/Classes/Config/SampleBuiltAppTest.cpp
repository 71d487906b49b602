/*
 * Parses the JSON files of the bundled app with the real parsers and follows the references
 * between them. The client settings come first, then four pages, whose items are sent to a parser
 * by their numeric type. While the pages are read, the ids of their bars and linked pages are
 * gathered in sets; the bar files are parsed and the page links checked once all pages are done.
 * Separate tests cover the property list and the function pages.
 */
#include <set>

#include "Classes/Config/AudioItemInfoJson.h"
#include "Classes/Config/BottomTabbarInfoJson.h"
#include "Classes/Config/ButtonItemInfoJson.h"
#include "Classes/Config/ClientBaseJson.h"
#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/ConfigValue.h"
#include "Classes/Config/FunMapNavigationJson.h"
#include "Classes/Config/FunPageSMSJson.h"
#include "Classes/Config/FunPageTelJson.h"
#include "Classes/Config/FunVideoInfoJson.h"
#include "Classes/Config/ImageViewItemInfoJson.h"
#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/Config/TabCellJson.h"
#include "Classes/Config/TabCellJson3.h"
#include "Classes/Config/TableListInfoJson.h"
#include "Classes/Config/TextViewItemInfoJson.h"
#include "Classes/Config/TopNavigationInfoJson.h"
#include "Classes/Config/VideoItemInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "tests/Classes/Config/RecordFields.h"

using namespace config_test;

namespace {

// Walks the built app that ships with the client: every file the configuration parsers read is
// parsed, every value the app means to give is present, and every file it names is there.
class SampleBuiltAppTest : public testing_support::ManualClockTest {
protected:
    // The base set-up runs first. The shared state is reset before the resource directory is set,
    // so the directory is written to the fresh state and not to what an earlier test left.
    void SetUp() override {
        ManualClockTest::SetUp();
        ns::Sandbox::setHome(home_.path());
        AppState::reset();
        AppState::shared().clientResourcesDir = dir_;
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
    }

    // Fails for each listed field that reads "(null)", the text for a missing key. An empty value
    // passes, since the key was there. The check does not stop at the first failure, so one run
    // names all the missing fields of a record.
    template <class R>
    void expectPresent(const R& record, const TextFields<R>& fields, const std::string& where) {
        for (const auto& [name, member] : fields)
            EXPECT_NE(record.*member, "(null)") << where << ": " << name;
    }
    // A picture or media value: a file of the app, or a web address.
    void expectFile(const std::string& value, const std::string& where) {
        // An empty name means that no picture or medium is wanted, so there is nothing to look
        // for.
        if (value.empty()) return;
        auto media = ConfigValue::media(value, dir_);
        ASSERT_NE(media.kind, ConfigValue::Media::Kind::None) << where << ": " << value;
        // Only a local file is looked up on disk. A web address passes once it is recognised;
        // nothing is fetched.
        if (media.kind == ConfigValue::Media::Kind::File) {
            EXPECT_TRUE(std::filesystem::is_regular_file(media.location)) << where << ": " << value;
        }
    }
    // Type "1" leads to a function page, whose file must exist now: id 3001 needs fun_3001.json.
    // Type "0" leads to an ordinary page, whose id is stored and checked after all pages are read.
    // Other types are ignored.
    void expectLink(const std::string& id, const std::string& type, const std::string& where) {
        if (type == "1") {
            EXPECT_TRUE(std::filesystem::exists(dir_ + "/fun_" + id + ".json")) << where << ": " << id;
        } else if (type == "0") {
            pageLinks_.insert(id);
        }
    }

    testing_support::TempDir home_;
    // Set by its initialiser while the fixture is built, so it is ready when SetUp copies it into
    // the shared state.
    const std::string dir_ = (testing_support::sourceDir() / "Resources" / "BuiltApp").string();
    // Starts empty for each test, because the framework builds a new fixture object every time.
    std::set<std::string> pageLinks_;
};

TEST_F(SampleBuiltAppTest, AppIdPropertyList) {
    auto plist = ns::PropertyList::readFile(testing_support::sourceDir() / "Resources" / "appId.plist");
    ASSERT_TRUE(plist.has_value());
    EXPECT_EQ((*plist)["CLIENTAPPID"].description(), "100001");
    EXPECT_EQ((*plist)["CLIENTUPDATETIME"].description(), "20261201120000");
}

TEST_F(SampleBuiltAppTest, EveryFileParsesWithTheValuesTheAppMeans) {
    auto base = ClientBaseJson().parserJson("clientBase.json", dir_);
    expectPresent(*base, clientBaseFields(), "clientBase.json");
    EXPECT_EQ(base->firstPageXml, "page_1001.json");
    expectFile(base->clientIcon, "icon");
    expectFile(base->bgPic, "background");
    // This setting is read from the shared state and not from the returned record, so the check
    // belongs after the parse.
    EXPECT_EQ(AppState::shared().copyrightDict["startPageWatermark"], ns::Value("1"));
    expectFile("copyright.png", "watermark");

    // Sets, so that a bar used by several pages is parsed once.
    std::set<std::string> heads, feet;
    for (const char* id : {"1001", "1002", "1003", "1004"}) {
        std::string file = std::string("page_") + id + ".json";
        auto page = LumoraPageInfoJson().parserJson(file, dir_);
        expectPresent(*page, pageFields(), file);
        EXPECT_EQ(page->pageId, id);
        // A password of exactly four UTF-16 units would mean a locked page. Other lengths pass,
        // the empty one included.
        EXPECT_NE(ns::utf16Length(page->password), 4u) << file << " asks for no password";
        expectFile(page->bgPic, file);
        // The bar id counts only when its flag is "1"; otherwise the page shows no such bar and
        // the id is not followed.
        if (page->tFlag == "1") heads.insert(page->tNavID);
        if (page->bFlag == "1") feet.insert(page->bNavID);
        ASSERT_TRUE(page->items.has_value()) << file;
        for (const ns::Value& item : *page->items) {
            // The number in sys_moduleType decides which parser and which field table apply to the
            // item.
            int code = item["sys_moduleType"].intValue();
            std::string where = file + " item " + std::to_string(code);
            switch (code) {
                case 1: {
                    auto b = ButtonItemInfoJson().parserJson(item, dir_);
                    expectPresent(*b, buttonFields(), where);
                    expectFile(b->bgPic, where);
                    expectLink(b->nPageid, b->nPageType, where);
                    break;
                }
                case 2: {
                    auto p = ImageViewItemInfoJson().parserJson(item, dir_);
                    expectPresent(*p, pictureFields(), where);
                    expectFile(p->pic, where);
                    expectFile(p->bigPic, where);
                    // The link of a picture is followed only for event types above 1: "2" has its
                    // target checked, "1" does not.
                    if (ns::textIntValue(p->eventType) > 1) expectLink(p->nPageid, p->nPageType, where);
                    break;
                }
                case 3:
                    // The returned pointer is a temporary that lives to the end of the full
                    // expression, so the record stays valid during the check. A label names no
                    // file and no link.
                    expectPresent(*TextViewItemInfoJson().parserJson(item, dir_), textFields(), where);
                    break;
                case 5: {
                    auto v = VideoItemInfoJson().parserJson(item, dir_);
                    expectPresent(*v, videoFields(), where);
                    expectFile(v->videoFile, where);
                    expectFile(v->bgPic, where);
                    expectFile(v->fullBtnPic, where);
                    break;
                }
                case 6: {
                    auto a = AudioItemInfoJson().parserJson(item, dir_);
                    expectPresent(*a, audioFields(), where);
                    expectFile(a->audioFile, where);
                    expectFile(a->startPic, where);
                    expectFile(a->pausePic, where);
                    break;
                }
                // Four type codes share one table parser and one field table.
                case 7:
                case 4001:
                case 4002:
                case 4003: {
                    auto t = TableListInfoJson().parserJson(item);
                    expectPresent(*t, tableListFields(), where);
                    // The height is a number that would fall back to 0, so it is tested here and
                    // not through the text fields.
                    EXPECT_GT(t->rowHeight, 0) << where;
                    ASSERT_TRUE(t->itemArray.has_value()) << where;
                    expectFile(t->rowBgPic, where);
                    expectFile(t->rowLineBgPic, where);
                    // Rows are still raw values, so their keys are read by name here instead of
                    // from a record.
                    for (const ns::Value& row : *t->itemArray) {
                        expectFile(ConfigValue::text(row, "data_leftPic"), where);
                        expectFile(ConfigValue::text(row, "data_rightPic"), where);
                        EXPECT_NE(ConfigValue::text(row, "data_text1"), "(null)") << where;
                        expectLink(ConfigValue::text(row, "nPageId"), ConfigValue::text(row, "nPageType"),
                                   where);
                    }
                    break;
                }
                // An unknown code fails instead of being skipped, so a page that gains a new kind
                // of item needs a case above.
                default:
                    ADD_FAILURE() << where << ": not an item kind of these pages";
            }
        }
    }

    // An exact match: a bar that no page uses any more fails as surely as an unexpected one. The
    // id also gives the file name, so 2001 is read from head_2001.json.
    EXPECT_EQ(heads, (std::set<std::string>{"2001", "2002"}));
    for (const auto& id : heads) {
        auto bar = TopNavigationInfoJson().parserJson("head_" + id + ".json", dir_);
        expectPresent(*bar, topBarFields(), "head_" + id);
        expectFile(bar->bgPic, "head_" + id);
        expectFile(bar->leftBtnPic, "head_" + id);
        expectFile(bar->rightBtnPic, "head_" + id);
    }
    EXPECT_EQ(feet, std::set<std::string>{"3001"});
    auto foot = BottomTabbarInfoJson().parserJson("foot_3001.json", dir_);
    expectPresent(*foot, tabBarFields(), "foot_3001");
    // Pointers to the members let one loop cover five pictures without copying the strings.
    for (const auto* pic : {&foot->bgPic, &foot->slipLeftPic, &foot->slipLeftLightPic, &foot->slipRightPic,
                            &foot->slipRightLightPic})
        expectFile(*pic, "foot_3001");
    std::vector<std::string> tabs;
    for (const auto& tab : foot->items) {
        expectPresent(*tab, tabItemFields(), "tab " + tab->text1);
        expectFile(tab->pic, tab->text1);
        expectFile(tab->pressPic, tab->text1);
        tabs.push_back(tab->nPageid);
    }
    // The tabs are compared in order, because their place in the list matters as well as their
    // targets.
    EXPECT_EQ(tabs, (std::vector<std::string>{"1002", "1003", "1101", "1105"}));
    EXPECT_EQ(foot->itemCount, std::to_string(tabs.size()));

    // The main page leads to the component pages; the app's own pages are all there.
    for (const char* id : {"1101", "1102", "1103", "1104", "1105", "1106"})
        EXPECT_TRUE(pageLinks_.count(id)) << id;
    // Ids are compared as text, which agrees with number order while they all have four digits:
    // "1002" sorts below "1100" and needs page_1002.json, "1105" does not. An empty id also sorts
    // below and would look for page_.json.
    for (const auto& id : pageLinks_) {
        if (id < "1100") {
            EXPECT_TRUE(std::filesystem::exists(dir_ + "/page_" + id + ".json")) << id;
        }
    }
}

TEST_F(SampleBuiltAppTest, FunctionPages) {
    // Each code must appear both in the file name and inside the file, so a copied file that kept
    // its old code is caught: fun_3002.json has to hold 3002.
    for (int code : {3001, 3002, 3004, 3009, 3010, 3101, 3102, 3103, 3104, 3105, 3106, 3107, 3108, 3109}) {
        std::string file = "fun_" + std::to_string(code) + ".json";
        ns::Value object = ConfigFile::readObject(file, dir_);
        EXPECT_EQ(object["sys_moduleType"].intValue(), code) << file;
    }
    expectPresent(*FunPageSMSJson().parserJson(ConfigFile::readObject("fun_3001.json", dir_), dir_),
                  smsFields(), "fun_3001");
    EXPECT_NE(FunPageTelJson().parserJson(ConfigFile::readObject("fun_3002.json", dir_), dir_)->tel,
              "(null)");
    // Counts the places read from the map page; one that is lost or added changes the result.
    EXPECT_EQ(FunMapNavigationJson()
                  .parserJson(ConfigFile::readObject("fun_3004.json", dir_), dir_)
                  ->mapItems.size(),
              2u);
    EXPECT_NE(FunVideoInfoJson().parserJson(ConfigFile::readObject("fun_3009.json", dir_), dir_)->url,
              "(null)");
    // The forum page is checked on the raw object, with the picture names read straight from their
    // keys.
    ns::Value forum = ConfigFile::readObject("fun_3010.json", dir_);
    expectFile(forum["style_pic"].description(), "forum");
    expectFile(forum["data_pic"].description(), "forum");
}

}  // namespace
