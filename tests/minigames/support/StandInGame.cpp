#include "tests/minigames/support/StandInGame.h"

#include "engine/core/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTapLayer.h"

using namespace engine;

namespace minigametest {

StandInGame::Settings StandInGame::settings;

StandInGame::Installed::Installed(int id, int roundFrames, int pointsPerTap)
    : id_(id), previous_(MiniGameTable::setSceneFactoryForTesting(id, &StandInGame::scene)) {
    settings = Settings{id, roundFrames, pointsPerTap};
}

StandInGame::Installed::~Installed() {
    MiniGameTable::setSceneFactoryForTesting(id_, previous_);
    settings = Settings{};
}

Scene* StandInGame::scene() {
    StandInGame* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(game->round_.gameId, game, &game->hud_);
    if (!scene) return nullptr;
    switch (MiniGameTable::find(game->round_.gameId)->startOverlay) {
    case MiniGameStartOverlay::COUNT_DOWN:
        scene->addChild(MiniGameCountDownLayer::scene(game), MiniGameRoundScene::kOverlayZ);
        break;
    case MiniGameStartOverlay::TAP:
        scene->addChild(MiniGameTapLayer::scene(game), MiniGameRoundScene::kOverlayZ);
        break;
    case MiniGameStartOverlay::NONE:
        game->goStart();
        break;
    }
    return scene;
}

bool StandInGame::init() {
    if (!MiniGameBaseLayer::init()) return false;
    round_ = settings;
    best_ = UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(round_.gameId)->bestScoreKey, 0);
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void StandInGame::goStart() { state_ = 0; }

bool StandInGame::onTouchBegan(Touch*, Event*) {
    ++taps_;
    if (state_ == 0) score_ += round_.pointsPerTap;
    return true;
}

void StandInGame::update(float) {
    if (state_ != 0) return;
    ++frames_;
    if (hud_) hud_->getScoreAndTimer((round_.roundFrames - frames_) / 60, score_);
    if (frames_ >= round_.roundFrames) finishNow();
}

void StandInGame::finishNow() {
    if (state_ == 2) return;
    state_ = 2;
    if (Node* scene = getParent()) scene->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
}

void StandInGame::ToResult() { MiniGameScoreRule::ToResult(round_.gameId, score_, best_); }

} // namespace minigametest
