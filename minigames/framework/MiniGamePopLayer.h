// The mini-games' modal layer: the toolkit's modal layer (a full-window colour layer, black and
// transparent until changed, whose swallowing listener at the layer's scene-graph priority
// takes every touch while the layer and all its ancestors are visible; with self-dismiss on,
// the default, the first touch also removes it) that also remembers it was touched:
// `getIsTouched` goes from false to true on the first touch it claims and never back. The
// tap-to-start overlay polls it. Every overlay of a round puts one, not self-dismissing,
// under its content.
//
// It can also carry a dialog: a panel picture, a title bar across its top with an icon on it and
// a close button at each end (no screen of this game builds one). Game thread only.
#pragma once

#include <cstdarg>

#include "minigames/framework/MiniGamePopLayerCloseDelegate.h"
#include "ui/RMPopLayer.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace MINIGAMEUI {

class MiniGamePopLayer : public RMUI::RMPopLayer, public MiniGamePopLayerCloseDelegate {
public:
    MiniGamePopLayer() = default;
    // With its deferred release pending; null when the layer cannot be initialised.
    static MiniGamePopLayer* create();
    // The same with the nodes of a null-terminated list as its children.
    static MiniGamePopLayer* create(engine::Node* first, ...);
    static MiniGamePopLayer* create(engine::Node* child);
    // A dialog: the panel `background` (added to `scene` when one is given, centred on the
    // window and scaled to cover it, else to the layer at the centre), the title bar `title`
    // when given, and only with a title bar a close button at each end (left: `leftNormal`,
    // `leftPressed`; right: `rightNormal`, `rightPressed`; either may be null) and the icon.
    // A button makes the layer stay up on touches. Null names are skipped.
    static MiniGamePopLayer* create(const char* background, engine::Scene* scene, const char* title,
                                    const char* leftNormal, const char* leftPressed, const char* rightNormal,
                                    const char* rightPressed, const char* icon);
    // Initialisation, then each node of the null-terminated list from `first` as a child.
    bool initWithChildren(engine::Node* first, va_list rest);

    bool getIsTouched() const { return isTouched_; }
    // Removes the layer (the node is not used).
    void closeView(engine::Node* node) override;
    // The same, as a button callback.
    void goBackCallBack(engine::Ref* sender);

    // Replaces the title bar: anchored at its top-left corner on the top-left of the window.
    // Null when the picture is missing (the old bar is gone all the same).
    engine::Sprite* setTitleBackground(const char* file);
    engine::Sprite* getTitleBackground() const { return titleBackground_; }
    // Replaces the icon at the title bar's centre; nothing without a title bar.
    void setIcon(const char* file);
    engine::Sprite* getIcon() const { return icon_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    void addTitleButton(const char* normal, const char* pressed, bool left);

    engine::Sprite* icon_ = nullptr;             // a child of the title bar
    engine::Sprite* titleBackground_ = nullptr;  // a child
    bool isTouched_ = false;
};

} // namespace MINIGAMEUI
