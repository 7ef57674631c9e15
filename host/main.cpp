// The desktop program: the game in a window, or, with --headless, a scripted run that
// writes screenshots. Exit status: 0 done, 1 no window or launch failed, 2 bad command line or
// script (the script's line is named), 3 a screenshot could not be written.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScript.h"
#include "host/HostOptions.h"
#include "host/WindowRunner.h"

namespace {

std::string freshFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return path;
}

// Points the files and the store at `dir`; empty keeps the user's data folder.
void useDataDir(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    engine::FileUtils::getInstance()->setWritablePath(std::filesystem::absolute(dir, ec).string());
    engine::UserDefault::getInstance()->reload();
}

} // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "game_desktop: %s\n%s", error.c_str(), host::HostOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(host::HostOptions::usage(), stdout);
        return 0;
    }
    if (!options.headless) {
        useDataDir(options.dataDir);
        GameApplication app;
        return host::WindowRunner().run(app);
    }

    const std::string scriptPath = options.script.empty() ? std::string(LQT_HOST_DEFAULT_SCRIPT) : options.script;
    host::HeadlessScript script;
    if (!script.parseFile(scriptPath)) {
        std::fprintf(stderr, "game_desktop: %s:%s\n", scriptPath.c_str(), script.error().c_str());
        return 2;
    }
    // A scripted run must not depend on what earlier runs stored (launch counters, passes).
    useDataDir(options.dataDir.empty() ? freshFolder(options.outDir + "/data") : options.dataDir);
    GameApplication app;
    host::HeadlessHost headless(app, options.outDir);
    if (!headless.launch()) {
        std::fprintf(stderr, "game_desktop: launch failed\n");
        return 1;
    }
    const int status = headless.runner().run(script);
    if (status != 0) std::fprintf(stderr, "game_desktop: %s\n", headless.runner().error().c_str());
    engine::log("game_desktop: %u frames", headless.runner().framesRun());
    return status;
}
