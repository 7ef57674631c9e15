// The hint marker's two loops and flag, and the spa element's flags.
#include "engine/actions/Action.h"
#include "story/navigation/LQT_Element.h"
#include "story/navigation/LQT_PromptSp.h"
#include "tests/story/navigation/NavigationTestKit.h"

using engine::Vec2;

namespace {

class HintSpritesTest : public navtest::NavigationTest {
protected:
    HintSpritesTest() {
        scene = engine::Scene::create();
        show(scene);
    }
    engine::Scene* scene = nullptr;
};

TEST_F(HintSpritesTest, FactoriesStartShownAndMissingPicturesGiveNull) {
    LQT_PromptSp* marker = LQT_PromptSp::spriteWithFileName("common/ui_finger.png");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->getShow());
    marker->setShow(false);
    EXPECT_FALSE(marker->getShow());

    LQT_Element* element = LQT_Element::spriteWithFileName("common/tool_tip.png");
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->getShow());
    EXPECT_TRUE(element->getIsLeft());
    EXPECT_FALSE(element->getHaveChild());

    EXPECT_EQ(LQT_PromptSp::spriteWithFileName("common/no_such_hint.png"), nullptr);
    EXPECT_EQ(LQT_Element::spriteWithFileName("common/no_such_hint.png"), nullptr);
}

TEST_F(HintSpritesTest, TheBlinkLoopRepeatsEverySecondForever) {
    LQT_PromptSp* marker = LQT_PromptSp::spriteWithFileName("common/ui_jt.png");
    scene->addChild(marker);
    marker->setOpacity(0);
    marker->promptPlayBlinkAnimation();
    h.step();  // the loop's first frame shows its start
    // (seconds into the cycle, opacity); every cycle alike.
    const std::pair<float, int> cycle[] = {{0.3f, 255}, {0.4f, 255}, {0.9f, 0}, {1.0f, 0}};
    for (int round = 0; round < 3; ++round) {
        float at = 0;
        for (auto [seconds, opacity] : cycle) {
            h.stepSeconds(seconds - at);
            at = seconds;
            EXPECT_EQ(marker->getOpacity(), opacity) << "round " << round << " at " << seconds;
        }
    }
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1u);
}

TEST_F(HintSpritesTest, TheFingerTiltsSlidesAndJumpsBack) {
    LQT_PromptSp* finger = LQT_PromptSp::spriteWithFileName("common/ui_finger.png");
    scene->addChild(finger);
    const Vec2 from(100, 200), to(400, 500);
    finger->setPosition(from);
    finger->promptPlayMoveAnimaton(from, to);
    EXPECT_EQ(finger->getAnchorPoint(), Vec2(0, 1));
    h.step();  // the loop's first frame shows its start
    struct Moment {
        float seconds;  // into the cycle
        float rotation;
        Vec2 position;
    };
    const Moment cycle[] = {
        {0.2f, -15, from}, {0.3f, -15, from}, {0.9f, -15, to}, {1.2f, -15, to}, {1.25f, 0, from}, {1.45f, 0, from},
    };
    for (int round = 0; round < 2; ++round) {
        float at = 0;
        for (const Moment& m : cycle) {
            h.stepSeconds(m.seconds - at);
            at = m.seconds;
            SCOPED_TRACE(testing::Message() << "round " << round << " at " << m.seconds);
            EXPECT_NEAR(finger->getRotation(), m.rotation, 1e-3);
            EXPECT_NEAR(finger->getPositionX(), m.position.x, 1e-3);
            EXPECT_NEAR(finger->getPositionY(), m.position.y, 1e-3);
        }
    }
}

} // namespace
