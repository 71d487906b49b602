/*
 * Plays one track, either a local file through a media::AudioPlayer (type 0) or an HTTP stream
 * through an audio queue. For a stream, start() launches startInternal() on its own thread, whose
 * run loop delivers network bytes; these go through the file stream parser and are copied as
 * packets into a ring of buffers that the queue plays and gives back. state_ steers both sides:
 * lock_ guards the player's state and queueBuffersMutex_ the ring's bookkeeping. A stream's run
 * ends with startInternal() tearing everything down and setting idle, which stop() waits for.
 * Status and end of track go out as notifications.
 */
#include "Classes/StaticItemView/AudioStreamer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Url.h"
#include "Platform/Media/AudioSession.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UIKit/AlertView.h"

const char* const AudioStreamer::playTrackFinishedPlayingNotification =
    "playTrackFinishedPlayingNotification";
const char* const AudioStreamer::ASStatusChangedNotification = "ASStatusChangedNotification";

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The audio session can be initialised once per process: its interruption listener reaches the
// stream player that runs at the time, and never one that has gone.
std::mutex currentMutex;
std::weak_ptr<AudioStreamer> currentStreamPlayer;

void installInterruptionListener() {
    media::AudioSession::shared().initialize([](int state) {
        std::shared_ptr<AudioStreamer> player;
        {
            // The mutex covers just the copy of the pointer. startInternal() takes it while
            // holding lock_, and the handler below takes lock_, so calling the handler inside this
            // block could deadlock.
            std::lock_guard lock(currentMutex);
            player = currentStreamPlayer.lock();
        }
        if (player) player->handleInterruptionChangeToState(state);
    });
}

// 2 over Wi-Fi, 1 over the cellular network, 0 not reachable.
int internetReachability() {
    auto flags = net::Reachability::currentFlags();
    if (!flags || !flags->reachable) return 0;
    return flags->wifi ? 2 : 1;
}

}  // namespace

// A stream address is kept only if it is http or https with a host. Otherwise url_ stays unset,
// openReadStream() returns false, and the run ends as a failed track rather than here.
std::shared_ptr<AudioStreamer> AudioStreamer::initWithURL(const std::string& text, int32_t type) {
    std::shared_ptr<AudioStreamer> p(new AudioStreamer());
    p->playType_ = type;
    if (type == 0) {
        p->audioPlayer_ = media::AudioPlayer::initWithContentsOfFile(text);
        if (p->audioPlayer_) {
            p->audioPlayer_->setDelegate(p);
            p->audioPlayer_->prepareToPlay();
        }
        return p;
    }
    ns::Url u = ns::Url::parse(text);
    if ((u.scheme == "http" || u.scheme == "https") && !u.host.empty()) {
        p->url_ = text;
        // The last path segment gives the extension: "/a/song.mp3" yields "song.mp3", then "mp3".
        // With no slash the whole path is searched, and with no dot the extension is left unset.
        std::string name = u.path.substr(u.path.rfind('/') == std::string::npos ? 0 : u.path.rfind('/') + 1);
        size_t dot = name.rfind('.');
        if (dot != std::string::npos) p->urlExtension_ = name.substr(dot + 1);
    }
    return p;
}

// The stream thread holds a shared pointer to the player, so this runs after that thread has let
// go and the state is back at idle; the wait in stop() then ends at once.
AudioStreamer::~AudioStreamer() {
    stop();
}

// The match is exact and case-sensitive. An extension outside the list, the empty one included,
// gets the ADTS hint.
uint32_t AudioStreamer::hintForFileExtension(const std::string& extension) {
    if (extension == "mp3") return media::filetype::mp3;
    if (extension == "wav") return media::filetype::wave;
    if (extension == "aifc") return media::filetype::aifc;
    if (extension == "aiff") return media::filetype::aiff;
    if (extension == "m4a") return media::filetype::m4a;
    if (extension == "mp4") return media::filetype::mp4;
    if (extension == "caf") return media::filetype::caf;
    return media::filetype::adts;
}

// Interface

