/*
 * Logs the requested sound ids in one shared object, in call order and under a mutex.
 */
#include "Platform/UIKit/SystemSoundRecord.h"

namespace ui {

SystemSoundRecord& SystemSoundRecord::shared() {
    static SystemSoundRecord record;
    return record;
}

void SystemSoundRecord::playSystemSound(uint32_t soundId) {
    std::lock_guard lock(mutex_);
    played_.push_back(soundId);
}

std::vector<uint32_t> SystemSoundRecord::played() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so later plays do not alter it.
    return played_;
}

void SystemSoundRecord::reset() {
    std::lock_guard lock(mutex_);
    played_.clear();
}

}  // namespace ui
