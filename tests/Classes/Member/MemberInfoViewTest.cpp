// The member profile: its rows from the session, the head picture kept for its address, and a new
// head picture from the photo library or the camera uploaded to the platform.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Classes/Member/ChangeEmailView.h"
#include "Classes/Member/ChangePersonSignView.h"
#include "Classes/Member/HeadPictureCache.h"
#include "Classes/Member/MemberInfoView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ZRBase64.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/ImageRepresentation.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

using platform_server::Fault;

// The texts of a view's labels, depth first.
void collectTexts(const ui::View& view, std::vector<std::string>& out) {
    // Labels without text are left out, so a row's list holds only what it says. A label's own
    // text comes before those of its subviews.
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty())
        out.push_back(label->text());
    for (const auto& child : view.subviews()) collectTexts(*child, out);
}

// Fixture for one profile at a time. signIn() writes the session the profile reads, open() puts a
// new profile on the stack and into info, and the other helpers work on that one, so both must run
// before them.
class MemberInfoViewTest : public MemberTestBase {
protected:
    // Saves the session directly, without a sign-in request. The defaults are the values the row
    // test compares with; an empty headFace stands for a member without a picture.
    void signIn(const std::string& headFace, const std::string& signName = "一盏清茶，半日闲情") {
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "31"},
                                                                   {"phone", "13800138000"},
                                                                   {"nickName", "茶友小林"},
                                                                   {"email", "lin@tea.test"},
                                                                   {"signName", signName},
                                                                   {"headFace", headFace}}));
    }
    // An address on the test's own server, so fetching it shows up in server.lastRequests(). The
    // picture behind it is 60 pixels wide, which tells it from the other pictures used here.
    std::string seededPicture() const { return server.baseUrl() + "members/31.png"; }

    // The layout comes after the push has been handled and before settle(), so that work started
    // while the rows are built is waited for as well.
    std::shared_ptr<MemberInfoView> open() {
        info = std::make_shared<MemberInfoView>();
        nav->pushViewController(info, false);
        loop().drain();
        info->myTableView()->layoutIfNeeded();
        settle();
        return info;
    }
    // Asks the profile itself for the cell instead of searching the window, so the result does not
    // depend on which rows the table has on screen.
    std::vector<std::string> rowTexts(int row) {
        auto cell = info->cellForRowAtIndexPath(*info->myTableView(), ui::IndexPath::forRow(row, 0));
        std::vector<std::string> texts;
        collectTexts(*cell->contentView(), texts);
        return texts;
    }
    // Calls the selection method without a touch, then drains the loop so that a pushed editor or
    // a presented sheet is in place on return.
    void tapRow(int row) {
        info->didSelectRowAtIndexPath(*info->myTableView(), ui::IndexPath::forRow(row, 0));
        loop().drain();
    }
    // Null when nothing is presented or when it is another kind of controller, so the tests use it
    // both to see that the picker is open and that it has closed.
    std::shared_ptr<ui::ImagePickerController> picker() {
        return std::dynamic_pointer_cast<ui::ImagePickerController>(nav->presentedViewController());
    }
    // Head picture row, the sheet's button, the first picture of the library, "选取".
    void pickFromLibrary() {
        tapRow(1);
        ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("手机相册"));
        loop().drain();
        ASSERT_TRUE(picker());
        EXPECT_EQ(picker()->sourceType(), ui::ImagePickerSourceType::PhotoLibrary);
        EXPECT_TRUE(picker()->allowsEditing());
        // Choosing a thumbnail is not the end: with editing allowed the crop step follows, and
        // only "选取" confirms it. settle() then waits for the upload that this starts.
        picker()->pickLibraryPicture(0);
        ASSERT_TRUE(ui::EventInjector(window).tapText("选取"));
        settle();
    }
    // Has no value when the file can't be read, which the tests take as "no picture kept".
    // Comparing two results shows whether the kept bytes have changed.
    std::optional<std::string> fileBytes() { return ns::FileManager::readFile(*HeadPictureCache::path()); }

    std::shared_ptr<MemberInfoView> info;
};

