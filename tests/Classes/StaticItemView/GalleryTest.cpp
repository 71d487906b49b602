/*
 * Checks picture galleries and a picture animation that run endlessly through a list with five
 * page views. The views form a ring of start page, three slots and end page: the middle slot shows
 * the current picture, the others its neighbours, counted modulo the length of the list, and after
 * a turn the slots stand at their old places again. Gallery pictures arrive from the image
 * loader's workers, so gallery() waits with settle() before a test looks at them. Autoplay,
 * scrolling and bar movements run on the manual clock, which advance() moves.
 */
#include "Classes/ShareFunction/EkPageControl.h"
#include "Classes/StaticItemView/PicAnimationView.h"
#include "Classes/StaticItemView/PicGalleryViewN2.h"
#include "Classes/StaticItemView/PicGalleryViewN3.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "PlatformServer/Server.h"
#include "tests/Classes/StaticItemView/ComponentTestSupport.h"

namespace {

class GalleryTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // The cache is shared by the whole process, so pictures left by an earlier test are
        // dropped.
        net::ImageCache::shared().clearMemory();
    }
    static std::shared_ptr<PicGalleryItem> item(int i, const std::string& pic) {
        // The fields are given by position. The second is the page that a tap opens, so item 1
        // leads to page 1201, and the fourth is the seq by which shown() tells the pictures apart.
        return std::make_shared<PicGalleryItem>(PicGalleryItem{
            "1", std::to_string(1200 + i), "0", std::to_string(i), pic, "caption " + std::to_string(i)});
    }
    std::vector<std::shared_ptr<PicGalleryItem>> items(int n) {
        std::vector<std::shared_ptr<PicGalleryItem>> out;
        for (int i = 0; i < n; ++i) {
            std::string name = "g" + std::to_string(i) + ".png";
            picture(name, 64, 32);
            out.push_back(item(i, name));
        }
        return out;
    }
    template <class G>
    std::shared_ptr<G> gallery(std::vector<std::shared_ptr<PicGalleryItem>> pictures,
                               ns::Dictionary settings = {}) {
        const int n = static_cast<int>(pictures.size());
        auto g = G::create({0, 0, 320, 180});
        g->setAutoPlayDicty(settings);
        g->setArray(pictures, 0);
        // Called for its effect, not its result: the view exists before the page control is
        // attached and settle() waits for the pictures.
        g->view();
        // control_ is replaced with each gallery, so it belongs to the one made last.
        control_ = EkPageControl::create({0, 144, 320, 36});
        control_->setNumberOfPages(n);
        g->setPageControl(control_);
        settle();
        return g;
    }
    template <class G>
    std::shared_ptr<G> gallery(int n, ns::Dictionary settings = {}) {
        return gallery<G>(items(n), std::move(settings));
    }
    // The image loader's workers have ended and handed their pictures to the pages.
    void settle() {
        ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }, 30));
        loop().drain();
    }
    static std::vector<std::shared_ptr<GAScrollView>> pages(const GalleryPageRing& g) {
        return {g.startScrollView(), g.gaScrollView()[0], g.gaScrollView()[1], g.gaScrollView()[2],
                g.endScrollView()};
    }
    static std::string shown(const GAScrollView& page) {
        auto& record = page.contextImageView()->object();
        // A page without a picture record shows as "-", so a ring with a gap can still be
        // compared.
        return record ? record->seq : "-";
    }
    static std::vector<std::string> ring(const GalleryPageRing& g) {
        return {shown(*g.startScrollView()), shown(*g.gaScrollView()[0]), shown(*g.gaScrollView()[1]),
                shown(*g.gaScrollView()[2]), shown(*g.endScrollView())};
    }
    std::shared_ptr<EkPageControl> control_;
};

TEST_F(GalleryTest, RingSlotsFollowTheIndexBothWays) {
    auto g = gallery<PicGalleryView>(5);
    // With 5 pictures and index 0, the pages show indices -2 to 2 modulo 5, which is 3, 4, 0, 1,
    // 2.
    EXPECT_EQ(ring(*g), (std::vector<std::string>{"3", "4", "0", "1", "2"}));
    for (int i = 0; i < 5; ++i) g->showNextImage();
    EXPECT_EQ(g->currentIndex(), 0);
    g->showBackImage();
    EXPECT_EQ(g->currentIndex(), 4);
    EXPECT_EQ(control_->currentPage(), 4);
    EXPECT_EQ(ring(*g), (std::vector<std::string>{"2", "3", "4", "0", "1"}));
    // The slot pages stand at 0, w, 2w again after every step.
    std::vector<double> xs;
    for (auto& page : g->gaScrollView()) xs.push_back(page->frame().x());
    EXPECT_EQ(xs, (std::vector<double>{0, 320, 640}));

    auto two = gallery<PicGalleryView>(2);
    // With fewer pictures than pages they repeat: -2 to 2 modulo 2 gives 0, 1, 0, 1, 0.
    EXPECT_EQ(ring(*two), (std::vector<std::string>{"0", "1", "0", "1", "0"}));
}

