#pragma once

#include <array>
#include <memory>

#include "Classes/StaticItemView/GAScrollView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"

// The page ring shared by the galleries and the picture animation: five zoom pages (three
// slots and two edge pages) that move along as the pictures turn, the index of the picture in
// the middle slot, and the play timer with its pass counter.
class GalleryPageRing {
public:
    virtual ~GalleryPageRing();

    int currentIndex() const { return currentIndex_; }
    const std::shared_ptr<ui::ScrollView>& contentScrollView() const { return contentScrollView_; }
    // Left, middle and right slot pages.
    const std::array<std::shared_ptr<GAScrollView>, 3>& gaScrollView() const { return gaScrollView_; }
    const std::shared_ptr<GAScrollView>& startScrollView() const { return startScrollView_; }
    const std::shared_ptr<GAScrollView>& endScrollView() const { return endScrollView_; }
    const std::shared_ptr<ns::Timer>& playTimer() const { return playTimer_; }
    int playTimes() const { return playTimes_; }

    // The end of a drag or of its deceleration: the ring turns back or forward when another page
    // than the middle one was reached, the offset returns to the middle page and the pages refill.
    void swipeEnded();

    // Seconds per picture: playDuration / (n x 1000), never below 0.3.
    static double playInterval(const std::string& playDuration, int pictureCount);

protected:
    virtual int pictureCount() const = 0;
    virtual void addScrollViewAtIndex(int k, GAScrollView& page) = 0;
    // After each content update (page control, counter).
    virtual void contentDidUpdate() {}
    // A new page of the ring (links, captions).
    virtual void preparePage(GAScrollView& page) {}
    // Page of slot k (-1 the start page, 3 the end page) in a content of slot width w.
    virtual ui::Rect pageFrame(int slot, double w, double h) const { return {slot * w, 0, w, h}; }
    // Where a page that runs off one end of the slots comes back in.
    virtual double pageInset() const { return 0; }
    // The timer's step.
    virtual void playStep() = 0;

    void initScrollViewContext();
    // The one page of a single picture, at (0, 0, w, h).
    std::shared_ptr<GAScrollView> singleContentScrollView();
    void updateScrollViewContent();
    void rotateLeftScroll(double w);
    void rotateRightScroll(double w);
    // A repeating timer at the play interval; the counter from a non-zero playTimes.
    void startPlay(const std::string& playDuration, const std::string& playTimes,
                   std::weak_ptr<GalleryPageRing> self);
    void stopPlay();

    int currentIndex_ = 0;
    std::shared_ptr<ui::ScrollView> contentScrollView_;
    std::array<std::shared_ptr<GAScrollView>, 3> gaScrollView_;
    std::shared_ptr<GAScrollView> startScrollView_;
    std::shared_ptr<GAScrollView> endScrollView_;
    std::shared_ptr<ns::Timer> playTimer_;
    int32_t playTimes_ = 0;

private:
    std::shared_ptr<GAScrollView> makePage(int slot);
    void movePages(double dx, double w);
};
