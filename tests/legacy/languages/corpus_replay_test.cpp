// Runs the table reader's fuzz target over its seeds in every build, so the entry point and the
// seeds stay sound where libFuzzer (clang) is not the compiler.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(LanguageTableFuzzCorpus, EverySeedIsReadCleanly) {
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LANGUAGE_TABLE_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0)
            << entry.path();
        ++seeds;
    }
    EXPECT_GE(seeds, 8u);
}
