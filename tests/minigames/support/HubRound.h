// Starting a real game's round the way a player does: the hub over a plain scene, the grid
// scrolled (when the game's cell lies below the window) so the cell is on screen, a tap on the
// cell, a tap on the pre-game screen's start button and the 0.5 s until the game's scene has
// taken the pre-game screen's place. Header-only, for the game tests' fixtures.
#pragma once

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameScrollView.h"
#include "tests/minigames/support/MiniGameTestKit.h"

namespace minigametest {

class HubRoundTest : public MiniGameTest {
protected:
    // Scrolls the hub's grid so the cell of `id` is at the middle of the window.
    void bringCellIntoView(int id) {
        MiniGameScrollView* view = grid();
        engine::MenuItem* item = cell(id);
        if (!view || !item) return;
        const float below = 480 - engine::testing::Harness::worldCenter(item).y;
        engine::Vec2 offset = view->getContentOffset() + engine::Vec2(0, below);
        offset.y = std::min(std::max(offset.y, view->minContainerOffset().y), view->maxContainerOffset().y);
        view->setContentOffset(offset);
        h.step();
    }

    // [opener, hub, game]: true once the game's scene runs with its start overlay on top.
    bool startFromHub(int id) {
        openHub();
        bringCellIntoView(id);
        if (!cell(id)) return false;
        h.tapNode(cell(id));
        h.step();
        engine::Sprite* start = h.findSpriteByFile("MiniGames/UICommon/start.png");
        if (!start) return false;
        h.tapNode(start);
        h.stepSeconds(0.6f);
        return globle_GameId == id && depth() == 3;
    }
};

} // namespace minigametest