TEST_F(GalleryTest, SwipeEndTurnsOnePicture) {
    auto g = gallery<PicGalleryView>(4);
    auto& scroll = *g->contentScrollView();
    ASSERT_TRUE(scroll.beginDrag());
    // Dragging left by 250 of the page's 320 points turns to the next picture. The turn is
    // complete after the clock has moved.
    scroll.dragBy(-250, 0);
    scroll.endDrag();
    advance(1);
    EXPECT_EQ(g->currentIndex(), 1);
    // The offset is back at the middle slot, at 320, and it is the slots' contents that have moved
    // on.
    EXPECT_EQ(scroll.contentOffset().x, 320);
    EXPECT_EQ(shown(*g->gaScrollView()[1]), "1");
    ASSERT_TRUE(scroll.beginDrag());
    scroll.dragBy(250, 0);
    scroll.endDrag();
    advance(1);
    EXPECT_EQ(g->currentIndex(), 0);
}

TEST_F(GalleryTest, AutoPlayStopsAfterItsPasses) {
    ns::Dictionary settings;
    settings.set("autoPlayFlag", "1");
    // The duration is in milliseconds for one pass: 12000 / 4 pictures gives a step every 3 s, so
    // 2.9 s is just before the first step and 3.1 s just after it.
    settings.set("playDuration", "12000.000000");
    settings.set("playTimes", "2");
    auto g = gallery<PicGalleryView>(4, settings);
    advance(2.9);
    EXPECT_EQ(g->currentIndex(), 0);
    advance(0.2);
    EXPECT_EQ(g->currentIndex(), 1);
    // Two passes of 4 pictures are 8 steps, the last at 24 s. The clock now stands at 3.1 + 21 =
    // 24.1 s, so the timer is gone and the index is back at 0.
    advance(3 * 7);
    EXPECT_EQ(g->currentIndex(), 0);
    EXPECT_FALSE(g->playTimer());
    advance(30);
    EXPECT_EQ(g->currentIndex(), 0);

    struct Case {
        std::string duration;
        int pictures;
        double interval;
    };
    // The interval is the duration divided by the number of pictures, but at least 0.3 s: 1000 ms
    // / 5 = 0.2 s is raised to 0.3, and so is text that is no number.
    for (const Case& c : std::vector<Case>{
             {"12000", 4, 3}, {"0", 4, 0.3}, {"1000", 5, 0.3}, {"2000", 4, 0.5}, {"(null)", 2, 0.3}})
        EXPECT_DOUBLE_EQ(GalleryPageRing::playInterval(c.duration, c.pictures), c.interval) << c.duration;

    settings.set("autoPlayFlag", "1");
    // One picture has nothing to turn to, so no timer starts even with the flag set.
    auto single = gallery<PicGalleryView>(1, settings);
    EXPECT_FALSE(single->playTimer());
}

TEST_F(GalleryTest, CounterBarAndPictureTap) {
    ns::Dictionary settings;
    settings.set("style_showNum", "1");
    auto g = gallery<PicGalleryView>(3, settings);
    // The counter is split over two labels, "1 / " and "3", so a turn changes the first.
    EXPECT_EQ(g->currentNumLabel()->text() + g->allNumLabel()->text(), "1 / 3");
    g->showNextImage();
    EXPECT_EQ(g->currentNumLabel()->text(), "2 / ");
    // One tap on the picture does two things: it opens the page of picture 1 and hides the counter
    // bar. The 0.6 s let the bar's movement end.
    g->currentScrollView()->contextImageView()->touchesEnded({1, 1});
    advance(0.6);
    EXPECT_TRUE(g->topView()->isHidden());
    // The bar is 44 high, so a centre at -22 puts it just above the view and a centre at 22 just
    // inside it.
    EXPECT_EQ(g->topView()->center().y, -22);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].pageId, "1201");
    g->handleTap();
    EXPECT_FALSE(g->topView()->isHidden());
    EXPECT_EQ(g->topView()->center().y, 22);

    settings.set("style_showNum", "(null)");
    EXPECT_FALSE(gallery<PicGalleryView>(3, settings)->topView());
}

