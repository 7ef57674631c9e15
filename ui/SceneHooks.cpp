#include "ui/SceneHooks.h"

#include <utility>

namespace SceneHooks {
namespace {

SceneMaker& miniGameHubMaker() {
    static SceneMaker maker;
    return maker;
}

} // namespace

void setMiniGameHubMaker(SceneMaker maker) { miniGameHubMaker() = std::move(maker); }

engine::Scene* makeMiniGameHub() {
    const SceneMaker& maker = miniGameHubMaker();
    return maker ? maker() : nullptr;
}

} // namespace SceneHooks
