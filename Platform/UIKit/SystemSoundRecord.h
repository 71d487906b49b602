#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace ui {

// AudioServicesPlaySystemSound: the sounds and vibrations asked for are recorded, not played.
class SystemSoundRecord {
public:
    static constexpr uint32_t kVibrate = 4095;

    static SystemSoundRecord& shared();
    void playSystemSound(uint32_t soundId);
    std::vector<uint32_t> played() const;
    void reset();

private:
    SystemSoundRecord() = default;
    mutable std::mutex mutex_;
    std::vector<uint32_t> played_;
};

}  // namespace ui
