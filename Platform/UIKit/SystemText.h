#pragma once

#include <string>

namespace ui {

// The texts that the system itself shows on its bars and lists.
enum class SystemText { Cancel, Back, More };

// The text in the device's language: Chinese for a "zh" language, English otherwise.
std::string systemText(SystemText text);

}  // namespace ui
