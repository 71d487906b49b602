/*
 * Lets an object hear how an AudioPlayer's playback ends; callbacks do nothing unless overridden.
 */
#pragma once

namespace media {

class AudioPlayer;

class AudioPlayerDelegate {
public:
    virtual ~AudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AudioPlayer& player, bool successfully) {}
    virtual void audioPlayerDecodeErrorDidOccur(AudioPlayer& player) {}
};

}  // namespace media
