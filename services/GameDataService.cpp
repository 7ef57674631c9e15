/*
 * Reads and writes three integers directly in UserDefault and keeps no copy in memory, so a getter
 * sees whatever was stored last. Setters flush at once. Only the coin setter posts a notification,
 * and the mini-game payout goes through it so that listeners hear of that change too.
 */
#include "services/GameDataService.h"

#include "services/CoinMath.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/UserDefault.h"

namespace {
constexpr const char* kCoinsKey = "My_Coins";
constexpr const char* kLevelKey = "CURRENT_LEVEL";
constexpr const char* kMiniGameCoinsKey = "CURRENT_MINI_GETCOINS";
constexpr const char* kCoinsChanged = "NOTIFICATION_COINS_NUM_CHANGE";
} // namespace

GameDataService* GameDataService::m_pInstance = nullptr;

GameDataService* GameDataService::getGameInstance() {
    // A plain null test without a lock; it relies on every call coming from the game thread.
    if (!m_pInstance) m_pInstance = new GameDataService();
    return m_pInstance;
}

int GameDataService::getCurrentCoins() {
    return engine::UserDefault::getInstance()->getIntegerForKey(kCoinsKey, 0);
}

void GameDataService::setCurrentCoins(int coins) {
    // An absent count reads as 0, so setting 0 on a new store writes and announces nothing.
    if (coins == getCurrentCoins()) return;
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kCoinsKey, coins);
    store->flush();
    // Posted after the store is updated, so a listener that calls getCurrentCoins() reads the new
    // count.
    engine::NotificationCenter::getInstance()->postNotification(kCoinsChanged);
}

int GameDataService::getCurrentLevel() {
    return engine::UserDefault::getInstance()->getIntegerForKey(kLevelKey, 1);
}

void GameDataService::setCurrentLevel(int level) {
    if (level == getCurrentLevel()) return;
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kLevelKey, level);
    store->flush();
}

int GameDataService::getCurrentMiniGameGetCoins() {
    return engine::UserDefault::getInstance()->getIntegerForKey(kMiniGameCoinsKey, 0);
}

void GameDataService::setCurrentMiniGameGetCoins(int coins) {
    // Unlike the other two setters, this one writes and flushes even when the value is unchanged.
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kMiniGameCoinsKey, coins);
    store->flush();
}

void GameDataService::levelUpInMiniGameUpLoadData() {
    // With 50 mini-game coins and 200 owned, 250 is stored. The mini-game count is not cleared, so
    // a second call adds the same 50 again.
    setCurrentCoins(addCoinsSaturated(getCurrentMiniGameGetCoins(), getCurrentCoins()));
}
