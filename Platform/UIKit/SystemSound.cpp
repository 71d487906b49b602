/*
 * Keeps one process-wide table of sound ids with their file paths, and a log of the ids played.
 * Each operation takes the state's mutex before it touches either.
 */
#include "Platform/UIKit/SystemSound.h"

#include <filesystem>

namespace ui {

SystemSound::State& SystemSound::state() {
    // Never destroyed: screens that dispose of their sounds may be destroyed at exit, after the
    // statics made later than theirs.
    static State* s = new State;
    return *s;
}

uint32_t SystemSound::create(const std::string& path) {
    // With an error_code a failed lookup gives false instead of throwing, so it too ends in 0.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return 0;
    State& s = state();
    std::lock_guard lock(s.mutex);
    uint32_t id = s.next++;
    s.files[id] = path;
    return id;
}

void SystemSound::dispose(uint32_t soundID) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Only the path goes; entries already in the played log stay.
    s.files.erase(soundID);
}

void SystemSound::play(uint32_t soundID) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The id is not checked, so unknown and disposed ones are logged too.
    s.played.push_back(soundID);
}

std::vector<uint32_t> SystemSound::played() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.played;
}

std::string SystemSound::pathOf(uint32_t soundID) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.files.find(soundID);
    return it == s.files.end() ? std::string() : it->second;
}

void SystemSound::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.files.clear();
    s.played.clear();
    // Numbering starts over, so ids from before a reset may be given out again.
    s.next = 4096;
}

}  // namespace ui
