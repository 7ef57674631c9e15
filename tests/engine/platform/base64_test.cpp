#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Base64.h"

using engine::Base64;

namespace {

TEST(Base64, DecodesPaddedTextSkippingWhitespace) {
    struct Case { const char* text; std::string bytes; };
    const Case cases[] = {
        {"", ""},
        {"QQ==", "A"},
        {"QUI=", "AB"},
        {"QUJD", "ABC"},
        {"aGVs\n bG8=\r\n", "hello"},
        {"AP8A", std::string("\0\xff\0", 3)},
    };
    for (const Case& c : cases) {
        std::string bytes = "stale";
        EXPECT_TRUE(Base64::decode(c.text, bytes)) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
    for (const Case& c : cases) {
        std::string back;
        EXPECT_TRUE(Base64::decode(Base64::encode(c.bytes), back));
        EXPECT_EQ(back, c.bytes);
    }
}

TEST(Base64, RefusedTextLeavesNoBytes) {
    // Bad characters or padding after good groups, not only at the start.
    for (const char* bad : {"QQ=", "Q===", "QQ=A", "QUJDQQ==QUJD", "QUJD@UJD", "QUJDQUJ\x01", "QUJD=QQ="}) {
        std::string bytes = "stale";
        EXPECT_FALSE(Base64::decode(bad, bytes)) << bad;
        EXPECT_TRUE(bytes.empty()) << bad;
    }
    // A NUL inside the text is a bad character like any other.
    std::string bytes = "stale";
    EXPECT_FALSE(Base64::decode(std::string("aGVsbG8gd29\0bGQ=", 16), bytes));
    EXPECT_TRUE(bytes.empty());
}

} // namespace
