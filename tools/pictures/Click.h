#pragma once

#include <filesystem>

namespace pictures {

// Writes the scanner's click: 30 ms of 16-bit mono PCM at 44.1 kHz in a WAV file.
bool writeClick(const std::filesystem::path& file);

}  // namespace pictures
