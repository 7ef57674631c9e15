// The desktop program's command line:
//   game_desktop [--headless] [--out DIR] [--script FILE] [--data DIR] [--scene NAME]
// --headless runs without a window (software renderer, no sound device) and plays the script
// (the bundled script when none is given), writing screenshots into DIR ("out"). A headless run
// starts from an empty store in DIR/data unless --data names the writable directory to use, so
// scripted runs repeat exactly. --scene opens a developer scene by name in place of the title (the
// program checks the name; --help lists them); headless without --script it takes one screenshot.
#pragma once

#include <string>

namespace host {

struct HostOptions {
    bool headless = false;
    std::string outDir = "out";
    std::string script;  // empty: the default script
    std::string dataDir; // empty: the user's directory in a window, a fresh DIR/data headless
    std::string scene;   // empty: the title
    bool help = false;

    // False with `error` set for an unknown option or a missing value.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

} // namespace host
