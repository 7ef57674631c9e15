// Labels of the three kinds: their sizes (which callers place by), the text they keep, and
// the fonts they refuse.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/testing/LogCapture.h"
#include "../platform/TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"

using engine::testing::LogCapture;

using namespace engine;

namespace {

const char* kFnt = "demo/fonts/demo_font.fnt";

// What the font file says a single line of `text` measures, in font pixels.
float advanceOf(const BMFontConfiguration& font, const std::string& text) {
    // The width is the sum of advances plus kerning, not the extent of the drawn pixels. With an
    // advance of 11 and a kerning of -2 between two equal letters, a pair measures 11 + (-2 + 11)
    // = 20. The text must be a single line of ASCII, since each byte is looked up as one
    // character.
    float w = 0;
    uint32_t previous = 0;
    for (char ch : text) {
        // The cast through uint8_t keeps a byte above 127 from turning into a huge code where char
        // is signed.
        const auto* g = font.glyph(uint32_t(uint8_t(ch)));
        // A character without a glyph adds nothing and leaves `previous` alone, so kerning is
        // looked up across the gap.
        if (!g) continue;
        w += float(font.kerning(previous, uint32_t(uint8_t(ch))) + g->xAdvance);
        previous = uint32_t(uint8_t(ch));
    }
    return w;
}

// The director, texture cache, font cache and autorelease pool are shared by the whole process, so
// they are emptied after each test. The director is also reset beforehand, because a test outside
// this fixture may have left it changed.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override {
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        BMFontConfiguration::purgeCache();
        AutoreleasePool::current().clear();
    }
};

} // namespace

TEST_F(LabelTest, BitmapLabelSizesMatchTheFontFile) {
    auto font = BMFontConfiguration::loadFile(kFnt);
    ASSERT_NE(font, nullptr);
    const float line = float(font->getLineHeight());
    // Expected sizes are in font pixels. A text of several lines is as wide as its widest line and
    // one line height tall per line, while an empty text has no height at all, not that of one
    // line.
    const struct {
        const char* text;
        float scale;
        float widthPx, heightPx;
    } cases[] = {
        {"0123456789m", 1, advanceOf(*font, "0123456789m"), line},
        {"0123456789m", 0.5f, advanceOf(*font, "0123456789m"), line},
        {"To Tea", 1, advanceOf(*font, "To Tea"), line},  // kerned pairs
        {"ab\nlonger line", 1, advanceOf(*font, "longer line"), 2 * line},
        {"", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Director::getInstance()->setContentScaleFactor(c.scale);
        Label* label = Label::createWithBMFont(kFnt, c.text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getKind(), Label::Kind::BMFONT);
        // Content size is in units, so font pixels are divided by the scale factor: a 24 pixel
        // line is 48 units high at 0.5.
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.widthPx / c.scale);
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.heightPx / c.scale);
    }
    // Without a kerned pair in the font, the "To Tea" case would pass even if labels ignored
    // kerning.
    EXPECT_NE(font->kerning('T', 'o'), 0) << "the demo font should carry kerning for this test";
}

