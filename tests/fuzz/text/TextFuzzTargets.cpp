#include "TextFuzzTargets.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/HeadlessScript.h"
#include "tools/manifest/ManifestParser.h"

namespace text_fuzz {

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

bool startsWithLineNumber(const std::string& error) {
    size_t digits = 0;
    while (digits < error.size() && std::isdigit(static_cast<unsigned char>(error[digits]))) ++digits;
    return digits > 0 && error.compare(digits, 2, ": ") == 0;
}

// A name that stays inside the folder it is written to.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool insideRoot(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return path.find('\\') == std::string::npos;
}

} // namespace

void fuzzScript(const uint8_t* data, size_t size) {
    host::HeadlessScript script;
    if (!script.parse(text(data, size))) {
        require(script.commands().empty(), "a refused script kept commands");
        require(startsWithLineNumber(script.error()), "a refusal without its line number");
        return;
    }
    require(script.error().empty(), "an accepted script with an error");
    int lastLine = 0;
    for (const host::ScriptCommand& command : script.commands()) {
        require(command.line > lastLine, "commands out of line order");
        lastLine = command.line;
        for (double n : command.numbers) require(std::isfinite(n), "a number that is not finite");
        using Kind = host::ScriptCommand::Kind;
        const size_t wanted = command.kind == Kind::TAP    ? 2
                              : command.kind == Kind::DRAG ? 5
                              : command.kind == Kind::WAIT ? 1
                              : command.kind == Kind::TILT ? 3
                              : command.kind == Kind::SEED ? 1
                                                           : 0;
        require(command.numbers.size() == wanted, "a command with the wrong count of numbers");
        if (command.kind == Kind::WAIT || command.kind == Kind::DRAG)
            require(command.numbers.back() >= 0 && command.numbers.back() <= 3600, "seconds out of range");
        if (command.kind == Kind::SCREENSHOT) require(plainName(command.name), "a screenshot name with a path in it");
        if (command.kind == Kind::SEED)
            require(command.numbers[0] >= 0 && command.numbers[0] <= 4294967295.0 &&
                        command.numbers[0] == std::floor(command.numbers[0]),
                    "a seed the random source cannot take whole");
    }
}

void fuzzManifest(const uint8_t* data, size_t size) {
    const assets::ParseResult result = assets::parseManifest(text(data, size), "fuzz.txt");
    for (const std::string& error : result.errors)
        require(error.rfind("fuzz.txt:", 0) == 0, "an error that does not name its file and line");
    for (const assets::Entry& entry : result.entries) {
        require(insideRoot(entry.path), "an entry path outside the resource root");
        if (entry.kind == assets::Kind::Copy) require(insideRoot(entry.source), "a copy source outside the root");
        if (entry.hasSize()) {
            require(entry.width > 0 && entry.height > 0 && entry.width <= 8192 && entry.height <= 8192, "size range");
            require(entry.width % 2 == 0 && entry.height % 2 == 0, "an odd size");
        }
        if (entry.kind == assets::Kind::Picture) require(entry.hasSize(), "a picture without a size");
        if (entry.kind == assets::Kind::Sound)
            require(std::isfinite(entry.seconds) && entry.seconds > 0 && entry.seconds <= 30, "sound length range");
    }
}

} // namespace text_fuzz
