/*
 * Turns one row of the game table into a scene, taking layers, z orders and HUD settings from that
 * row. The id and game layer are checked before anything is created.
 */
#include "minigames/framework/MiniGameRoundScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "minigames/framework/MiniGameBgLayer.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameTable.h"

using namespace engine;

Scene* MiniGameRoundScene::assemble(int gameId, Node* gameLayer, MiniGameCommomBgLayer** hud) {
    // Cleared first, so a caller gets null and no stale pointer on the failing path too.
    if (hud) *hud = nullptr;
    const MiniGameInfo* game = MiniGameTable::find(gameId);
    if (!game || !gameLayer) {
        log("MiniGameRoundScene: no scene for game %d", gameId);
        return nullptr;
    }
    Scene* scene = Scene::create();
    if (game->backgroundPath && game->background)
        if (MiniGameBgLayer* background = MiniGameBgLayer::layerWithFile(game->backgroundPath(game->background)))
            scene->addChild(background, game->backgroundZ);
    // Exactly one of this test and its opposite below adds the game layer, before or after the
    // HUD.
    if (game->gameLayerBeforeHud) scene->addChild(gameLayer, game->gameLayerZ);
    MiniGameCommomBgLayer* layer = MiniGameCommomBgLayer::creatUILayer(game->hudShowsTimer, game->hudSeconds);
    if (layer) scene->addChild(layer, kHudZ);
    if (!game->gameLayerBeforeHud) scene->addChild(gameLayer, game->gameLayerZ);
    if (hud) *hud = layer;
    return scene;
}
