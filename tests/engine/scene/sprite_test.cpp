// Sprites: content size is pixels / content scale, factories fail softly, setTexture's two
// forms, sprite frames, and the file a picture came from.
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

class SpriteTest : public ::testing::Test {
protected:
    std::string picture(const std::string& name, int w, int h) {
        return testpics::writePng(harness.writablePath(), name, w, h);
    }
    engine::testing::Harness harness;
};

TEST_F(SpriteTest, ContentSizeIsPixelsOverTheContentScaleFactor) {
    const std::string path = picture("bg.png", 320, 480);
    const struct {
        float factor;
        Size expected;
    } cases[] = {{1, {320, 480}}, {0.5f, {640, 960}}, {2, {160, 240}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        Director::getInstance()->setContentScaleFactor(c.factor);
        Sprite* s = Sprite::create(path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.expected);
        EXPECT_EQ(s->getTextureRectInPixels().size, Size(320, 480));
    }
}

TEST_F(SpriteTest, AMissingPictureGivesNullAndOneLogLine) {
    harness.clearLog();
    EXPECT_EQ(Sprite::create("nowhere/missing picture.png"), nullptr);
    EXPECT_EQ(harness.logCount("missing picture.png"), 1u);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no such frame"), nullptr);
    EXPECT_TRUE(harness.logContains("\"no such frame\""));  // a frame name that misses says so
}

TEST_F(SpriteTest, NamesWithSpacesLoad) {
    Sprite* s = Sprite::create(picture("jiantou 2.png", 4, 4));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isShowingFile("jiantou 2.png"));
}

TEST_F(SpriteTest, EmptySpriteHasNoSize) {
    Sprite* s = Sprite::create();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size::ZERO);
    EXPECT_EQ(s->getTexture(), nullptr);
}

TEST_F(SpriteTest, SetTextureByFileResetsTheRectButByTextureKeepsIt) {
    const std::string small = picture("small.png", 10, 20);
    const std::string big = picture("big.png", 40, 60);
    Sprite* s = Sprite::create(small, Rect(0, 0, 5, 5));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(5, 5));

    Texture2D* bigTexture = TextureCache::getInstance()->addImage(big);
    s->setTexture(bigTexture);
    EXPECT_EQ(s->getContentSize(), Size(5, 5));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 5, 5));
    EXPECT_TRUE(s->isShowingFile("big.png"));

    s->setTexture(small);
    EXPECT_EQ(s->getContentSize(), Size(10, 20));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 10, 20));
    EXPECT_TRUE(s->isShowingFile("small.png"));
    EXPECT_FALSE(s->isShowingFile("big.png"));

    s->setTexture(std::string("gone.png"));  // missing: the old picture stays
    EXPECT_TRUE(s->isShowingFile("small.png"));
}

TEST_F(SpriteTest, ARectWiderThanTheTextureIsKept) {
    Sprite* s = Sprite::create(picture("tile.png", 16, 16), Rect(0, 0, 640, 16));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(640, 16));
}

TEST_F(SpriteTest, SpriteFramesSetTextureRectAndSize) {
    Director::getInstance()->setContentScaleFactor(0.5f);
    const std::string sheet = picture("sheet.png", 64, 32);
    SpriteFrame* frame = SpriteFrame::create(sheet, Rect(32, 0, 32, 16));
    ASSERT_NE(frame, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "right half");

    Sprite* s = Sprite::createWithSpriteFrameName("right half");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getTextureRectInPixels(), Rect(32, 0, 32, 16));
    EXPECT_TRUE(s->isShowingFile("sheet.png"));
    EXPECT_EQ(s->getSpriteFrameName(), "right half");
    EXPECT_TRUE(s->isFrameDisplayed(frame));

    Sprite* other = Sprite::create(picture("other.png", 8, 8));
    other->setSpriteFrame(frame);
    EXPECT_TRUE(other->isShowingFile("sheet.png"));
    EXPECT_EQ(other->getContentSize(), Size(64, 32));
}

TEST_F(SpriteTest, TheHarnessFindsASpriteByItsPicture) {
    Scene* scene = Scene::create();
    Sprite* t = Sprite::create(picture("ok.png", 4, 4));
    scene->addChild(t);
    harness.runWithScene(scene);
    harness.step();
    EXPECT_EQ(harness.findSpriteByFile("ok.png"), t);
    EXPECT_EQ(harness.findSpriteByFile("ko.png"), nullptr);
}

TEST_F(SpriteTest, DrawsItsQuadWithOpacityAndColour) {
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create(picture("quad.png", 20, 10));
    s->setPosition(100, 100);
    s->setOpacity(100);
    s->setColor(Color3B(10, 20, 30));
    scene->addChild(s);
    harness.runWithScene(scene);
    harness.step();
    ASSERT_EQ(harness.renderer().lastFrame().size(), 1u);
    const auto& drawn = harness.renderer().lastFrame()[0];
    EXPECT_EQ(drawn.bounds(), Rect(90, 95, 20, 10));
    EXPECT_EQ(drawn.color, Color4B(10, 20, 30, 100));
    EXPECT_NE(drawn.texturePath.find("quad.png"), std::string::npos);
}

} // namespace
