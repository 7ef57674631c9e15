// Each legacy dialog, overlay, the chooser and the box game opened by name in the desktop
// program, headless, with its own script that taps it through: every screenshot written whole,
// and what the demo owner and the screens logged. The screenshots stay in the build tree
// (screens/<scene>/) for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/legacy/testscenes/ProgramRun.h"

namespace {

struct SceneScript {
    const char* scene;
    std::vector<const char*> shots;
    std::vector<const char*> logged;  // lines the run must have written to stderr
};

TEST(LegacyDialogsHeadless, EveryScreenOpensByNameAndIsClickedThrough) {
    const std::vector<SceneScript> runs = {
        {"UI_EnergyNotEnoughDialog", {"01_energy", "02_shortage", "03_closed"}, {}},
        {"UI_NotEnoughDialog", {"01_shortage", "02_coins_screen", "03_closed"}, {}},
        {"UI_PurchaseCoinsLayer", {"01_coins_screen", "02_after_get", "03_closed"},
         {"demo owner: the coins may have changed", "demo owner: the coins screen closed"}},
        {"UI_PurchasePotionDialog", {"01_potion", "02_shortage", "03_coins_screen", "04_closed"}, {}},
        {"UI_PurchaseTabletDialog", {"01_tablet", "02_shortage", "03_closed"}, {}},
        {"UI_UnlockToolDialog", {"01_tool", "02_shortage", "03_closed"}, {}},
        {"UI_SimpleLevelUpDialog", {"01_sliding_in", "02_shown", "03_gone"}, {"demo owner: the level banner closed"}},
        {"UI_LevelUpDialog", {"01_overlay", "02_closed"}, {"demo owner: the level-up overlay closed"}},
        {"UI_PauseMenuLayer", {"01_pause", "02_after_share", "03_closed"}, {}},
        {"UI_WelcomePeopleTalk", {"01_sliding_in", "02_talking", "03_closed"}, {"demo owner: the welcome talk closed"}},
        {"RMScrollView", {"01_growing", "02_grid", "03_closing", "04_closed"},
         {"demo owner: cell 1 chosen", "demo owner: the chooser was cancelled"}},
        {"MiniGameBoxScene", {"01_boxes", "02_opening", "03_result", "04_back_at_owner"}, {}},
    };
    for (const SceneScript& run : runs) {
        SCOPED_TRACE(run.scene);
        const auto result = legacytest::runProgram(run.scene, std::string("--scene ") + run.scene + " --script '" +
                                                                  LQT_LEGACY_DIALOG_SCRIPTS + "/" + run.scene + ".txt'");
        ASSERT_EQ(result.status, 0) << result.said;
        for (const char* shot : run.shots) {
            engine::Image picture;
            legacytest::readShot(result, shot, picture);
        }
        for (const char* line : run.logged) EXPECT_NE(result.said.find(line), std::string::npos) << line;
    }
}

} // namespace
