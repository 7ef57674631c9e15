// The older coin economy's three numbers, kept in the key-value store: the player's coins
// ("My_Coins"), level ("CURRENT_LEVEL") and the coins of the last mini-game played
// ("CURRENT_MINI_GETCOINS"). Every stored change of the coins is announced with
// "NOTIFICATION_COINS_NUM_CHANGE". Game thread only.
#pragma once

#include "engine/base/Ref.h"

class GameDataService : public engine::Ref {
public:
    // The one instance, created on the first call and kept for the life of the process.
    static GameDataService* getGameInstance();

    int getCurrentCoins();
    // Stores, flushes and announces the count; a value equal to the stored one does nothing.
    void setCurrentCoins(int coins);

    int getCurrentLevel();
    // Stores and flushes the level; a value equal to the stored one (1 when absent) does nothing.
    void setCurrentLevel(int level);

    int getCurrentMiniGameGetCoins();
    void setCurrentMiniGameGetCoins(int coins);

    // Adds the last mini-game's coins to the player's coins. The sum stops at the largest
    // count rather than wrapping.
    void levelUpInMiniGameUpLoadData();

    ~GameDataService() override = default;

private:
    GameDataService() = default;

    static GameDataService* m_pInstance;
};
