// The title kit for the mini-games' headless scripts: every girl open, the first visit done and
// no game chosen, so a script can go from the title to the hub by the gift button.
#pragma once

#include "minigames/framework/MiniGameTable.h"
#include "services/GameSharedService.h"
#include "tests/support/title/HeadlessTitleKit.h"

namespace minigametest {

using titlekit::onScreen;

class HeadlessTitleTest : public titlekit::HeadlessTitleTest {
protected:
    HeadlessTitleTest() {
        GameSharedService* game = GameSharedService::getGameInstance();
        game->setIsFirstGirl(true);
        game->setIsSecondGirl(true);
        game->setIsThirdGirl(true);
        game->setIsFirstIn(true);
        game->setPillowGirlIndex(0);
        globle_GameId = -1;
    }
    ~HeadlessTitleTest() override { globle_GameId = -1; }
};

} // namespace minigametest
