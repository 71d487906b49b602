#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class SwipeDirection { Right, Left, Up, Down };
enum class ScriptKey { Return, Backspace };

// One line of a scripted session.
struct ScriptCommand {
    enum class Kind { TapText, TapPoint, Type, Key, Swipe, Stroke, Wait, Snapshot, Expect, Pay };
    Kind kind = Kind::Wait;
    std::string text;       // the text to tap, type or expect, or the snapshot's file
    double x = 0, y = 0;    // a tap's point, or where a stroke starts
    double dx = 0, dy = 0;  // how far a stroke goes
    ScriptKey key = ScriptKey::Return;
    double seconds = 0;
    int resultStatus = 0;  // pay: the payment result the payment application answers with
    SwipeDirection direction = SwipeDirection::Right;
    int line = 0;        // 1-based line number in the script
    std::string source;  // the line as written, without surrounding blanks
};

// A scripted session: blank lines and '#' comments are skipped; texts are in double quotes, where
// \" is a quote and \\ a backslash.
class Script {
public:
    // The commands, or nothing with error() naming the first bad line.
    std::optional<std::vector<ScriptCommand>> parse(std::string_view text);
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

}  // namespace app