void AudioStreamer::start() {
    if (playType_ == 0) {
        if (audioPlayer_) audioPlayer_->play();
        return;
    }
    // Without Wi-Fi a stream needs the user's consent. The call returns with the state untouched,
    // and clickedButtonAtIndex() calls start() again once the user agrees.
    if (internetReachability() != 2) {
        if (AppState::shared().playEnadle != 1) {
            auto alert =
                ui::AlertView::create("提示", "你不在wifi环境是否播放!", weak_from_this(), "取消", {"确定"});
            ns::RunLoop::main().post([alert] { alert->show(); });
            return;
        }
    }
    Lock lock(lock_);
    if (state_ == idle) {
        // The state leaves idle before the thread is launched, so a second start() cannot launch
        // another. The captured self keeps the player alive until startInternal() returns.
        setState(starting);
        ns::RunLoop::main().detach([self = shared_from_this()] { self->startInternal(); });
    } else if (state_ == paused) {
        // pause() is a toggle for streams and resumes from paused; its nested lock works because
        // lock_ is recursive.
        pause();
    }
}

void AudioStreamer::clickedButtonAtIndex(ui::AlertView&, long index) {
    if (index != 1) return;
    // The consent is stored in the shared AppState, so later streams start without asking.
    AppState::shared().playEnadle = 1;
    start();
}

void AudioStreamer::pause() {
    if (playType_ == 0) {
        if (audioPlayer_) audioPlayer_->pause();
        return;
    }
    // For a stream this switches between playing and paused, and other states are left alone. A
    // missing queue counts as a failed call through invalidParameter.
    Lock lock(lock_);
    if (state_ == paused) {
        err_ = audioQueue_ ? audioQueue_->start() : media::status::invalidParameter;
        if (err_) {
            failWithErrorCode(queueStartFailed);
            return;
        }
        setState(playing);
    } else if (state_ == playing) {
        err_ = audioQueue_ ? audioQueue_->pause() : media::status::invalidParameter;
        if (err_) {
            failWithErrorCode(queuePauseFailed);
            return;
        }
        setState(paused);
    }
}

void AudioStreamer::stop() {
    if (playType_ == 0) {
        if (audioPlayer_) audioPlayer_->stop();
        return;
    }
    {
        Lock lock(lock_);
        int32_t s = state_;
        if (audioQueue_ && (s == waitingForQueue || s == playing || s == buffering || s == paused)) {
            // stopping must be set before the queue is told to stop:
            // handlePropertyChangeForQueue() moves on to stopped only from stopping, and the
            // stream thread's loop leaves on stopped.
            setState(stopping);
            stopReason_ = stoppedByCaller;
            err_ = audioQueue_->stop(true);
            if (err_) {
                failWithErrorCode(queueStopFailed);
                return;
            }
        } else if (s != idle) {
            // With no active queue there is no listener to report the stop, so the state goes
            // straight to stopped.
            setState(stopped);
            stopReason_ = stoppedByCaller;
        }
    }
    // Blocks until startInternal() has finished its teardown and set idle. lock_ is released
    // first, because that teardown needs it; waiting with it held would hang both threads.
    std::unique_lock wait(stateWaitMutex_);
    while (state_ != idle) stateChanged_.wait_for(wait, std::chrono::milliseconds(100));
}

bool AudioStreamer::isPlaying() {
    if (playType_ == 0) return audioPlayer_ && audioPlayer_->isPlaying();
    return state_ == playing;
}

bool AudioStreamer::isPaused() {
    return playType_ != 0 && state_ == paused;
}

