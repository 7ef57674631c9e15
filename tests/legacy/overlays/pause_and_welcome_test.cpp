// The pause menu (back, home, the share of the share nodes through the share sheet, taps outside)
// and the welcome talk (its pictures, the entrance, one close per touch, the delegate).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "legacy/pause/UI_PauseMenuLayer.h"
#include "legacy/welcome/UI_WelcomePeopleTalk.h"
#include "services/GameSharedService.h"
#include "tests/ui/WidgetTestKit.h"

namespace {

using PauseMenuTest = uitest::WidgetTest;

// One menu goes through the whole sequence: home, two shares, a tap outside and then back. Every
// step before the last must leave it in the scene, because the next step needs it there.
TEST_F(PauseMenuTest, HomeOnlyClicksShareSendsTheSavedPictureEachTimeBackCloses) {
    auto* menu = UI_PauseMenuLayer::create(nullptr);
    ASSERT_NE(menu, nullptr);
    engine::RefGuard keep(menu);
    scene->addChild(menu, 50);
    h.step(15);
    h.tapNode(h.findSpriteByFile("ui_tk_home_1.png"));
    EXPECT_EQ(effectCount("sub_button.mp3"), 1u);
    // Home plays the click sound and does no more: nothing reaches the Java side and the menu
    // stays up.
    EXPECT_TRUE(testkit::JavaCallLog::calls().empty());
    EXPECT_EQ(menu->getParent(), scene);

    // The log is not cleared between rounds, so the number of share calls must equal n, first 1
    // and then 2. The last entry is the one made by this round's tap.
    for (size_t n = 1; n <= 2; ++n) {
        h.tapNode(h.findSpriteByFile("ui_tk_share_1.png"));
        // The result is read two frames after the tap, once the picture has been written and the
        // share sheet called with its path.
        h.step(2);
        const auto shares = testkit::JavaCallLog::callsOf("PXJni", "showNativeShareUI");
        ASSERT_EQ(shares.size(), n);
        EXPECT_EQ(shares.back().arg(0), "");
        EXPECT_EQ(shares.back().arg(1), h.writablePath() + "screen.png");
        EXPECT_TRUE(std::filesystem::exists(h.writablePath() + "screen.png"));
        EXPECT_EQ(menu->getParent(), scene);
    }
    h.tap({10, 10});
    EXPECT_EQ(menu->getParent(), scene) << "a tap outside the board closes nothing";
    // Back takes the menu out during the tap itself, with no further frame needed. The guard above
    // keeps the menu valid for the parent check.
    h.tapNode(h.findSpriteByFile("ui_gban_1.png"));
    EXPECT_EQ(menu->getParent(), nullptr);
}

// Counts the closing calls, so a test can tell one call from none or from several.
struct Listener : UI_WelcomePeopleTalkDelegate {
    void closeLevelTipAlert() override { ++told; }
    int told = 0;
};

// The person's number picks the portrait, while the two flags pick the text. When `unlocked` is
// set the third text is used whatever `first` says; otherwise `first` chooses between the first
// and second texts. The text's x is a fraction of the bubble's width, 0.53 for the first text and
// 0.52 for the others.
TEST_F(PauseMenuTest, WelcomeTalkPicksItsPicturesAndPlacesTheBubbleOnThePortrait) {
    struct Case {
        int people;
        bool first, unlocked;
        const char* text;
        float share;
    };
    const Case cases[] = {
        {1, true, false, "MiniGameTip/ui_dhnr1.png", 0.53f},
        {1, false, false, "MiniGameTip/ui_dhnr2.png", 0.52f},
        {2, true, true, "MiniGameTip/ui_dhnr3.png", 0.52f},
        {3, false, true, "MiniGameTip/ui_dhnr3.png", 0.52f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* talk = UI_WelcomePeopleTalk::create(c.people, c.first, c.unlocked);
        ASSERT_NE(talk, nullptr);
        scene->addChild(talk, 50);
        EXPECT_EQ(talk->getPortrait()->getFileName(), "ui_smtr_" + std::to_string(c.people) + ".png");
        EXPECT_EQ(talk->getText()->getFileName(), c.text);
        const engine::Size bs = talk->getBubble()->getContentSize();
        EXPECT_FLOAT_EQ(talk->getText()->getPosition().x, c.share * bs.width);
        // Slides in over 0.3 s; then the bubble grows from the portrait's (234, 408).
        EXPECT_FLOAT_EQ(talk->getPortrait()->getPosition().x, -320);
        // This covers the 0.3 s slide and the bubble's growth after it, so the checks below see
        // the resting layout.
        h.stepSeconds(0.65f);
        const engine::Sprite* portrait = talk->getPortrait();
        EXPECT_FLOAT_EQ(portrait->getPosition().x, 0.45f * portrait->getContentSize().width);
        EXPECT_FLOAT_EQ(talk->getBubble()->getScale(), 1.0f);
        // Both points are converted to world space so that they can be compared whatever node each
        // one belongs to. The bubble's local (0, 0) must land on the portrait's (234, 408), within
        // a small tolerance for the float conversions.
        const engine::Vec2 corner = portrait->convertToWorldSpace(engine::Vec2(234, 408));
        const engine::Vec2 bubble = talk->getBubble()->convertToWorldSpace(engine::Vec2(0, 0));
        EXPECT_NEAR(bubble.x, corner.x, 1e-3);
        EXPECT_NEAR(bubble.y, corner.y, 1e-3);
        talk->removeFromParent();
    }
}

TEST_F(PauseMenuTest, WelcomeTalkClosesOnTheFirstTouchAndTellsOnce) {
    for (float touchAt : {0.1f, 1.0f}) {  // during the slide-in, and once it is all shown
        SCOPED_TRACE(touchAt);
        uitest::TouchRecorder* below = uitest::TouchRecorder::create();
        scene->addChild(below, 1);
        auto* talk = UI_WelcomePeopleTalk::create(1, true, false);
        ASSERT_NE(talk, nullptr);
        // Declared before the guard, so it is destroyed after it and outlives the reference held
        // on the talk.
        Listener listener;
        talk->setWelcomePlepleTalkDelegate(&listener);
        engine::RefGuard keep(talk);
        scene->addChild(talk, 50);
        h.stepSeconds(touchAt);
        // This is one whole touch with a move in it, followed by a separate tap. The count must
        // still be 1 after both, so neither the rest of the first touch nor the second one closes
        // the talk again.
        h.touchDown({300, 300});
        h.touchMove({320, 330});
        h.touchUp({320, 330});
        h.tap({100, 100});
        h.stepSeconds(1);
        EXPECT_EQ(talk->getParent(), nullptr);
        EXPECT_EQ(listener.told, 1);
        below->removeFromParent();
    }
    // Without a delegate a touch only removes it.
    auto* talk = UI_WelcomePeopleTalk::create(2, false, false);
    engine::RefGuard keep(talk);
    scene->addChild(talk, 50);
    h.step();
    // No delegate was set on this talk, so closing has to cope with a null one. Two frames are
    // enough for it to leave.
    h.tap({320, 480});
    h.step(2);
    EXPECT_EQ(talk->getParent(), nullptr);
}

} // namespace
