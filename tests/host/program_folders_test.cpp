// The desktop program as a user starts it from a shell. It checks the folders, the script and
// the display it is given before it plays: a bad one stops it with status 2 and one line naming
// the option and the problem, and a headless run clears only a data folder it made itself. A
// headless run asks nothing of the network unless told to, a stop signal ends it after its frame
// with the store written, and the back key's exit dialog answers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../engine/platform/TempDir.h"
#include "host/DataFolders.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::vector<std::string> errorLines;
};

// `environment` is what env(1) takes before the program: "-u NAME" first, then "NAME=value".
ProgramRun runProgram(const TempDir& dir, const std::string& arguments, const std::string& environment = "") {
    const std::string errors = dir.path() + "stderr.txt";
    const std::string cmd = "env " + environment + " XDG_DATA_HOME='" + dir.path() + "user' '" +
                            std::string(LQT_GAME_DESKTOP) + "' " + arguments + " 2>'" + errors + "' >/dev/null";
    ProgramRun run;
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    std::istringstream said(TempDir::read(errors));
    for (std::string line; std::getline(said, line);) run.errorLines.push_back(line);
    return run;
}

bool said(const ProgramRun& run, const std::string& text) {
    for (const std::string& line : run.errorLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// A loopback listener that counts the connections made to it and closes each at once. As the
// proxy of every scheme it sees each transfer libcurl starts, before any name is looked up.
class ConnectionCounter {
public:
    ConnectionCounter() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback listener";
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd wait{fd_, POLLIN, 0};
                if (::poll(&wait, 1, 50) <= 0) continue;
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) continue;
                ++connections_;
                ::close(client);
            }
        });
    }
    ~ConnectionCounter() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    // Every proxy variable libcurl reads points here; none is bypassed.
    std::string asProxy() const {
        const std::string url = "http://127.0.0.1:" + std::to_string(port_);
        return "-u no_proxy -u NO_PROXY http_proxy=" + url + " HTTPS_PROXY=" + url + " https_proxy=" + url +
               " ALL_PROXY=" + url + " all_proxy=" + url;
    }
    int connections() const { return connections_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// SDL's display drivers keep memory to the end in libraries that SDL_Quit has already unloaded,
// where no leak suppression can name them: window runs are not checked for leaks.
const std::string kWindowLeaksUnchecked = "LSAN_OPTIONS=detect_leaks=0";

struct BadStart {
    const char* what;
    const char* arguments;  // "@" stands for the test's folder
    const char* message;    // a part of the one line on stderr
};

TEST(ProgramFolders, BadFoldersAndScriptsStopTheProgramWithOneLine) {
    const BadStart cases[] = {
        {"--data names a file", "--headless --out @out --data @a_file", "--data @a_file is not a folder"},
        {"--data under a file", "--headless --out @out --data @a_file/data", "--data @a_file/data cannot be made"},
        {"--data read-only", "--headless --out @out --data /proc", "--data /proc is not writable"},
        {"--data a file, in a window", "--data @a_file", "--data @a_file is not a folder"},
        {"--script names a folder", "--headless --out @out --script @scripts", "--script @scripts: a folder, not a script file"},
        {"--script is missing", "--headless --out @out --script @none.txt",
         "--script @none.txt: cannot read the file: No such file or directory"},
        {"--script line with control bytes", "--headless --out @out --script @escape.txt",
         "--script @escape.txt:2: unknown command \"\\x1B[2Jwait\""},
        {"--out read-only, found before the first frame", "--headless --out /proc --script @short.txt",
         "--out /proc is not writable: "},
        {"a window with --script", "--script @short.txt", "--script works only in a headless run: add --headless"},
        {"--out holds a data folder of the user's", "--headless --out @mine --script @short.txt",
         "--out @mine: @mine/data was not made by a headless run"},
    };
    for (const BadStart& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("a_file", "not a folder");
        dir.write("scripts/one.txt", "wait 0\n");
        dir.write("short.txt", "wait 0\n");
        dir.write("mine/data/notes.txt", "the user's own");
        dir.write("escape.txt", "wait 0\n\x1b[2Jwait 1\n");
        auto expand = [&](std::string text) {
            for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir.path());
            return text;
        };
        const ProgramRun run = runProgram(dir, expand(c.arguments));
        EXPECT_EQ(run.status, 2);
        ASSERT_EQ(run.errorLines.size(), 1u);
        EXPECT_NE(run.errorLines[0].find("game_desktop: " + expand(c.message)), std::string::npos) << run.errorLines[0];
        // Nothing was played, and nothing of the user's was touched.
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "out"));
        EXPECT_EQ(TempDir::read(dir.path() + "mine/data/notes.txt"), "the user's own");
        EXPECT_EQ(TempDir::read(dir.path() + "a_file"), "not a folder");
    }
}

