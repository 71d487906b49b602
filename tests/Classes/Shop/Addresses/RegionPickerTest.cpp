/*
 * Exercises RegionPicker and RegionDatabase on a small SQLite file written anew for each test, and
 * at the end checks the database found under Resources. The picker tests open the panel, turn its
 * columns and compare the region text, the area id, the chosen rows and the text handed to the
 * callback. Opening marks the region that a cancel returns to, while done keeps the new choice.
 * Preselection sets the rows from a stored area id before the panel is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Shop/RegionPicker.h"
#include "Platform/Foundation/Bundle.h"
#include "tests/Classes/Shop/Addresses/AddressTestBase.h"
#include "tests/support/TestSupport.h"

namespace {

// 甲省 (1): 市辖区 with 东　区 (postal code 100001) and 全市, 二市 with 二区, 无区市 without areas.
// 乙市 (2): 县 with 乙一区. 丙省 (3): six cities of one area each. 丁省 (4): 丁一市 without areas, 丁二市
// with three areas.
class RegionPickerTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        // The tables are filled before make() hands the file to a RegionDatabase, so the picker
        // finds its rows from the start.
        fixture.run(
            "INSERT INTO proviences VALUES (1, '100000', '甲省'), (2, '200000', '乙市'), (3, '300000', "
            "'丙省'),"
            "  (4, '400000', '丁省');"
            "INSERT INTO citys VALUES (1, '100100', '市辖区', '100000'), (2, '100200', '二市', '100000'),"
            "  (3, '100300', '无区市', '100000'), (4, '200100', '县', '200000'),"
            "  (5, '300100', '丙一市', '300000'), (6, '300200', '丙二市', '300000'), (7, '300300', '丙三市', "
            "'300000'),"
            "  (8, '300400', '丙四市', '300000'), (9, '300500', '丙五市', '300000'), (10, '300600', "
            "'丙六市', '300000'),"
            "  (11, '400100', '丁一市', '400000'), (12, '400200', '丁二市', '400000');"
            "INSERT INTO areas VALUES ('100101', '100001', '东　区', '100100'), ('100102', NULL, '全市', "
            "'100100'),"
            "  ('100201', NULL, '二区', '100200'), ('200101', '200001', '乙一区', '200100'),"
            "  ('300101', NULL, '丙一区', '300100'), ('300201', NULL, '丙二区', '300200'),"
            "  ('300301', NULL, '丙三区', '300300'), ('300401', NULL, '丙四区', '300400'),"
            "  ('300501', NULL, '丙五区', '300500'), ('300601', NULL, '丙六区', '300600'),"
            "  ('400201', NULL, '丁甲区', '400200'), ('400202', NULL, '丁乙区', '400200'),"
            "  ('400203', NULL, '丁丙区', '400200');");
        content = ui::View::create({0, 20, 320, 548});
        picker = make(fixture.path());
    }

    std::shared_ptr<RegionPicker> make(const std::string& path) {
        auto made = RegionPicker::create(content, 0, std::make_shared<RegionDatabase>(path));
        // The callback writes into the fixture's own field, so a test sees what a form's region
        // field would be told.
        made->setRegionShown([this](const std::string& text) { shown = text; });
        return made;
    }

    // Draining the loop lets work queued by the turn run before the caller compares anything.
    void turn(int component, int row) {
        picker->picker()->scrollToRow(row, component);
        loop().drain();
    }
    std::vector<int> selectedRows() {
        return {picker->picker()->selectedRowInComponent(0), picker->picker()->selectedRowInComponent(1),
                picker->picker()->selectedRowInComponent(2)};
    }

    // The order of these members matters: they are initialised as declared, and the fixture
    // creates its file inside the directory above it.
    testing_support::TempDir dir;
    RegionFixture fixture{dir.path() / "regions.db"};
    std::shared_ptr<ui::View> content;
    std::shared_ptr<RegionPicker> picker;
    std::string shown;
};

TEST_F(RegionPickerTest, TheBarsButtonsTakeTheirOwnTints) {
    // Both bar styles must give the same tints: black for cancel and the blue 0, 122, 255 for
    // done.
    for (int barStyle : {0, 2}) {
        auto made = RegionPicker::create(content, barStyle, std::make_shared<RegionDatabase>(fixture.path()));
        ASSERT_TRUE(made->bar()->leftButton() && made->bar()->rightButton());
        EXPECT_EQ(made->bar()->leftButton()->title(), "取消");
        EXPECT_EQ(made->bar()->leftButton()->titleColor(), ui::Color::blackColor());
        EXPECT_EQ(made->bar()->rightButton()->title(), "完成");
        EXPECT_EQ(made->bar()->rightButton()->titleColor(), ui::Color::rgba(0, 122.0 / 255, 1));
    }
}

TEST_F(RegionPickerTest, TheRegionTextAndIdFollowTheChosenRows) {
    picker->pickerViewMoveUp();
    struct Step {
        int component, row;
        const char* text;
        const char* areaId;
    } steps[] = {
        // Opening shows the first rows: "市辖区" adds no name, the ideographic space goes.
        {0, 0, "甲省东区", "100101"},
        // "全市" adds no name but is the area.
        {2, 1, "甲省", "100102"},
        // A city without areas: the province code stands for the region.
        {1, 2, "甲省无区市", "100000"},
        {1, 1, "甲省二市二区", "100201"},
        // "县" adds no name.
        {0, 1, "乙市乙一区", "200101"},
    };
    // Each step starts from the rows the former one left. The first turns to the row already
    // chosen, so it checks the opening state. The last picks 乙市 while the city column stands at
    // row 1; that column goes back to row 0, which is 县 with 乙一区.
    for (const auto& s : steps) {
        turn(s.component, s.row);
        EXPECT_EQ(picker->areaStr(), s.text);
        EXPECT_EQ(picker->areaId(), s.areaId);
        EXPECT_EQ(shown, s.text);
    }
}

TEST_F(RegionPickerTest, TurningAColumnStartsTheColumnsBelowAtTheirFirstRow) {
    picker->pickerViewMoveUp();
    turn(0, 2);
    turn(1, 5);
    EXPECT_EQ(picker->areaStr(), "丙省丙六市丙六区");
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 5, 0}));

    // 丁省 has two cities: the city column starts again at 丁一市, not at a sixth city it lacks.
    turn(0, 3);
    // The picker keeps its own row numbers beside those of the wheels. Both must go back to 0, or
    // the old city row 5 would be looked up among two cities.
    EXPECT_EQ(picker->middleRow(), 0);
    EXPECT_EQ(picker->rightRow(), 0);
    EXPECT_EQ(selectedRows()[1], 0);
    EXPECT_EQ(picker->areaStr(), "丁省丁一市");

    turn(1, 1);
    turn(2, 2);
    EXPECT_EQ(picker->areaStr(), "丁省丁二市丁丙区");
    // A new city starts at its first area.
    turn(1, 0);
    turn(1, 1);
    // The area row was 2 when 丁二市 was left; coming back gives 0, hence 400201 and not 400203.
    EXPECT_EQ(picker->rightRow(), 0);
    EXPECT_EQ(picker->areaId(), "400201");
}

TEST_F(RegionPickerTest, CancelBringsBackTheRegionShownBeforeTheOpeningAndDoneKeepsTheNewOne) {
    // The first opening shows the first rows; cancelling it leaves no region.
    picker->pickerViewMoveUp();
    turn(0, 1);
    picker->pickerCancelBtn();
    EXPECT_EQ(picker->areaStr(), "");
    EXPECT_EQ(picker->areaId(), "");
    // Cancelling also reports the restored text, so a field that followed the turning columns is
    // emptied again.
    EXPECT_EQ(shown, "");

    picker->pickerViewMoveUp();
    turn(0, 2);
    picker->pickerDoneBtn();
    EXPECT_EQ(picker->areaStr(), "丙省丙一市丙一区");

    picker->pickerViewMoveUp();
    turn(0, 3);
    turn(1, 1);
    EXPECT_EQ(picker->areaId(), "400201");
    // Cancel has to undo the rows as well as the text: the wheels stand at 3, 1, 0 here and must
    // return to 2, 0, 0, the choice that done kept.
    picker->pickerCancelBtn();
    EXPECT_EQ(picker->areaStr(), "丙省丙一市丙一区");
    EXPECT_EQ(picker->areaId(), "300101");
    EXPECT_EQ(shown, "丙省丙一市丙一区");
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 0, 0}));
    EXPECT_FALSE(picker->isUp());
}

TEST_F(RegionPickerTest, ThePanelSlidesUpToTheBottomAndDownBelowIt) {
    // The content is 548 high, so y 548 puts the panel just below it, and the open panel's top is
    // at 548 - 260 = 288. The frame is read right after each call with no step of the clock
    // between, so it must hold its end position at once.
    EXPECT_EQ(picker->pickerView()->frame().y(), 548);
    picker->pickerViewMoveUp();
    EXPECT_EQ(picker->pickerView()->frame().y(), 548 - 260);
    // The open panel must be the last subview, which draws it in front of its siblings.
    EXPECT_EQ(content->subviews().back(), picker->pickerView());
    picker->pickerDoneBtn();
    EXPECT_EQ(picker->pickerView()->frame().y(), 548);
}

TEST_F(RegionPickerTest, PreselectionFindsTheRowsOfAStoredAreaId) {
    // The third area of the second city of the province with row id 4.
    picker->preselect("400203");
    EXPECT_EQ(picker->rightRow(), 2);
    EXPECT_EQ(picker->middleRow(), 1);
    EXPECT_EQ(picker->leftRow(), 3);
    // Opening must keep the preselected rows instead of starting again at the first ones.
    picker->pickerViewMoveUp();
    EXPECT_EQ(picker->areaStr(), "丁省丁二市丁丙区");
    EXPECT_EQ(picker->areaId(), "400203");
    EXPECT_EQ(selectedRows(), (std::vector<int>{3, 1, 2}));

    // An id the database does not know leaves the rows as they are.
    picker->preselect("999999");
    EXPECT_EQ(picker->leftRow(), 3);
    EXPECT_EQ(picker->middleRow(), 1);
}

TEST_F(RegionPickerTest, AMissingDatabaseGivesEmptyColumnsAndNoRegion) {
    const auto missing = dir.path() / "absent.db";
    picker = make(missing.string());
    EXPECT_FALSE(picker->database().isOpen());
    picker->pickerViewMoveUp();
    for (int component = 0; component < 3; ++component)
        EXPECT_EQ(picker->picker()->numberOfRowsInComponent(component), 0);
    EXPECT_EQ(picker->areaStr(), "");
    EXPECT_EQ(picker->areaId(), "");
    // SQLite's plain open creates a file that is missing, so this checks that looking for regions
    // leaves no empty database behind.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(RegionPickerTest, AnAreasPostalCodeComesFromTheDatabaseWhereItHasOne) {
    RegionDatabase database(fixture.path());
    EXPECT_EQ(database.postalCode("100101"), "100001");
    // This area is known but its zip is NULL, and the next id is a province's, not an area's. Both
    // give the empty text.
    EXPECT_EQ(database.postalCode("100201"), "");
    EXPECT_EQ(database.postalCode("100000"), "");
    // Values are bound, never written into the statement.
    EXPECT_TRUE(database.areasWithId("1' OR '1'='1").empty());
}

TEST(ShippedRegionDatabaseTest, HoldsTheDivisionsWithProvinceRowIdsInSelectOrder) {
    // The resource path is set first, because the database below is made without a path of its
    // own.
    ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
    RegionDatabase database;
    ASSERT_TRUE(database.isOpen());
    const auto provinces = database.provinces();
    ASSERT_EQ(provinces.size(), 31u);
    // The row ids run from 1 without gaps in the order of the query, so a province's row in the
    // column is its id less one, as id 4 gave row 3 in the preselection test.
    for (size_t i = 0; i < provinces.size(); ++i) EXPECT_EQ(provinces[i].infoId, std::to_string(i + 1));
    // The field names do not tell their content: startTime holds the division's code, endTime its
    // name and, for an area, totalTime the code of its city.
    EXPECT_EQ(provinces[0].startTime, "110000");
    EXPECT_EQ(provinces[0].endTime, "北京市");
    size_t districts = 0;
    for (const auto& province : provinces) {
        const auto cities = database.citiesOfProvince(province.startTime);
        EXPECT_FALSE(cities.empty()) << province.endTime;
        // The count goes from province to city to area, so an area whose city cannot be reached
        // that way is left out of it.
        for (const auto& city : cities) districts += database.areasOfCity(city.startTime).size();
    }
    EXPECT_GT(districts, 2800u);
    const auto xihu = database.areasWithId("330106");
    ASSERT_EQ(xihu.size(), 1u);
    EXPECT_EQ(xihu[0].endTime, "西湖区");
    EXPECT_EQ(xihu[0].totalTime, "330100");
}

}  // namespace
