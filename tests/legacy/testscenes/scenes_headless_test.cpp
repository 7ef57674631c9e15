// Each developer scene opened by name in the desktop program, headless, with its own script:
// every screenshot written whole, and what the scene logged along the way. The screenshots stay
// in the build tree (screens/<scene>/) for a person to look at.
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

TEST(DeveloperScenesHeadless, EveryScenePlaysItsScriptWithAScreenshotPerStep) {
    const std::vector<SceneScript> runs = {
        {"HelloWorld", {"01_row", "02_after_taps"}, {}},
        {"HelloWorld2", {"01_princess", "02_sprite_dragged"}, {"------  Touche Attachment one_balloon_body", "idle: {"}},
        {"LabelTest", {"01_clock", "02_clock_later"}, {"acc: x = 0.100000, y = -0.200000, z = -0.970000"}},
        {"SpineTestA", {"01_walk", "02_bones", "03_jump"}, {"jumped!", "0 start: walk", "0 event: footstep, 1"}},
        {"SpineTestB", {"01_float", "02_first_stroke", "03_fourth_stroke"}, {"0 start: swim_ziyouyong", "0 start: swim_dieyong"}},
        {"SpineTestC", {"01_hug", "02_dress_and_bones", "03_another_dress"}, {"0 start: hug"}},
        {"SpineTestD", {"01_start", "02_halfway", "03_refused", "04_right_end", "05_left_end"}, {">>>: 1.000000", ">>>: 0.000000"}},
        {"SpineTestE", {"01_start", "02_half_turn", "03_full_turn", "04_clockwise_refused"}, {"0 start: run"}},
    };
    for (const SceneScript& run : runs) {
        SCOPED_TRACE(run.scene);
        const auto result = legacytest::runProgram(run.scene, std::string("--scene ") + run.scene + " --script '" +
                                                                  LQT_LEGACY_SCRIPTS + "/" + run.scene + ".txt'");
        ASSERT_EQ(result.status, 0) << result.said;
        for (const char* shot : run.shots) {
            engine::Image picture;
            legacytest::readShot(result, shot, picture);
        }
        for (const char* line : run.logged) EXPECT_NE(result.said.find(line), std::string::npos) << line;
    }
}

} // namespace