double AudioStreamer::progress() {
    if (playType_ == 0) {
        if (!audioPlayer_ || audioPlayer_->duration() <= 0) return 0;
        return audioPlayer_->currentTime() / audioPlayer_->duration();
    }
    // A stream reports seconds, while a local file reports a fraction of its duration. A sample
    // time of 88200 at a rate of 44100 gives 2.0. Before the rate is known, or while the stream is
    // finishing, the last value is repeated.
    Lock lock(lock_);
    if (sampleRate_ == 0 || isFinishing()) return lastProgress_;
    int32_t s = state_;
    if ((s == playing || s == buffering || s == paused) && audioQueue_) {
        double sampleTime = 0;
        err_ = audioQueue_->currentTime(sampleTime);
        // A queue that has just stopped is no failure here, so the last known position stands.
        if (err_ == media::status::queueStopped) return lastProgress_;
        if (err_) {
            failWithErrorCode(getCurrentTimeFailed);
            return lastProgress_;
        }
        lastProgress_ = std::max(0.0, sampleTime / sampleRate_);
    }
    return lastProgress_;
}

int32_t AudioStreamer::stopReason() {
    Lock lock(lock_);
    return stopReason_;
}

int64_t AudioStreamer::buffersUsed() {
    std::lock_guard lock(queueBuffersMutex_);
    return buffersUsed_;
}

uint32_t AudioStreamer::packetBufferSize() {
    Lock lock(lock_);
    return packetBufferSize_;
}

void AudioStreamer::audioPlayerDidFinishPlaying(media::AudioPlayer&, bool) {
    ns::NotificationCenter::defaultCenter().post(playTrackFinishedPlayingNotification, this);
}

void AudioStreamer::handleInterruptionChangeToState(int interruptionState) {
    if (interruptionState == 1) {
        // The flag records that the interruption caused the pause. Without it, the end of the
        // interruption would also resume a stream that the user had paused.
        if (isPlaying()) {
            pause();
            pausedByInterruption_ = true;
        }
    } else if (interruptionState == 0) {
        // The session is made active again before the queue restarts; pause() then resumes, since
        // the state is paused.
        media::AudioSession::shared().setActive(true);
        if (isPaused() && pausedByInterruption_) {
            pause();
            pausedByInterruption_ = false;
        }
    }
}

// State, failures and the exit tests

void AudioStreamer::setState(State s) {
    {
        // lock_ is taken before queueBuffersMutex_, which wakeStreamThread() locks. Calling
        // setState() with queueBuffersMutex_ held would therefore deadlock. Setting the current
        // state again sends no notification.
        Lock lock(lock_);
        if (state_ == s) return;
        state_ = s;
        wakeStreamThread();
    }
    {
        // Notifying under this mutex closes the gap in stop() between its test of the state and
        // its sleep.
        std::lock_guard lock(stateWaitMutex_);
        stateChanged_.notify_all();
    }
    // The player is passed as a bare address, so a queued notification does not keep it alive.
    const void* object = this;
    auto post = [object] {
        ns::NotificationCenter::defaultCenter().post(ASStatusChangedNotification, object);
    };
    if (ns::RunLoop::main().isMainThread())
        post();
    else
        ns::RunLoop::main().post(post);
}

void AudioStreamer::failWithErrorCode(ErrorCode code) {
    Lock lock(lock_);
    // The first error wins. Later ones, often consequences of the first, leave the code and the
    // stop reason as they are.
    if (errorCode_ != noError) return;
    errorCode_ = code;
    int32_t s = state_;
    if (s == playing || s == buffering || s == paused) {
        setState(stopping);
        stopReason_ = stoppedByFailure;
        // A failure to stop is just noted in err_: reporting it through this method would return
        // at the test above.
        if (audioQueue_) err_ = audioQueue_->stop(true);
    }
    // In states such as waitingForData nothing has called setState(), so the thread must be woken
    // here to notice the error.
    wakeStreamThread();
}

bool AudioStreamer::isFinishing() {
    Lock lock(lock_);
    return finishingNow();
}

// Takes no lock_, because enqueueBuffer() calls it while holding queueBuffersMutex_, the reverse
// of the usual order. An error in the idle state does not count as finishing.
bool AudioStreamer::finishingNow() const {
    int32_t s = state_;
    return (errorCode_ != noError && s != idle) || s == stopping || s == stopped;
}

bool AudioStreamer::runLoopShouldExit() {
    Lock lock(lock_);
    // stopping is deliberately not an exit: after the end of the data the queue still plays what
    // it holds, and the loop must run until the listener reports stopped.
    return errorCode_ != noError || state_ == stopped;
}

