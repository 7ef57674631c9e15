#include "legacy/DeveloperScenes.h"

#include "legacy/demo/DialogDemoScenes.h"
#include "legacy/testscenes/HelloWorld.h"
#include "legacy/testscenes/HelloWorld2.h"
#include "legacy/testscenes/LabelTest.h"
#include "legacy/testscenes/SpineTestA.h"
#include "legacy/testscenes/SpineTestB.h"
#include "legacy/testscenes/SpineTestC.h"
#include "legacy/testscenes/SpineTestD.h"
#include "legacy/testscenes/SpineTestE.h"

const std::vector<DeveloperScene>& developerScenes() {
    static const std::vector<DeveloperScene> scenes = {
        {"HelloWorld", &HelloWorld::createScene, "a row of nine number buttons that do nothing"},
        {"HelloWorld2", &HelloWorld2::createScene, "a skeleton driven by the state table; the balloon hit test"},
        {"LabelTest", &LabelTest::createScene, "a bitmap-font clock in random colours; tilt samples logged"},
        {"SpineTestA", &SpineTestA::createScene, "walk, jump and run queued; a sprite on the gun; touch: bones, slow"},
        {"SpineTestB", &SpineTestB::createScene, "the swimmer's skin and four strokes from a row of buttons"},
        {"SpineTestC", &SpineTestC::createScene, "a looping hug; touch: bones, slow, a random dress"},
        {"SpineTestD", &SpineTestD::createScene, "a knob dragged along a track scrubs \"run\""},
        {"SpineTestE", &SpineTestE::createScene, "a crank turned counter-clockwise advances \"run\""},
        {"UI_EnergyNotEnoughDialog", &dialogdemo::energyDialog, "the energy dialog: 300 coins, get, close"},
        {"UI_NotEnoughDialog", &dialogdemo::shortageDialog, "the coin-shortage dialog with its offer"},
        {"UI_PurchaseCoinsLayer", &dialogdemo::coinsScreen, "the coins screen: a rewarded video for coins"},
        {"UI_PurchasePotionDialog", &dialogdemo::potionDialog, "a potion for 120 coins"},
        {"UI_PurchaseTabletDialog", &dialogdemo::tabletDialog, "a tablet for 150 coins"},
        {"UI_UnlockToolDialog", &dialogdemo::toolDialog, "a tool for 30 coins, level badge 7"},
        {"UI_SimpleLevelUpDialog", &dialogdemo::levelUpBanner, "the level banner, 2.3 s"},
        {"UI_LevelUpDialog", &dialogdemo::levelUpOverlay, "the dimmed level-up overlay, what the level unlocks"},
        {"UI_PauseMenuLayer", &dialogdemo::pauseMenu, "the older pause menu: back, home, share"},
        {"UI_WelcomePeopleTalk", &dialogdemo::welcomeTalk, "the welcome talk of girl 1"},
        {"RMScrollView", &dialogdemo::gridChooser, "the pop-up grid chooser, seven cells"},
        {"MiniGameBoxScene", &dialogdemo::boxGame, "the bonus box game, three boxes"},
    };
    return scenes;
}

const DeveloperScene* findDeveloperScene(const std::string& name) {
    for (const DeveloperScene& scene : developerScenes())
        if (name == scene.name) return &scene;
    return nullptr;
}