TEST_F(MemberInfoViewTest, TheLibraryShowsEachPictureAsASquareOfItsMiddle) {
    // A picture twice as wide as high in four bands: green, red, blue, green. Its square thumbnail
    // shows the middle (red and blue), not the whole picture squeezed (green at its edges).
    constexpr int w = 160, h = 80;
    // Each band is 40 pixels wide: green for x 0 to 39, red to 79, blue to 119, green to 159. The
    // middle square is 80 pixels wide and so covers x 40 to 119, exactly red and blue.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(x < 40 || x >= 120 ? 0xff00ff00 : x < 80 ? 0xffff0000 : 0xff0000ff);
    // The album is shared, and the write has to be finished by settle() before the picker lists
    // the library.
    ui::PhotoAlbum::shared().writeImage(ui::Image::imageWithPixels(w, h, std::move(pixels), 1), nullptr);
    settle();
    signIn(seededPicture());
    open();
    tapRow(1);
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("手机相册"));
    loop().drain();
    ASSERT_TRUE(picker());
    picker()->view()->layoutIfNeeded();
    // At scale 1 a point is a pixel, so the positions below can be used as pixel coordinates.
    const render::Bitmap shot = render::Snapshot::render(*picker()->view(), 1);
    // The first thumbnail: 75 points square at (4, 68).
    using Pixel = render::Bitmap::Pixel;
    // Samples 3 points from the left edge and 4 from the right, at half height. Cropped, column 3
    // of 75 comes from about x 40 + 3 * 80 / 75 = 43, which is red; squeezed, it would come from 3
    // * 160 / 75 = 6, which is green.
    EXPECT_EQ(shot.pixel(4 + 3, 68 + 37), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(shot.pixel(4 + 71, 68 + 37), (Pixel{0, 0, 255, 255}));
    // Takes the banded picture out of the shared album, since other tests pick the library's first
    // picture.
    ui::PhotoAlbum::shared().reset();
}

TEST_F(MemberInfoViewTest, RowsShowTheSessionAndOpenTheirEditors) {
    // The empty signature makes row 4 show its placeholder text instead of a value.
    signIn("", "");
    open();
    EXPECT_EQ(info->myTableView()->numberOfRowsInSection(0), 6);
    // By row: only row 1, the head picture, is taller than the text rows, and row 0 is lower.
    const double heights[] = {35, 59, 44, 44, 44, 44};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(info->heightForRowAtIndexPath(*info->myTableView(), ui::IndexPath::forRow(row, 0)),
                  heights[row]);
    EXPECT_EQ(rowTexts(2), (std::vector<std::string>{"昵称", "茶友小林"}));
    EXPECT_EQ(rowTexts(3), (std::vector<std::string>{"邮箱", "lin@tea.test"}));
    EXPECT_EQ(rowTexts(4), (std::vector<std::string>{"签名", "未填写个性签名"}));
    EXPECT_EQ(rowTexts(5), (std::vector<std::string>{"手机号码", "13800138000"}));

    // Rows 0, 2 and 5 open nothing; the e-mail and signature rows open their editors, and leaving
    // the profile for an editor already tells the member centre.
    for (int row : {0, 2, 5}) tapRow(row);
    EXPECT_EQ(nav->topViewController(), info);
    EXPECT_EQ(memberInfoUpdates, 0);
    tapRow(3);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangeEmailView>(nav->topViewController()));
    EXPECT_EQ(memberInfoUpdates, 1);
    // Back to the profile, so that the next tap again pushes an editor from it.
    nav->popViewController(false);
    loop().drain();
    tapRow(4);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangePersonSignView>(nav->topViewController()));
}

// Three profiles in turn share one cache file: without an address, with a file kept for another
// address, and with the file the second one left.
TEST_F(MemberInfoViewTest, HeadPictureIsKeptForItsAddress) {
    // No picture address: the default picture and no file.
    signIn("");
    open();
    EXPECT_EQ(info->headerImage()->image(), ui::Image::imageNamed("icon_80"));
    EXPECT_FALSE(fileBytes());
    nav->popViewController(false);
    loop().drain();

    // A picture kept for another address (changed in another app) is fetched again.
    ASSERT_TRUE(HeadPictureCache::path());
    ns::FileManager::createDirectory(HeadPictureCache::path()->parent_path());
    // A valid picture, so that only its address can make the profile reject it.
    const std::string otherPicture = *ui::imagePNGRepresentation(*ui::Image::imageNamed("icon_55"));
    ASSERT_TRUE(HeadPictureCache::store(otherPicture, server.baseUrl() + "members/old.png"));
    signIn(seededPicture());
    // Leaves only the requests of the next profile to be counted; the single one expected is the
    // picture itself.
    server.clearRequests();
    open();
    EXPECT_EQ(server.lastRequests().size(), 1u);
    ASSERT_TRUE(info->newImage());
    EXPECT_EQ(info->newImage()->pixelWidth(), 60);
    EXPECT_NE(fileBytes(), otherPicture);

    // The next profile reads the file.
    nav->popViewController(false);
    loop().drain();
    // The address is now the one the file was kept for, so the new profile has to show the picture
    // without any request.
    server.clearRequests();
    open();
    EXPECT_TRUE(server.lastRequests().empty());
    EXPECT_EQ(info->headerImage()->image()->pixelWidth(), 60);
}

