/*
 * Chooses the alert by the composer's result; a result other than sent or failed falls to the
 * default and gives none.
 */
#include "Classes/ShareFunction/MessageResult.h"

namespace MessageResult {

std::optional<Alert> alertFor(ui::MessageComposeResult result) {
    switch (result) {
        case ui::MessageComposeResult::Sent:
            return Alert{"发送成功", "确 定"};
        case ui::MessageComposeResult::Failed:
            return Alert{"发送短信失败！", "关 闭"};
        default:
            return std::nullopt;
    }
}

}  // namespace MessageResult
