// The title: its widgets on a 2:3 and on a taller screen, the play button's way in, the music
// switch, play leading to the map, and the mini-games button pushing the mini-game hub.
#include <string>
#include <vector>

#include "ui/promo/RM8822wSprite.h"
#include "ui/promo/RMAddShortcutSprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameMainPage.h"
#include "minigames/framework/MiniGamePropInfo.h"
#include "minigames/framework/MiniGameSharedService.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/story/navigation/NavigationTestKit.h"
#include "ui/RMBgLayer.h"

using engine::Vec2;

namespace {

using uitest::manifestSize;

void expectAt(const engine::Node* node, Vec2 expected, const char* what) {
    ASSERT_NE(node, nullptr) << what;
    const Vec2 p = node->getPosition();
    EXPECT_NEAR(p.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(p.y, expected.y, 1e-3) << what;
}

// The item of the menu whose picture came from `file`.
engine::MenuItemImage* itemShowing(engine::testing::Harness& h, const char* file) {
    for (engine::Node* n : h.findAll([](engine::Node* n) { return dynamic_cast<engine::MenuItemImage*>(n); })) {
        auto* item = static_cast<engine::MenuItemImage*>(n);
        auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        if (normal && normal->isShowingFile(file)) return item;
    }
    return nullptr;
}

class TitleLayoutTest : public navtest::NavigationTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    TitleLayoutTest() : NavigationTest(GetParam()) {}
};

TEST_P(TitleLayoutTest, WidgetsKeepToTheirEdges) {
    const float W = GetParam().width, H = GetParam().height;
    show(LQT_StartScene::scene());
    auto* title = screen<LQT_StartScene>();
    ASSERT_NE(title, nullptr);

    const engine::Sprite* logo = title->getLogo();
    expectAt(logo, {W / 2, 0.95f * H}, "logo");
    EXPECT_EQ(logo->getAnchorPoint(), Vec2(0.5f, 1));

    const engine::Size battery = manifestSize("ui_battery_icon.png");
    expectAt(itemShowing(h, "ui_battery_icon.png"), {W / 2, H - battery.height / 2}, "battery");
    const engine::Size mini = manifestSize("common/pt_play4.png");
    expectAt(title->getMiniGamesButton(), {mini.width / 2, mini.height / 2}, "mini-games");
    const engine::Size music = manifestSize("ui_music_1.png");
    expectAt(title->getMusicButton(), {W - 0.7f * music.width, H - 0.7f * music.height}, "music");
    const engine::Size privacy = manifestSize("common/privacy.png");
    expectAt(itemShowing(h, "common/privacy.png"), {privacy.width / 2, H - privacy.height / 2}, "privacy");

    auto* badge = h.findFirst<RM8822wSprite>();
    ASSERT_NE(badge, nullptr);
    const Vec2 badgeAt(W - badge->getContentSize().width / 2, mini.height / 2);
    expectAt(badge, badgeAt, "badge");
    expectAt(h.findFirst<RMAddShortcutSprite>(), {badgeAt.x - 140, badgeAt.y}, "shortcut");
    EXPECT_EQ(badge->getParent(), title);

    // The play button starts outside the right edge and rests at an absolute height of 530.
    expectAt(title->getPlayButton(), {1.2f * W, 390}, "play at the start");
    h.step();  // an action's first frame shows its start
    h.stepSeconds(0.8f);
    expectAt(title->getPlayButton(), {0.35f * W, 530}, "play at rest");
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleLayoutTest,
                         ::testing::Values(engine::Size(640, 960), engine::Size(640, 1137.78f)));

class TitleTest : public navtest::NavigationTest {};

TEST_F(TitleTest, LayersStackInTheirOrderAndTheBannerIsHidden) {
    engine::Scene* scene = LQT_StartScene::scene();
    show(scene);
    auto children = scene->getChildren();
    ASSERT_EQ(children.size(), 6u);
    auto* title = screen<LQT_StartScene>();
    // Drawing order: background, logo, title layer, mini-games layer (z 1), music (2), play (3).
    EXPECT_NE(dynamic_cast<RMBgLayer*>(children.at(0)), nullptr);
    EXPECT_EQ(children.at(1), title->getLogo()->getParent());
    EXPECT_EQ(children.at(2), title);
    EXPECT_EQ(children.at(3)->getLocalZOrder(), 1);
    EXPECT_EQ(children.at(4)->getLocalZOrder(), 2);
    EXPECT_EQ(children.at(5)->getLocalZOrder(), 3);
    // Held by the scene (and this snapshot of its children) like the title layer, and by the
    // title layer that made them, which lets go when it goes.
    for (auto* layer : {children.at(1), children.at(3), children.at(4), children.at(5)})
        EXPECT_EQ(layer->getReferenceCount(), title->getReferenceCount() + 1);
    ASSERT_EQ(javaCalls("showAD"), 1u);
    EXPECT_EQ(callsOf("showAD")[0].arg(0), "false");
}

TEST_F(TitleTest, TheLogoFadesAndGrowsInOverOneSecond) {
    show(LQT_StartScene::scene());
    const engine::Sprite* logo = screen<LQT_StartScene>()->getLogo();
    EXPECT_EQ(logo->getOpacity(), 0);
    EXPECT_NEAR(logo->getScale(), 0.01f, 1e-4);
    h.step();  // an action's first frame shows its start
    h.stepSeconds(1.0f);
    EXPECT_EQ(logo->getOpacity(), 255);
    EXPECT_NEAR(logo->getScale(), 1.0f, 1e-4);
}

TEST_F(TitleTest, PlayWorksOnItsWayInAndOpensTheMap) {
    show(LQT_StartScene::scene());
    h.stepSeconds(0.5f);  // moving
    auto* play = screen<LQT_StartScene>()->getPlayButton();
    h.tapNode(play);
    h.step();
    EXPECT_NE(screen<LQT_HallScene>(), nullptr);
    EXPECT_EQ(screen<LQT_StartScene>(), nullptr);
    EXPECT_EQ(audioCalls("playEffect", "sub_button.mp3"), 1u);
}

TEST_F(TitleTest, MusicSwitchTogglesTheMusicAndItsPictures) {
    struct Step {
        const char* call;     // what the tap asks of the music
        const char* normal;   // the button's pictures afterwards
        const char* pressed;
        bool on;
    };
    const Step steps[] = {
        {"stopBackgroundMusic", "ui_music_3.png", "ui_music_4.png", false},
        {"playBackgroundMusic", "ui_music_1.png", "ui_music_2.png", true},
        {"stopBackgroundMusic", "ui_music_3.png", "ui_music_4.png", false},
    };
    show(LQT_StartScene::scene());
    engine::MenuItemImage* music = screen<LQT_StartScene>()->getMusicButton();
    auto* audio = engine::AudioEngine::getInstance();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.normal);
        audio->clearCalls();
        h.tapNode(music);
        ASSERT_GE(audio->getCalls().size(), 2u);
        EXPECT_EQ(audio->getCalls()[0].name, "playEffect");
        EXPECT_EQ(audio->getCalls()[0].file, "sub_button.mp3");
        EXPECT_EQ(audio->getCalls()[1].name, s.call);
        if (s.on) {
            EXPECT_EQ(audio->getCalls()[1].file, "game.mp3");
            EXPECT_TRUE(audio->getCalls()[1].loop);
        }
        EXPECT_EQ(audioCalls("setBackgroundMusicVolume"), 0u);
        EXPECT_TRUE(static_cast<engine::Sprite*>(music->getNormalImage())->isShowingFile(s.normal));
        EXPECT_TRUE(static_cast<engine::Sprite*>(music->getSelectedImage())->isShowingFile(s.pressed));
        EXPECT_EQ(GameSharedService::getGameInstance()->getIsPlayMusic(), s.on);
    }
}

