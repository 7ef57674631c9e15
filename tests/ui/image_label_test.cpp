// The picture-glyph labels: layout by alignment and space, the stored space of short texts,
// redrawing only on change, counting, and the number font.
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "ui/KVImageLabelSprite.h"
#include "ui/KVImageLabelSpriteFormated.h"
#include "ui/KVImageLabelSpriteFromTo.h"
#include "tests/ui/UiTestKit.h"
#include "ui/RMUtilities.h"

using engine::Vec2;

namespace {

class ImageLabelTest : public uitest::SceneTest {
protected:
    float glyphWidth() const { return uitest::manifestSize("ui_sz_0.png").width; }

    // The digit font on the scene; it records every text it draws.
    KVImageLabelSpriteFormated* digits(KVImageLabelSpriteTextAlignment alignment = KVImageLabelSpriteTextAlignmentLeft) {
        KVImageLabelSpriteFormated* label =
            RMUtilities::font_gk_number(KVImageLabelSpriteFileTypeImage, alignment, 6, 2);
        EXPECT_NE(label, nullptr);
        layer->addChild(label);
        return label;
    }
    static std::vector<float> xs(const KVImageLabelSprite* label) {
        std::vector<float> out;
        for (engine::Sprite* g : label->getGlyphs()) out.push_back(g->getPositionX());
        return out;
    }
};

TEST_F(ImageLabelTest, RowPositionsByAlignmentAndSpace) {
    const float w = glyphWidth();
    const float s = 4;
    struct Case {
        KVImageLabelSpriteTextAlignment alignment;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {KVImageLabelSpriteTextAlignmentLeft, {0, w + s}},
        {KVImageLabelSpriteTextAlignmentCenter, {-(w + s), 0}},
        {KVImageLabelSpriteTextAlignmentRight, {-2 * (w + s), -(w + s)}},
        {static_cast<KVImageLabelSpriteTextAlignment>(7), {-2 * (w + s), -(w + s)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        KVImageLabelSpriteFormated* label = digits();
        label->setTextWithSpace("12", s, KVImageLabelSpriteFileTypeImage, c.alignment);
        EXPECT_EQ(xs(label), c.expected);
        EXPECT_EQ(label->getContentSize(), engine::Size());
        EXPECT_EQ(label->getChildrenCount(), 2u);
        EXPECT_TRUE(label->getGlyphs().at(1)->isShowingFile("ui_sz_2.png"));
    }
}

TEST_F(ImageLabelTest, ShortTextsZeroTheStoredSpace) {
    KVImageLabelSpriteFormated* label = digits();
    for (const char* text : {"", "7"}) {
        SCOPED_TRACE(text);
        label->setTextWithSpace("12", 5, KVImageLabelSpriteFileTypeImage, KVImageLabelSpriteTextAlignmentLeft);
        EXPECT_EQ(label->getSpace(), 5);
        label->setTextWithSpace(text, 5, KVImageLabelSpriteFileTypeImage, KVImageLabelSpriteTextAlignmentLeft);
        EXPECT_EQ(label->getSpace(), 0);
        EXPECT_EQ(label->getImageLabelCount(), std::string(text).size());
    }
    label->KVImageLabelSprite::setText("34");
    EXPECT_EQ(xs(label), (std::vector<float>{0, glyphWidth()}));
}

TEST_F(ImageLabelTest, GlyphAnchorAppliesFromTheNextTextOn) {
    KVImageLabelSpriteFormated* label = digits();
    label->setText("5");
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getGlyphs().at(0)->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(static_cast<engine::Node*>(label)->getAnchorPoint(), Vec2::ZERO);
    label->setText("6");
    EXPECT_EQ(label->getGlyphs().at(0)->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(ImageLabelTest, TheSameTextTwiceRedrawsNothing) {
    KVImageLabelSpriteFormated* label = digits();
    label->setText("42");
    engine::Sprite* first = label->getGlyphs().at(0);
    label->setText("42");
    EXPECT_EQ(label->getGlyphs().at(0), first);
    label->setText("43");
    EXPECT_NE(label->getGlyphs().at(1)->getFileName(), "ui_sz_2.png");
}

TEST_F(ImageLabelTest, ColourGoesToTheGlyphsShownNow) {
    KVImageLabelSpriteFormated* label = digits();
    label->setText("12");
    label->setColor(engine::Color3B(255, 0, 0));
    EXPECT_EQ(label->getGlyphs().at(1)->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(label->getColor(), engine::Color3B::WHITE);
    label->setText("34");
    EXPECT_EQ(label->getGlyphs().at(0)->getColor(), engine::Color3B::WHITE);
}

TEST_F(ImageLabelTest, AnUnmappedCharacterIsLeftOut) {
    KVImageLabelSpriteFormated* label = digits();
    label->setText("1x2");
    EXPECT_EQ(label->getImageLabelCount(), 2u);
    EXPECT_TRUE(h.logContains("no picture for 'x'"));
    EXPECT_EQ(label->getText(), "1x2");
}

TEST_F(ImageLabelTest, CountsUpToTheTargetAndEndsOnIt) {
    KVImageLabelSpriteFormated* label = digits();
    label->setText("120", 1.0f);
    EXPECT_EQ(label->getText(), "120");  // the target, before the count shows it
    std::vector<long long> shown;
    for (int i = 0; i < 70; ++i) {
        h.step();
        shown.push_back(std::stoll(label->KVImageLabelSprite::getText()));
    }
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 120);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(label->getImageLabelCount(), 3u);
}

TEST_F(ImageLabelTest, ANewCountStartsFromThePreviousTarget) {
    KVImageLabelSpriteFormated* label = digits();
    label->setText("100", 1.0f);
    h.step(10);
    label->setText("50", 0.5f);
    auto* count = dynamic_cast<KVImageLabelSpriteFromTo*>(label->getActionByTag(KVImageLabelSpriteFormated::kCountActionTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getFrom(), 100);
    EXPECT_EQ(count->getTo(), 50);
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    h.stepSeconds(0.6f);
    EXPECT_EQ(label->KVImageLabelSprite::getText(), "50");
}

TEST_F(ImageLabelTest, DurationZeroIsAPlainSetAndMaxLengthIsKept) {
    KVImageLabelSpriteFormated* label = digits();
    label->setText("9", 0);
    EXPECT_EQ(label->KVImageLabelSprite::getText(), "9");
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(label->getMaxLength(), 6u);
    EXPECT_EQ(label->getRemainder(), 2u);
}

TEST_F(ImageLabelTest, NegativeValuesNeedAMinusPicture) {
    KVImageLabelSpriteFormated* label = digits();
    label->mapTextWithImageName("-", "ui_test/minus.png");
    label->setText("-5");
    ASSERT_EQ(label->getImageLabelCount(), 2u);
    EXPECT_TRUE(label->getGlyphs().at(0)->isShowingFile("ui_test/minus.png"));
}

TEST_F(ImageLabelTest, TheReverseCountsBack) {
    KVImageLabelSpriteFromTo* up = KVImageLabelSpriteFromTo::create(0.5f, 5, 10);
    KVImageLabelSpriteFromTo* down = up->reverse();
    EXPECT_EQ(down->getFrom(), 10);
    EXPECT_EQ(down->getTo(), 5);
    EXPECT_EQ(down->getDuration(), 0.5f);

    KVImageLabelSpriteFormated* label = digits();
    label->runAction(down);
    h.step();
    EXPECT_EQ(label->KVImageLabelSprite::getText(), "10");
    h.stepSeconds(0.6f);
    EXPECT_EQ(label->KVImageLabelSprite::getText(), "5");
}

TEST_F(ImageLabelTest, TheNumberFontMapsEveryDigit) {
    KVImageLabelSpriteFormated* label = digits(KVImageLabelSpriteTextAlignmentCenter);
    EXPECT_EQ(label->getAlignment(), KVImageLabelSpriteTextAlignmentCenter);
    EXPECT_EQ(label->getFileType(), KVImageLabelSpriteFileTypeImage);
    label->setText("0123456789");
    ASSERT_EQ(label->getImageLabelCount(), 10u);
    for (int d = 0; d <= 9; ++d)
        EXPECT_TRUE(label->getGlyphs().at(static_cast<size_t>(d))->isShowingFile("ui_sz_" + std::to_string(d) + ".png"));
}

} // namespace
