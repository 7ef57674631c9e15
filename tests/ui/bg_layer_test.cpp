// The background layer's cover scale and placement, and the screen utilities (touch position,
// platform and GPU tests, language).
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Configuration.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/UiTestKit.h"
#include "ui/RMBgLayer.h"
#include "ui/RMUtilities.h"

using engine::Application;
using engine::Size;
using engine::Vec2;

namespace {

TEST(BgLayerTest, CoversTheWindowWithTheLargerRatio) {
    struct Case {
        Size window;
        float scale;
    };
    const Size picture = uitest::manifestSize("ui_test/background.png");  // the 640 x 960 picture
    const Case cases[] = {
        {{640, 1136}, 1136.0f / picture.height},  // fills the height, sides cut off
        {{768, 960}, 768.0f / picture.width},     // fills the width, top and bottom cut off
        {picture, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width);
        engine::testing::Harness h(uitest::options(c.window));
        RMBgLayer* bg = RMBgLayer::layerWithFile("ui_test/background.png");
        ASSERT_NE(bg, nullptr);
        engine::Sprite* sprite = bg->getBackgroundSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), bg);
        EXPECT_FLOAT_EQ(sprite->getScale(), c.scale);
        EXPECT_EQ(sprite->getPosition(), Vec2(c.window.width / 2, c.window.height / 2));
        EXPECT_GE(sprite->getContentSize().width * sprite->getScale(), c.window.width - 0.01f);
        EXPECT_GE(sprite->getContentSize().height * sprite->getScale(), c.window.height - 0.01f);
        EXPECT_FLOAT_EQ(RMBgLayer::calculateFillScaleTimes(picture), c.scale);
    }
}

TEST(BgLayerTest, ScaleForATallerWindow) {
    engine::testing::Harness h(uitest::options({640, 1136}));
    EXPECT_NEAR(RMBgLayer::calculateFillScaleTimes(Size(640, 960)), 1.1833f, 1e-4);
}

TEST(BgLayerTest, AMissingPictureGivesNoLayer) {
    engine::testing::Harness h(uitest::options());
    EXPECT_EQ(RMBgLayer::layerWithFile("ui_test/missing.png"), nullptr);
    EXPECT_EQ(RMBgLayer::layerWithTexture(nullptr), nullptr);
}

TEST(BgLayerTest, TheTextureComesFromTheCacheAndCanBeSwapped) {
    engine::testing::Harness h(uitest::options());
    RMBgLayer* bg = RMBgLayer::layerWithFile("ui_test/background.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getBackgroundTexture(), engine::TextureCache::getInstance()->getTextureForKey("ui_test/background.png"));
    bg->setBackground("ui_test/tall.png");
    EXPECT_TRUE(bg->getBackgroundSprite()->isShowingFile("ui_test/tall.png"));
}

class UtilitiesTest : public uitest::SceneTest {};

TEST_F(UtilitiesTest, PointInANodesSpace) {
    auto* node = engine::Node::create();
    node->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    node->setPosition(100, 50);
    layer->addChild(node);

    engine::Touch touch;
    touch.setTouchInfo(0, h.toView({150, 80}), {150, 80});
    EXPECT_EQ(RMUtilities::getPointInParentNode(&touch, node), Vec2(50, 30));

    node->setScale(2);
    EXPECT_EQ(RMUtilities::getPointInParentNode(&touch, node), Vec2(25, 15));
    EXPECT_EQ(RMUtilities::getPointInParentNode(&touch, nullptr), Vec2(150, 80));
}

TEST_F(UtilitiesTest, PointFollowsTheViewNotTheStoredDesignPoint) {
    // The view location is what counts: a frame twice the design size halves it.
    h.director()->getOpenGLView()->setFrameSize(1280, 1920);
    engine::Touch touch;
    touch.setTouchInfo(0, Vec2(300, 1920 - 160), Vec2(0, 0));
    EXPECT_EQ(RMUtilities::getPointInParentNode(&touch, nullptr), Vec2(150, 80));
}

TEST_F(UtilitiesTest, HighRetinaImagesByPlatform) {
    struct Case {
        Application::Platform platform;
        float frameWidth;
        bool show;    // isShowHighRetinaImages
        bool should;  // shouldShowHighRetinaImages
    };
    const Case cases[] = {
        {Application::Platform::OS_ANDROID, 320, false, false},
        {Application::Platform::OS_ANDROID, 1536, false, false},
        {Application::Platform::OS_IPHONE, 320, false, false},
        {Application::Platform::OS_IPHONE, 640, true, true},
        {Application::Platform::OS_IPAD, 320, true, true},
        {Application::Platform::OS_LINUX, 640, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform) * 10000 + static_cast<int>(c.frameWidth));
        Application::setTargetPlatformForTesting(c.platform);
        h.director()->getOpenGLView()->setFrameSize(c.frameWidth, c.frameWidth * 1.5f);
        EXPECT_EQ(RMUtilities::isShowHighRetinaImages(), c.show);
        EXPECT_EQ(RMUtilities::shouldShowHighRetinaImages(), c.should);
    }
}

TEST_F(UtilitiesTest, GlVersionNeedsBothNpotAndPvrtc) {
    auto* config = engine::Configuration::getInstance();
    for (int bits = 0; bits < 4; ++bits) {
        config->setSupportsNPOT(bits & 1);
        config->setSupportsPVRTC(bits & 2);
        EXPECT_EQ(RMUtilities::isGlVersionCorrect(), bits == 3) << bits;
    }
}

TEST_F(UtilitiesTest, LanguageIsAlwaysEnglish) {
    Application::setCurrentLanguageForTesting(engine::LanguageType::FRENCH);
    EXPECT_EQ(RMUtilities::getCurrentLanguage(), engine::LanguageType::ENGLISH);
    EXPECT_EQ(RMUtilities::intToString(-42), "-42");
}

} // namespace