TEST_F(GalleryTest, LongPressSavesOnlyInThePlainGallery) {
    testing_support::TempDir home;
    ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
    // Emptied first, because the test expects exactly one saved picture at the end.
    ui::PhotoAlbum::shared().reset();
    auto g = gallery<PicGalleryView>(3);
    ASSERT_EQ(g->view()->gestureRecognizers().size(), 1u);
    ui::Gesture press{ui::Gesture::Kind::LongPress, {10, 10}, {10, 10}, 1, 1.0};
    size_t before = ui::Application::shared().shownAlerts().size();
    // A long press can be reported more than once. The second report must not open another sheet
    // while longPress() is set, and the flag is cleared once the picture is saved.
    g->view()->gestureRecognizers()[0]->recognize(press);
    g->view()->gestureRecognizers()[0]->recognize(press);
    ASSERT_EQ(ui::Application::shared().shownAlerts().size(), before + 1);
    EXPECT_TRUE(g->longPress());
    auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::Application::shared().shownAlerts().back());
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "保存图片到手机相册");
    sheet->chooseButton(0);
    // The picture may reach the album after the button's handler has returned, so the loop runs
    // until it is there.
    runUntil([] { return !ui::PhotoAlbum::shared().savedImages().empty(); });
    EXPECT_FALSE(g->longPress());
    ASSERT_EQ(ui::PhotoAlbum::shared().savedImages().size(), 1u);
    EXPECT_EQ(ui::PhotoAlbum::shared().savedImages()[0], g->currentScrollView()->contextImageView()->image());

    EXPECT_TRUE(gallery<PicGalleryViewN2>(3)->view()->gestureRecognizers().empty());
    EXPECT_TRUE(gallery<PicGalleryViewN3>(3)->view()->gestureRecognizers().empty());
}

TEST_F(GalleryTest, VariantFrames) {
    auto captioned = gallery<PicGalleryViewN2>(3);
    auto& label = captioned->gaScrollView()[1]->textLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "caption 0");
    // The caption strip lies along the bottom edge: 146 + 34 = 180, the height of the page.
    EXPECT_EQ(label->superview()->frame(), ui::Rect(0, 146, 320, 34));

    ns::Dictionary settings;
    settings.set("style_showNum", "1");
    auto wide = PicGalleryViewN3::create({0, 50, 320, 180});
    wide->setAutoPlayDicty(settings);
    wide->setArray(items(4), 0);
    // This variant is 80 narrower than the frame it is given, 40 on each side, and does not clip,
    // so the neighbouring pages show in the margins. The bar starts at -40 to span the full 320
    // again.
    EXPECT_EQ(wide->view()->frame(), ui::Rect(40, 50, 240, 180));
    EXPECT_FALSE(wide->view()->clipsToBounds());
    EXPECT_EQ(wide->topView()->frame(), ui::Rect(-40, 0, 320, 44));
    auto slots = [&] {
        std::vector<double> xs;
        for (auto& page : wide->gaScrollView()) xs.push_back(page->frame().x());
        xs.push_back(wide->gaScrollView()[1]->frame().width());
        return xs;
    };
    // Pages are 240 apart and 220 wide, with a gap of 10 on both sides: 10, 250, 490. The start
    // page is one step to the left, 10 - 240 = -230, and the end page one to the right, 490 + 240
    // = 730.
    EXPECT_EQ(slots(), (std::vector<double>{10, 250, 490, 220}));
    EXPECT_EQ(wide->startScrollView()->frame().x(), -230);
    EXPECT_EQ(wide->endScrollView()->frame().x(), 730);
    wide->showNextImage();
    EXPECT_EQ(slots(), (std::vector<double>{10, 250, 490, 220}));
    wide->showBackImage();
    wide->showBackImage();
    EXPECT_EQ(slots(), (std::vector<double>{10, 250, 490, 220}));

    auto one = PicGalleryViewN3::create({0, 0, 320, 180});
    one->setArray(items(1), 0);
    one->view();
    // A single picture has no neighbours to show, so its page fills the 240 without gaps.
    EXPECT_EQ(one->currentScrollView()->frame(), ui::Rect(0, 0, 240, 180));
}

