/*
 * Checks that atlas text becomes pages and named regions, and that points of an original image
 * land on the right spot of the packed page. Parsing hands its error back as text, while loading
 * from a file writes it to the log, so the two are tested in different ways. The mapping test
 * fills in a region by hand and needs no atlas.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "SpineTestSupport.h"
#include "engine/spine/Atlas.h"

using engine::spine::Atlas;
using engine::spine::AtlasRegion;

namespace {

// A file that cannot be opened gives an empty string, which the parser then refuses with "no
// pages".
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Atlas, ReadsPagesAndRegionsOfBothLayouts) {
    std::string error;
    auto atlas = Atlas::parse(readFile(spine_test::fixture("girl.atlas")), "chars", &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->getPages().size(), 2u);
    const auto& page = atlas->getPages()[0];
    EXPECT_EQ(page.name, "girl.png");
    // The path is the directory passed to parse() joined to the page's name.
    EXPECT_EQ(page.path, "chars/girl.png");
    EXPECT_EQ(page.width, 256);
    EXPECT_EQ(page.height, 128);
    EXPECT_EQ(page.minFilter, 0x2601u);
    EXPECT_FALSE(page.repeatX);
    EXPECT_TRUE(atlas->getPages()[1].repeatX && atlas->getPages()[1].repeatY);
    EXPECT_EQ(atlas->getPages()[1].magFilter, 0x2600u);

    const AtlasRegion* head = atlas->findRegion("head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->page, 0);
    EXPECT_EQ(head->degrees, 90);
    EXPECT_EQ(head->x, 50);
    EXPECT_EQ(head->width, 30);
    EXPECT_EQ(head->height, 20);
    EXPECT_EQ(head->originalHeight, 30);
    EXPECT_EQ(head->offsetY, 4);
    // Width and height describe the upright picture. Turned by 90 degrees, it covers 20 by 30 on
    // the page instead of 30 by 20.
    EXPECT_EQ(head->pageWidth(), 20);
    EXPECT_EQ(head->pageHeight(), 30);

    const AtlasRegion* cape = atlas->findRegion("cape");
    ASSERT_TRUE(cape);
    EXPECT_EQ(cape->page, 1);
    EXPECT_EQ(cape->degrees, 90);
    EXPECT_EQ(cape->width, 32);
    EXPECT_EQ(cape->originalHeight, 48);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST(Atlas, MapsOriginalImagePointsToThePage) {
    AtlasRegion r;
    // The packed picture is 20 of the original 30 rows. A point at height t therefore lies t * 30
    // - 6 rows below the picture's top: t = 0.2 is its top edge, and t = 1 is row 24, past its
    // bottom edge at 20.
    r.x = 10; r.y = 20; r.width = 30; r.height = 20; r.originalWidth = 30; r.originalHeight = 30;
    r.offsetY = 4;  // 4 rows of whitespace below the packed picture, 6 above
    struct Case { int degrees; float s, t, px, py; };
    const Case cases[] = {
        {0, 0, 0, 10, 20 - 6},      // original top-left lies in the stripped top rows
        {0, 1, 1, 40, 20 + 24},     // bottom-right: 30 down from the picture's top minus 6
        {0, 0.5f, 0.2f, 25, 20},    // the packed picture's top edge
        {90, 0, 0.2f, 10, 20 + 30}, // top-left of the packed picture -> page bottom-left
        {90, 1, 0.2f, 10, 20},      // top-right -> page top-left
        {90, 0, 26.f / 30, 30, 50}, // bottom-left -> page bottom-right
        {180, 0, 0.2f, 40, 40},
        {270, 0, 0.2f, 30, 20},
    };
    for (const Case& c : cases) {
        // Turning swaps the axes. At 90 degrees a point u across and v down the picture lands at
        // (10 + v, 20 + 30 - u), so the top-left corner goes to (10, 50) and the top-right one to
        // (10, 20).
        r.degrees = c.degrees;
        float px, py;
        r.originalToPage(c.s, c.t, px, py);
        EXPECT_NEAR(px, c.px, 1e-4) << c.degrees << " " << c.s << "," << c.t;
        EXPECT_NEAR(py, c.py, 1e-4) << c.degrees << " " << c.s << "," << c.t;
    }
}

TEST(Atlas, SeveralRegionsOfOneNameResolveToTheLowestIndex) {
    // Index 1 comes first in the text, so neither the first nor the last entry wins by position
    // alone; x tells the two regions apart.
    auto atlas = Atlas::parse("p.png\nsize: 8,8\nrun\nxy: 4,0\nsize: 2,2\nindex: 1\nrun\nxy: 0,0\nsize: 2,2\nindex: 0\n", "");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->findRegion("run")->index, 0);
    EXPECT_EQ(atlas->findRegion("run")->x, 0);
}

TEST(Atlas, MalformedTextGivesNoAtlasAndSaysWhy) {
    // why is a fragment of the message, so the wording around it may change without breaking a
    // case.
    struct Case { const char* text; const char* why; };
    const Case cases[] = {
        {"", "no pages"},
        {"\n\n", "no pages"},
        {"p.png\nsize: 10,x\n", "bad number"},
        {"p.png\nsize: 10\n", "needs 2 numbers"},
        {"p.png\nsize: 10,10\nhead\nxy: 1,1\n", "no position or size"},
        {"p.png\nhead\nxy: 1,1\nsize: -2,4\n", "negative"},
        {"p.png\nhead\nxy: 1,1\nsize: 2,4\nrotate: 45\n", "rotate"},
        {"p.png\nhead\nxy: 1,1\nsize: 8,8\norig: 4,4\n", "larger than its original"},
        {"p.png\nhead\nbounds: 1,1,2\n", "needs 4 numbers"},
        {"p.png\nhead\nxy: 99999999999,1\nsize: 1,1\n", "bad number"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Atlas::parse(c.text, "", &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Atlas, MissingOrMalformedFileLogsOneLine) {
    spine_test::LogCapture log;
    EXPECT_FALSE(Atlas::createFromFile("/no/such/file.atlas"));
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.texts()[0].find("not found"), std::string::npos);
    EXPECT_TRUE(Atlas::createFromFile(spine_test::fixture("girl.atlas")));
    // The count is still 1 from the missing file, so a successful load logs nothing.
    EXPECT_EQ(log.count(), 1u);
}

} // namespace
