// How the hub is opened: the story scenes' gift button through the hook the start-up sets
// (the hub of MiniGameMainPage::scene(4, false), so the prop record goes), and the screens
// under the hub getting back untouched when it closes.
#include <gtest/gtest.h>

#include "app/GameSceneHooks.h"
#include "engine/scene/MenuItemImage.h"
#include "minigames/framework/MiniGamePropInfo.h"
#include "tests/minigames/support/MiniGameTestKit.h"
#include "ui/RMBaseScene.h"
#include "ui/SceneHooks.h"

namespace {

class StoryScreen : public RMBaseScene {
public:
    static StoryScreen* create() { return engine::createWithInit<StoryScreen>(); }
};

class HookTest : public minigametest::MiniGameTest {
protected:
    HookTest() { installGameSceneHooks(); }
    ~HookTest() override { SceneHooks::setMiniGameHubMaker(nullptr); }
};

TEST_F(HookTest, TheGiftButtonPushesAHubThatDropsThePropRecordAndCloseGivesTheStoryBack) {
    MiniGameSharedService::getGameInstance()->setPropInfoNode(MiniGamePropInfo::create("prop.png", "PROP"));
    engine::Scene* story = engine::Scene::create();
    StoryScreen* screen = StoryScreen::create();
    story->addChild(screen);
    engine::MenuItemImage* gift = screen->addMiniGameButton(screen);
    ASSERT_NE(gift, nullptr);
    gift->getParent()->setPosition(200, 300);
    show(story);
    h.stepSeconds(1);
    h.tap({200, 300});
    h.step(2);
    ASSERT_EQ(depth(), 2u);
    EXPECT_NE(hub(), nullptr);
    EXPECT_EQ(MiniGameSharedService::getGameInstance()->getPropInfoNode(), nullptr) << "(4, false)";
    EXPECT_FALSE(h.logContains("the mini-game hub is not available yet"));

    h.tapNode(hub()->getCloseButton());
    h.stepSeconds(0.7f);
    ASSERT_EQ(depth(), 1u);
    EXPECT_EQ(h.runningScene(), story);
    EXPECT_EQ(story->childrenInOrder().front(), screen) << "the story scene as it was";
}

TEST_F(HookTest, TheHookMakesANewHubEachTime) {
    engine::Scene* first = SceneHooks::makeMiniGameHub();
    engine::Scene* second = SceneHooks::makeMiniGameHub();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(h.findFirst<MiniGameMainPage>(first), nullptr);
}

} // namespace