// The stream thread may sleep in its run loop or wait for a free buffer: a change of state or a
// failure wakes it, so that it sees a stop at once.
void AudioStreamer::wakeStreamThread() {
    if (runLoop_) runLoop_->wakeUp();
    std::lock_guard lock(queueBuffersMutex_);
    queueBufferReadyCondition_.notify_all();
}

void AudioStreamer::postFinished(int32_t error) {
    const void* object = this;
    ns::Value info;
    // Only a failure carries an errorCode entry; a normal end is posted with an empty value.
    if (error != noError) info = ns::Value(ns::Dictionary{{"errorCode", ns::Value(double(error))}});
    ns::RunLoop::main().post([object, info] {
        ns::NotificationCenter::defaultCenter().post(playTrackFinishedPlayingNotification, object, info);
    });
}

// The stream thread

void AudioStreamer::startInternal() {
    std::unique_lock<std::recursive_mutex> lock(lock_);
    // stop() may have run between start() and this point and set stopped. Going to idle releases
    // its wait without opening anything.
    if (state_ != starting) {
        setState(idle);
        return;
    }
    {
        std::lock_guard current(currentMutex);
        currentStreamPlayer = weak_from_this();
    }
    installInterruptionListener();
    media::AudioSession::shared().setCategory(media::AudioSession::mediaPlaybackCategory);
    media::AudioSession::shared().setActive(true);
    {
        std::lock_guard buffers(queueBuffersMutex_);
        inuse_.fill(false);
        buffersUsed_ = 0;
    }
    fillBufferIndex_ = 0;
    bytesFilled_ = packetsFilled_ = 0;
    // The run loop must exist before openReadStream(), which schedules the stream on it.
    runLoop_ = std::make_shared<media::ThreadRunLoop>();
    bool opened = openReadStream();
    // The callbacks run inside the loop below and can sleep waiting for a buffer, so lock_ must be
    // free for pause() and stop() on other threads.
    lock.unlock();

    if (opened) {
        auto& main = ns::RunLoop::main();
        bool ran = true;
        do {
            // The loop runs in slices of a quarter of a second at most, so an empty ring is
            // noticed even when no network event arrives.
            ran = runLoop_->runUntil(main.now() + 0.25);
            int64_t used = 0;
            {
                std::lock_guard buffers(queueBuffersMutex_);
                used = buffersUsed_;
            }
            Lock check(lock_);
            // Playing with no buffer in the queue means the network has fallen behind. The queue
            // is paused, and enqueueBuffer() restarts it once kBuffersToStart buffers are filled
            // again.
            if (used == 0 && state_ == playing) {
                err_ = audioQueue_->pause();
                if (err_) {
                    failWithErrorCode(queuePauseFailed);
                    break;
                }
                setState(buffering);
            }
        } while (ran && !runLoopShouldExit());
    }

    lock.lock();
    // A normal end is announced without an error, and a stop asked for by the caller is not
    // announced as finished at all.
    if (stopReason_ == endOfStream) {
        postFinished(noError);
    } else if ((errorCode_ != noError || !opened) && stopReason_ != stoppedByCaller) {
        // A stream that failed or could not be opened ends its track too: the page's audio
        // button must not stay in its playing look.
        postFinished(errorCode_ != noError ? int32_t(errorCode_) : int32_t(noAudioData));
    }
    if (stream_) {
        stream_->close();
        stream_->unscheduleFromRunLoop(*runLoop_);
        stream_.reset();
    }
    if (audioFileStream_) {
        err_ = audioFileStream_->close();
        if (err_) failWithErrorCode(fileStreamCloseFailed);
        audioFileStream_.reset();
    }
    // Moving the queue out under the lock makes other methods see a null audioQueue_ while it is
    // being disposed of.
    std::unique_ptr<media::AudioQueue> queue = std::move(audioQueue_);
    lock.unlock();
    // Outside the player lock: the queue's thread may be waiting for it in its listener.
    if (queue) {
        media::Status status = queue->dispose(true);
        queue.reset();
        if (status) failWithErrorCode(queueDisposeFailed);
    }
    lock.lock();
    runLoop_.reset();
    // These pointers came from the queue that has just been disposed of and must not be used
    // again.
    audioQueueBuffer_.fill(nullptr);
    media::AudioSession::shared().setActive(false);
    bytesFilled_ = packetsFilled_ = 0;
    packetBufferSize_ = 0;
    {
        std::lock_guard current(currentMutex);
        // Another player may have registered itself meanwhile; its entry must survive this
        // teardown.
        if (currentStreamPlayer.lock().get() == this) currentStreamPlayer.reset();
    }
    // idle comes last because stop() returns on it, and its caller may then rely on the teardown
    // being complete.
    setState(idle);
}