TEST_F(MemberInfoViewTest, UploadChangesTheSessionTheStateAndTheFile) {
    signIn(seededPicture());
    open();
    pickFromLibrary();
    EXPECT_FALSE(picker()) << "the picker closes";

    auto requests = requestsOf("updateHeadFace");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["appId"], "100001");
    EXPECT_EQ(requests[0]["id"], "31");
    // The picture travels as Base64 text within the JSON request; the decoded bytes must
    // themselves form a readable picture.
    auto sent = ZRBase64::decode(requests[0]["headFace"].get<std::string>());
    ASSERT_TRUE(sent);
    auto sentPicture = ui::Image::imageWithData(std::string(sent->begin(), sent->end()));
    ASSERT_TRUE(sentPicture) << "a PNG";
    EXPECT_EQ(sentPicture->pixelWidth(), sentPicture->pixelHeight()) << "the square crop";

    const std::string url(session()["headFace"].string());
    // rfind with position 0 tests for a prefix. The new address begins with "members/31-" and so
    // differs from the seeded "members/31.png", which proves the session took it from the reply.
    EXPECT_EQ(url.rfind(server.baseUrl() + "members/31-", 0), 0u) << url;
    EXPECT_EQ(AppState::shared().headFace, url);
    EXPECT_EQ(session()["nickName"], "茶友小林") << "the rest of the session stays";
    EXPECT_TRUE(shows("头像修改成功！"));
    // Loading by the new address succeeds only if the file was stored for it, so session and file
    // agree.
    auto kept = HeadPictureCache::load(url);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->pixelWidth(), sentPicture->pixelWidth());
    EXPECT_EQ(info->headerImage()->image(), info->newImage());
    EXPECT_EQ(info->newImage()->pixelWidth(), sentPicture->pixelWidth());
    EXPECT_FALSE(info->dicView()->isAnimating());
}

TEST_F(MemberInfoViewTest, ARefusedOrFailedUploadChangesNothing) {
    signIn(seededPicture());
    open();
    // Session and file as they were before the first attempt; each case is compared with these
    // same values, so a change left by an earlier case would show too.
    const ns::Value before = session();
    const auto file = fileBytes();
    ASSERT_TRUE(file);
    // An empty retMsg gives the general failure text, a filled one is shown as it is, and an HTTP
    // error gives the network text.
    struct Case {
        nlohmann::json reply;
        Fault::Kind fault;
        const char* toast;
    } cases[] = {
        {{{"retFlag", false}, {"retMsg", ""}}, Fault::Kind::None, "头像修改失败！"},
        {{{"retFlag", false}, {"retMsg", "图片太大"}}, Fault::Kind::None, "图片太大"},
        {nullptr, Fault::Kind::Http500, "网络连接失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        answerWith("member.ws", "updateHeadFace", c.reply, c.fault);
        const auto shown = info->headerImage()->image();
        pickFromLibrary();
        EXPECT_TRUE(shows(c.toast));
        EXPECT_EQ(session(), before);
        EXPECT_EQ(AppState::shared().headFace, before["headFace"].string());
        EXPECT_EQ(fileBytes(), file);
        EXPECT_EQ(info->headerImage()->image(), shown);
        // Otherwise a toast left from this case could satisfy the check of a later one.
        clearToasts();
    }

    // A success without the picture's address keeps the address the session had.
    answerWith("member.ws", "updateHeadFace", {{"retFlag", true}}, Fault::Kind::None);
    pickFromLibrary();
    EXPECT_TRUE(shows("头像修改成功！"));
    EXPECT_EQ(session()["headFace"], before["headFace"]);
    EXPECT_EQ(AppState::shared().headFace, before["headFace"].string());
}

TEST_F(MemberInfoViewTest, CancellingAndTheCamera) {
    signIn(seededPicture());
    open();
    server.clearRequests();
    // Cancelling the sheet, then the picker.
    tapRow(1);
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("取消"));
    loop().drain();
    EXPECT_FALSE(picker());
    tapRow(1);
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("手机相册"));
    loop().drain();
    // This "取消" belongs to the picker and is tapped as text in the window, unlike the sheet's
    // button above.
    ASSERT_TRUE(ui::EventInjector(window).tapText("取消"));
    settle();
    EXPECT_FALSE(picker());
    EXPECT_TRUE(requestsOf("updateHeadFace").empty());

    // Without a camera "拍照" does nothing; with one, the taken picture is uploaded.
    ui::ImagePickerController::setCameraPicture(nullptr);
    tapRow(1);
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("拍照"));
    loop().drain();
    EXPECT_FALSE(picker());
    // 300 by 200, so the square crop has the shorter side, 200, in both directions.
    ui::ImagePickerController::setCameraPicture(ui::Image::imageWithColor(ui::Color::redColor(), {300, 200}));
    tapRow(1);
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("拍照"));
    loop().drain();
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->sourceType(), ui::ImagePickerSourceType::Camera);
    // Two steps: the first button takes the picture, the second accepts it and starts the upload.
    ASSERT_TRUE(ui::EventInjector(window).tapText("拍照"));
    ASSERT_TRUE(ui::EventInjector(window).tapText("使用照片"));
    settle();
    // Back to no camera, because the setting outlives this test.
    ui::ImagePickerController::setCameraPicture(nullptr);
    ASSERT_EQ(requestsOf("updateHeadFace").size(), 1u);
    EXPECT_EQ(info->newImage()->pixelWidth(), 200);
    EXPECT_EQ(info->newImage()->pixelHeight(), 200);
}

}  // namespace
