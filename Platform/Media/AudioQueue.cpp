/*
 * Turns elapsed clock time into finished buffers. advanceLocked does this under mutex_, called
 * both by the time-dependent public methods and by the queue's thread. Finished or dropped buffers
 * and running-state changes collect in returned_ and runningEvents_, and threadMain reports them
 * with the lock released. enqueueBuffer works out a buffer's duration and decodes MPEG data before
 * queuing it; the decoder feeds the statistics and has no say in the timing. dispose adds the
 * queue's totals to a process-wide list that has its own lock.
 */
#include "Platform/Media/AudioQueue.h"

#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"

namespace media {

namespace {
// Guards playedRecords, which all queues of the process share, so a queue's own mutex_ would not
// do. dispose takes this lock while holding mutex_; taking them in the opposite order elsewhere
// could deadlock.
std::mutex logMutex;
std::vector<AudioQueue::Played> playedRecords;

double clockNow() {
    return ns::RunLoop::main().now();
}
bool clockIsManual() {
    return ns::RunLoop::main().clock().isManual();
}
}  // namespace

// Decodes MPEG packets to 16-bit samples, only to count frames and watch the level.
struct AudioQueue::Decoder {
    mpg123_handle* handle = nullptr;
    std::vector<int16_t> pcm = std::vector<int16_t>(8192);
    ~Decoder() {
        if (handle) mpg123_delete(handle);
    }
};

// Builds the queue and starts its thread; out is written only on success. A decoder that cannot be
// set up is not an error: decoder_ stays null, framesDecoded and peakLevel stay 0, and the timing
// works as usual.
Status AudioQueue::newOutput(const StreamFormat& format, OutputCallback callback,
                             std::unique_ptr<AudioQueue>& out) {
    // Written as a negation so that a NaN sample rate is refused along with zero and negative
    // ones.
    if (!(format.sampleRate > 0) || !callback || format.formatID == 0) return status::invalidParameter;
    std::unique_ptr<AudioQueue> q(new AudioQueue());
    q->format_ = format;
    q->callback_ = std::move(callback);
    if (format.formatID == format::mpegLayer3) {
        mpg123_init();
        int err = 0;
        auto d = std::make_unique<Decoder>();
        d->handle = mpg123_new(nullptr, &err);
        if (d->handle) {
            mpg123_param(d->handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
            // Clears the accepted output formats first, so that the decoder can deliver just
            // 16-bit samples at the stream's own rate, which is what decode counts.
            mpg123_format_none(d->handle);
            mpg123_format(d->handle, long(format.sampleRate), MPG123_MONO | MPG123_STEREO,
                          MPG123_ENC_SIGNED_16);
            if (mpg123_open_feed(d->handle) == MPG123_OK) q->decoder_ = std::move(d);
        }
    }
    // Must come before the thread starts, since threadMain measures elapsed time from lastTick_ at
    // once.
    q->lastTick_ = clockNow();
    q->thread_ = std::thread([p = q.get()] { p->threadMain(); });
    out = std::move(q);
    return status::ok;
}

AudioQueue::~AudioQueue() {
    dispose(true);
}

Status AudioQueue::addRunningListener(RunningListener listener) {
    std::lock_guard lock(mutex_);
    if (disposed_) return status::queueDisposed;
    listener_ = std::move(listener);
    return status::ok;
}

// The queue keeps ownership: out is a plain pointer that stays valid until the queue is destroyed,
// even as buffers_ grows, because the vector holds pointers. The caller fills audioData and sets
// audioDataByteSize before enqueuing.
Status AudioQueue::allocateBuffer(uint32_t capacity, AudioQueueBuffer*& out) {
    std::lock_guard lock(mutex_);
    if (disposed_) return status::queueDisposed;
    if (capacity == 0) return status::invalidParameter;
    auto b = std::make_unique<AudioQueueBuffer>();
    b->storage_ = std::make_unique<uint8_t[]>(capacity);
    b->audioData = b->storage_.get();
    b->audioDataBytesCapacity = capacity;
    out = b.get();
    buffers_.push_back(std::move(b));
    return status::ok;
}

// The cookie's content is ignored; the result depends solely on whether the queue is disposed.
Status AudioQueue::setMagicCookie(const std::vector<uint8_t>&) {
    std::lock_guard lock(mutex_);
    return disposed_ ? status::queueDisposed : status::ok;
}

// Feeds the packets one by one and drains the decoder after each. Must be called without mutex_
// held, because it takes that lock at the end to add its totals.
void AudioQueue::decode(const AudioQueueBuffer& b, uint32_t n, const PacketDescription* d) {
    if (!decoder_) return;
    uint64_t frames = 0;
    int peak = 0;
    // A format that leaves the channel count at 0 is treated as mono, which also avoids a division
    // by zero below.
    size_t channels = std::max<uint32_t>(1, format_.channelsPerFrame);
    for (uint32_t i = 0; i < n; ++i) {
        mpg123_feed(decoder_->handle, b.audioData + d[i].startOffset, d[i].dataByteSize);
        for (;;) {
            size_t done = 0;
            int rc = mpg123_read(decoder_->handle, decoder_->pcm.data(),
                                 decoder_->pcm.size() * sizeof(int16_t), &done);
            size_t samples = done / sizeof(int16_t);
            // Widened to int before abs, so that -32768 gives 32768 instead of overflowing 16
            // bits. Divided by 32768 below, it yields a peak of exactly 1.0.
            for (size_t s = 0; s < samples; ++s) peak = std::max(peak, std::abs(int(decoder_->pcm[s])));
            frames += samples / channels;
            // Checked after counting, because a read that ends by asking for more input may still
            // have delivered samples. A new-format result just announces the format, so reading
            // goes on.
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
        }
    }
    std::lock_guard lock(mutex_);
    framesDecoded_ += frames;
    peak_ = std::max(peak_, peak / 32768.0);
}

// Validates under the lock, then measures and decodes without it, so that the queue's thread is
// not held up by decoding, and locks again to append.
Status AudioQueue::enqueueBuffer(AudioQueueBuffer* buffer, uint32_t n, const PacketDescription* d) {
    {
        std::lock_guard lock(mutex_);
        if (disposed_) return status::queueDisposed;
        bool ours =
            std::any_of(buffers_.begin(), buffers_.end(), [&](const auto& b) { return b.get() == buffer; });
        if (!ours) return status::queueInvalidBuffer;
        if (buffer->audioDataByteSize > buffer->audioDataBytesCapacity) return status::queueBufferTooLarge;
        if (buffer->audioDataByteSize == 0) return status::queueBufferEmpty;
        // Negative offsets are refused first, so the cast to unsigned keeps the value and the
        // 64-bit sum cannot wrap. With 1000 bytes in the buffer, offset 900 and size 100 pass;
        // size 101 does not.
        for (uint32_t i = 0; i < n; ++i)
            if (d[i].startOffset < 0 ||
                uint64_t(d[i].startOffset) + d[i].dataByteSize > buffer->audioDataByteSize)
                return status::invalidParameter;
    }
    Queued q{buffer, 0, 0, 0};
    if (n > 0) {
        q.packets = n;
        // A packet without its own frame count uses the format's. Three packets with counts 0, 0
        // and 500 and 1152 frames per packet give 2804 frames.
        for (uint32_t i = 0; i < n; ++i)
            q.frames += d[i].variableFramesInPacket ? d[i].variableFramesInPacket : format_.framesPerPacket;
        decode(*buffer, n, d);
    } else if (format_.bytesPerPacket > 0) {
        // Whole packets only: 1003 bytes at 4 bytes per packet count as 250 packets. If the format
        // gives no packet size either, the buffer lasts 0 seconds.
        q.packets = buffer->audioDataByteSize / format_.bytesPerPacket;
        q.frames = q.packets * format_.framesPerPacket;
    }
    q.seconds = double(q.frames) / format_.sampleRate;
    std::lock_guard lock(mutex_);
    // Settles the time up to now first; otherwise time that passed while the queue was empty would
    // be charged to the new buffer.
    advanceLocked(clockNow());
    queued_.push_back(q);
    wake_.notify_all();
    return status::ok;
}

// Books the time since the last call against the queued buffers. The caller holds mutex_ and, if
// anything may have been returned, wakes the thread.
void AudioQueue::advanceLocked(double now) {
    double elapsed = now - lastTick_;
    // Moved on even while stopped or paused, so that idle time is dropped and not played in one
    // leap after start.
    lastTick_ = now;
    if (!running_ || paused_) return;
    while (elapsed > 0 && !queued_.empty()) {
        Queued& front = queued_.front();
        double need = front.seconds - intoFront_;
        // The tiny tolerance lets a buffer finish when rounding leaves it a hair short. With 0.5 s
        // in front, 0.2 s of it played and 0.4 s elapsed, the buffer needs 0.3 s, finishes, and
        // 0.1 s carries over to the next one.
        if (elapsed + 1e-9 < need) {
            intoFront_ += elapsed;
            break;
        }
        elapsed = std::max(0.0, elapsed - need);
        intoFront_ = 0;
        sampleTime_ += double(front.frames);
        bytesPlayed_ += front.buffer->audioDataByteSize;
        packetsPlayed_ += front.packets;
        returned_.push_back(front.buffer);
        queued_.pop_front();
    }
    // A draining queue stops here, once its last buffer has been moved to returned_.
    if (draining_ && queued_.empty()) {
        draining_ = false;
        running_ = false;
        ++runningEvents_;
    }
}

Status AudioQueue::start() {
    std::lock_guard lock(mutex_);
    if (disposed_) return status::queueDisposed;
    // Called before running_ is set, so that time spent stopped or paused is not counted as
    // playing. Starting a queue that is already running, or resuming a paused one, raises no
    // running event.
    advanceLocked(clockNow());
    if (!running_) {
        running_ = true;
        ++runningEvents_;
    }
    paused_ = false;
    wake_.notify_all();
    return status::ok;
}

Status AudioQueue::pause() {
    std::lock_guard lock(mutex_);
    if (disposed_) return status::queueDisposed;
    // Credits what played up to this moment before the clock is frozen.
    advanceLocked(clockNow());
    if (running_) paused_ = true;
    return status::ok;
}

Status AudioQueue::stop(bool immediate) {
    std::lock_guard lock(mutex_);
    if (disposed_) return status::queueDisposed;
    // Buffers that have finished by now are counted as played before the rest are dropped, since
    // dropped ones do not enter the totals.
    advanceLocked(clockNow());
    // Draining needs a running queue with something in it; a request to drain any other queue
    // falls through to the immediate branch.
    if (!immediate && running_ && !queued_.empty()) {
        draining_ = true;
        paused_ = false;
    } else {
        for (auto& q : queued_) returned_.push_back(q.buffer);
        queued_.clear();
        intoFront_ = 0;
        draining_ = false;
        paused_ = false;
        if (running_) {
            running_ = false;
            ++runningEvents_;
        }
    }
    wake_.notify_all();
    return status::ok;
}

Status AudioQueue::flush() {
    std::lock_guard lock(mutex_);
    return disposed_ ? status::queueDisposed : status::ok;
}

std::vector<AudioQueue::Played> AudioQueue::playedLog() {
    std::lock_guard lock(logMutex);
    return playedRecords;
}

void AudioQueue::clearPlayedLog() {
    std::lock_guard lock(logMutex);
    playedRecords.clear();
}

// The first call records the totals, which cover whole buffers booked so far and not a part-played
// front one. Later calls add no second record, so the destructor may follow an explicit dispose.
Status AudioQueue::dispose(bool) {
    {
        std::lock_guard lock(mutex_);
        if (disposed_ && !thread_.joinable()) return status::ok;
        if (!disposed_) {
            std::lock_guard log(logMutex);
            playedRecords.push_back(
                {bytesPlayed_, packetsPlayed_, framesDecoded_, peak_, sampleTime_ / format_.sampleRate});
        }
        disposed_ = true;
        wake_.notify_all();
    }
    // Waits with mutex_ released, because threadMain needs it to see disposed_ and leave its loop.
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }
    return status::ok;
}

Status AudioQueue::currentTime(double& sampleTime) {
    std::lock_guard lock(mutex_);
    if (disposed_) return status::queueDisposed;
    advanceLocked(clockNow());
    if (!running_) return status::queueStopped;
    // Adds the played part of the front buffer to the finished ones: 44100 frames done and 0.5 s
    // into the next at 44100 Hz give 66150. Stopping does not reset the count.
    sampleTime = sampleTime_ + intoFront_ * format_.sampleRate;
    // The advance above may have finished buffers, which the thread has to report.
    wake_.notify_all();
    return status::ok;
}

bool AudioQueue::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

bool AudioQueue::isPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

uint64_t AudioQueue::bytesPlayed() const {
    std::lock_guard lock(mutex_);
    return bytesPlayed_;
}

uint64_t AudioQueue::packetsPlayed() const {
    std::lock_guard lock(mutex_);
    return packetsPlayed_;
}

uint64_t AudioQueue::framesDecoded() const {
    std::lock_guard lock(mutex_);
    return framesDecoded_;
}

double AudioQueue::peakLevel() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

void AudioQueue::threadMain() {
    std::unique_lock lock(mutex_);
    while (!disposed_) {
        advanceLocked(clockNow());
        if (!returned_.empty() || runningEvents_ > 0) {
            std::vector<AudioQueueBuffer*> done;
            // Takes the whole batch and clears the counters while locked, so that nothing is
            // reported twice and whatever arrives during the callbacks waits for the next round.
            done.swap(returned_);
            int events = runningEvents_;
            runningEvents_ = 0;
            RunningListener listener = listener_;
            // The callbacks run unlocked because they may call back into the queue, for instance
            // to refill and enqueue the buffer; mutex_ is not recursive.
            lock.unlock();
            // Buffers go before state changes, so the listener hears of a stop after the last
            // buffer has come back.
            for (auto* b : done) callback_(*this, b);
            for (int i = 0; i < events; ++i)
                if (listener) listener(*this);
            lock.lock();
            // Goes back to test disposed_ and look for new work before sleeping.
            continue;
        }
        // The manual clock moves in jumps that nobody announces: look at it often. On the real
        // clock, sleep until the front buffer has played.
        double wait = 0.002;
        if (!clockIsManual()) {
            // Upper limit for one sleep: 0.026 s left in the front buffer sleeps 26 ms, 5 s left
            // sleeps 100 ms at a time.
            wait = 0.1;
            if (running_ && !paused_ && !queued_.empty())
                wait = std::clamp(queued_.front().seconds - intoFront_, 0.001, 0.1);
        }
        wake_.wait_for(lock, std::chrono::duration<double>(wait));
    }
}

}  // namespace media