// Called with lock_ held and runLoop_ created. On false, stream_ is empty and startInternal()
// skips its loop but still runs the teardown.
bool AudioStreamer::openReadStream() {
    Lock lock(lock_);
    if (!url_) return false;
    stream_ = media::ReadStream::createForHTTPGet(*url_);
    if (!stream_) return false;
    if (!stream_->setShouldAutoRedirect(true)) {
        stream_.reset();
        return false;
    }
    stream_->useSystemProxySettings();
    setState(waitingForData);
    if (!stream_->open()) {
        stream_.reset();
        return false;
    }
    // The raw this stays valid: startInternal() closes and drops the stream before its own
    // reference to the player goes.
    stream_->setClient(
        media::ReadStream::hasBytesAvailableEvent | media::ReadStream::errorOccurredEvent |
            media::ReadStream::endEncounteredEvent,
        [this](media::ReadStream& s, media::ReadStream::Event e) { handleReadFromStream(s, e); });
    stream_->scheduleWithRunLoop(*runLoop_);
    return true;
}

void AudioStreamer::handleReadFromStream(media::ReadStream& stream, media::ReadStream::Event event) {
    {
        Lock lock(lock_);
        // An event from a stream that is no longer the current one is ignored.
        if (&stream != stream_.get()) return;
    }
    if (event == media::ReadStream::hasBytesAvailableEvent) {
        // The parser is opened with the first bytes to arrive and reused for the rest of the
        // stream.
        if (!audioFileStream_) {
            err_ = media::AudioFileStream::open(
                [this](media::AudioFileStream& s, media::AudioFileStream::Property p) {
                    handlePropertyChangeForFileStream(s, p);
                },
                [this](const uint8_t* d, uint32_t n, uint32_t packets,
                       const media::PacketDescription* descs) { handleAudioPackets(d, n, packets, descs); },
                hintForFileExtension(urlExtension_), audioFileStream_);
            if (err_) {
                failWithErrorCode(fileStreamOpenFailed);
                return;
            }
        }
        uint8_t bytes[kReadSize];
        long length = 0;
        {
            Lock lock(lock_);
            if (isFinishing() || !stream.hasBytesAvailable()) return;
            length = stream.read(bytes, kReadSize);
            if (length == -1) {
                failWithErrorCode(noAudioData);
                return;
            }
            if (length == 0) return;
        }
        // Parsing runs without lock_ because it calls handleAudioPackets(), which may sleep in
        // enqueueBuffer() until the queue frees a buffer. Holding the lock here would block
        // pause() and stop() for that time.
        err_ = audioFileStream_->parseBytes(bytes, uint32_t(length), discontinuous_);
        if (err_) failWithErrorCode(fileStreamParseBytesFailed);
    } else if (event == media::ReadStream::errorOccurredEvent) {
        failWithErrorCode(noAudioData);
    } else if (event == media::ReadStream::endEncounteredEvent) {
        if (isFinishing()) return;
        if (bytesFilled_ > 0) {
            {
                Lock lock(lock_);
                // flushing makes enqueueBuffer() start the queue below kBuffersToStart, so a clip
                // that fills just part of one buffer is still heard.
                if (state_ == waitingForData) setState(flushing);
            }
            enqueueBuffer();
        } else {
            // The buffers already queued must play even when the last one was handed over full.
            Lock lock(lock_);
            bool queued = false;
            {
                std::lock_guard buffers(queueBuffersMutex_);
                queued = buffersUsed_ > 0;
            }
            if (state_ == waitingForData && audioQueue_ && queued) {
                setState(waitingForQueue);
                err_ = audioQueue_->start();
                if (err_) {
                    failWithErrorCode(queueStartFailed);
                    return;
                }
            }
        }
        Lock lock(lock_);
        // Still waiting for data at the end means that no audio reached the queue, which is
        // reported as a failure.
        if (state_ == waitingForData) {
            failWithErrorCode(noAudioData);
        } else if (!isFinishing()) {
            if (audioQueue_) {
                err_ = audioQueue_->flush();
                if (err_) {
                    failWithErrorCode(queueFlushFailed);
                    return;
                }
                // stop(false) lets the queued audio play out. stopping is set first so that the
                // listener, when the queue falls silent, can turn it into stopped and end the
                // thread's loop.
                setState(stopping);
                stopReason_ = endOfStream;
                err_ = audioQueue_->stop(false);
                if (err_) failWithErrorCode(queueFlushFailed);
            } else {
                // Without a queue there is nothing to play out and no listener to finish the job.
                setState(stopped);
                stopReason_ = endOfStream;
            }
        }
    }
}

