// Each legacy dialog, overlay, the chooser and the box game opened by name in the desktop
// program, headless, with its own script that taps it through: every screenshot written whole,
// what the demo owner and the screens logged, and what the run left in the store. A run may
// start from a seeded store (coins to pay with, a level with something to unlock). The
// screenshots stay in the build tree (screens/<run>/) for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/platform/TempDir.h"
#include "tests/legacy/testscenes/ProgramRun.h"

namespace {

struct SceneScript {
    const char* scene;
    const char* script;  // tests/legacy/dialogs/<script>.txt; also the screenshot folder
    std::vector<const char*> shots;
    std::vector<const char*> logged;  // lines the run must have written to stderr
    std::vector<const char*> seeded;  // store entries the run starts from
    std::vector<const char*> stored;  // store entries the run must leave
};

// An int or bool entry of the store file as the engine writes it.
std::string intEntry(const std::string& key, int value) {
    return "<entry key=\"" + key + "\" type=\"int\" value=\"" + std::to_string(value) + "\" />";
}
std::string boolEntry(const std::string& key) { return "<entry key=\"" + key + "\" type=\"bool\" value=\"true\" />"; }

TEST(LegacyDialogsHeadless, EveryScreenOpensByNameAndIsClickedThrough) {
    const std::string coins500 = intEntry("My_Coins", 500);
    const std::string level2 = intEntry("CURRENT_LEVEL", 2);
    const std::string paidPotion = intEntry("My_Coins", 380);
    const std::string paidTool = intEntry("My_Coins", 470);
    const std::string prize = boolEntry("DEMO_PROP_HAIRPIN");
    const std::string unlocked = boolEntry("unlock_daqi");
    const std::vector<SceneScript> runs = {
        {"UI_EnergyNotEnoughDialog", "UI_EnergyNotEnoughDialog", {"01_energy", "02_shortage", "03_closed"}, {}, {}, {}},
        {"UI_NotEnoughDialog", "UI_NotEnoughDialog", {"01_shortage", "02_coins_screen", "03_closed"}, {}, {}, {}},
        {"UI_PurchaseCoinsLayer", "UI_PurchaseCoinsLayer", {"01_coins_screen", "02_after_get", "03_closed"},
         {"demo owner: the coins may have changed", "demo owner: the coins screen closed"}, {}, {}},
        {"UI_PurchasePotionDialog", "UI_PurchasePotionDialog",
         {"01_potion", "02_shortage", "03_coins_screen", "04_closed"}, {}, {}, {}},
        {"UI_PurchasePotionDialog", "UI_PurchasePotionDialog_paid", {"01_potion", "02_paid"},
         {"demo owner: potion bought (kind 1)"}, {coins500.c_str()}, {paidPotion.c_str()}},
        {"UI_PurchaseTabletDialog", "UI_PurchaseTabletDialog", {"01_tablet", "02_shortage", "03_closed"}, {}, {}, {}},
        {"UI_UnlockToolDialog", "UI_UnlockToolDialog", {"01_tool", "02_shortage", "03_closed"}, {}, {}, {}},
        {"UI_UnlockToolDialog", "UI_UnlockToolDialog_paid", {"01_tool", "02_paid"}, {"demo owner: tool bought"},
         {coins500.c_str()}, {paidTool.c_str()}},
        {"UI_SimpleLevelUpDialog", "UI_SimpleLevelUpDialog", {"01_sliding_in", "02_shown", "03_gone"},
         {"demo owner: the level banner closed"}, {}, {}},
        {"UI_LevelUpDialog", "UI_LevelUpDialog", {"01_overlay", "02_closed"},
         {"demo owner: newly unlocked zg_xzl_powder_1.png", "demo owner: newly unlocked zg_xzl_balloon.png",
          "demo owner: the level-up overlay closed"},
         {level2.c_str()}, {unlocked.c_str()}},
        {"UI_PauseMenuLayer", "UI_PauseMenuLayer", {"01_pause", "02_after_share", "03_closed"}, {}, {}, {}},
        {"UI_WelcomePeopleTalk", "UI_WelcomePeopleTalk", {"01_sliding_in", "02_talking", "03_closed"},
         {"demo owner: the welcome talk closed"}, {}, {}},
        {"RMScrollView", "RMScrollView", {"01_growing", "02_grid", "03_closing", "04_closed"},
         {"demo owner: cell 1 chosen", "demo owner: the chooser was cancelled"}, {}, {}},
        {"MiniGameBoxScene", "MiniGameBoxScene", {"01_boxes", "02_opening", "03_result", "04_back_at_owner"}, {}, {},
         {prize.c_str()}},
    };
    for (const SceneScript& run : runs) {
        SCOPED_TRACE(run.script);
        TempDir data;
        std::string store = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefault>\n";
        for (const char* entry : run.seeded) store += std::string("  ") + entry + "\n";
        data.write(".store/UserDefault.xml", store + "</userDefault>\n");
        const auto result = legacytest::runProgram(
            run.script, std::string("--scene ") + run.scene + " --data '" + data.path() + "' --script '" +
                            LQT_LEGACY_DIALOG_SCRIPTS + "/" + run.script + ".txt'");
        ASSERT_EQ(result.status, 0) << result.said;
        for (const char* shot : run.shots) {
            engine::Image picture;
            legacytest::readShot(result, shot, picture);
        }
        for (const char* line : run.logged) EXPECT_NE(result.said.find(line), std::string::npos) << line;
        const std::string left = TempDir::read(data.path() + ".store/UserDefault.xml");
        for (const char* entry : run.stored) EXPECT_NE(left.find(entry), std::string::npos) << entry << "\n" << left;
    }
}

} // namespace
