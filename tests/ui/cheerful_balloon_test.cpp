// The celebration balloons: where they start, when the owner is told, and that the scene
// beneath stays untouchable until then.
#include <vector>

#include "services/SizeDevice.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/UiTestKit.h"
#include "ui/RMPopLayer.h"
#include "ui/UI_CheerfulBalloon.h"

using engine::Vec2;

namespace {

class Owner : public UI_CheerfulBalloonDelegate {
public:
    void CheerfulBalloonActionEnd() override {
        ++told;
        popLayerPresentWhenTold = overlay && overlay->getPopLayer() && overlay->getPopLayer()->getParent() == overlay;
        balloonsGoneWhenTold = overlay ? overlay->getBalloonsGone() : -1;
    }
    UI_CheerfulBalloon* overlay = nullptr;
    int told = 0;
    bool popLayerPresentWhenTold = false;
    int balloonsGoneWhenTold = 0;
};

const char* const kFirstFrames[] = {"common/ui_qiqiu_1.png", "common/ui_qiqiu_3.png", "common/ui_qiqiu_5.png",
                                    "common/ui_qiqiu_7.png"};

class CheerfulBalloonTest : public uitest::SceneTest {
protected:
    CheerfulBalloonTest() {
        below = uitest::TouchRecorder::create();
        layer->addChild(below, 0);
        balloons = UI_CheerfulBalloon::create();
        owner.overlay = balloons;
        balloons->setCheerfulBalloonDelegate(&owner);
    }
    uitest::TouchRecorder* below = nullptr;
    UI_CheerfulBalloon* balloons = nullptr;
    Owner owner;
};

TEST_F(CheerfulBalloonTest, CheersOnceAndStartsFourBalloonsBelowTheScreen) {
    ASSERT_NE(balloons, nullptr);
    EXPECT_EQ(effectCount("cheer.mp3"), 1u);
    const auto& call = engine::AudioEngine::getInstance()->getCalls().back();
    EXPECT_FALSE(call.loop);
    EXPECT_EQ(call.pitch, 1.0f);
    EXPECT_EQ(call.pan, 0.0f);
    EXPECT_EQ(call.gain, 1.0f);

    auto sprites = balloons->getPopLayer()->getChildren();
    ASSERT_EQ(sprites.size(), 4u);
    const float xs[] = {89.6f, 224, 384, 550.4f};  // 0.14, 0.35, 0.60, 0.86 of 640
    for (size_t i = 0; i < 4; ++i) {
        auto* s = dynamic_cast<engine::Sprite*>(sprites.at(i));
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isShowingFile(kFirstFrames[i]));
        EXPECT_NEAR(s->getPositionX(), xs[i], 1e-3);
        EXPECT_EQ(s->getPositionY(), -100);
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 1.0f));
    }
}

TEST_F(CheerfulBalloonTest, FlapsAndRisesOutAtTheTop) {
    layer->addChild(balloons, 160);
    auto* third = dynamic_cast<engine::Sprite*>(balloons->getPopLayer()->getChildren().at(2));
    third->retain();
    EXPECT_TRUE(third->isShowingFile("common/ui_qiqiu_5.png"));
    h.step(9);  // past 0.1 s: the second picture
    EXPECT_TRUE(third->isShowingFile("common/ui_qiqiu_6.png"));
    h.stepSeconds(1.25f);  // the third balloon leaves 1.3 s after entering
    EXPECT_EQ(third->getParent(), nullptr);
    EXPECT_NEAR(third->getPositionY(), kSizeDevice.height + third->getContentSize().height, 1e-3);
    third->release();
}

TEST_F(CheerfulBalloonTest, TellsTheOwnerOnceAfterTheFourthBalloon) {
    layer->addChild(balloons, 160);
    const unsigned start = h.frames();
    ASSERT_TRUE(h.stepUntil([&] { return owner.told > 0; }, 300));
    const float seconds = static_cast<float>(h.frames() - start) / 60;
    EXPECT_NEAR(seconds, 1.7f, 2.0f / 60);
    EXPECT_EQ(owner.balloonsGoneWhenTold, 4);
    EXPECT_TRUE(owner.popLayerPresentWhenTold);
    EXPECT_EQ(balloons->getPopLayer(), nullptr);
    EXPECT_EQ(balloons->getChildrenCount(), 0u);
    EXPECT_EQ(balloons->getParent(), layer);  // the overlay itself stays
    h.stepSeconds(2);
    EXPECT_EQ(owner.told, 1);
}

TEST_F(CheerfulBalloonTest, NotToldBeforeTheLastBalloonLeaves) {
    layer->addChild(balloons, 160);
    h.stepSeconds(1.6f);  // the first three are gone
    EXPECT_EQ(balloons->getBalloonsGone(), 3);
    EXPECT_EQ(owner.told, 0);
}

TEST_F(CheerfulBalloonTest, TouchesAreBlockedUntilTheOwnerIsTold) {
    layer->addChild(balloons, 160);
    while (owner.told == 0 && h.frames() < 400) {
        h.tap({320, 480});  // two frames each
        if (owner.told == 0) {
            EXPECT_EQ(below->began, 0);
        }
    }
    ASSERT_EQ(owner.told, 1);
    h.tap({320, 480});
    EXPECT_GE(below->began, 1);
}

TEST_F(CheerfulBalloonTest, WithoutAnOwnerTheScreenStaysBlocked) {
    balloons->setCheerfulBalloonDelegate(nullptr);
    layer->addChild(balloons, 160);
    h.stepSeconds(2);
    EXPECT_EQ(balloons->getBalloonsGone(), 4);
    EXPECT_NE(balloons->getPopLayer(), nullptr);
    h.tap({320, 480});
    EXPECT_EQ(below->began, 0);
}

// An owner that takes the overlay down while it is told, as a scene that leaves at once may.
class LeavingOwner : public UI_CheerfulBalloonDelegate {
public:
    void CheerfulBalloonActionEnd() override { overlay->removeFromParent(); }
    UI_CheerfulBalloon* overlay = nullptr;
};

TEST_F(CheerfulBalloonTest, TheOwnerMayRemoveTheOverlayWhileTold) {
    LeavingOwner leaving;
    leaving.overlay = balloons;
    balloons->setCheerfulBalloonDelegate(&leaving);
    layer->addChild(balloons, 160);
    h.stepSeconds(2);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

} // namespace
