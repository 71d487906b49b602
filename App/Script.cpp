/*
 * Turns the text of a script into a list of commands and runs none of them. Each line is trimmed,
 * split into tokens and matched against the known commands, which fills one ScriptCommand with its
 * line number and source. Parsing is all or nothing: the first bad line sets the error text and no
 * list is returned, so a mistake near the end is found before anything has been run.
 */
#include "App/Script.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// The text is stored without its quotes, so the flag is what tells a quoted word from a bare one:
// tap "5" names a text, while a bare 5 is a number.
struct Token {
    std::string text;
    bool quoted = false;
};

std::string_view trim(std::string_view s) {
    // The carriage return is among the blanks so that files with Windows line ends read the same.
    // The result is a view into the caller's text.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits a line into bare words and quoted texts; sets error on a quote left open.
std::vector<Token> tokenize(std::string_view line, std::string& error) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // A backslash counts as an escape only before a quote or another backslash, and
                // the pair gives the second character. Before anything else it is kept, so "a\n"
                // holds three characters: a, a backslash and n.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    // Steps past the closing quote, which ends the token even without a blank
                    // after it: "a"b gives the quoted a and then the bare b.
                    ++i;
                    break;
                } else {
                    t.text += line[i];
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return {};
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
        }
        // An empty quoted text is stored as well, so type "" has one argument.
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// The whole token must be one finite number: "12px" stops before its end and is refused, and so
// are "inf" and "nan", which from_chars can read. A leading plus is refused too, while "1e2" gives
// 100.
std::optional<double> number(const Token& t) {
    if (t.quoted) return std::nullopt;
    double v = 0;
    const char* end = t.text.data() + t.text.size();
    auto [ptr, ec] = std::from_chars(t.text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Fills the command from the tokens, or tells what is wrong.
std::string read(const std::vector<Token>& tokens, ScriptCommand& c) {
    // Needs at least one token. The caller ensures it by skipping blank lines and by not coming
    // here after a tokenizing error.
    const Token& verb = tokens[0];
    const size_t args = tokens.size() - 1;
    if (verb.quoted) return "a line starts with a command, not a quoted text";
    if (verb.text == "tap") {
        if (args == 1 && tokens[1].quoted) {
            c.kind = ScriptCommand::Kind::TapText;
            c.text = tokens[1].text;
            return {};
        }
        if (args == 2) {
            auto x = number(tokens[1]), y = number(tokens[2]);
            if (x && y) {
                c.kind = ScriptCommand::Kind::TapPoint;
                c.x = *x;
                c.y = *y;
                return {};
            }
        }
        return "tap takes a quoted text or two numbers X Y";
    }
    if (verb.text == "expect") {
        // An empty text is refused here, whereas type accepts one.
        if (args != 1 || !tokens[1].quoted || tokens[1].text.empty()) return "expect takes one quoted text";
        c.kind = ScriptCommand::Kind::Expect;
        c.text = tokens[1].text;
        return {};
    }
    if (verb.text == "type") {
        if (args != 1 || !tokens[1].quoted) return "type takes one quoted text";
        c.kind = ScriptCommand::Kind::Type;
        c.text = tokens[1].text;
        return {};
    }
    if (verb.text == "swipe") {
        static const std::pair<const char*, SwipeDirection> directions[] = {{"right", SwipeDirection::Right},
                                                                            {"left", SwipeDirection::Left},
                                                                            {"up", SwipeDirection::Up},
                                                                            {"down", SwipeDirection::Down}};
        if (args == 1 && !tokens[1].quoted)
            for (const auto& [name, direction] : directions)
                if (tokens[1].text == name) {
                    c.kind = ScriptCommand::Kind::Swipe;
                    c.direction = direction;
                    return {};
                }
        // The second form gives a start and a shift, not two points: swipe 300 200 -100 0 goes
        // from (300, 200) to (200, 200).
        if (args == 4) {
            auto x = number(tokens[1]), y = number(tokens[2]), dx = number(tokens[3]), dy = number(tokens[4]);
            if (x && y && dx && dy) {
                c.kind = ScriptCommand::Kind::Stroke;
                c.x = *x;
                c.y = *y;
                c.dx = *dx;
                c.dy = *dy;
                return {};
            }
        }
        return "swipe takes right, left, up or down, or four numbers X Y DX DY";
    }
    if (verb.text == "key") {
        static const std::pair<const char*, ScriptKey> keys[] = {{"return", ScriptKey::Return},
                                                                 {"backspace", ScriptKey::Backspace}};
        if (args == 1 && !tokens[1].quoted)
            for (const auto& [name, key] : keys)
                if (tokens[1].text == name) {
                    c.kind = ScriptCommand::Kind::Key;
                    c.key = key;
                    return {};
                }
        return "key takes return or backspace";
    }
    if (verb.text == "wait") {
        auto seconds = args == 1 ? number(tokens[1]) : std::nullopt;
        if (!seconds || *seconds < 0) return "wait takes a number of seconds, 0 or more";
        c.kind = ScriptCommand::Kind::Wait;
        c.seconds = *seconds;
        return {};
    }
    if (verb.text == "snapshot") {
        // The name may be bare or quoted; one with a blank in it needs the quotes, or it would
        // count as two arguments.
        if (args != 1 || tokens[1].text.empty()) return "snapshot takes one file name";
        c.kind = ScriptCommand::Kind::Snapshot;
        c.text = tokens[1].text;
        return {};
    }
    if (verb.text == "pay") {
        auto status = args == 1 ? number(tokens[1]) : std::nullopt;
        if (!status || *status != static_cast<int>(*status) || *status < 0)
            return "pay takes the payment's result status, e.g. 9000";
        c.kind = ScriptCommand::Kind::Pay;
        c.resultStatus = static_cast<int>(*status);
        return {};
    }
    return "unknown command " + verb.text;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> Script::parse(std::string_view text) {
    error_.clear();
    std::vector<ScriptCommand> commands;
    int number = 0;
    while (!text.empty() || number == 0) {
        size_t eol = text.find('\n');
        // Without a newline eol is npos, so substr takes all that is left and a last line without
        // a line end is still read.
        std::string_view line = trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        // Counted before blank lines and remarks are skipped, so the number matches the one an
        // editor shows.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand c;
        c.line = number;
        c.source = std::string(line);
        std::string problem;
        std::vector<Token> tokens = tokenize(line, problem);
        // Runs only if the tokens are good, because a failed split returns an empty list and read
        // looks at the first token at once.
        if (problem.empty()) problem = read(tokens, c);
        if (!problem.empty()) {
            error_ = "line " + std::to_string(number) + " (" + c.source + "): " + problem;
            return std::nullopt;
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace app
