// The end screen of the dress-up, pillow, cleaning and spa levels: the finished level's content
// node, taken over unchanged and in place, over a background chosen by the level, with a
// particle burst, a share button (a screenshot handed to the system share sheet), a done button
// back to the level map, the portal badge and the shortcut button.
#pragma once

#include <memory>

#include "engine/base/RefPtr.h"
#include "ui/RMBaseScene.h"

namespace engine {
class Layer;
class MenuItemImage;
class Node;
class RenderTexture;
class Scene;
} // namespace engine

class RMBgLayer;

class LQT_DisplayScene : public RMBaseScene {
public:
    static constexpr float kParticleDelay = 1.0f;
    static constexpr float kChartBoostDelay = 1.2f;
    static constexpr const char* kScreenshotName = "screen.png";
    static constexpr const char* kShareEnableNotification = "NOTIFICATION_SHAREBUTTON_ENABLE";

    LQT_DisplayScene() = default;
    ~LQT_DisplayScene() override;

    // Takes `content` (and `cover`) from wherever they hang, stopping everything that runs under
    // them, and shows them in place. `texture` is shown when the GPU can take it. Null, with the
    // content left where it was, when the screen cannot be built.
    static engine::Scene* scene(engine::Node* content, engine::RenderTexture* texture, engine::Node* cover);
    static LQT_DisplayScene* create();
    bool init() override;
    void onEnter() override;

    // The background picture for a finished level's scene id; the dress-up one for an id no
    // level uses.
    static const char* backgroundFor(int sceneId);

    void loadCB(float);
    void particleEffect();
    void facebookClickCallBack(engine::Ref* sender);
    void doneMenuCallBack(engine::Ref* sender);
    void enableShareButton(engine::Ref* sender);

    engine::MenuItemImage* getShareButton() const { return shareItem_; }
    engine::MenuItemImage* getDoneButton() const { return doneItem_; }
    engine::Node* getContentHolder() const { return contentHolder_; }
    engine::Layer* getContentLayer() const { return contentLayer_; }
    RMBgLayer* getBackgroundLayer() const { return backgroundLayer_; }

private:
    // Detaches a node handed over by a level: its actions, timers, listeners and skeleton
    // reports stop for good, so nothing under it calls back into the scene it came from.
    static void adopt(engine::Node* node, engine::Node* holder, int z);

    engine::Size winSize_;
    RMBgLayer* backgroundLayer_ = nullptr;    // a child of the scene
    engine::RefPtr<engine::Layer> contentLayer_;  // these four are held from init to the destructor
    engine::RefPtr<engine::Layer> doneLayer_;
    engine::RefPtr<engine::Layer> buttonLayer_;
    engine::RefPtr<engine::Node> contentHolder_;
    engine::MenuItemImage* shareItem_ = nullptr;
    engine::MenuItemImage* doneItem_ = nullptr;
    // Lets a screenshot that finishes after the screen is gone leave the screen alone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