TEST_F(GalleryTest, WebPicturesComeThroughTheImageLoaderInEveryVariant) {
    platform_server::Server server;
    ASSERT_TRUE(server.start()) << server.error();
    for (int i = 0; i < 3; ++i) {
        // The widths 40, 50 and 60, and 30 for the local file, identify the pictures in the check
        // below.
        render::Bitmap bitmap(40 + 10 * i, 20);
        ASSERT_TRUE(bitmap.writePng(server.filesDir() / ("w" + std::to_string(i) + ".png")));
    }
    // A full address, one without a scheme (it gets "http://"), and a file of the app.
    const std::string base = server.baseUrl();
    picture("local.png", 30, 20);
    auto pictures = [&] {
        return std::vector<std::shared_ptr<PicGalleryItem>>{
            item(0, base + "w0.png"), item(1, base.substr(std::string("http://").size()) + "w1.png"),
            item(2, base + "w2.png"), item(3, "local.png")};
    };
    auto widthOf = [](const GAScrollView& page) {
        auto& image = page.contextImageView()->image();
        return image ? image->pixelWidth() : 0;
    };
    auto check = [&](const GalleryPageRing& g, const char* variant) {
        SCOPED_TRACE(variant);
        // Start page, slots and end page show pictures 2, 3, 0, 1, 2.
        std::vector<int> widths;
        for (const auto& page : pages(g)) {
            widths.push_back(widthOf(*page));
            EXPECT_FALSE(page->contextImageView()->activityIndicator()->isAnimating());
        }
        EXPECT_EQ(widths, (std::vector<int>{60, 30, 40, 50, 60}));
    };
    check(*gallery<PicGalleryView>(pictures()), "plain");
    check(*gallery<PicGalleryViewN2>(pictures()), "captioned");
    check(*gallery<PicGalleryViewN3>(pictures()), "neighbours");
    server.stop();

    // An address that cannot be loaded leaves the page empty with its spinner running.
    auto lost = gallery<PicGalleryView>({item(0, base + "w0.png"), item(1, base + "missing.png")});
    // Picture 0 is current, so the third slot holds the next one, the address that cannot be
    // loaded.
    const auto& page = *lost->gaScrollView()[2];
    EXPECT_EQ(widthOf(page), 0);
    EXPECT_TRUE(page.contextImageView()->activityIndicator()->isAnimating());
}

TEST_F(GalleryTest, APictureArrivingFitsItsPageAndStaysCentred) {
    struct Case {
        int w, h;
        ui::Rect plain;       // in a 320 x 180 page
        ui::Rect neighbours;  // in a 220 x 180 page
    };
    // A picture is scaled to fit, its sides are rounded up, and it is centred: 64 x 32 becomes 320
    // x 160 at y = (180 - 160) / 2 = 10, and a width of 78 gives x = (320 - 78) / 2 = 121.
    const Case cases[] = {
        {64, 32, {0, 10, 320, 160}, {0, 35, 220, 110}},   // wider than the page
        {30, 70, {121, 0, 78, 180}, {71, 0, 78, 180}},    // taller: 77.14 rounds up to 78
        {640, 360, {0, 0, 320, 180}, {0, 28, 220, 124}},  // the page's own shape, then 123.75
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // Each case writes the same file name, and the cache goes by path, so without this the
        // former case's picture would come back.
        net::ImageCache::shared().clearMemory();
        picture("fit.png", c.w, c.h);
        for (bool narrow : {false, true}) {
            // Two items are needed: a single one would make the narrow page 240 wide, not 220.
            std::vector<std::shared_ptr<PicGalleryItem>> one{item(0, "fit.png"), item(1, "fit.png")};
            std::shared_ptr<GalleryPageRing> g;
            if (narrow)
                g = gallery<PicGalleryViewN3>(one);
            else
                g = gallery<PicGalleryView>(one);
            auto& page = *g->gaScrollView()[1];
            page.layoutSubviews();
            EXPECT_EQ(page.contextImageView()->frame(), narrow ? c.neighbours : c.plain) << narrow;
            EXPECT_EQ(page.contentSize(), (narrow ? c.neighbours : c.plain).size) << narrow;
            EXPECT_EQ(page.zoomScale(), 1);
        }
    }
}

class AnimationTest : public ComponentTest {
protected:
    std::shared_ptr<PicAnimationView> animation(int n, const std::string& flag, const std::string& duration,
                                                const std::string& times) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            names.push_back("a" + std::to_string(i) + ".png");
            picture(names.back(), 40, 40);
        }
        ns::Dictionary settings;
        settings.set("autoPlayFlag", flag);
        settings.set("playDuration", duration);
        settings.set("playTimes", times);
        auto a = PicAnimationView::create({0, 0, 200, 140});
        a->setAutoPlayDicty(settings);
        // Here the pictures are plain file names, not gallery records, and they lie in the
        // resource directory that the base fixture sets.
        a->setArray(names, 0);
        a->view();
        return a;
    }
};

