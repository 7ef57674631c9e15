#include "app/GameSceneHooks.h"

#include "minigames/framework/MiniGameMainPage.h"
#include "ui/SceneHooks.h"

namespace {

constexpr int kFromStory = 4;

} // namespace

void installGameSceneHooks() {
    SceneHooks::setMiniGameHubMaker([] { return MiniGameMainPage::scene(kFromStory, false); });
}
