#include "host/HostOptions.h"

#include <cstring>

namespace host {

bool HostOptions::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--headless") headless = true;
        else if (arg == "--out") { if (!value(outDir)) return false; }
        else if (arg == "--script") { if (!value(script)) return false; }
        else if (arg == "--data") { if (!value(dataDir)) return false; }
        else if (arg == "--scene") { if (!value(scene)) return false; }
        else if (arg == "--help" || arg == "-h") help = true;
        else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

const char* HostOptions::usage() {
    return "usage: game_desktop [--headless] [--out DIR] [--script FILE] [--data DIR] [--scene NAME]\n"
           "  --headless     no window: play the script and write screenshots\n"
           "  --out DIR      where screenshots go (default: out)\n"
           "  --script FILE  the headless script (default: the bundled script)\n"
           "  --data DIR     the writable directory (default headless: a fresh OUT/data)\n"
           "  --scene NAME   open a developer scene in place of the title (headless without\n"
           "                 --script: one screenshot NAME.png after 0.5 s); the scenes:\n";
}

} // namespace host
