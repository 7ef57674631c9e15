// lqt_assetgen: writes the resource tree from the manifest. Run by the `resources` target.
//
//   lqt_assetgen --manifest DIR --files DIR --out DIR --font FILE [--stamp FILE] [--jobs N]
//
// Exit status 0 when every entry is in place, 1 with "file:line: ..." messages otherwise.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/assetgen/Generator.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: lqt_assetgen --manifest DIR --files DIR --out DIR --font FILE [--stamp FILE] [--jobs N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    assetgen::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* flag = argv[i];
        std::string value = argv[i + 1];
        if (!std::strcmp(flag, "--manifest")) options.manifestFolder = value;
        else if (!std::strcmp(flag, "--files")) options.filesFolder = value;
        else if (!std::strcmp(flag, "--out")) options.outFolder = value;
        else if (!std::strcmp(flag, "--font")) options.fontPath = value;
        else if (!std::strcmp(flag, "--stamp")) options.stampPath = value;
        else if (!std::strcmp(flag, "--jobs")) options.threads = std::atoi(value.c_str());
        else return usage();
    }
    if (argc % 2 == 0 || options.manifestFolder.empty() || options.outFolder.empty() || options.fontPath.empty())
        return usage();

    if (TTF_Init() != 0) {
        std::fprintf(stderr, "lqt_assetgen: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    auto start = std::chrono::steady_clock::now();
    assetgen::Report report = assetgen::generate(options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    IMG_Quit();
    TTF_Quit();
    for (const std::string& error : report.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("resources: %d made, %d kept, %d removed in %.2f s\n", report.made, report.kept, report.removed, seconds);
    return report.ok() ? 0 : 1;
}
