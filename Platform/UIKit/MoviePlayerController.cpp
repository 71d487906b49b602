/*
 * Moves a player between stopped, playing and paused by plain assignments; only a fullscreen
 * change and finishPlayback post notifications. Those two call shared_from_this, so the player
 * must be owned by a shared_ptr, as create makes it. A new URL leaves the player stopped and
 * unprepared until prepareToPlay or play.
 */
#include "Platform/UIKit/MoviePlayerController.h"

#include "Platform/Foundation/NotificationCenter.h"

namespace ui {

std::shared_ptr<MoviePlayerController> MoviePlayerController::create(std::string contentURL) {
    return std::make_shared<MoviePlayerController>(std::move(contentURL));
}

MoviePlayerController::MoviePlayerController(std::string contentURL)
    : contentURL_(std::move(contentURL)), view_(View::create()), backgroundView_(View::create()) {
    view_->setBackgroundColor(Color::blackColor());
    view_->setAutoresizesSubviews(true);
    backgroundView_->setBackgroundColor(Color::clear());
    view_->addSubview(backgroundView_);
}

void MoviePlayerController::setContentURL(std::string url) {
    contentURL_ = std::move(url);
    prepared_ = false;
    state_ = MoviePlaybackState::Stopped;
}

void MoviePlayerController::prepareToPlay() {
    prepared_ = true;
    if (shouldAutoplay_) play();
}

void MoviePlayerController::play() {
    prepared_ = true;
    state_ = MoviePlaybackState::Playing;
}

void MoviePlayerController::pause() {
    // Only a playing movie can be paused; a stopped one stays stopped.
    if (state_ == MoviePlaybackState::Playing) state_ = MoviePlaybackState::Paused;
}

void MoviePlayerController::stop() {
    state_ = MoviePlaybackState::Stopped;
}

void MoviePlayerController::setFullscreen(bool fullscreen, bool animated) {
    if (fullscreen == fullscreen_) return;
    // Keeps the player alive through the post, since an observer may drop the last other reference
    // and fullscreen_ is written afterwards.
    auto self = shared_from_this();
    ns::NotificationCenter::defaultCenter().post(
        fullscreen ? kWillEnterFullscreenNotification : kWillExitFullscreenNotification, this,
        ns::Dictionary{{kFullscreenAnimationKey, animated ? 1 : 0}});
    // Changed after the post, so observers of the "will" notifications still read the old value.
    fullscreen_ = fullscreen;
}

void MoviePlayerController::finishPlayback(MovieFinishReason reason) {
    auto self = shared_from_this();
    // Set before the post, so observers see a stopped player, and one that calls play() is not
    // overruled afterwards.
    state_ = MoviePlaybackState::Stopped;
    ns::NotificationCenter::defaultCenter().post(
        kPlaybackDidFinishNotification, this, ns::Dictionary{{kFinishReasonKey, static_cast<int>(reason)}});
}

}  // namespace ui
