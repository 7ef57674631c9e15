/*
 * Stores story progress under keys built from level, girl and category, and moves finished-video
 * reports from any thread to the game thread. Progress is not cached here: getters read the store,
 * setters write and flush it. The public video methods only queue their underscore counterparts,
 * and the ad reward is decided and paid there.
 */
#include "services/GameSharedService.h"

#include <mutex>

#include "services/CoinMath.h"
#include "services/GameDataService.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/UserDefault.h"

namespace {

void storeBool(const std::string& key, bool value) {
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(key.c_str(), value);
    store->flush();
}

void storeInt(const std::string& key, int value) {
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(key.c_str(), value);
    store->flush();
}

// An absent key reads as false, so progress never stored counts as not done.
bool readBool(const std::string& key) {
    return engine::UserDefault::getInstance()->getBoolForKey(key.c_str(), false);
}

int readInt(const std::string& key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), 0);
}

// Level 3 and girl 2 give "LEVEL_3_PASSED_2". Saved progress is found by this exact text, so
// changing the format or the argument order would lose it.
std::string levelKey(int level, int girl) { return engine::format("LEVEL_%d_PASSED_%d", level, girl); }

// Hands work to the game thread; it runs at the next frame. Safe from any thread.
void onGameThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInGameThread(std::move(work));
}

} // namespace

GameSharedService* GameSharedService::m_pInstance = nullptr;

// The Java side's video natives may make the first call on one of its threads.
GameSharedService* GameSharedService::getGameInstance() {
    static std::once_flag created;
    // Threads that arrive during creation wait until it is done, so none of them can return a null
    // pointer.
    std::call_once(created, [] { m_pInstance = new GameSharedService(); });
    return m_pInstance;
}

// These setters and the getters below differ only in the level number; a pair must pass the same
// one to reach the same key.
void GameSharedService::setIsPassLevelFirst(bool passed, int girl) { storeBool(levelKey(1, girl), passed); }
void GameSharedService::setIsPassLevelSecond(bool passed, int girl) { storeBool(levelKey(2, girl), passed); }
void GameSharedService::setIsPassLevelThird(bool passed, int girl) { storeBool(levelKey(3, girl), passed); }
void GameSharedService::setIsPassLevelFourth(bool passed, int girl) { storeBool(levelKey(4, girl), passed); }
void GameSharedService::setIsPassLevelFifth(bool passed, int girl) { storeBool(levelKey(5, girl), passed); }

bool GameSharedService::getIsPassLevelFirst(int girl) { return readBool(levelKey(1, girl)); }
bool GameSharedService::getIsPassLevelSecond(int girl) { return readBool(levelKey(2, girl)); }
bool GameSharedService::getIsPassLevelThird(int girl) { return readBool(levelKey(3, girl)); }
bool GameSharedService::getIsPassLevelFourth(int girl) { return readBool(levelKey(4, girl)); }
bool GameSharedService::getIsPassLevelFifth(int girl) { return readBool(levelKey(5, girl)); }
bool GameSharedService::getIsPassLevelSixth(int girl) { return readBool(levelKey(6, girl)); }
bool GameSharedService::getIsPassLevelSeventh(int girl) { return readBool(levelKey(7, girl)); }

void GameSharedService::setSelectedDress(int girl, const std::string& category, int garment) {
    // Girl 1 with category "hair" gives "body_loveSt_1_hair". The getter builds its key
    // separately, so both formats must be changed together.
    storeInt(engine::format("body_loveSt_%d_%s", girl, category.c_str()), garment);
}

int GameSharedService::getSelectedDress(int girl, const std::string& category) {
    return readInt(engine::format("body_loveSt_%d_%s", girl, category.c_str()));
}

void GameSharedService::setIsBodySpa(bool done, int girl) {
    // Kept as an int, unlike the level passes, so it has to be read back with readInt() and not
    // readBool().
    storeInt(engine::format("BODY_SPA_%d", girl), done ? 1 : 0);
}

// Any value other than 0 counts as done; an absent key reads as 0 and so as not done.
bool GameSharedService::getIsBodySpa(int girl) { return readInt(engine::format("BODY_SPA_%d", girl)) != 0; }

void GameSharedService::setLevelIndexCarIn(int value, int girl) {
    storeInt(engine::format("LevelIndexCarIn_%d", girl), value);
}

int GameSharedService::getlevelIndexCarIn(int girl) { return readInt(engine::format("LevelIndexCarIn_%d", girl)); }

void GameSharedService::onVideoCompleted() {
    // The queued work may run long after this returns; this stays valid because the instance is
    // never deleted. The 0 only fills an unused parameter.
    onGameThread([this] { _onVideoCompleted(0); });
}

// No screen of this game rewards the video the Java side reports.
void GameSharedService::_onVideoCompleted(float) {}

void GameSharedService::onUnityAdsVideoCompleted() {
    // The purpose is not captured here: it is read when the queued work runs, so a change made
    // before then decides the reward.
    onGameThread([this] { _onUnityAdsVideoCompleted(0); });
}

void GameSharedService::_onUnityAdsVideoCompleted(float) {
    // The purpose is not reset after a grant, so each further completion pays again for as long as
    // it stays kVideoRewardCoins.
    if (videoRewardPurpose != kVideoRewardCoins) return;
    engine::MessageBox(engine::format("You've got %d coins!", kVideoRewardCoinAmount).c_str(), "Congratulations!");
    GameDataService* data = GameDataService::getGameInstance();
    // A balance of 50 becomes 150; close to the largest int the sum stops at that limit instead of
    // turning negative.
    data->setCurrentCoins(addCoinsSaturated(data->getCurrentCoins(), kVideoRewardCoinAmount));
    // setCurrentCoins() has already posted this name if the count changed, so listeners must cope
    // with hearing it twice. When the balance was already at the limit, this is the only post.
    engine::NotificationCenter::getInstance()->postNotification("NOTIFICATION_COINS_NUM_CHANGE");
}
