// Builds a game's scene the one way every game's scene() does, from its row of the game
// table: a new scene; the background layer at its z (when the row has one); the HUD
// (creatUILayer with the row's timer and seconds) at z 3 and the game layer at the row's z,
// the game layer first where the row says so. The game keeps the HUD it is handed, then adds
// its start overlay's holder at z 10 (count-down, tap-to-start or none, as its row says).
// Game thread only.
#pragma once

namespace engine {
class Node;
class Scene;
} // namespace engine

class MiniGameCommomBgLayer;

class MiniGameRoundScene {
public:
    MiniGameRoundScene() = delete;

    static constexpr int kHudZ = 3;
    static constexpr int kOverlayZ = 10;

    // Null (with a log line) for an id outside 1 to 9 or without a game layer. `hud` gets the
    // HUD (null when it could not be made).
    static engine::Scene* assemble(int gameId, engine::Node* gameLayer, MiniGameCommomBgLayer** hud);
};
