#pragma once

#include <filesystem>
#include <memory>

#include "Platform/Media/AudioPlayerDelegate.h"

namespace ns {
class Timer;
}

namespace media {

// The system player of a local audio file (MPEG audio or WAVE PCM), without a sound device: the
// file is read whole when the player is made, and playing takes its duration on the clock of the
// main run loop. Main thread only; the delegate hears the end on the main thread.
class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
public:
    // nullptr when the file cannot be read or holds no audio this player knows.
    static std::shared_ptr<AudioPlayer> initWithContentsOfFile(const std::filesystem::path& path);
    ~AudioPlayer();

    void setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
    bool prepareToPlay();
    bool play();
    void pause();
    // Stops playing; the position stays where it was.
    void stop();
    bool isPlaying() const { return playing_; }
    double currentTime() const;
    double duration() const { return duration_; }

private:
    AudioPlayer() = default;
    void halt();
    void finished();

    std::weak_ptr<AudioPlayerDelegate> delegate_;
    double duration_ = 0;
    double position_ = 0;
    double startedAt_ = 0;
    bool playing_ = false;
    std::shared_ptr<ns::Timer> endTimer_;
};

}  // namespace media
