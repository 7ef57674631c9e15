// Runs every file of the fuzz corpus (seeds and any saved crash inputs) through the loader
// fuzz bodies, so each build checks them, with or without libFuzzer.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "SpineFuzzTargets.h"

namespace {

std::vector<std::filesystem::path> filesIn(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(SpineFuzzCorpus, EveryInputLoadsOrFailsCleanly) {
    struct Set { const char* folder; void (*body)(const uint8_t*, size_t); };
    const Set sets[] = {{"json", spine_fuzz::fuzzSkeletonJson}, {"atlas", spine_fuzz::fuzzAtlas}};
    for (const Set& set : sets) {
        auto files = filesIn(std::string(SPINE_FUZZ_CORPUS) + "/" + set.folder);
        EXPECT_FALSE(files.empty()) << set.folder;
        for (const auto& file : files) {
            SCOPED_TRACE(file.string());
            std::vector<uint8_t> bytes = bytesOf(file);
            set.body(bytes.data(), bytes.size());
            // Every prefix too: truncated files are the commonest bad input.
            for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 64) set.body(bytes.data(), n);
        }
    }
}

} // namespace
