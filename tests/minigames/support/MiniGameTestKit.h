// Shared set-up of the mini-game screens' tests: the screens' harness and Java side
// no game picked and no prop record, and steps that open the hub over a plain scene (as the
// title does) and start a round of the stand-in game above it.
#pragma once

#include <string>

#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "minigames/framework/MiniGameMainPage.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScrollView.h"
#include "minigames/framework/MiniGameSharedService.h"
#include "minigames/framework/MiniGameTable.h"
#include "tests/minigames/support/StandInGame.h"
#include "tests/ui/ScreenTestKit.h"

namespace minigametest {

class MiniGameTest : public uitest::ScreenTest {
protected:
    explicit MiniGameTest(engine::Size design = {640, 960}) : uitest::ScreenTest(design) { reset(); }
    ~MiniGameTest() override { reset(); }

    static void reset() {
        globle_GameId = -1;
        getCoin = 0;
        MiniGameSharedService::getGameInstance()->clearPropInfoNode();
    }

    // A plain scene with one layer, running, then the hub pushed over it and its first frame
    // (the grid) run: the stack is [opener, hub].
    void openHub(bool keepProp = true) {
        opener = engine::Scene::create();
        opener->addChild(engine::Layer::create());
        show(opener);
        h.pushScene(MiniGameMainPage::scene(4, keepProp));
        h.step(2);
    }

    // The hub, then a round of the game in row `id` pushed over it as the pre-game screen
    // would leave it: [opener, hub, game].
    StandInGame* enterRound(int id) {
        openHub();
        globle_GameId = id;
        h.pushScene(MiniGameTable::createScene(id));
        h.step();
        return game();
    }

    StandInGame* game() const { return h.findFirst<StandInGame>(); }
    MiniGameMainPage* hub() const { return h.findFirst<MiniGameMainPage>(); }
    MiniGameScrollView* grid() const { return h.findFirst<MiniGameScrollView>(); }
    engine::MenuItem* cell(int gameId) const {
        MiniGameScrollView* view = grid();
        if (!view || !view->getCellMenu()) return nullptr;
        return dynamic_cast<engine::MenuItem*>(view->getCellMenu()->getChildByTag(gameId));
    }
    engine::Scene* sceneAt(size_t index) const {
        return h.director()->getSceneStack().at(index);
    }
    size_t depth() const { return h.director()->getStackDepth(); }
    size_t effects(const std::string& file) const { return audioCalls("playEffect", file); }

    engine::Scene* opener = nullptr;
};

} // namespace minigametest
