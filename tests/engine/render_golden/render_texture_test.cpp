// Render to texture: a list of nodes drawn at their place in the scene into a window-sized
// picture, saved as a PNG after the frame's draw, with failures reported as failures.
#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "../platform/TempDir.h"
#include "GoldenImage.h"
#include "SceneRenderFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using engine::testing::LogCapture;

using namespace engine;

class RenderTextureTest : public SceneRenderFixture {
protected:
    void SetUp() override {
        SceneRenderFixture::SetUp();
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override {
        FileUtils::getInstance()->setWritablePath("");
        SceneRenderFixture::TearDown();
    }
    TempDir dir;
};

TEST_F(RenderTextureTest, SavesTheListedNodesAtTheirPlaceAfterTheFrame) {
    // Background and content are drawn; the button layer is left out of the list.
    Layer* background = Layer::create();
    Sprite* bg = Sprite::create("demo/background.png");
    bg->setAnchorPoint(Vec2(0, 0));
    background->addChild(bg);
    scene->addChild(background);
    Layer* content = Layer::create();
    content->setPosition(40, 60);  // the content's place includes its parent's offset
    Sprite* star = Sprite::create("demo/sprite_star.png");
    star->setPosition(200, 500);
    star->setRotation(20);
    content->addChild(star);
    Sprite* ball = Sprite::create("demo/sprite_ball.png");
    ball->setPosition(400, 300);
    ball->setScale(1.5f);
    content->addChild(ball);
    scene->addChild(content);
    Layer* buttons = Layer::create();
    LayerColor* button = LayerColor::create(Color4B(255, 0, 0, 255), 200, 100);
    button->setPosition(220, 40);
    buttons->addChild(button);
    scene->addChild(buttons);
    frame();

    RenderTexture* rt = RenderTexture::create(640.9f, 960.2f);  // whole units
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getSizeInUnits(), Size(640, 960));
    EXPECT_EQ(rt->getPixelsWide(), 320);  // units times the content scale 0.5
    EXPECT_EQ(rt->getPixelsHigh(), 480);
    RefGuard hold(rt);
    rt->begin();
    rt->visitNodes({background, content});
    rt->end();
    std::string saved;
    int calls = 0;
    ASSERT_TRUE(rt->saveToFile("screen.png", true, [&](RenderTexture* who, const std::string& path) {
        EXPECT_EQ(who, rt);
        saved = path;
        ++calls;
    }));
    EXPECT_EQ(calls, 0) << "the save waits for the frame's draw";
    const Vec2 starBefore = star->getPosition();
    frame();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(saved, dir.path() + "screen.png");
    EXPECT_EQ(star->getPosition(), starBefore);
    EXPECT_EQ(star->getParent(), content);

    Image png;
    ASSERT_TRUE(png.initWithImageFile(saved));
    ASSERT_EQ(png.getWidth(), 320);
    ASSERT_EQ(png.getHeight(), 480);
    std::vector<uint8_t> px(png.getData(), png.getData() + png.getDataLen());
    // No red button; the ball's centre lands at its world place (440, 360) -> pixel (220, 300).
    EXPECT_EQ(pixel(px, 320, 160, 460) >> 8, 0x3a6ea5u);
    EXPECT_EQ(pixel(px, 320, 220, 300 - 20) >> 8, 0xe4572eu);
    EXPECT_TRUE(matchesGolden("render_texture_nodes", px, 320, 480));
}

TEST_F(RenderTextureTest, StartsTransparentKeepsWhatItHoldsAndCanBeCleared) {
    RenderTexture* rt = RenderTexture::create(640, 960);
    ASSERT_NE(rt, nullptr);
    RefGuard hold(rt);
    LayerColor* left = LayerColor::create(Color4B(0, 255, 0, 255), 320, 960);
    LayerColor* right = LayerColor::create(Color4B(0, 0, 255, 128), 320, 960);
    right->setPosition(320, 0);
    RefGuard l(left), r(right);
    rt->begin();
    rt->end();
    frame();
    EXPECT_EQ(rt->getTexture()->getPixelRGBA(10, 10), 0u) << "a new picture is fully transparent";
    rt->begin();
    rt->visitNode(left);
    rt->end();
    rt->begin();  // no clearing: the left half stays
    rt->visitNode(right);
    rt->end();
    frame();
    EXPECT_EQ(rt->getTexture()->getPixelRGBA(10, 10), 0x00ff00ffu);
    EXPECT_EQ(rt->getTexture()->getPixelRGBA(300, 10) & 0xff, 128u);
    rt->beginWithClear(1, 1, 1, 1);
    rt->end();
    frame();
    EXPECT_EQ(rt->getTexture()->getPixelRGBA(10, 10), 0xffffffffu);
}

TEST_F(RenderTextureTest, EmptyListStillWritesATransparentPictureAndCallsBack) {
    RenderTexture* rt = RenderTexture::create(640, 960);
    RefGuard hold(rt);
    rt->begin();
    rt->end();
    std::string saved = "unset";
    ASSERT_TRUE(rt->saveToFile("shots/empty.png", true, [&](RenderTexture*, const std::string& p) { saved = p; }));
    frame();
    ASSERT_EQ(saved, dir.path() + "shots/empty.png");
    Image png;
    ASSERT_TRUE(png.initWithImageFile(saved));
    EXPECT_EQ(png.getData()[3], 0);
}

TEST_F(RenderTextureTest, FailedWriteIsReportedAsAFailure) {
    // The writable directory is a plain file: nothing can be written under it.
    const std::string blocker = dir.write("blocker", "x");
    FileUtils::getInstance()->setWritablePath(blocker);
    RenderTexture* rt = RenderTexture::create(64, 64);
    RefGuard hold(rt);
    LogCapture log;
    std::string saved = "unset";
    int calls = 0;
    ASSERT_TRUE(rt->saveToFile("screen.png", true, [&](RenderTexture*, const std::string& p) {
        saved = p;
        ++calls;
    }));
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(saved, "") << "a failed write must not hand out a path";
    EXPECT_GE(log.count(), 1u);
}

TEST_F(RenderTextureTest, RefusesBadSizesAndNames) {
    EXPECT_EQ(RenderTexture::create(0.5f, 100), nullptr);
    EXPECT_EQ(RenderTexture::create(100, -3), nullptr);
    RenderTexture* rt = RenderTexture::create(10, 10);
    RefGuard hold(rt);
    for (const char* bad : {"", "/etc/x.png", "../up.png", "a/../../b.png", "dir/"})
        EXPECT_FALSE(rt->saveToFile(bad)) << bad;
}
