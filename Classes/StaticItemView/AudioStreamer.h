#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Media/AudioFileStream.h"
#include "Platform/Media/AudioPlayer.h"
#include "Platform/Media/AudioQueue.h"
#include "Platform/Media/ReadStream.h"
#include "Platform/Media/ThreadRunLoop.h"
#include "Platform/UIKit/AlertViewDelegate.h"

// The player of one audio track. Play type 0 plays a local file with the system audio player;
// play type 1 streams an http or https address on a thread of its own: an HTTP read stream, an
// audio file stream that cuts the bytes into packets, and an audio queue fed from a ring of 16
// buffers. Off Wi-Fi a stream asks for the user's consent first.
//
// The interface is called on the main thread. Both notifications come on the main thread with
// the player as object.
class AudioStreamer : public ui::AlertViewDelegate,
                      public media::AudioPlayerDelegate,
                      public std::enable_shared_from_this<AudioStreamer> {
public:
    // Posted when a track has ended, and when a stream has failed, so that the page's audio
    // button goes back to its idle look ("errorCode" in userInfo tells a failure).
    static const char* const playTrackFinishedPlayingNotification;
    static const char* const ASStatusChangedNotification;

    enum State : int32_t {
        idle = 0,
        starting = 1,
        waitingForData = 2,
        flushing = 3,
        waitingForQueue = 4,
        playing = 5,
        buffering = 6,
        stopping = 7,
        stopped = 8,
        paused = 9,
    };
    enum StopReason : int32_t { noStop = 0, endOfStream = 1, stoppedByCaller = 2, stoppedByFailure = 3 };
    enum ErrorCode : int32_t {
        noError = 0,
        fileStreamGetPropertyFailed = 2,
        fileStreamParseBytesFailed = 4,
        fileStreamOpenFailed = 5,
        fileStreamCloseFailed = 6,
        noAudioData = 7,
        queueCreationFailed = 8,
        bufferAllocationFailed = 9,
        queueEnqueueFailed = 10,
        queueAddListenerFailed = 11,
        queueStartFailed = 13,
        queuePauseFailed = 14,
        queueBufferMismatch = 15,
        queueDisposeFailed = 16,
        queueStopFailed = 17,
        queueFlushFailed = 18,
        getCurrentTimeFailed = 20,
        packetTooLarge = 21,
    };

    static constexpr int kNumBuffers = 16;
    static constexpr int kMaxPacketDescs = 512;
    static constexpr uint32_t kReadSize = 2048;
    static constexpr int kBuffersToStart = 15;

    static std::shared_ptr<AudioStreamer> initWithURL(const std::string& text, int32_t type);
    ~AudioStreamer() override;

    void start();
    void pause();
    void stop();
    bool isPlaying();
    bool isPaused();
    double progress();

    const std::string& playUrl() const { return playUrl_; }
    void setPlayUrl(const std::string& url) { playUrl_ = url; }
    std::shared_ptr<media::AudioPlayer> audioPlayer() const { return audioPlayer_; }
    void setAudioPlayer(std::shared_ptr<media::AudioPlayer> player) { audioPlayer_ = std::move(player); }

    int32_t playType() const { return playType_; }
    int32_t state() const { return state_; }
    int32_t stopReason();
    int32_t errorCode() const { return errorCode_; }
    int64_t buffersUsed();
    uint32_t packetBufferSize();

    static uint32_t hintForFileExtension(const std::string& extension);
    // 1 when an interruption begins, 0 when it ends.
    void handleInterruptionChangeToState(int interruptionState);

    void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
    void audioPlayerDidFinishPlaying(media::AudioPlayer& player, bool successfully) override;

private:
    AudioStreamer() = default;

    void setState(State s);
    void failWithErrorCode(ErrorCode code);
    bool isFinishing();
    bool finishingNow() const;
    bool runLoopShouldExit();
    void wakeStreamThread();
    void postFinished(int32_t error);

    void startInternal();
    bool openReadStream();
    void handleReadFromStream(media::ReadStream& stream, media::ReadStream::Event event);
    void handlePropertyChangeForFileStream(media::AudioFileStream& stream,
                                           media::AudioFileStream::Property property);
    void handleAudioPackets(const uint8_t* data, uint32_t numberBytes, uint32_t numberPackets,
                            const media::PacketDescription* descriptions);
    void createQueue();
    void enqueueBuffer();
    void handleBufferCompleteForQueue(media::AudioQueue& queue, media::AudioQueueBuffer* buffer);
    void handlePropertyChangeForQueue(media::AudioQueue& queue);

    std::optional<std::string> url_;
    std::string urlExtension_;
    std::shared_ptr<media::AudioPlayer> audioPlayer_;
    int32_t playType_ = 0;
    std::string playUrl_;
    std::unique_ptr<media::AudioQueue> audioQueue_;
    std::unique_ptr<media::AudioFileStream> audioFileStream_;
    media::StreamFormat asbd_;
    std::array<media::AudioQueueBuffer*, kNumBuffers> audioQueueBuffer_{};
    std::array<media::PacketDescription, kMaxPacketDescs> packetDescs_{};
    uint32_t fillBufferIndex_ = 0;
    uint32_t packetBufferSize_ = 0;
    uint64_t bytesFilled_ = 0;
    uint64_t packetsFilled_ = 0;
    std::array<bool, kNumBuffers> inuse_{};
    int64_t buffersUsed_ = 0;
    std::atomic<int32_t> state_ = idle;
    int32_t stopReason_ = noStop;
    std::atomic<int32_t> errorCode_ = noError;
    media::Status err_ = 0;
    bool discontinuous_ = false;
    std::mutex queueBuffersMutex_;
    std::condition_variable queueBufferReadyCondition_;
    std::shared_ptr<media::ReadStream> stream_;
    std::shared_ptr<media::ThreadRunLoop> runLoop_;
    double sampleRate_ = 0;
    double lastProgress_ = 0;
    bool pausedByInterruption_ = false;

    std::recursive_mutex lock_;
    std::mutex stateWaitMutex_;
    std::condition_variable stateChanged_;
};
