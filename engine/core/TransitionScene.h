// A scene that shows the way from the running scene (out) to a new one (in) over a duration,
// then hands over to the new scene. The new scene enters when the transition starts; the old
// one exits when it ends (and is cleaned up unless it stays on the stack, as under a push).
// Input is ignored while it runs.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) override;

protected:
    // Progress 0..1 through the transition; subclasses draw from it.
    virtual void updateProgress(float progress) {}
    // Which of the two scenes is shown now (the out scene first).
    bool isShowingInScene() const { return showingIn_; }
    void setShowingInScene(bool in) { showingIn_ = in; }
    // Hands the stack over to the in scene.
    void finish();

private:
    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    bool showingIn_ = false;
    bool finished_ = false;
};

} // namespace engine
