/*
 * Replays a parsed script against a ScriptHost, one host call for each command. run walks the list
 * in order and perform picks the host operation from the command's kind. An empty answer lets the
 * loop go on; the first non-empty one goes into error_ with its script line and ends the run. Once
 * the commands are through, the pictures recorded as missing decide the result.
 */
#include "App/ScriptRunner.h"

#include "Platform/UIKit/MissingPictures.h"

namespace app {

std::string ScriptRunner::perform(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::TapText:
            return host_.tapText(c.text);
        case ScriptCommand::Kind::TapPoint:
            return host_.tapPoint(c.x, c.y);
        case ScriptCommand::Kind::Type:
            return host_.type(c.text);
        case ScriptCommand::Kind::Key:
            return host_.key(c.key);
        case ScriptCommand::Kind::Swipe:
            return host_.swipe(c.direction);
        case ScriptCommand::Kind::Stroke:
            return host_.stroke(c.x, c.y, c.dx, c.dy);
        case ScriptCommand::Kind::Wait:
            return host_.wait(c.seconds);
        case ScriptCommand::Kind::Snapshot:
            return host_.snapshot(c.text);
        case ScriptCommand::Kind::Expect:
            return host_.expect(c.text);
        case ScriptCommand::Kind::Pay:
            return host_.pay(c.resultStatus);
    }
    // Reached only by a kind outside the enumerators, as each case returns; the non-empty text
    // makes run fail.
    return "unknown command";
}

bool ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    error_.clear();
    for (const ScriptCommand& c : commands) {
        std::string problem = perform(c);
        if (!problem.empty()) {
            error_ = "line " + std::to_string(c.line) + " (" + c.source + "): " + problem;
            return false;
        }
    }
    // A control whose picture is missing shows blank or not at all, so a session that met one fails.
    const auto missing = ui::MissingPictures::names();
    if (!missing.empty()) {
        error_ = "the session asked for pictures the package lacks:";
        for (const auto& name : missing) error_ += " " + name;
        return false;
    }
    return true;
}

}  // namespace app
