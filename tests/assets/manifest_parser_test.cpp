#include <gtest/gtest.h>

#include <string>

#include "tools/manifest/Manifest.h"
#include "tools/manifest/ManifestParser.h"

namespace {

using assets::Kind;
using assets::Shape;

TEST(ManifestParser, ReadsEachKind) {
    auto result = assets::parseManifest(
        "# a comment\n"
        "\n"
        "common/jiantou 2.png | 120x80 | picture diamond #ff8800\n"
        "  bg.jpg|640x960|picture rect #10203040  \n"
        "sub_button.mp3 | - | sound\n"
        "game.mp3 | - | sound 2.5\n"
        "pop.plist | - | copy\n"
        "ipad/pop.plist | - | copy particles/pop 1.plist\n"
        "atlas.png | 64x32 | copy\n",
        "area.txt");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(result.entries.size(), 7u);

    const auto& arrow = result.entries[0];
    EXPECT_EQ(arrow.path, "common/jiantou 2.png");
    EXPECT_EQ(arrow.kind, Kind::Picture);
    EXPECT_EQ(arrow.shape, Shape::Diamond);
    EXPECT_EQ((assets::Colour{255, 136, 0, 255}), arrow.colour);
    EXPECT_EQ(arrow.width, 120);
    EXPECT_EQ(arrow.height, 80);
    EXPECT_EQ(arrow.pixelWidth(), 60);
    EXPECT_EQ(arrow.pixelHeight(), 40);
    EXPECT_EQ(arrow.origin, "area.txt:3");

    EXPECT_EQ(result.entries[1].path, "bg.jpg");
    EXPECT_EQ((assets::Colour{16, 32, 48, 64}), result.entries[1].colour);
    EXPECT_EQ(result.entries[2].kind, Kind::Sound);
    EXPECT_DOUBLE_EQ(result.entries[2].seconds, 0.2);
    EXPECT_FALSE(result.entries[2].hasSize());
    EXPECT_DOUBLE_EQ(result.entries[3].seconds, 2.5);
    EXPECT_EQ(result.entries[4].kind, Kind::Copy);
    EXPECT_EQ(result.entries[4].source, "pop.plist");
    EXPECT_EQ(result.entries[5].source, "particles/pop 1.plist");
    EXPECT_EQ(result.entries[6].width, 64);
}

struct BadLine {
    const char* line;
    const char* reason;  // a part of the message
};

TEST(ManifestParser, RejectsABadLineWithItsLineNumber) {
    const BadLine cases[] = {
        {"a.png 120x80 picture rect #ffffff", "expected 'path | size | kind'"},
        {"a.png | 120x80", "expected 'path | size | kind'"},
        {"a|b.png | 120x80 | picture rect #ffffff", "too many '|'"},
        {" | 120x80 | picture rect #ffffff", "empty path"},
        {"/abs.png | 120x80 | picture rect #ffffff", "relative"},
        {"../up.png | 120x80 | picture rect #ffffff", "'..'"},
        {"a//b.png | 120x80 | picture rect #ffffff", "empty"},
        {"dir/ | 120x80 | picture rect #ffffff", "folder"},
        {"a.png | 120 | picture rect #ffffff", "not WxH"},
        {"a.png | 120x | picture rect #ffffff", "not WxH"},
        {"a.png | 12.5x8 | picture rect #ffffff", "not WxH"},
        {"a.png | 0x80 | picture rect #ffffff", "out of range"},
        {"a.png | -4x80 | picture rect #ffffff", "out of range"},
        {"a.png | 99999x80 | picture rect #ffffff", "out of range"},
        {"a.png | 121x80 | picture rect #ffffff", "even"},
        {"a.png | - | picture rect #ffffff", "needs a size"},
        {"a.png | 120x80 | picture star #ffffff", "unknown shape 'star'"},
        {"a.png | 120x80 | picture rect ffffff", "colour"},
        {"a.png | 120x80 | picture rect #fffff", "colour"},
        {"a.png | 120x80 | picture rect #gggggg", "colour"},
        {"a.png | 120x80 | picture rect", "shape and a colour"},
        {"a.gif | 120x80 | picture rect #ffffff", ".png, .jpg or .jpeg"},
        {"a.mp3 | 20x20 | sound", "no size"},
        {"a.mp3 | - | sound 0", "seconds"},
        {"a.mp3 | - | sound 31", "seconds"},
        {"a.mp3 | - | sound soon", "seconds"},
        {"a.mp3 | - | sound 1 2", "at most"},
        {"a.txt | - | sound", ".mp3, .wav or .ogg"},
        {"a.plist | - | copy ../b.plist", "source"},
        {"a.png | 120x80 | pictre rect #ffffff", "unknown kind 'pictre'"},
        {"a.png | 120x80 |", "missing kind"},
    };
    for (const BadLine& c : cases) {
        std::string text = "# header\n\nok.png | 20x20 | picture rect #000000\n" + std::string(c.line) + "\nlast.mp3 | - | sound\n";
        auto result = assets::parseManifest(text, "area.txt");
        ASSERT_EQ(result.errors.size(), 1u) << c.line;
        EXPECT_EQ(result.errors[0].rfind("area.txt:4: ", 0), 0u) << result.errors[0];
        EXPECT_NE(result.errors[0].find(c.reason), std::string::npos) << c.line << " gave: " << result.errors[0];
        // The good lines around it are kept.
        EXPECT_EQ(result.entries.size(), 2u) << c.line;
    }
}

TEST(ManifestParser, CountsLinesAcrossCarriageReturnsAndAMissingLastNewline) {
    auto result = assets::parseManifest("a.png | 20x20 | picture rect #000000\r\n\r\nb.png | 2x2 | nope", "w.txt");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].rfind("w.txt:3: ", 0), 0u) << result.errors[0];
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].path, "a.png");
}

TEST(Manifest, APathListedTwiceAcrossFilesNamesBothPlaces) {
    assets::Manifest manifest;
    manifest.addText("x.png | 20x20 | picture rect #000000\ncommon/a b.png | 20x20 | picture rect #000000\n", "app.txt");
    manifest.addText("\ncommon/a b.png | 40x40 | picture ellipse #ffffff\n", "story.txt");
    ASSERT_EQ(manifest.errors().size(), 1u);
    EXPECT_EQ(manifest.errors()[0], "story.txt:2: 'common/a b.png' is already listed at app.txt:2");
    ASSERT_NE(manifest.find("common/a b.png"), nullptr);
    EXPECT_EQ(manifest.find("common/a b.png")->width, 20);
    EXPECT_EQ(manifest.find("common/a"), nullptr);
}

TEST(Manifest, AMissingFolderIsAnError) {
    auto manifest = assets::Manifest::loadFolder("/nonexistent/manifest/folder");
    EXPECT_FALSE(manifest.ok());
    EXPECT_TRUE(manifest.entries().empty());
}

} // namespace
