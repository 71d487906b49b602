/*
 * Measures a file's length by parsing it once, then plays by time alone. play sets a timer on the
 * main run loop for what remains; pause and stop cancel it and keep the position, while finished
 * rewinds and tells the delegate.
 */
#include "Platform/Media/AudioPlayer.h"

#include <algorithm>
#include <fstream>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/AudioFileStream.h"

namespace media {

std::shared_ptr<AudioPlayer> AudioPlayer::initWithContentsOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    uint64_t frames = 0;
    std::unique_ptr<AudioFileStream> parser;
    AudioFileStream::open(
        nullptr,
        [&](const uint8_t*, uint32_t, uint32_t packets, const PacketDescription* d) {
            StreamFormat f;
            parser->dataFormat(f);
            for (uint32_t i = 0; i < packets; ++i)
                frames += d && d[i].variableFramesInPacket ? d[i].variableFramesInPacket : f.framesPerPacket;
        },
        0, parser);
    char piece[16384];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        if (parser->parseBytes(reinterpret_cast<const uint8_t*>(piece), uint32_t(in.gcount()), false) !=
            status::ok)
            return nullptr;
    }
    StreamFormat format;
    if (parser->dataFormat(format) != status::ok || frames == 0) return nullptr;
    std::shared_ptr<AudioPlayer> p(new AudioPlayer());
    p->duration_ = double(frames) / format.sampleRate;
    return p;
}

AudioPlayer::~AudioPlayer() {
    if (endTimer_) endTimer_->invalidate();
}

bool AudioPlayer::prepareToPlay() {
    return true;
}

bool AudioPlayer::play() {
    if (playing_) return true;
    // Playing from the very end starts over.
    if (position_ >= duration_) position_ = 0;
    playing_ = true;
    auto& loop = ns::RunLoop::main();
    startedAt_ = loop.now();
    // The timer holds the player weakly, so a pending end does not keep it alive.
    std::weak_ptr<AudioPlayer> weak = weak_from_this();
    endTimer_ = loop.performAfterDelay(duration_ - position_, [weak] {
        if (auto self = weak.lock()) self->finished();
    });
    return true;
}

double AudioPlayer::currentTime() const {
    if (!playing_) return position_;
    // Paused at 10 and resumed at clock time 100, the player reads 13 at 103.
    return std::clamp(position_ + ns::RunLoop::main().now() - startedAt_, 0.0, duration_);
}

void AudioPlayer::halt() {
    if (!playing_) return;
    // Must be read while playing_ is still true, or the time since play would be lost.
    position_ = currentTime();
    playing_ = false;
    if (endTimer_) endTimer_->invalidate();
    endTimer_.reset();
}

void AudioPlayer::pause() {
    halt();
}

void AudioPlayer::stop() {
    halt();
}

void AudioPlayer::finished() {
    // State is reset before the delegate is called, so it can call play again from there.
    playing_ = false;
    position_ = 0;
    endTimer_.reset();
    if (auto d = delegate_.lock()) d->audioPlayerDidFinishPlaying(*this, true);
}

}  // namespace media
