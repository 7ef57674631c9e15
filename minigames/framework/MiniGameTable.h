// The nine mini-games in one table, by game id 1 to 9: name, scene factory, best-score key,
// full score (the score at which a round is worth the full coins), background, layer order,
// HUD arguments and start overlay. `globle_GameId` holds the id picked in the hub (−1 until
// then); the pause screen's restart, the result screen and the coin rule read it.
//
// A game joins the game by its factory in its row of MiniGameTable.cpp (see
// minigames/README.md). Until then its factory is null: launching it logs one line and
// changes nothing. Game thread only.
#pragma once

namespace engine {
class Scene;
}

extern int globle_GameId;

enum class MiniGameStartOverlay { NONE, COUNT_DOWN, TAP };

struct MiniGameInfo {
    using SceneFactory = engine::Scene* (*)();

    int id;
    const char* name;
    SceneFactory scene;          // null until the game has joined
    const char* bestScoreKey;    // integer key of the key-value store
    float fullScore;
    bool bestWrittenOnEqual;     // an equal score writes the best score again
    bool ownCoinRule;            // card memory's coin rule instead of the proportional one
    const char* (*backgroundPath)(const char*);  // null: no background layer
    const char* background;
    int backgroundZ;
    int gameLayerZ;
    bool gameLayerBeforeHud;     // the game layer is added before the HUD
    bool hudShowsTimer;
    int hudSeconds;
    MiniGameStartOverlay startOverlay;
};

class MiniGameTable {
public:
    MiniGameTable() = delete;
    static constexpr int kFirstId = 1;
    static constexpr int kLastId = 9;

    // The row of a game, or null (without a log line) for an id outside 1 to 9.
    static const MiniGameInfo* find(int id);
    // Whether the game of `id` has joined (its factory is set).
    static bool isAvailable(int id);
    // A new scene of the game, or null with one log line when the id is outside 1 to 9 or the
    // game has not joined yet.
    static engine::Scene* createScene(int id);
    // Replaces the running scene by a new scene of the game. Without one (see createScene) the
    // running scene stays and the answer is false.
    static bool replaceRunningScene(int id);

    // Tests put a stand-in game in a row; returns the factory it replaced.
    static MiniGameInfo::SceneFactory setSceneFactoryForTesting(int id, MiniGameInfo::SceneFactory factory);
};
