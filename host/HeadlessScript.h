// The headless run's script: one command a line, '#' starts a comment, blank lines are skipped.
//   tap X Y                     finger down and up at a design point (origin bottom-left)
//   drag X1 Y1 X2 Y2 SECONDS    down at the first point, moving to the second over SECONDS
//   wait SECONDS                frames of 1/60 s for that long
//   back                        the device back key, pressed and released
//   tilt X Y Z                  one accelerometer sample, in g
//   screenshot NAME             the current frame as NAME.png in the output folder
//   seed N                      the engine's random source restarted from the whole number N
//                               (0 to 4294967295), so what follows draws the same values on
//                               every run, whatever came before it
// A line that cannot be read stops the parse with its line number; a file that cannot be read
// stops it with the reason.
#pragma once

#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind { TAP, DRAG, WAIT, BACK, TILT, SCREENSHOT, SEED };
    Kind kind = Kind::WAIT;
    std::vector<double> numbers;
    std::string name;  // screenshot
    int line = 0;
};

class HeadlessScript {
public:
    // False with `error` set to "LINE: what is wrong" on the first bad line (the line's bytes
    // that are not printable shown escaped as \xNN).
    bool parse(const std::string& text);
    // As parse, or false with `error` saying why the file itself cannot be read (no line).
    bool parseFile(const std::string& path);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::string& error() const { return error_; }
    // The line `error` is about; 0 when it is about the file.
    int errorLine() const { return errorLine_; }

private:
    std::vector<ScriptCommand> commands_;
    std::string error_;
    int errorLine_ = 0;
};

} // namespace host
