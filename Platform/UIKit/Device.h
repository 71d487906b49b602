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

private:
    std::string systemVersion_ = "8.1";
    std::string name_ = "iPhone";
};

}  // namespace ui
