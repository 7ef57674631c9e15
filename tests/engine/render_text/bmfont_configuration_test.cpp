// The AngelCode text parser: the fields a label lays out with, and files it must refuse.
#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "engine/render/BMFontConfiguration.h"

using engine::testing::LogCapture;

using engine::BMFontConfiguration;

namespace {

// The text mixes a CRLF line ending with plain LF ones, pads one char line with runs of spaces and
// puts spaces inside quoted values, so a parser that splits on single blanks or keeps the carriage
// return fails the checks below.
const char* kFont =
    "info face=\"Two Words\" size=20 bold=0\r\n"
    "common lineHeight=24 base=19 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"pages/glyphs 1.png\"\n"
    "chars count=2\n"
    "char id=65 x=1 y=2 width=10 height=12 xoffset=-1 yoffset=4 xadvance=11 page=0 chnl=15\n"
    "char id=32   x=0   y=0  width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=65 amount=-2\n";

} // namespace

TEST(BMFontConfiguration, ReadsMetricsGlyphsPagesAndKerning) {
    // The second argument gives the directory that page names are joined to: the font's own name
    // is dropped and "pages/glyphs 1.png" is appended to "/res/fonts/".
    auto font = BMFontConfiguration::parse(kFont, "/res/fonts/two.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFace(), "Two Words");
    EXPECT_EQ(font->getFontSize(), 20);
    EXPECT_EQ(font->getLineHeight(), 24);
    EXPECT_EQ(font->getBase(), 19);
    ASSERT_EQ(font->getPagePaths().size(), 1u);
    EXPECT_EQ(font->getPagePaths()[0], "/res/fonts/pages/glyphs 1.png");  // beside the file, spaces kept
    EXPECT_EQ(font->glyphCount(), 2u);
    const auto* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(a->y, 2);
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->height, 12);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 11);
    // A character the file doesn't list gives null, not a substitute glyph, so callers must test
    // the pointer before reading metrics.
    EXPECT_EQ(font->glyph('B'), nullptr);
    EXPECT_EQ(font->kerning('A', 'A'), -2);
    // The file lists only the pair 65, 65. A pair without an entry gives 0, so the result can be
    // added to an advance unconditionally.
    EXPECT_EQ(font->kerning('A', ' '), 0);
}

TEST(BMFontConfiguration, RefusesFilesItCannotLayOut) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"no common line", "page id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1 page=0\n"},
        {"no page", "common lineHeight=10 base=8\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1 page=0\n"},
        {"no character", "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\n"},
        {"character on a missing page",
         "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 page=3\n"},
        {"negative rectangle",
         "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=-4 height=1 page=0\n"},
        {"page without a file", "common lineHeight=10\npage id=0\nchar id=65 width=1 height=1 page=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that each case counts its own log lines from zero.
        LogCapture log;
        EXPECT_EQ(BMFontConfiguration::parse(c.text, "/x/bad.fnt"), nullptr);
        // Exactly one line per refused text: logging a problem and then carrying on to log another
        // would fail here.
        EXPECT_EQ(log.count(), 1u);
    }
}

TEST(BMFontConfiguration, MissingFileGivesNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(BMFontConfiguration::loadFile("no/such/font.fnt"), nullptr);
    // Asking for the same path again after the failed load must also give null, and the total of
    // two below covers both calls.
    EXPECT_EQ(BMFontConfiguration::cached("no/such/font.fnt"), nullptr);
    EXPECT_EQ(log.count(), 2u);
}
