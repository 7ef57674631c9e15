// One label of each kind, drawn: TrueType, the system font with Chinese, and the bitmap font
// aligned left, centre and right, tinted and scaled.
#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "SceneRenderFixture.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

class LabelGolden : public SceneRenderFixture {
protected:
    // Labels at content scale 1, one pixel a unit, so text is drawn at its size.
    void SetUp() override { setUpView(480, 640, 480, 640, 1); }
    void TearDown() override {
        BMFontConfiguration::purgeCache();
        SceneRenderFixture::TearDown();
    }
};

TEST_F(LabelGolden, OneLabelOfEachKind) {
    scene->addChild(LayerColor::create(Color4B(40, 40, 60, 255)));
    Label* ttf = Label::createWithTTF("TrueType label", LQT_TEST_TTF, 36);
    ASSERT_NE(ttf, nullptr);
    ttf->setPosition(240, 590);
    scene->addChild(ttf);
    Label* cjk = Label::createWithSystemFont("系统字体 System 你好", "Helvetica", 30);
    ASSERT_NE(cjk, nullptr);
    cjk->setPosition(240, 520);
    cjk->setColor(Color3B(255, 220, 120));
    scene->addChild(cjk);
    Label* boxed = Label::createWithTTF("right in a box", LQT_TEST_TTF, 20, Size(300, 60), TextHAlignment::RIGHT,
                                        TextVAlignment::BOTTOM);
    ASSERT_NE(boxed, nullptr);
    boxed->setPosition(240, 440);
    scene->addChild(boxed);
    LayerColor* box = LayerColor::create(Color4B(255, 255, 255, 40), 300, 60);
    box->setPosition(240 - 150, 440 - 30);
    scene->addChild(box);

    const struct {
        TextHAlignment align;
        float y;
        Color3B colour;
    } bitmap[] = {
        {TextHAlignment::LEFT, 330, Color3B(255, 255, 255)},
        {TextHAlignment::CENTER, 220, Color3B(120, 255, 160)},
        {TextHAlignment::RIGHT, 110, Color3B(255, 120, 120)},
    };
    for (const auto& b : bitmap) {
        Label* l = Label::createWithBMFont("demo/fonts/demo_font.fnt", "Bitmap 0123\nTo line two", b.align);
        ASSERT_NE(l, nullptr);
        l->setColor(b.colour);
        l->setPosition(240, b.y);
        scene->addChild(l);
    }
    Label* scaled = Label::createWithBMFont("demo/fonts/demo_font.fnt", "0123456789m");
    scaled->setAnchorPoint(Vec2(0, 0));
    scaled->setPosition(10, 10);
    scaled->setScale(1.5f);
    scene->addChild(scaled);
    EXPECT_TRUE(matchesGolden("labels", frame(), width, height));
}
