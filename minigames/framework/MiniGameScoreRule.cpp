/*
 * Settles a finished round: ToResult updates the best score, computes the coins and shows both.
 * The per-game differences come from the game's table row.
 */
#include "minigames/framework/MiniGameScoreRule.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameSharedService.h"
#include "minigames/framework/MiniGameTable.h"

using namespace engine;

namespace {

// Card memory: the coins run from nothing below the floor to all of them at the full score.
constexpr float kCardMemoryCoinSpan = 16;

} // namespace

int MiniGameScoreRule::coinsFor(int gameId, int score) {
    const MiniGameInfo* game = MiniGameTable::find(gameId);
    if (!game) {
        log("MiniGameScoreRule: no coins for game %d", gameId);
        return 0;
    }
    const float max = static_cast<float>(MiniGameSharedService::getGameInstance()->getMaxCoins());
    const float full = game->fullScore;
    const float points = static_cast<float>(score);
    if (game->ownCoinRule) {
        const float floor = full - kCardMemoryCoinSpan;
        if (points > full) return static_cast<int>(max);
        if (points < floor) return 0;
        // With a full score of 56 the floor is 40, so 48 points give 50 x 8 / 16 = 25 coins; the
        // ends 40 and 56 give 0 and 50.
        return static_cast<int>(max * (points - floor) / kCardMemoryCoinSpan);
    }
    if (points > full) return static_cast<int>(max);
    // With a full score of 200 and 50 coins at most, 101 points give 25.25, cut to 25.
    return static_cast<int>(points * (max / full));
}

int MiniGameScoreRule::storeBest(int gameId, int score, int best) {
    const MiniGameInfo* game = MiniGameTable::find(gameId);
    if (!game) return best;
    const bool beaten = game->bestWrittenOnEqual ? score >= best : score > best;
    if (!beaten) return best;
    UserDefault::getInstance()->setIntegerForKey(game->bestScoreKey, score);
    return score;
}

void MiniGameScoreRule::ToResult(int gameId, int score, int& best) {
    // Stored before the screen is made, so it shows the new best; the best is kept even when no
    // scene is running.
    best = storeBest(gameId, score, best);
    const int coins = coinsFor(gameId, score);
    if (Scene* running = Director::getInstance()->getRunningScene())
        running->addChild(MiniGameResult::scene(score, coins, best), kResultZ);
}
