#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ui {

// System sounds (Audio Toolbox): nothing is heard; what was played is recorded for tests.
class SystemSound {
public:
    // The vibration.
    static constexpr uint32_t kVibrate = 4095;

    // A sound made from a sound file of the application; 0 when the file does not exist.
    static uint32_t create(const std::string& path);
    static void dispose(uint32_t soundID);
    // AudioServicesPlaySystemSound.
    static void play(uint32_t soundID);

    static std::vector<uint32_t> played();
    // The file a sound was made from; empty for the system's own sounds and disposed ones.
    static std::string pathOf(uint32_t soundID);
    // Forgets the sounds made and played (a fresh application).
    static void reset();

private:
    struct State {
        std::mutex mutex;
        std::map<uint32_t, std::string> files;
        std::vector<uint32_t> played;
        uint32_t next = 4096;
    };
    static State& state();
};

}  // namespace ui
