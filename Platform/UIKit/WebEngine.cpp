/*
 * Holds the one web engine the whole process shares and builds the errors web views report.
 * Reading and installing the engine take the same mutex, so they may happen on different threads.
 */
#include "Platform/UIKit/WebEngine.h"

#include <mutex>

namespace ui {

namespace {
std::mutex engineMutex;
std::shared_ptr<WebEngine>& installed() {
    static std::shared_ptr<WebEngine> engine;
    return engine;
}
}  // namespace

// The pointer is copied out under the lock, so the engine a caller got stays alive even if another
// is installed meanwhile.
std::shared_ptr<WebEngine> WebEngine::current() {
    std::lock_guard lock(engineMutex);
    return installed();
}

void WebEngine::install(std::shared_ptr<WebEngine> engine) {
    std::lock_guard lock(engineMutex);
    installed() = std::move(engine);
}

Error webLoadError(int code) {
    // A code not listed below keeps this general text and still passes through unchanged: -1 gives
    // an error with code -1.
    const char* text = "发生未知错误。";
    switch (code) {
        case -999:
            text = "已取消";
            break;
        case -1001:
            text = "请求超时。";
            break;
        case -1002:
            text = "不支持的URL";
            break;
        case -1003:
            text = "未能找到使用指定主机名的服务器。";
            break;
        case -1004:
            text = "未能连接到服务器。";
            break;
        case -1005:
            text = "网络连接已中断。";
            break;
        case -1007:
            text = "重定向次数过多。";
            break;
        case -1011:
            text = "服务器响应错误。";
            break;
        case -1100:
            text = "在此服务器上找不到所请求的URL。";
            break;
        case -1103:
            text = "资源超过了最大大小。";
            break;
        default:
            break;
    }
    return {"NSURLErrorDomain", code, text};
}

}  // namespace ui
