// The desktop program's command line (usage() is the --help text). A value that cannot be used
// is refused here, naming the option; what needs the file system (folders, the script) is
// checked by the program before it plays.
#pragma once

#include <string>

namespace host {

// Where a server setting points: the mode's default (a window uses the build's host, a
// headless run none), no server, or the origin given ("scheme://host[:port]").
struct ServerChoice {
    enum class Kind { MODE_DEFAULT, OFF, URL };
    Kind kind = Kind::MODE_DEFAULT;
    std::string origin; // URL: "http://host:port", no trailing slash
};

struct HostOptions {
    bool headless = false;
    std::string outDir = "out";
    bool outGiven = false;
    std::string script;  // empty: the default script
    std::string dataDir; // empty: the user's directory in a window, a fresh DIR/data headless
    std::string scene;   // empty: the title
    ServerChoice configServer;
    ServerChoice promotionServer;
    bool help = false;

    // False with `error` set for an unknown option, a missing or unusable value, or an option
    // that does nothing in the mode chosen (--script and --out without --headless).
    bool parse(int argc, char** argv, std::string& error);
    // The --help text, naming the bundled script's path.
    static std::string usage(const std::string& defaultScript);
};

} // namespace host