TEST(ProgramFolders, DataFolderIsMadeWhenMissingAndAHeadlessRunMarksItsOwn) {
    TempDir dir;
    dir.write("short.txt", "wait 0\n");
    ProgramRun run = runProgram(dir, "--headless --out '" + dir.path() + "out' --script '" + dir.path() + "short.txt' --data '" +
                                  dir.path() + "new/data'");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "new/data/.store"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "new/data/" + host::DataFolders::kMark)) << "--data is the user's";

    run = runProgram(dir, "--headless --out '" + dir.path() + "out' --script '" + dir.path() + "short.txt'");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "out/data/" + host::DataFolders::kMark));
}

TEST(ProgramRuns, AWindowWithoutADisplayStopsAtOnceAndPointsToHeadless) {
    const struct {
        const char* environment;
        const char* why;
    } cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "(DISPLAY and WAYLAND_DISPLAY are not set)"},
        // A display nobody answers on: no other driver is tried (Wayland's would write a line
        // of its own without XDG_RUNTIME_DIR, and SDL's offscreen one shows nothing). "unix:"
        // keeps X from trying TCP to localhost, a name lookup.
        {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY=unix:1937", "(x11 not available)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        TempDir dir;
        const ProgramRun run = runProgram(dir, "", c.environment + (" " + kWindowLeaksUnchecked));
        EXPECT_EQ(run.status, 2);
        ASSERT_EQ(run.errorLines.size(), 1u) << (run.errorLines.empty() ? "" : run.errorLines.front());
        EXPECT_NE(run.errorLines[0].find("game_desktop: no display to open the window on"), std::string::npos);
        EXPECT_NE(run.errorLines[0].find(c.why), std::string::npos) << run.errorLines[0];
        EXPECT_NE(run.errorLines[0].find("add --headless"), std::string::npos);
    }
}

TEST(ProgramRuns, AHeadlessRunAsksNothingOfTheNetworkUnlessAServerIsGiven) {
    TempDir dir;
    dir.write("short.txt", "wait 1\n");
    const std::string play = "--headless --out '" + dir.path() + "out' --script '" + dir.path() + "short.txt'";
    {
        ConnectionCounter proxy;
        const ProgramRun run = runProgram(dir, play, proxy.asProxy());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(proxy.connections(), 0) << "no transfer, so no name lookup";
        EXPECT_TRUE(said(run, "AppConfig: no configuration server is set; running offline on the fallback files"));
        EXPECT_FALSE(said(run, "HTTP Status Code"));
        EXPECT_FALSE(said(run, "network data read fail"));
    }
    {
        // Asked for, the server is asked: the same proxy sees the requests (and refuses them).
        ConnectionCounter proxy;
        const ProgramRun run = runProgram(dir, play + " --config-server http://config.test", proxy.asProxy());
        EXPECT_EQ(run.status, 0);
        EXPECT_GE(proxy.connections(), 1);
        EXPECT_TRUE(said(run, "AppConfig: the configuration server config.test cannot be reached"));
    }
}