TEST_F(LabelTest, BitmapLabelFollowsItsText) {
    Label* label = Label::createWithBMFont(kFnt, "1", TextHAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    const float one = label->getContentSize().width;
    label->setString("111");
    EXPECT_EQ(label->getString(), "111");
    // Holds only while the font has no kerning between two ones, since a kerned pair would make
    // the text differ from three single widths.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 3 * one);
    EXPECT_EQ(label->getStringNumLines(), 1u);
    // Wrapping at a space once the line passes the maximum width.
    label->setString("111 111");
    const float full = label->getContentSize().width;
    // One unit less than the full width is just too narrow for the line, yet leaves ample room for
    // each half.
    label->setMaxLineWidth(full - 1);
    EXPECT_EQ(label->getStringNumLines(), 2u);
    // The space at the break must not count towards the width, or the wrapped label would be wider
    // than "111".
    EXPECT_FLOAT_EQ(label->getContentSize().width, 3 * one);
}

TEST_F(LabelTest, BitmapFontWhosePagePictureIsMissingGivesNull) {
    TempDir dir;
    // The font text is complete enough to parse, with a common line, a page and a character, so
    // the refusal must come from the picture, which is never written.
    dir.write("fonts/lost.fnt",
              "common lineHeight=10 base=8\npage id=0 file=\"lost.png\"\n"
              "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n");
    LogCapture log;
    EXPECT_EQ(Label::createWithBMFont(dir.path() + "fonts/lost.fnt", "A"), nullptr);
    EXPECT_EQ(Label::createWithBMFont("no/such.fnt", "A"), nullptr);
    // A minimum, not an exact count, so that one failure may be logged at more than one level.
    EXPECT_GE(log.count(), 2u);
}

TEST_F(LabelTest, TrueTypeLabelByResourceNameHasTheFontsLineHeight) {
    TempDir dir;
    const std::string copy = dir.write("fonts/Test Font.ttf", TempDir::read(LQT_TEST_TTF));
    // The label is created by a relative name, so it can find the copy only through this search
    // path. The full path it reports back shows which file was used.
    FileUtils::getInstance()->addSearchPath(dir.path(), true);
    for (float scale : {1.f, 0.5f}) {
        SCOPED_TRACE(scale);
        Director::getInstance()->setContentScaleFactor(scale);
        Label* label = Label::createWithTTF("Hello World", "fonts/Test Font.ttf", 24);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getKind(), Label::Kind::TTF);
        EXPECT_EQ(label->getFontFile(), copy);
        // The font is measured at the pixel size and the result converted back to units: at scale
        // 0.5, size 24 is measured at 12 pixels and the height then doubled.
        const float lineHeight = float(FontRasterizer::getInstance()->lineHeight(copy, int(24 * scale))) / scale;
        // The tolerance is one pixel expressed in units, so 1 at scale 1 and 2 at scale 0.5.
        EXPECT_NEAR(label->getContentSize().height, lineHeight, 1 / scale);
        EXPECT_GT(label->getContentSize().width, label->getContentSize().height * 3);
        // A wider text is wider; a box fixes the size.
        const float narrow = label->getContentSize().width;
        label->setString("Hello World, again");
        EXPECT_GT(label->getContentSize().width, narrow);
        label->setDimensions(300, 100);
        // The box is given in units, so the expected size is the same at both scales and no longer
        // depends on the text.
        EXPECT_FLOAT_EQ(label->getContentSize().width, 300);
        EXPECT_FLOAT_EQ(label->getContentSize().height, 100);
    }
    // The search path list belongs to a shared object that TearDown doesn't reset, so it would
    // otherwise keep pointing at this test's temporary directory.
    FileUtils::getInstance()->setSearchPaths({});
}

TEST_F(LabelTest, MissingTrueTypeFontGivesNull) {
    LogCapture log;
    EXPECT_EQ(Label::createWithTTF("x", "fonts/none.ttf", 24), nullptr);
    TempDir dir;
    // Unlike the first call, this path does exist, so the failure has to be caught when the
    // contents are opened as a font.
    EXPECT_EQ(Label::createWithTTF("x", dir.write("fonts/broken.ttf", "not a font"), 24), nullptr);
    EXPECT_GE(log.count(), 2u);
}

TEST_F(LabelTest, SystemFontDrawsChineseWithRealGlyphs) {
    ASSERT_FALSE(FontRasterizer::systemFontPath().empty());
    Label* label = Label::createWithSystemFont("你好, hello", "Arial", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), Label::Kind::SYSTEM_FONT);
    EXPECT_GT(label->getContentSize().width, 100);
    // The family really has the characters (not boxes for missing glyphs).
    TTF_Font* font = TTF_OpenFont(FontRasterizer::systemFontPath().c_str(), 30);
    // TTF_OpenFont fails unless SDL_ttf is initialised. This test never calls TTF_Init itself and
    // relies on that having been done already.
    ASSERT_NE(font, nullptr);
    // 0x4F60 and 0x597D are the two Chinese characters of the label's text. The label's width
    // can't prove they exist, because a missing-glyph box takes up width too.
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x4F60));
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x597D));
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 'h'));
    // The test owns this handle. The glyph checks use EXPECT, so a failing one still reaches the
    // close.
    TTF_CloseFont(font);
}
