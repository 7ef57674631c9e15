// The desktop program's command line:
//   game_desktop [--headless] [--out DIR] [--script FILE]
// --headless runs without a window (software renderer, no sound device) and plays the script
// (the bundled demo script when none is given), writing screenshots into DIR ("out").
#pragma once

#include <string>

namespace host {

struct HostOptions {
    bool headless = false;
    std::string outDir = "out";
    std::string script;  // empty: the default script
    bool help = false;

    // False with `error` set for an unknown option or a missing value.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

} // namespace host
