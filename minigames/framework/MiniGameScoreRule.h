// What every game's ToResult does, in one place: store a beaten best score, work out the
// round's coins and show the result screen. Game thread only.
//
// Best score: a score above the best (or equal to it, for the games whose row says so)
// becomes the best and is written under the game's key at once (the store flushes on every
// write); a lower score writes nothing.
// Coins: a score above the game's full score earns the most a round can
// (MiniGameSharedService::getMaxCoins, 50); otherwise score x (50 / full score), in single
// precision, cut toward zero. Card memory has its own rule: above 56 earns 50, below 40
// nothing, in between 50 x (score - 40) / 16. An id outside 1 to 9 earns nothing.
#pragma once

class MiniGameScoreRule {
public:
    MiniGameScoreRule() = delete;

    static int coinsFor(int gameId, int score);
    // The best score after the round; writes the store when it changed (see above). An id
    // outside 1 to 9 writes nothing and gives `best` back.
    static int storeBest(int gameId, int score, int best);
    // The whole ToResult of game `gameId`: `best` is updated as storeBest says, and the result
    // screen of (score, coins, best) is added to the running scene (the game scene) at z 10.
    static void ToResult(int gameId, int score, int& best);

    static constexpr int kResultZ = 10;
};
