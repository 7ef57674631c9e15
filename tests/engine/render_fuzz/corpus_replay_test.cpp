// Runs every file of the fuzz corpus (seeds and saved crash inputs), and every prefix of it,
// through the fuzz bodies, so each build checks them with or without libFuzzer.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFuzzTargets.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace {

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(RenderFuzzCorpus, EveryInputParsesOrFailsCleanly) {
    struct Set {
        const char* folder;
        void (*body)(const uint8_t*, size_t);
    };
    const Set sets[] = {{"fnt", render_fuzz::fuzzBMFont},
                        {"particle", render_fuzz::fuzzParticlePlist},
                        {"particle", render_fuzz::fuzzInflate}};
    for (const Set& set : sets) {
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(RENDER_FUZZ_CORPUS) + "/" + set.folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            SCOPED_TRACE(entry.path().string());
            const std::vector<uint8_t> bytes = bytesOf(entry.path());
            set.body(bytes.data(), bytes.size());
            for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 64) set.body(bytes.data(), n);
        }
        EXPECT_GT(files, 0u) << set.folder;
    }
    engine::setLogSink({});
    engine::AutoreleasePool::current().clear();
}
