// The base layer of every story screen: the back key (from RMKeyPadScence) and three ready-made
// buttons a screen adds where it wants them. Each button sits alone in a menu at the parent's
// origin, so the returned item's position is in the parent's coordinates. A press runs the
// virtual operation, so a subclass's override is what a press does.
#pragma once

#include "ui/RMKeyPadScence.h"

namespace engine {
class MenuItemImage;
class Node;
class Ref;
} // namespace engine

class RMBaseScene : public RMKeyPadScence {
public:
    RMBaseScene() = default;
    bool init() override;
    void onEnter() override;

    // The Java side's privacy page.
    virtual void showPrivacyPolicy();
    // "common/privacy.png"; no pulse.
    virtual engine::MenuItemImage* addPrivacyPolicyButton(engine::Node* parent);
    // "common/ui_gift.png", pulsing; adding it cuts off every sound effect playing.
    virtual engine::MenuItemImage* addMiniGameButton(engine::Node* layer);
    // Stops the sound effects and opens the mini-game hub over the story.
    virtual void showMiniGames(engine::Ref* sender);
    // "ui_battery_icon.png", pulsing.
    virtual engine::MenuItemImage* addBatteryButton(engine::Node* layer);
    // The Java side's promotion dialog of the battery app.
    virtual void showBatteryAlert(engine::Ref* sender);

    // Starts at scale 0.1, then forever: 1.2, 1.0, 0.8, 1.0 (0.1 s each), wait 2 s.
    static void runPulse(engine::Node* item);

};
