// The desktop program: the game in a window, or, with --headless, a scripted run that writes
// screenshots. The exit statuses are listed in HostOptions::usage (--help).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/HostExitDialog.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "host/DataFolders.h"
#include "host/Escaped.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScript.h"
#include "host/HostOptions.h"
#include "host/MissingResourceReport.h"
#include "host/SceneApplication.h"
#include "host/ServerSettings.h"
#include "host/StopSignals.h"
#include "host/WindowRunner.h"
#include "legacy/DeveloperScenes.h"

namespace {

constexpr int kBadStart = 2;

int refuse(const std::string& reason) {
    std::fprintf(stderr, "game_desktop: %s\n", reason.c_str());
    return kBadStart;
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
    std::fputs(host::HostOptions::usage(LQT_HOST_DEFAULT_SCRIPT).c_str(), to);
    int width = 0;  // the longest name, so the lines about them start in one column
    for (const DeveloperScene& scene : developerScenes())
        width = std::max(width, static_cast<int>(std::strlen(scene.name)));
    for (const DeveloperScene& scene : developerScenes())
        std::fprintf(to, "  %-*s %s\n", width, scene.name, scene.about);
}

// A run of --scene NAME headless without a script: the scene's first half second, one picture.
std::string oneScreenshotScript(const std::string& name) { return "wait 0.5\nscreenshot " + name + "\n"; }

// How a run that a signal stopped ends: the store written, one line, 128 + the signal.
int stoppedBySignal(unsigned frames) {
    const int signal = host::StopSignals::received();
    const bool flushed = engine::UserDefault::getInstance()->flush();
    std::fprintf(stderr, "game_desktop: %s: stopped at the end of frame %u; %s\n", host::StopSignals::name(signal).c_str(),
                 frames, flushed ? "the store is flushed" : "the store could NOT be written (see the log)");
    return 128 + signal;
}

// The script named on the command line, or the bundled one; an error names where it came from.
bool readScript(const host::HostOptions& options, const DeveloperScene* scene, host::HeadlessScript& script,
                std::string& error) {
    if (scene && options.script.empty()) return script.parse(oneScreenshotScript(scene->name));
    const std::string path = options.script.empty() ? std::string(LQT_HOST_DEFAULT_SCRIPT) : options.script;
    if (script.parseFile(path)) return true;
    const std::string where = (options.script.empty() ? "the bundled script " : "--script ") + host::escaped(path);
    error = script.errorLine() > 0 ? where + ":" + script.error() : where + ": " + script.error();
    return false;
}

int runInWindow(const host::HostOptions& options, engine::Application& app) {
    useDataDir(options.dataDir);
    const int status = host::WindowRunner().run(app);
    if (host::StopSignals::received()) return stoppedBySignal(engine::Director::getInstance()->getTotalFrames());
    engine::UserDefault::getInstance()->flush();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    host::StopSignals::install();
    host::HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "game_desktop: %s (game_desktop --help says more)\n", error.c_str());
        return kBadStart;
    }
    if (options.help) {
        printUsage(stdout);
        return 0;
    }
    const DeveloperScene* scene = nullptr;
    if (!options.scene.empty() && !(scene = findDeveloperScene(options.scene))) {
        std::fprintf(stderr, "game_desktop: --scene %s: there is no such scene\n", host::escaped(options.scene).c_str());
        printUsage(stderr);
        return kBadStart;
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
        return refuse("--data " + host::escaped(reason));
    host::applyServerChoices(options);
    if (!options.headless) return runInWindow(options, makeApp());

    host::HeadlessScript script;
    if (!readScript(options, scene, script, error)) return refuse(error);
    // Checked before the first frame, not at the first screenshot.
    const std::string out = host::escaped(options.outDir);
    if (!host::DataFolders::prepareWritable(options.outDir, reason)) return refuse("--out " + host::escaped(reason));
    // A scripted run must not depend on what earlier runs stored (launch counters, passes).
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        dataDir = options.outDir + "/data";
        if (!host::DataFolders::prepareFresh(dataDir, reason)) return refuse("--out " + out + ": " + host::escaped(reason));
    }
    useDataDir(dataDir);
    // The back key's dialog takes the answer a player who does not touch it gives.
    hostexitdialog::install([] {
        engine::log("game_desktop: the exit dialog asks \"%s\"; headless, it takes its default answer: keep playing",
                    host::WindowRunner::kQuitQuestion);
        return false;
    });
    host::HeadlessHost headless(makeApp(), options.outDir);
    if (!headless.launch()) {
        std::fprintf(stderr, "game_desktop: launch failed\n");
        return 1;
    }
    host::StopSignals::endGameWhenReceived();
    const int status = headless.runner().run(script);
    const unsigned frames = headless.runner().framesRun();
    engine::log("game_desktop: %u frames", frames);
    if (host::StopSignals::received()) return stoppedBySignal(frames);
    if (status != 0) {
        std::fprintf(stderr, "game_desktop: --out %s: %s\n", out.c_str(), host::escaped(headless.runner().error()).c_str());
        return status;
    }
    return host::reportMissingResources(stderr);
}