void AudioStreamer::handlePropertyChangeForFileStream(media::AudioFileStream& stream,
                                                      media::AudioFileStream::Property property) {
    Lock lock(lock_);
    if (isFinishing()) return;
    switch (property) {
        case media::AudioFileStream::Property::readyToProducePackets:
            // The next parse is flagged as discontinuous; handleAudioPackets() clears the flag
            // when packets arrive.
            discontinuous_ = true;
            break;
        case media::AudioFileStream::Property::dataFormat:
            // A rate other than 0 means the format is already known, so an HE-AAC choice made from
            // the format list is not overwritten.
            if (asbd_.sampleRate == 0) {
                err_ = stream.dataFormat(asbd_);
                if (err_) failWithErrorCode(fileStreamGetPropertyFailed);
            }
            break;
        case media::AudioFileStream::Property::formatList: {
            uint32_t size = 0;
            std::vector<media::FormatListItem> list;
            err_ = stream.formatListSize(size);
            if (!err_) err_ = stream.formatList(list);
            if (err_) {
                failWithErrorCode(fileStreamGetPropertyFailed);
                return;
            }
            // The first HE-AAC entry replaces the plain format; with none in the list the format
            // stays as it was.
            for (const auto& item : list) {
                if (item.format.formatID == media::format::heAAC) {
                    asbd_ = item.format;
                    break;
                }
            }
            break;
        }
    }
}

// Runs under lock_ when the first packets arrive, since the format read from the file stream is
// needed by then. A failure is recorded through failWithErrorCode(), and the caller finds it with
// isFinishing().
void AudioStreamer::createQueue() {
    sampleRate_ = asbd_.sampleRate;
    err_ = media::AudioQueue::newOutput(
        asbd_,
        [this](media::AudioQueue& q, media::AudioQueueBuffer* b) { handleBufferCompleteForQueue(q, b); },
        audioQueue_);
    if (err_) {
        failWithErrorCode(queueCreationFailed);
        return;
    }
    err_ = audioQueue_->addRunningListener([this](media::AudioQueue& q) { handlePropertyChangeForQueue(q); });
    if (err_) {
        failWithErrorCode(queueAddListenerFailed);
        return;
    }
    uint32_t size = 0;
    // A non-zero status or a size of 0 moves on to the next source: the upper bound, then the
    // largest packet, then kReadSize.
    if (audioFileStream_->packetSizeUpperBound(size) || size == 0) {
        if (audioFileStream_->maximumPacketSize(size) || size == 0) size = kReadSize;
    }
    // Data of constant packet size is copied in pieces of up to kReadSize bytes: its buffers
    // get at least that room, whatever packet size the file stream reports.
    if (asbd_.bytesPerPacket > 0) size = std::max(size, kReadSize);
    packetBufferSize_ = size;
    for (auto& buffer : audioQueueBuffer_) {
        err_ = audioQueue_->allocateBuffer(packetBufferSize_, buffer);
        if (err_) {
            failWithErrorCode(bufferAllocationFailed);
            return;
        }
    }
    uint32_t cookieSize = 0;
    // The cookie is optional: if it cannot be read, the queue is used without one and no error is
    // raised.
    if (audioFileStream_->magicCookieSize(cookieSize) == media::status::ok) {
        std::vector<uint8_t> cookie;
        if (audioFileStream_->magicCookie(cookie) == media::status::ok) audioQueue_->setMagicCookie(cookie);
    }
}

