// Runs every file of the two corpora (seeds and any crash inputs saved beside them) through the
// fuzz bodies in every build, so the seeds and the bodies stay sound without libFuzzer too.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TextFuzzTargets.h"

namespace {

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(TextFuzzCorpus, EveryInputParsesOrIsRefusedCleanly) {
    struct Set { const char* folder; void (*body)(const uint8_t*, size_t); };
    const Set sets[] = {{"script", text_fuzz::fuzzScript}, {"manifest", text_fuzz::fuzzManifest}};
    for (const Set& set : sets) {
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(TEXT_FUZZ_CORPUS) + "/" + set.folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            SCOPED_TRACE(entry.path().string());
            const std::vector<uint8_t> bytes = bytesOf(entry.path());
            set.body(bytes.data(), bytes.size());
            // Every prefix too, at a stride: truncated files are the commonest bad input.
            for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 64) set.body(bytes.data(), n);
        }
        EXPECT_GE(files, 3u) << set.folder;
    }
}

} // namespace
