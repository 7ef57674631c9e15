// Shared set-up of the coin dialogs' tests: the Java stand-ins, a running scene at the game's
// content scale, a clean coin store, and finders for the dialogs on the running scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "services/GameDataService.h"
#include "tests/ui/WidgetTestKit.h"

namespace coindialogtest {

class CoinDialogTest : public uitest::WidgetTest {
protected:
    static void setCoins(int coins) { engine::UserDefault::getInstance()->setIntegerForKey("My_Coins", coins); }
    // "My_Coins" as written to the store file (the store read back from disk).
    static int storedCoins() {
        engine::UserDefault::getInstance()->reload();
        return engine::UserDefault::getInstance()->getIntegerForKey("My_Coins", 0);
    }
    size_t coinNotifications() const {
        size_t n = 0;
        for (const std::string& name : h.notifications())
            if (name == "NOTIFICATION_COINS_NUM_CHANGE") ++n;
        return n;
    }
    // Lets the board finish popping in, then taps the button drawn with `picture`.
    void tapButton(const char* picture) {
        h.step(15);
        engine::Sprite* button = h.findSpriteByFile(picture);
        ASSERT_NE(button, nullptr) << picture;
        h.tapNode(button);
    }
    // The dialogs of type T on the running scene, with their z-orders.
    template <typename T>
    std::vector<std::pair<T*, int>> onScene() const {
        std::vector<std::pair<T*, int>> out;
        for (engine::Node* child : h.runningScene()->getChildren())
            if (auto* d = dynamic_cast<T*>(child)) out.emplace_back(d, child->getLocalZOrder());
        return out;
    }
    template <typename T>
    size_t countOf() const {
        return h.findAll([](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }).size();
    }
};

} // namespace coindialogtest