TEST_F(AnimationTest, PlaysItsPassesAndStopsOnTheFirstPicture) {
    auto a = animation(4, "1", "2000", "2");
    std::vector<int> indices;
    // 2000 ms / 4 pictures is one step every 0.5 s, so 8 steps make the two passes, and the last
    // one lands on picture 0.
    for (int i = 0; i < 8; ++i) {
        advance(0.5);
        indices.push_back(a->currentIndex());
    }
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_FALSE(a->playTimer());
    advance(5);
    EXPECT_EQ(a->currentIndex(), 0);
    EXPECT_FALSE(a->contentScrollView()->isScrollEnabled());
}

TEST_F(AnimationTest, PicturesComeFromTheImageLoadersMemoryCacheAndEachFileIsReadOnce) {
    net::ImageCache::shared().clearMemory();
    // A picture that another screen has put in the shared cache under a file's path is used as it is.
    const std::string first = (dir_.path() / "a0.png").string();
    // Its size of 7 x 7 differs from the 40 x 40 file written under the same path, and the test
    // compares pointers, so reading the file instead would be noticed.
    auto cached = ui::Image::imageWithColor(ui::Color::redColor(), {7, 7});
    net::ImageCache::shared().storeImage(cached, first, false);

    auto a = animation(3, "1", "1500", "0");
    auto shownPictures = [&] {
        std::vector<std::shared_ptr<const ui::Image>> shown;
        for (const auto& page : {a->startScrollView(), a->gaScrollView()[0], a->gaScrollView()[1],
                                 a->gaScrollView()[2], a->endScrollView()})
            shown.push_back(page->contextImageView()->image());
        return shown;
    };
    EXPECT_EQ(a->gaScrollView()[1]->contextImageView()->image(), cached);
    for (int i = 1; i < 3; ++i) {
        const std::string path = (dir_.path() / ("a" + std::to_string(i) + ".png")).string();
        EXPECT_TRUE(net::ImageCache::shared().imageFromMemoryCache(path)) << path;
    }
    // Holds the image objects themselves, so the comparison at the end asks for the same objects,
    // not merely equal ones.
    const auto firstPass = shownPictures();

    // With the files gone, the next passes still show every picture: none is read again.
    for (int i = 0; i < 3; ++i) std::filesystem::remove(dir_.path() / ("a" + std::to_string(i) + ".png"));
    // 1500 ms / 3 pictures is 0.5 s a step, so six steps are two passes and end on picture 0
    // again.
    for (int step = 0; step < 6; ++step) {
        advance(0.5);
        for (const auto& picture : shownPictures()) EXPECT_TRUE(picture) << step;
    }
    EXPECT_EQ(a->currentIndex(), 0);
    EXPECT_EQ(shownPictures(), firstPass);
}

TEST_F(AnimationTest, TapStartsAStoppedAnimation) {
    // The flag "0" keeps the animation still until a tap, however far the clock runs.
    auto a = animation(2, "0", "600", "1");
    advance(2);
    EXPECT_EQ(a->currentIndex(), 0);
    a->handleTap();
    auto timer = a->playTimer();
    ASSERT_TRUE(timer);
    // A tap while it runs must keep the timer; a new one would restart the timing of the pass.
    a->handleTap();
    EXPECT_EQ(a->playTimer(), timer);
    // One pass lasts 600 ms, two steps of 0.3 s, after which the timer is gone and a further tap
    // can start another.
    advance(0.6);
    EXPECT_FALSE(a->playTimer());
    EXPECT_EQ(a->currentIndex(), 0);
    a->handleTap();
    EXPECT_TRUE(a->playTimer());

    // With one picture neither the flag nor a tap starts a timer, but handleTap2() still zooms,
    // switching between 2.5 and 1.
    auto single = animation(1, "1", "600", "0");
    EXPECT_FALSE(single->playTimer());
    single->handleTap();
    EXPECT_FALSE(single->playTimer());
    single->handleTap2();
    auto page = std::dynamic_pointer_cast<GAScrollView>(single->contentScrollView()->subviews().back());
    EXPECT_EQ(page->zoomScale(), 2.5);
    single->handleTap2();
    EXPECT_EQ(page->zoomScale(), 1);
}

}  // namespace
