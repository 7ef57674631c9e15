/*
 * Keeps one row of settings for each mini-game and turns a game id into its row, its availability
 * or a new scene. The lookups go through row(), which checks the id, and replaceRunningScene()
 * builds on createScene(), so a bad id or an empty factory ends in null or false and not in a
 * crash. The rows live for the whole process and can be changed, because a test may swap a factory
 * in place.
 */
#include "minigames/framework/MiniGameTable.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "minigames/framework/MiniGameUtil.h"

// The games' headers: a game puts its include on its own id's line when it joins.
#include "minigames/games/jumpladder/MiniGameJumpLadderScene.h"  // game 1

#include "minigames/games/birdfly/MiniGameBirdFlyScene.h"  // game 2

#include "minigames/games/jump/MiniGameJumpScene.h"

#include "minigames/games/breakout/MiniGameBreakOutScene.h"

#include "minigames/games/fishing/MiniGameFishingScene.h"

#include "minigames/games/finddiff/MiniGameFindDiffScene.h"

#include "minigames/games/cardmemory/MiniGameCardMemoryLayer.h"

#include "minigames/games/sorting/MiniGameSortingScene.h"

#include "minigames/games/whackboo/MiniGameWhackBooLayer.h"  // game 9

using engine::log;

// The starting -1 lies outside the table's ids, so a lookup made before a game is picked finds no
// row.
int globle_GameId = -1;

namespace {

using Overlay = MiniGameStartOverlay;
constexpr auto kUICommon = &MiniGameUtil::getUICommonPath;

// id, name, scene factory, best-score key, full score, best written on equal, own coin rule,
// background folder and file, background z, game layer z, game layer before the HUD,
// HUD (timer, seconds), start overlay. One game a line: a game joins by its factory here.
MiniGameInfo kGames[] = {
    {1, "ladder climb", &MiniGameJumpLadderScene::scene, "GAME_JUMPLADDER_HIGHSCORE", 120, false, false, &MiniGameUtil::getGetJumpLadderPath, "beijing.png", -2, 0, false, true, 45, Overlay::COUNT_DOWN},

    {2, "bird flight", &MiniGameBirdFlyScene::scene, "GAME_SIX_HIGHSCORE", 2200, false, false, &MiniGameUtil::getBirdFlyPath, "beijing.png", -2, 0, false, true, 20, Overlay::TAP},

    {3, "tilt jump", &MiniGameJumpScene::scene, "GAME_FIVE_HIGHSCORE", 30000, true, false, nullptr, nullptr, 0, 0, false, false, 0, Overlay::TAP},

    {4, "brick breaker", &MiniGameBreakOutScene::scene, "GAME_HITBRICK_HIGHSCORE", 100, false, false, &MiniGameUtil::getBreakOutPath, "bj.png", -2, 0, false, false, 60, Overlay::NONE},

    {5, "fishing", &MiniGameFishingScene::scene, "GAME_FISHING_HIGHSCORE", 70, false, false, nullptr, nullptr, 0, 0, false, true, 45, Overlay::COUNT_DOWN},

    {6, "odd picture out", &MiniGameFindDiffScene::scene, "GAME_ONE_HIGHSCORE", 54, false, false, kUICommon, "gamebg.png", -2, 0, false, true, 45, Overlay::COUNT_DOWN},

    {7, "card memory", &MiniGameCardMemoryLayer::scene, "GAME_TWO_HIGHSCORE", 56, false, true, kUICommon, "gamebg.png", 0, 1, true, false, 0, Overlay::COUNT_DOWN},

    {8, "sorting", &MiniGameSortingScene::scene, "GAME_THREE_HIGHSCORE", 90, false, false, kUICommon, "gamebg.png", -2, 0, false, true, 45, Overlay::COUNT_DOWN},

    {9, "whack", &MiniGameWhackBooLayer::scene, "GAME_FOUR_HIGHSCORE", 8000, false, false, kUICommon, "gamebg.png", 0, 4, true, true, 60, Overlay::COUNT_DOWN},
};

// The position in kGames is worked out from the id, and the id field of the row is not compared.
// Rows must therefore stay in id order without gaps: id 7 reads index 6, the card memory row. A
// new last row also needs kLastId raised, or its id is refused here.
MiniGameInfo* row(int id) {
    if (id < MiniGameTable::kFirstId || id > MiniGameTable::kLastId) return nullptr;
    return &kGames[id - MiniGameTable::kFirstId];
}

} // namespace

const MiniGameInfo* MiniGameTable::find(int id) { return row(id); }

// Asks quietly, so a caller can test a game without the log line that createScene() writes.
bool MiniGameTable::isAvailable(int id) {
    const MiniGameInfo* info = row(id);
    return info && info->scene;
}

engine::Scene* MiniGameTable::createScene(int id) {
    const MiniGameInfo* info = row(id);
    if (!info) {
        log("MiniGameTable: there is no game %d", id);
        return nullptr;
    }
    // A row without a factory is still a valid row, so its name can go into the log; calling the
    // null pointer below would crash.
    if (!info->scene) {
        log("MiniGameTable: game %d (%s) is not available yet", id, info->name);
        return nullptr;
    }
    return info->scene();
}

// The new scene is made before the director is touched, so a failure leaves the player where they
// were. globle_GameId is not written here; a caller that wants the id to follow the new game sets
// it itself.
bool MiniGameTable::replaceRunningScene(int id) {
    engine::Scene* scene = createScene(id);
    if (!scene) return false;
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

// The change stays in the table until another call, so a test should put the returned factory
// back. Null comes back both for an unknown id and for a row that had no factory.
MiniGameInfo::SceneFactory MiniGameTable::setSceneFactoryForTesting(int id, MiniGameInfo::SceneFactory factory) {
    MiniGameInfo* info = row(id);
    if (!info) return nullptr;
    MiniGameInfo::SceneFactory old = info->scene;
    info->scene = factory;
    return old;
}
