/*
 * Keeps the process-wide session state behind one mutex and passes interruptions to the listener
 * given to initialize. The category and the active flag are simply stored.
 */
#include "Platform/Media/AudioSession.h"

namespace media {

AudioSession& AudioSession::shared() {
    static AudioSession session;
    return session;
}

Status AudioSession::initialize(InterruptionListener listener) {
    std::lock_guard lock(mutex_);
    if (initialized_) return status::sessionAlreadyInitialized;
    initialized_ = true;
    listener_ = std::move(listener);
    return status::ok;
}

Status AudioSession::setCategory(uint32_t category) {
    std::lock_guard lock(mutex_);
    category_ = category;
    return status::ok;
}

Status AudioSession::setActive(bool active) {
    std::lock_guard lock(mutex_);
    active_ = active;
    return status::ok;
}

bool AudioSession::isActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

uint32_t AudioSession::category() const {
    std::lock_guard lock(mutex_);
    return category_;
}

void AudioSession::beginInterruption() {
    interrupt(1);
}

void AudioSession::endInterruption() {
    interrupt(0);
}

// Beginning an interruption clears active_, but ending one does not set it again; that takes a
// setActive call.
void AudioSession::interrupt(int state) {
    InterruptionListener listener;
    {
        std::lock_guard lock(mutex_);
        if (state == 1) active_ = false;
        // Copied so that the listener runs unlocked and may itself call setActive.
        listener = listener_;
    }
    if (listener) listener(state);
}

}  // namespace media
