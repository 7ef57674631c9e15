// The toolkit's modal layer: a full-window, transparent colour layer whose swallowing touch
// listener (at the layer's scene-graph priority) takes every touch that would reach what lies
// beneath, while the layer and all its ancestors are visible. What is drawn above it (its own
// children, a dialog's buttons) still gets its touches first. With self-dismiss on (the
// default) the first touch also closes it; a dialog switches that off and removes the layer
// itself. Closing takes a background sprite that hangs elsewhere in the tree along.
// Game thread only.
#pragma once

#include "engine/scene/LayerColor.h"
#include "ui/PopLayerCloseDelegate.h"

namespace engine {
class Sprite;
}

namespace RMUI {

// A member function of the target, called with the layer.
using SEL_CallFuncN = void (engine::Ref::*)(engine::Node*);

class RMPopLayer : public engine::LayerColor, public PopLayerCloseDelegate {
public:
    RMPopLayer() = default;
    static RMPopLayer* create();
    bool init() override;

    // Not owned.
    virtual engine::Sprite* getBackgroundSprite() const { return backgroundSprite_; }
    virtual void setBackgroundSprite(engine::Sprite* sprite) { backgroundSprite_ = sprite; }
    // Kept for callers; the layer itself does not use the two frames.
    virtual const engine::Rect& getTouchFrame() const { return touchFrame_; }
    virtual void setTouchFrame(const engine::Rect& rect) { touchFrame_ = rect; }
    virtual const engine::Rect& getUnTouchFrame() const { return unTouchFrame_; }
    virtual void setUnTouchFrame(const engine::Rect& rect) { unTouchFrame_ = rect; }
    virtual bool getIsSelfDismiss() const { return isSelfDismiss_; }
    virtual void setIsSelfDismiss(bool selfDismiss) { isSelfDismiss_ = selfDismiss; }
    // Not owned.
    virtual engine::Ref* getTarget() const { return target_; }
    virtual void setTarget(engine::Ref* target) { target_ = target; }
    virtual SEL_CallFuncN getOnExitSelector() const { return onExitSelector_; }
    virtual void setOnExitSelector(SEL_CallFuncN selector) { onExitSelector_ = selector; }
    virtual SEL_CallFuncN getOnEnterSelector() const { return onEnterSelector_; }
    virtual void setOnEnterSelector(SEL_CallFuncN selector) { onEnterSelector_ = selector; }
    // Closes the layer; the node is not used.
    void closeView(engine::Node* node) override;

    void onEnter() override;
    void onExit() override;
    // Closing: off the parent with cleanup, and the background sprite off its own parent.
    void removeFromParentAndCleanup(bool cleanup) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    void registerTouches();

    engine::Sprite* backgroundSprite_ = nullptr;
    engine::Rect touchFrame_;
    engine::Rect unTouchFrame_;
    bool isSelfDismiss_ = true;
    engine::Ref* target_ = nullptr;
    SEL_CallFuncN onExitSelector_ = nullptr;
    SEL_CallFuncN onEnterSelector_ = nullptr;
};

} // namespace RMUI
