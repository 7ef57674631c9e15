// Runs every file of the fuzz corpora (seeds and any crash inputs saved beside them) through the
// fuzz bodies, in every build, so the seeds and the bodies stay sound without libFuzzer too.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFuzzTargets.h"

namespace {

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Target {
    const char* folder;
    void (*body)(const uint8_t*, size_t);
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.folder; }

class EngineFuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(EngineFuzzCorpus, EveryInputParsesOrIsRefusedCleanly) {
    const Target& target = GetParam();
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ENGINE_FUZZ_CORPUS) + "/" + target.folder)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        const std::vector<uint8_t> bytes = bytesOf(entry.path());
        target.body(bytes.data(), bytes.size());
        // Every prefix too, at a stride: truncated files are the commonest bad input.
        for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 64) target.body(bytes.data(), n);
    }
    EXPECT_GE(files, 3u);
}

INSTANTIATE_TEST_SUITE_P(Parsers, EngineFuzzCorpus,
                         ::testing::Values(Target{"plist", engine_fuzz::fuzzPlist},
                                           Target{"sprite_sheet", engine_fuzz::fuzzSpriteSheet},
                                           Target{"bmfont", engine_fuzz::fuzzBMFont},
                                           Target{"particle", engine_fuzz::fuzzParticle},
                                           Target{"base64", engine_fuzz::fuzzBase64},
                                           Target{"inflate", engine_fuzz::fuzzInflate},
                                           Target{"store", engine_fuzz::fuzzStore},
                                           Target{"image", engine_fuzz::fuzzImage}),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.folder); });

} // namespace