void AudioStreamer::handleAudioPackets(const uint8_t* data, uint32_t numberBytes, uint32_t numberPackets,
                                       const media::PacketDescription* descriptions) {
    {
        Lock lock(lock_);
        if (isFinishing()) return;
        discontinuous_ = false;
        if (!audioQueue_) createQueue();
    }
    if (descriptions) {
        for (uint32_t i = 0; i < numberPackets; ++i) {
            const media::PacketDescription& d = descriptions[i];
            {
                Lock lock(lock_);
                if (isFinishing()) return;
                // A packet must fit whole into one buffer, so one larger than an empty buffer can
                // never be queued.
                if (d.dataByteSize > packetBufferSize_) {
                    failWithErrorCode(packetTooLarge);
                    return;
                }
            }
            // With room for 2000 bytes and 1800 filled, a packet of 300 does not fit: the buffer
            // is handed over and the packet starts the next one. The call is made without lock_
            // because it may sleep.
            if (packetBufferSize_ - bytesFilled_ < d.dataByteSize) enqueueBuffer();
            {
                Lock lock(lock_);
                // The state is tested again because a stop or a failure also ends the wait in
                // enqueueBuffer().
                if (isFinishing()) return;
                if (packetBufferSize_ - bytesFilled_ < d.dataByteSize) {
                    // The full buffer could not be handed over: fail rather than lose audio.
                    failWithErrorCode(queueEnqueueFailed);
                    return;
                }
                media::AudioQueueBuffer* buffer = audioQueueBuffer_[fillBufferIndex_];
                std::memcpy(buffer->audioData + bytesFilled_, data + d.startOffset, d.dataByteSize);
                packetDescs_[packetsFilled_] = d;
                // The parser's offset counts from the start of its data, but the queue needs it
                // from the start of the buffer: a packet found at 5000 and copied behind 300
                // filled bytes gets 300.
                packetDescs_[packetsFilled_].startOffset = int64_t(bytesFilled_);
                bytesFilled_ += d.dataByteSize;
                packetsFilled_ += 1;
            }
            // A full description array ends the buffer even if bytes are free, as one more packet
            // would write past the array.
            if (packetsFilled_ >= kMaxPacketDescs) enqueueBuffer();
        }
        return;
    }
    // Data of constant bit rate: pieces never larger than the buffer.
    uint64_t limit = std::min<uint64_t>(kReadSize, packetBufferSize_);
    uint32_t offset = 0;
    while (offset < numberBytes) {
        uint32_t remaining = numberBytes - offset;
        // With a limit of 1000, 700 bytes filled and 500 remaining, the 700 are handed over first
        // and the 500 go to the next buffer.
        if (limit - bytesFilled_ < remaining) enqueueBuffer();
        uint32_t copySize = 0;
        {
            Lock lock(lock_);
            if (isFinishing()) return;
            if (bytesFilled_ >= limit) {
                failWithErrorCode(queueEnqueueFailed);
                return;
            }
            copySize = uint32_t(std::min<uint64_t>(limit - bytesFilled_, remaining));
            media::AudioQueueBuffer* buffer = audioQueueBuffer_[fillBufferIndex_];
            std::memcpy(buffer->audioData + bytesFilled_, data + offset, copySize);
            bytesFilled_ += copySize;
            // A count of 0 makes enqueueBuffer() pass no packet descriptions, as suits
            // constant-size packets.
            packetsFilled_ = 0;
        }
        offset += copySize;
    }
}

