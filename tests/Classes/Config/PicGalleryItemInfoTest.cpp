/*
 * Runs the gallery and animation parsers, which fill the same kind of picture list from different
 * key sets. Each is checked on its own fixture object, then on the other's, and finally on input
 * without pictures. Expected pictures are written as rows of plain text and matched by position
 * through one helper. Flags, durations and counts are text in these records, so they are compared
 * as strings.
 */
#include <string>

#include <gtest/gtest.h>

#include "Classes/Config/PicAnimationItemInfoJson.h"
#include "Classes/Config/PicGalleryItemInfoJson.h"
#include "tests/Classes/Config/ComponentFixture.h"

namespace {

// Loaded on the first call and shared by all the tests after that, so it must stay unchanged.
const ns::Value& galleries() {
    static const ns::Value value = componentFixture("galleries.json");
    return value;
}

// One expected picture. Rows are filled by position, so the order of these fields must match the
// braces in the tests.
struct Picture {
    const char* nFlag;
    const char* nPageid;
    const char* nPageType;
    const char* seq;
    const char* pic;
    const char* text;
};

// Compares two lists pairwise. The size check comes first because the loop indexes both lists with
// the same i; when it fails, it leaves this helper but not the calling test.
void expectPictures(const std::vector<std::shared_ptr<PicGalleryItem>>& got,
                    const std::vector<Picture>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // Adds the index to failure messages, which would otherwise name only the shared line in
        // this helper.
        SCOPED_TRACE("picture " + std::to_string(i));
        EXPECT_EQ(got[i]->nFlag, want[i].nFlag);
        EXPECT_EQ(got[i]->nPageid, want[i].nPageid);
        EXPECT_EQ(got[i]->nPageType, want[i].nPageType);
        EXPECT_EQ(got[i]->seq, want[i].seq);
        EXPECT_EQ(got[i]->pic, want[i].pic);
        EXPECT_EQ(got[i]->text, want[i].text);
    }
}

TEST(PicGalleryItemInfoTest, GalleryReadsPrefixedKeysAndPicturesInArrayOrder) {
    // The directory does not show up in the result: the picture names below come back as written,
    // such as "first.png", with no path joined on.
    auto info = PicGalleryItemInfoJson().parserJson(galleries()["gallery"], "/unused/dir");
    EXPECT_EQ(info->x, "0");
    EXPECT_EQ(info->y, "190");
    EXPECT_EQ(info->z, "2");
    EXPECT_EQ(info->w, "320");
    EXPECT_EQ(info->h, "150");
    EXPECT_EQ(info->moduleType, "4011");
    EXPECT_EQ(info->bgType, "1");
    EXPECT_EQ(info->bgColor, "FFFFFF");
    EXPECT_EQ(info->bgPic, "g_bg.png");
    EXPECT_EQ(info->bgAlpha, "80");
    EXPECT_EQ(info->autoPlayFlag, "1");     // true
    EXPECT_EQ(info->playDuration, "3000");  // a number becomes its decimal text
    // Order of the array, not of "sys_seq"; the element that is no object is left out.
    expectPictures(info->item, {
                                   {"1", "11", "0", "3", "first.png", "明前 First"},
                                   {"0", "12", "1", "1", "http://cdn.example/second.jpg", ""},
                                   {"(null)", "", "(null)", "2", "third.png", "(null)"},
                               });
}

TEST(PicGalleryItemInfoTest, AnimationReadsBareKeysAndLeavesTypeAndCaptionUnset) {
    auto info = PicAnimationItemInfoJson().parserJson(galleries()["animation"], "");
    EXPECT_EQ(info->x, "60");
    EXPECT_EQ(info->y, "350");
    EXPECT_EQ(info->z, "3");
    EXPECT_EQ(info->w, "200");
    EXPECT_EQ(info->h, "140");
    EXPECT_EQ(info->moduleType, "11");
    EXPECT_EQ(info->bgType, "2");
    EXPECT_EQ(info->bgColor, "F5EFE0");
    EXPECT_EQ(info->bgPic, "a_bg.png");
    EXPECT_EQ(info->bgAlpha, "100");
    EXPECT_EQ(info->autoPlayFlag, "1");
    EXPECT_EQ(info->playDuration, "2400");
    EXPECT_EQ(info->playTimes, "2");
    EXPECT_EQ(info->nFlag, "1");
    EXPECT_EQ(info->nPageid, "1107");  // "nPageid" when "nPageId" is absent
    // The empty type and caption are fields this parser leaves alone, while "(null)" marks keys it
    // looked for in vain. The third element has none of the picture keys and still yields a
    // picture.
    expectPictures(info->item, {
                                   {"0", "21", "", "2", "leaf2.png", ""},
                                   {"(null)", "22", "", "1", "leaf1.png", ""},
                                   {"(null)", "(null)", "", "(null)", "(null)", ""},
                               });
}

TEST(PicGalleryItemInfoTest, KeySetsAreNotInterchangeable) {
    // Each item of the fixture also carries the other component's keys as decoys.
    auto gallery = PicGalleryItemInfoJson().parserJson(galleries()["animation"], "");
    // The decoys carry "0" and "9", whereas the animation's own keys give "1" and "2400", so a
    // parser that falls back to the other key set fails here.
    EXPECT_EQ(gallery->autoPlayFlag, "0");
    EXPECT_EQ(gallery->playDuration, "9");
    ASSERT_EQ(gallery->item.size(), 3u);
    EXPECT_EQ(gallery->item[0]->pic, "wrong.png");
    EXPECT_EQ(gallery->item[1]->pic, "(null)");

    auto animation = PicAnimationItemInfoJson().parserJson(galleries()["gallery"], "");
    EXPECT_EQ(animation->autoPlayFlag, "0");
    EXPECT_EQ(animation->playDuration, "9");
    EXPECT_EQ(animation->playTimes, "(null)");
    // Three pictures again, as when the gallery parser reads this object, so the element that is
    // no object is dropped here too.
    ASSERT_EQ(animation->item.size(), 3u);
    EXPECT_EQ(animation->item[0]->pic, "(null)");
    EXPECT_EQ(animation->item[2]->pic, "wrong.png");
}

TEST(PicGalleryItemInfoTest, NoPictureListGivesEmptyListAndDefaults) {
    // An object without pictures, an empty object, and a plain text value that has no keys at all.
    const ns::Value inputs[] = {galleries()["noPictures"], ns::Value(ns::Dictionary{}), ns::Value("text")};
    for (const ns::Value& input : inputs) {
        SCOPED_TRACE(input.description());
        auto gallery = PicGalleryItemInfoJson().parserJson(input, "");
        auto animation = PicAnimationItemInfoJson().parserJson(input, "");
        EXPECT_TRUE(gallery->item.empty());
        EXPECT_TRUE(animation->item.empty());
        EXPECT_EQ(gallery->autoPlayFlag, "(null)");
        EXPECT_EQ(gallery->playDuration, "(null)");
        EXPECT_EQ(animation->nFlag, "(null)");
        EXPECT_EQ(animation->nPageid, "(null)");
        EXPECT_EQ(animation->playTimes, "(null)");
    }
    // A missing picture list must not cost the rest of the record: x and bgType are still read
    // from the same object.
    auto geometryKept = PicGalleryItemInfoJson().parserJson(galleries()["noPictures"], "");
    EXPECT_EQ(geometryKept->x, "5");
    EXPECT_EQ(geometryKept->bgType, "1");
}

}  // namespace
