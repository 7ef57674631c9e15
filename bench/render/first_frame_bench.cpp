// Time from starting the desktop program headless to its exit right after the first frame
// (an empty script): process start, resource loading, launch and one drawn frame.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

extern char** environ;

static void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const std::string script = "/tmp/lqt-bench-empty-script.txt";
    if (FILE* f = std::fopen(script.c_str(), "w")) std::fclose(f);
    const std::string out = "/tmp/lqt-bench-out";
    // A data folder left there by an older program would not carry the headless run's mark.
    std::error_code ignored;
    std::filesystem::remove_all(out, ignored);
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(LQT_GAME_DESKTOP), const_cast<char*>("--headless"),
                        const_cast<char*>("--out"), const_cast<char*>(out.c_str()), const_cast<char*>("--script"),
                        const_cast<char*>(script.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            state.SkipWithError("cannot start game_desktop");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("game_desktop failed");
            return;
        }
    }
    std::remove(script.c_str());
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
