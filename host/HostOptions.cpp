#include "host/HostOptions.h"

#include <cctype>

#include "host/Escaped.h"

namespace host {

namespace {

// "off", or an origin: http or https, a host, an optional port, nothing after but one "/".
bool readServer(const std::string& value, ServerChoice& into, std::string& why) {
    if (value == "off") {
        into = ServerChoice{ServerChoice::Kind::OFF, ""};
        return true;
    }
    const size_t scheme = value.find("://");
    const std::string name = scheme == std::string::npos ? "" : value.substr(0, scheme);
    if (name != "http" && name != "https") {
        why = "takes off or a URL starting with http:// or https://";
        return false;
    }
    std::string rest = value.substr(scheme + 3);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.empty()) {
        why = "names no host";
        return false;
    }
    for (unsigned char c : rest)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '_' || c == '[' || c == ']')) {
            why = "takes only scheme://host[:port] (no path, spaces or other characters)";
            return false;
        }
    into = ServerChoice{ServerChoice::Kind::URL, name + "://" + rest};
    return true;
}

} // namespace

bool HostOptions::parse(int argc, char** argv, std::string& error) {
    bool scriptGiven = false;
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
        auto server = [&](ServerChoice& into) {
            std::string text, why;
            if (!value(text)) return false;
            if (readServer(text, into, why)) return true;
            error = arg + " " + escaped(text) + ": " + why;
            return false;
        };
        if (arg == "--headless") headless = true;
        else if (arg == "--out") { if (!value(outDir)) return false; outGiven = true; }
        else if (arg == "--script") { if (!value(script)) return false; scriptGiven = true; }
        else if (arg == "--data") { if (!value(dataDir)) return false; }
        else if (arg == "--scene") { if (!value(scene)) return false; }
        else if (arg == "--config-server") { if (!server(configServer)) return false; }
        else if (arg == "--promotion-server") { if (!server(promotionServer)) return false; }
        else if (arg == "--help" || arg == "-h") help = true;
        else {
            error = "unknown option " + escaped(arg);
            return false;
        }
    }
    // A window plays no script and writes no screenshots: saying so beats ignoring them.
    if (!headless && !help && (scriptGiven || outGiven)) {
        error = std::string(scriptGiven ? "--script" : "--out") + " works only in a headless run: add --headless";
        return false;
    }
    return true;
}

std::string HostOptions::usage(const std::string& defaultScript) {
    return std::string("usage: game_desktop [--headless] [--script FILE] [--out DIR] [--data DIR] [--scene NAME]\n"
           "                    [--config-server URL|off] [--promotion-server URL|off] [-h | --help]\n"
           "\n"
           "Without --headless the game opens in a window (it needs a display). The mouse is the\n"
           "finger (left button), Escape or Backspace the device's back key (on a screen of the game it\n"
           "asks whether to quit), the arrow keys tilt the device while held, and leaving the window\n"
           "sends the game to the background. The window's store is kept in\n"
           "$XDG_DATA_HOME/sleepover_party/ (~/.local/share/sleepover_party/), so launches follow\n"
           "each other as on a phone.\n"
           "\n"
           "  --headless     no window and no sound device: play the script and write screenshots\n"
           "  --script FILE  the headless script; its commands are in host/README.md (default, the\n"
           "                 bundled script: ") + defaultScript + ")\n" +
           "  --out DIR      where a headless run writes its screenshots (default: out)\n"
           "  --data DIR     the writable folder with the store (default: the window's folder\n"
           "                 above; headless: a fresh OUT/data that each run empties)\n"
           "  --scene NAME   open a developer scene in place of the title (headless without\n"
           "                 --script: one screenshot NAME.png after 0.5 s)\n"
           "  --config-server URL|off\n"
           "                 the remote-configuration server, as http://host[:port] (both of its\n"
           "                 documents are asked of it); off runs on the fallback configuration.\n"
           "                 Default: the build's host in a window, off headless\n"
           "  --promotion-server URL|off\n"
           "                 the promotion SDK's server, as http://host:port; the SDK runs only when\n"
           "                 its Java half drives it, which the desktop program has not, so this only\n"
           "                 sets the address. Default: the build's host in a window, off headless\n"
           "  -h, --help     this text\n"
           "\n"
           "Exit status: 0 done; 1 no window could be made or the launch failed; 2 a bad command\n"
           "line, script line, folder, or no display for a window; 3 a screenshot could not be\n"
           "written; 4 the game asked for pictures or sounds the resource tree lacks (listed on\n"
           "stderr); 128 + N stopped by signal N (130 Ctrl-C, 143 SIGTERM) after the store was\n"
           "flushed.\n"
           "\n"
           "The developer scenes for --scene:\n";
}

} // namespace host
