#pragma once

#include <string>

namespace ui {

// The phone the client runs on. The system version is a setting (the client branches on it).
class Device {
public:
    static Device& current();

    std::string systemName() const { return "iPhone OS"; }
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string v) { systemVersion_ = std::move(v); }
    std::string model() const { return "iPhone"; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The language the system's own texts are in (an IETF tag such as "zh-Hans" or "en").
    const std::string& language() const { return language_; }
    void setLanguage(std::string l) { language_ = std::move(l); }
    // A UUID text made once and kept in the sandbox's home (for the run when no home is set).
    std::string identifierForVendor();

private:
    std::string systemVersion_ = "8.1";
    std::string name_ = "iPhone";
    std::string language_ = "zh-Hans";
    std::string identifierHome_;
    std::string identifier_;
};

}  // namespace ui
