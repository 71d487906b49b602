/*
 * Chooses a label by the device language, which is read anew on each call.
 */
#include "Platform/UIKit/SystemText.h"

#include "Platform/UIKit/Device.h"

namespace ui {

std::string systemText(SystemText text) {
    // A prefix test: "zh-Hans" is found at 0, "en" is not found.
    const bool chinese = Device::current().language().rfind("zh", 0) == 0;
    switch (text) {
        case SystemText::Cancel:
            return chinese ? "取消" : "Cancel";
        case SystemText::Back:
            return chinese ? "返回" : "Back";
        case SystemText::More:
            return chinese ? "更多" : "More";
    }
    return {};
}

}  // namespace ui
