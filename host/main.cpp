// The desktop program: the game in a window, or, with --headless, a scripted run that
// writes screenshots. Exit status: 0 done, 1 no window or launch failed, 2 bad command line,
// script (the script's line is named) or folder, 3 a screenshot could not be written.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "host/DataFolders.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScript.h"
#include "host/HostOptions.h"
#include "host/SceneApplication.h"
#include "host/WindowRunner.h"
#include "legacy/DeveloperScenes.h"

namespace {

int refuse(const std::string& reason) {
    std::fprintf(stderr, "game_desktop: %s\n", reason.c_str());
    return 2;
}

// Points the files and the store at `dir` (checked writable); empty keeps the user's data folder.
void useDataDir(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    engine::FileUtils::getInstance()->setWritablePath(std::filesystem::absolute(dir, ec).string());
    engine::UserDefault::getInstance()->reload();
}

// The usage, then one line per developer scene that --scene opens.
void printUsage(FILE* to) {
    std::fputs(host::HostOptions::usage(), to);
    int width = 0;  // the longest name, so the lines about them start in one column
    for (const DeveloperScene& scene : developerScenes())
        width = std::max(width, static_cast<int>(std::strlen(scene.name)));
    for (const DeveloperScene& scene : developerScenes())
        std::fprintf(to, "                   %-*s %s\n", width, scene.name, scene.about);
}

// A run of --scene NAME headless without a script: the scene's first half second, one picture.
std::string oneScreenshotScript(const std::string& name) { return "wait 0.5\nscreenshot " + name + "\n"; }

} // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "game_desktop: %s\n", error.c_str());
        printUsage(stderr);
        return 2;
    }
    if (options.help) {
        printUsage(stdout);
        return 0;
    }
    const DeveloperScene* scene = nullptr;
    if (!options.scene.empty() && !(scene = findDeveloperScene(options.scene))) {
        std::fprintf(stderr, "game_desktop: there is no scene %s\n", options.scene.c_str());
        printUsage(stderr);
        return 2;
    }
    // Made once the data folder is in place: the game reads the store as it starts.
    std::unique_ptr<GameApplication> game;
    std::unique_ptr<host::SceneApplication> sceneApp;
    auto makeApp = [&]() -> engine::Application& {
        game = std::make_unique<GameApplication>();
        if (!scene) return *game;
        sceneApp = std::make_unique<host::SceneApplication>(*game, scene->create);
        return *sceneApp;
    };
    std::string reason;
    if (!options.dataDir.empty() && !host::DataFolders::prepareWritable(options.dataDir, reason))
        return refuse("--data " + reason);
    if (!options.headless) {
        useDataDir(options.dataDir);
        return host::WindowRunner().run(makeApp());
    }

    const std::string scriptPath = options.script.empty() ? std::string(LQT_HOST_DEFAULT_SCRIPT) : options.script;
    host::HeadlessScript script;
    const bool parsed = scene && options.script.empty() ? script.parse(oneScreenshotScript(scene->name))
                                                        : script.parseFile(scriptPath);
    if (!parsed) {
        std::fprintf(stderr, "game_desktop: %s:%s\n", scriptPath.c_str(), script.error().c_str());
        return 2;
    }
    // A scripted run must not depend on what earlier runs stored (launch counters, passes).
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        dataDir = options.outDir + "/data";
        if (!host::DataFolders::prepareFresh(dataDir, reason)) return refuse(reason);
    }
    useDataDir(dataDir);
    host::HeadlessHost headless(makeApp(), options.outDir);
    if (!headless.launch()) {
        std::fprintf(stderr, "game_desktop: launch failed\n");
        return 1;
    }
    const int status = headless.runner().run(script);
    if (status != 0) std::fprintf(stderr, "game_desktop: %s\n", headless.runner().error().c_str());
    engine::log("game_desktop: %u frames", headless.runner().framesRun());
    return status;
}