// Hands the current buffer to the queue, starts the queue when enough is ready, and moves to the
// next buffer. Call it without lock_, since the final wait can last until a buffer has been
// played.
void AudioStreamer::enqueueBuffer() {
    {
        Lock lock(lock_);
        if (isFinishing() || !stream_) return;
        int64_t used = 0;
        {
            std::lock_guard buffers(queueBuffersMutex_);
            // The buffer is marked before it is handed over, because its completion may be
            // reported from the queue's thread straight away.
            inuse_[fillBufferIndex_] = true;
            used = ++buffersUsed_;
        }
        media::AudioQueueBuffer* buffer = audioQueueBuffer_[fillBufferIndex_];
        buffer->audioDataByteSize = uint32_t(bytesFilled_);
        err_ = audioQueue_->enqueueBuffer(buffer, uint32_t(packetsFilled_),
                                          packetsFilled_ ? packetDescs_.data() : nullptr);
        if (err_) {
            failWithErrorCode(queueEnqueueFailed);
            return;
        }
        int32_t s = state_;
        // The count includes this buffer, so the start falls on the one that brings it to
        // kBuffersToStart. flushing starts with fewer, as no more data will come.
        if (((s == waitingForData || s == buffering) && used == kBuffersToStart) || s == flushing) {
            if (s == buffering) {
                err_ = audioQueue_->start();
                if (err_) {
                    failWithErrorCode(queueStartFailed);
                    return;
                }
                setState(playing);
            } else {
                // On a first start the listener decides when playing begins, and it looks for
                // waitingForQueue, so that state is set before start(). The buffering branch
                // resumes a paused queue and sets playing itself.
                setState(waitingForQueue);
                err_ = audioQueue_->start();
                if (err_) {
                    failWithErrorCode(queueStartFailed);
                    return;
                }
            }
        }
        // The index wraps from kNumBuffers - 1 to 0, so buffers are refilled in the order in which
        // they were queued.
        fillBufferIndex_ = (fillBufferIndex_ + 1) % kNumBuffers;
        bytesFilled_ = 0;
        packetsFilled_ = 0;
    }
    // Wait for the next buffer of the ring, unless the player is stopping meanwhile.
    std::unique_lock buffers(queueBuffersMutex_);
    queueBufferReadyCondition_.wait(buffers, [this] { return !inuse_[fillBufferIndex_] || finishingNow(); });
}

void AudioStreamer::handleBufferCompleteForQueue(media::AudioQueue&, media::AudioQueueBuffer* buffer) {
    // The buffer is identified by its address. One outside the ring is a failure, reported before
    // queueBuffersMutex_ is taken because failWithErrorCode() locks that mutex itself.
    auto it = std::find(audioQueueBuffer_.begin(), audioQueueBuffer_.end(), buffer);
    if (it == audioQueueBuffer_.end()) {
        failWithErrorCode(queueBufferMismatch);
        std::lock_guard buffers(queueBuffersMutex_);
        queueBufferReadyCondition_.notify_all();
        return;
    }
    std::lock_guard buffers(queueBuffersMutex_);
    // Clearing the flag lets enqueueBuffer() reuse the slot, and the lowered count is what
    // startInternal() reads to detect an empty queue.
    inuse_[size_t(it - audioQueueBuffer_.begin())] = false;
    buffersUsed_ -= 1;
    queueBufferReadyCondition_.notify_all();
}

// The queue's running state is read with each change: a start reported after the end of the
// stream has already asked the queue to play out must not count as its stop, or the queued audio
// would be thrown away with the queue.
void AudioStreamer::handlePropertyChangeForQueue(media::AudioQueue& queue) {
    bool running = queue.isRunning();
    Lock lock(lock_);
    // Other combinations change nothing. Reaching stopped wakes the stream thread, whose loop then
    // ends and tears the player down.
    if (state_ == waitingForQueue && running)
        setState(playing);
    else if (state_ == stopping && !running)
        setState(stopped);
}
