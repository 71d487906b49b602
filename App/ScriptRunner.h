#pragma once

#include <string>
#include <vector>

#include "App/Script.h"
#include "App/ScriptHost.h"

namespace app {

// Carries out a script's commands in order and stops at the first that cannot be carried out. A
// session that asked for a picture the package lacks (ui::MissingPictures) fails at its end.
class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host) : host_(host) {}
    bool run(const std::vector<ScriptCommand>& commands);
    // The line that failed (number and text) and why.
    const std::string& error() const { return error_; }

private:
    std::string perform(const ScriptCommand& c);

    ScriptHost& host_;
    std::string error_;
};

}  // namespace app
