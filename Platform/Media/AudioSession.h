#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "Platform/Media/MediaTypes.h"

namespace media {

// The application's audio session. It can be initialised once per process, with the listener
// that hears interruptions (1 when one begins, 0 when it ends); the system's side of an
// interruption is played by beginInterruption and endInterruption.
class AudioSession {
public:
    static constexpr uint32_t mediaPlaybackCategory = fourCharCode("mepl");
    using InterruptionListener = std::function<void(int state)>;

    static AudioSession& shared();

    // status::sessionAlreadyInitialized after the first call.
    Status initialize(InterruptionListener listener);
    Status setCategory(uint32_t category);
    Status setActive(bool active);
    bool isActive() const;
    uint32_t category() const;

    void beginInterruption();
    void endInterruption();

private:
    void interrupt(int state);

    mutable std::mutex mutex_;
    bool initialized_ = false;
    bool active_ = false;
    uint32_t category_ = 0;
    InterruptionListener listener_;
};

}  // namespace media
