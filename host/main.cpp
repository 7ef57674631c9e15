// The desktop program's entry: for now, a headless check that the engine links and runs.
#include <cstring>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    engine::log("game_desktop: %s run", headless ? "headless" : "window");
    engine::AutoreleasePool::current().clear();
    return 0;
}
