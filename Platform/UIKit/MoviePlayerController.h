#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/View.h"

namespace ui {

enum class MovieScalingMode { None, AspectFit, AspectFill, Fill };
enum class MoviePlaybackState { Stopped, Playing, Paused, Interrupted, SeekingForward, SeekingBackward };
enum class MovieFinishReason { PlaybackEnded, PlaybackError, UserExited };

// A movie player without a decoder: it keeps its settings and playback state, and posts its
// notifications (object: the player) through the default notification centre. The end of a movie
// comes from the program or a test (finishPlayback).
class MoviePlayerController : public std::enable_shared_from_this<MoviePlayerController> {
public:
    static constexpr const char* kWillEnterFullscreenNotification =
        "MPMoviePlayerWillEnterFullscreenNotification";
    static constexpr const char* kWillExitFullscreenNotification =
        "MPMoviePlayerWillExitFullscreenNotification";
    static constexpr const char* kPlaybackDidFinishNotification =
        "MPMoviePlayerPlaybackDidFinishNotification";
    // userInfo of the fullscreen notifications: whether the change is animated (a number 0 or 1).
    static constexpr const char* kFullscreenAnimationKey =
        "MPMoviePlayerFullscreenAnimationDurationUserInfoKey";
    // userInfo of the finish notification: the reason as a number.
    static constexpr const char* kFinishReasonKey = "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

    // initWithContentURL:
    static std::shared_ptr<MoviePlayerController> create(std::string contentURL);
    explicit MoviePlayerController(std::string contentURL);

    const std::string& contentURL() const { return contentURL_; }
    void setContentURL(std::string url);
    MovieScalingMode scalingMode() const { return scalingMode_; }
    void setScalingMode(MovieScalingMode m) { scalingMode_ = m; }
    bool shouldAutoplay() const { return shouldAutoplay_; }
    void setShouldAutoplay(bool a) { shouldAutoplay_ = a; }

    // The player's view (black) with its background view inside.
    const std::shared_ptr<View>& view() const { return view_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }

    bool isPreparedToPlay() const { return prepared_; }
    // Readies the movie; with shouldAutoplay it starts playing.
    void prepareToPlay();
    void play();
    void pause();
    void stop();
    MoviePlaybackState playbackState() const { return state_; }

    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen, bool animated = false);

    // The movie ends (its last frame, an error, or the person's Done button).
    void finishPlayback(MovieFinishReason reason = MovieFinishReason::PlaybackEnded);

private:
    std::string contentURL_;
    MovieScalingMode scalingMode_ = MovieScalingMode::AspectFit;
    bool shouldAutoplay_ = true;
    bool prepared_ = false;
    bool fullscreen_ = false;
    MoviePlaybackState state_ = MoviePlaybackState::Stopped;
    std::shared_ptr<View> view_;
    std::shared_ptr<View> backgroundView_;
};

}  // namespace ui
