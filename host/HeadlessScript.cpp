#include "host/HeadlessScript.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/Escaped.h"

namespace host {

namespace {

struct Shape {
    const char* word;
    ScriptCommand::Kind kind;
    size_t numbers;
    bool named;
};

constexpr Shape kShapes[] = {
    {"tap", ScriptCommand::Kind::TAP, 2, false},       {"drag", ScriptCommand::Kind::DRAG, 5, false},
    {"wait", ScriptCommand::Kind::WAIT, 1, false},     {"back", ScriptCommand::Kind::BACK, 0, false},
    {"tilt", ScriptCommand::Kind::TILT, 3, false},     {"screenshot", ScriptCommand::Kind::SCREENSHOT, 0, true},
    {"seed", ScriptCommand::Kind::SEED, 1, false},
};

// The random source takes a 32-bit seed; a fraction or a wider number would be cut silently.
constexpr double kLargestSeed = 4294967295.0;

bool readNumber(const std::string& word, double& out) {
    try {
        size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool goodName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

} // namespace

bool HeadlessScript::parse(const std::string& text) {
    commands_.clear();
    error_.clear();
    errorLine_ = 0;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    // The line's own words may hold control bytes: they are shown escaped, never sent raw.
    auto fail = [&](const std::string& what) {
        errorLine_ = number;
        error_ = std::to_string(number) + ": " + escaped(what);
        commands_.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (parts[0] == s.word) shape = &s;
        if (!shape) return fail("unknown command \"" + parts[0] + "\"");
        const size_t wanted = shape->numbers + (shape->named ? 1 : 0);
        if (parts.size() - 1 != wanted)
            return fail(parts[0] + " takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s") +
                        ", got " + std::to_string(parts.size() - 1));
        ScriptCommand cmd;
        cmd.kind = shape->kind;
        cmd.line = number;
        for (size_t i = 0; i < shape->numbers; ++i) {
            double v = 0;
            if (!readNumber(parts[i + 1], v)) return fail("\"" + parts[i + 1] + "\" is not a number");
            cmd.numbers.push_back(v);
        }
        if (shape->named) {
            cmd.name = parts[1];
            if (!goodName(cmd.name)) return fail("\"" + cmd.name + "\" is not a plain file name");
        }
        const bool timed = cmd.kind == ScriptCommand::Kind::WAIT || cmd.kind == ScriptCommand::Kind::DRAG;
        if (timed && (cmd.numbers.back() < 0 || cmd.numbers.back() > 3600))
            return fail("seconds must be between 0 and 3600");
        if (cmd.kind == ScriptCommand::Kind::SEED) {
            const double v = cmd.numbers[0];
            if (v < 0 || v > kLargestSeed || v != std::floor(v))
                return fail("a seed must be a whole number from 0 to 4294967295");
        }
        commands_.push_back(cmd);
    }
    return true;
}

bool HeadlessScript::parseFile(const std::string& path) {
    commands_.clear();
    errorLine_ = 0;
    // A folder opens as a stream that reads nothing, which would be an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error_ = "a folder, not a script file";
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = std::string("cannot read the file: ") + (errno ? std::strerror(errno) : "unknown reason");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error_ = std::string("reading the file failed: ") + (errno ? std::strerror(errno) : "unknown reason");
        return false;
    }
    return parse(text.str());
}

} // namespace host
