#pragma once
// Screens the toolkit opens but does not own. The toolkit sits below the folders whose screens
// its buttons open (the gift button pushes the mini-game hub), so it asks for them through these
// hooks, which the start-up sets once. Game thread only.
//
// A hook that is unset (or whose maker gives null) opens nothing: the caller writes one log line
// and the running scene stays.
#include <functional>

namespace engine {
class Scene;
}

namespace SceneHooks {

// Makes the scene to push; the scene is a factory object (autoreleased), or null.
using SceneMaker = std::function<engine::Scene*()>;

// The mini-game hub as the story screens' gift button opens it.
void setMiniGameHubMaker(SceneMaker maker);
engine::Scene* makeMiniGameHub();

} // namespace SceneHooks
