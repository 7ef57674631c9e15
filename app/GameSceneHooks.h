// The screens the toolkit opens but does not own, as this game makes them: the story scenes'
// gift button opens the mini-game hub of MiniGameMainPage::scene(4, false). Set once by the
// start-up, before the first scene; game thread only.
#pragma once

void installGameSceneHooks();
