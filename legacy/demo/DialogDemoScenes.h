// The scenes the desktop program opens by name (`game_desktop --scene NAME`) to show the older
// dialogs, the chooser, the box game and the overlays: each is a plain backdrop with a small
// demo owner that opens the screen and answers its delegate (logging what it hears), so every
// button can be clicked through. Each function returns a new scene, not yet running.
#pragma once

namespace engine {
class Scene;
}

namespace dialogdemo {

engine::Scene* energyDialog();
engine::Scene* shortageDialog();
engine::Scene* coinsScreen();
engine::Scene* potionDialog();
engine::Scene* tabletDialog();
engine::Scene* toolDialog();
engine::Scene* levelUpBanner();
engine::Scene* levelUpOverlay();
engine::Scene* pauseMenu();
engine::Scene* welcomeTalk();
engine::Scene* gridChooser();
engine::Scene* boxGame();

} // namespace dialogdemo