TEST_F(TitleTest, ARebuiltTitleShowsTheMusicSwitchAsLeft) {
    show(LQT_StartScene::scene());
    h.tapNode(screen<LQT_StartScene>()->getMusicButton());  // off
    h.tapNode(screen<LQT_StartScene>()->getPlayButton());
    h.step();
    ASSERT_NE(screen<LQT_HallScene>(), nullptr);
    engine::AudioEngine::getInstance()->clearCalls();
    h.tapNode(screen<LQT_HallScene>()->getBackButton());
    h.step();
    auto* title = screen<LQT_StartScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(static_cast<engine::Sprite*>(title->getMusicButton()->getNormalImage())->isShowingFile("ui_music_3.png"));
    EXPECT_EQ(audioCalls("playBackgroundMusic"), 0u);
}

// The mini-games button pushes a hub over the title, which keeps the prop record, with its two
// analytics events; closing the hub gives the title back as it was.
TEST_F(TitleTest, MiniGamesButtonPushesTheHubOverTheTitle) {
    engine::Scene* scene = LQT_StartScene::scene();
    show(scene);
    MiniGameSharedService::getGameInstance()->setPropInfoNode(MiniGamePropInfo::create("prop.png", "PROP"));
    testkit::JavaCallLog::clearCalls();
    h.tapNode(screen<LQT_StartScene>()->getMiniGamesButton());
    h.step();
    EXPECT_EQ(audioCalls("playEffect", "sub_button.mp3"), 1u);
    ASSERT_EQ(h.stackDepth(), 2u);
    auto* hub = h.findFirst<MiniGameMainPage>();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(MiniGameSharedService::getGameInstance()->getPropInfoNode(), nullptr) << "(4, true) keeps it";
    ASSERT_EQ(javaCalls("logFlurryEvent"), 1u);
    EXPECT_EQ(callsOf("logFlurryEvent").front().arg(0), "MiniGamesFromStart");
    ASSERT_EQ(javaCalls("logFlurryTimedEvent"), 1u);
    EXPECT_EQ(callsOf("logFlurryTimedEvent").front().arg(0), "MiniGames");
    MiniGameSharedService::getGameInstance()->clearPropInfoNode();

    h.tapNode(hub->getCloseButton());
    h.stepSeconds(0.7f);
    EXPECT_EQ(h.stackDepth(), 1u);
    EXPECT_EQ(h.runningScene(), scene) << "the title as it was";
    EXPECT_NE(screen<LQT_StartScene>(), nullptr);
}

} // namespace
