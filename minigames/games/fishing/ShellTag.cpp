/*
 * Steps a shell through its states once per update: lying, then either fading away at the end of
 * its life or riding the hook and flying to the boat. `age` counts frames, first of the life and
 * then, reset to zero, of the fade. The parent layer holds the hook and the shell count, so both
 * ways out remove the shell and then report it gone.
 */
#include "minigames/games/fishing/ShellTag.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Repeat.h"
#include "ui/SpriteFromFile.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/fishing/MiniGameFishingScene.h"

using namespace engine;

namespace {

constexpr float kFadeOutSeconds = 1.5f;
constexpr float kOpenFrameSeconds = 0.5f;

} // namespace

ShellTag* ShellTag::create(const char* file) { return createSpriteFromFile<ShellTag>(file ? file : ""); }

void ShellTag::update(float) {
    // Landing or the end of the fade removes the shell from its parent: it stays alive to the
    // end of this step.
    RefGuard alive(this);
    switch (state) {
    case kLying:
        lie();
        break;
    case kOnHook:
        hang();
        break;
    case kFlying:
        fly();
        break;
    case kFading: {
        // Fetched before the removal, after which getParent() would no longer give the layer.
        auto* game = dynamic_cast<MiniGameFishingScene*>(getParent());
        if (++age < kFadeFrames || !game) break;
        stopAllActions();
        removeFromParentAndCleanup(true);
        game->shellGone();
        break;
    }
    default:
        break;
    }
}

void ShellTag::lie() {
    ++age;
    // Checked ahead of the catch, so a shell whose life ends this frame fades even with the hook
    // on it.
    if (age >= lifeFrames) {
        stopAllActions();
        runAction(FadeOut::create(kFadeOutSeconds));
        state = kFading;
        age = 0;
        return;
    }
    if (age == kOpensAt) {
        Animation* open = Animation::create();
        for (const char* file : {"beike1.png", "beike2.png", "beike3.png", "beike2.png", "beike1.png"})
            open->addSpriteFrameWithFile(MiniGameUtil::getFishingPath(file));
        open->setDelayPerUnit(kOpenFrameSeconds);
        runAction(RepeatForever::create(Animate::create(open)));
        setOpacity(255);
    }
    auto* game = dynamic_cast<MiniGameFishingScene*>(getParent());
    if (!game || !game->hookIsOut() || game->getIsHooked() || !game->touchesHook(this)) return;
    if (game->getGameState() != MiniGameFishingScene::kPlaying || age < kOpensAt) return;
    state = kOnHook;
    game->hookCatch(static_cast<float>(game->getScaleFactor()));
}

void ShellTag::hang() {
    auto* game = dynamic_cast<MiniGameFishingScene*>(getParent());
    if (!game) return;
    if (game->getHookState() == MiniGameFishingScene::kReeling) {
        setPosition(game->getHook()->getPosition());
        return;
    }
    // The hook has left the reeling state, so the catch comes off it.
    state = kFlying;
    game->flyToBoat(this, 0.2f, &finalLeg_);
}

void ShellTag::fly() {
    auto* game = dynamic_cast<MiniGameFishingScene*>(getParent());
    // finalLeg_ keeps the first leg, to the lift point, from counting as an arrival.
    if (!game || !finalLeg_ || !game->reachedBoat(this)) return;
    removeFromParentAndCleanup(true);
    game->shellGone();
    game->land(kPoints);
}