TEST(ProgramRuns, TheBackKeysExitDialogTakesItsDefaultAnswerInAHeadlessRun) {
    TempDir dir;
    dir.write("back.txt", "wait 0.5\nback\nwait 0.5\nscreenshot after_back\n");
    const ProgramRun run =
        runProgram(dir, "--headless --out '" + dir.path() + "out' --script '" + dir.path() + "back.txt'");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(said(run, "the exit dialog asks \"Quit the game?\"; headless, it takes its default answer: keep playing"));
    EXPECT_FALSE(said(run, "the player chose to quit"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "out/after_back.png")) << "the game played on";
    int saidOnce = 0;
    for (const std::string& line : run.errorLines) saidOnce += line.find("no Java VM, so com/zindle/morvi/template/PXJni.showAD(Z)V") != std::string::npos;
    EXPECT_EQ(saidOnce, 1) << "a call without a Java side is said once, not at every call";
}

struct StoppedRun {
    int status = -1;     // the exit status, -1 when not ended by exit
    std::string said;    // stderr
    std::string store;   // the store file as the run left it
};

// Starts the program with `arguments` and the environment plus `added` ("NAME=value", replacing
// a variable of that name), sends `signal` once the launch has written the store at `store`
// (the run under way), and waits up to 10 s for the program to end.
StoppedRun stopMidRun(const TempDir& dir, std::vector<std::string> arguments, const std::vector<std::string>& added,
                      const std::string& store, int signal) {
    const std::string program = LQT_GAME_DESKTOP, errors = dir.path() + "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& w : arguments) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = added;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        bool replaced = false;
        for (const std::string& a : added) replaced |= entry.compare(0, a.find('=') + 1, a, 0, a.find('=') + 1) == 0;
        if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    StoppedRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "the program did not start";
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(store) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(::kill(pid, signal), 0);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 500 && (ended = ::waitpid(pid, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the run went on after the signal";
    } else if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    } else {
        ADD_FAILURE() << "ended by signal " << WTERMSIG(status) << ", not by the program";
    }
    run.said = TempDir::read(errors);
    run.store = TempDir::read(store);
    return run;
}

// The program's line about the stop (`frame` the frame it names), its status, and the store the
// launch wrote, kept.
void expectStoppedAfterAFrame(const StoppedRun& run, int status, const std::string& signal, unsigned long& frame) {
    EXPECT_EQ(run.status, status) << run.said;
    const std::string line = "game_desktop: " + signal + ": stopped at the end of frame ";
    const size_t at = run.said.find(line);
    ASSERT_NE(at, std::string::npos) << run.said;
    frame = std::stoul(run.said.substr(at + line.size()));
    EXPECT_GT(frame, 1u);
    EXPECT_NE(run.said.find("; the store is flushed\n", at), std::string::npos) << run.said;
    EXPECT_NE(run.store.find("UDK_RESUME_APP_NUM"), std::string::npos);
}

TEST(ProgramRuns, SigtermMidScriptEndsTheRunAfterItsFrameWithTheStoreFlushed) {
    // Headless frames that draw nothing run far faster than 60 a second: the script is long
    // enough (216 million frames) that only the signal can end it within the test.
    TempDir dir;
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "wait 3600\n";
    const std::string script = dir.write("long.txt", text);
    const struct {
        int signal;
        int status;
        const char* name;
    } cases[] = {{SIGTERM, 143, "SIGTERM"}, {SIGINT, 130, "SIGINT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case: a store left by the case before would be taken for this run's
        // launch, and the signal could come before the program is ready for it.
        const std::string out = dir.path() + "out_" + c.name;
        const StoppedRun run = stopMidRun(dir, {"--headless", "--out", out, "--script", script}, {},
                                          out + "/data/.store/UserDefault.xml", c.signal);
        unsigned long frame = 0;
        expectStoppedAfterAFrame(run, c.status, c.name, frame);
        EXPECT_LT(frame, 216000000u) << "stopped mid-script";
    }
}

TEST(ProgramRuns, SigtermClosesTheWindowTheSameWay) {
    // SDL's offscreen driver, chosen by name, stands in for a display; no server is asked.
    TempDir dir;
    const StoppedRun run = stopMidRun(
        dir, {"--config-server", "off"},
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + dir.path() + "user", kWindowLeaksUnchecked},
        dir.path() + "user/sleepover_party/.store/UserDefault.xml", SIGTERM);
    unsigned long frame = 0;
    expectStoppedAfterAFrame(run, 143, "SIGTERM", frame);
}

} // namespace
