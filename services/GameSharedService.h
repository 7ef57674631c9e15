// The state the story screens share: the story girl whose progress keys are used, the dress-up
// round in progress, the story step that has just ended (the display scene reads it), the title's
// music switch, the overlay root that outlives scene changes, and the stored story progress
// (level passes, saved outfits, spa flags) in the key-value store.
//
// Game thread only, except onVideoCompleted() and onUnityAdsVideoCompleted(), which any thread
// may call: they only hand work to the game thread. Every stored setter flushes the store.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

class GameSharedService : public engine::Ref {
public:
    // What a finished rewarded video grants (videoRewardPurpose).
    static constexpr int kVideoRewardCoins = 2;
    static constexpr int kVideoRewardCoinAmount = 100;

    // The one instance, created on the first call and kept for the life of the process.
    static GameSharedService* getGameInstance();

    // --- in-memory state ------------------------------------------------------------------
    int getPeopleIndex() const { return peopleIndex; }
    int getPillowGirlIndex() const { return pillowGirlIndex; }
    void setPillowGirlIndex(int girl) { pillowGirlIndex = girl; }
    bool getIsFirstGirl() const { return isFirstGirl; }
    void setIsFirstGirl(bool canPick) { isFirstGirl = canPick; }
    bool getIsSecondGirl() const { return isSecondGirl; }
    void setIsSecondGirl(bool canPick) { isSecondGirl = canPick; }
    bool getIsThirdGirl() const { return isThirdGirl; }
    void setIsThirdGirl(bool canPick) { isThirdGirl = canPick; }
    bool getIsFirstIn() const { return isFirstIn; }
    void setIsFirstIn(bool newRound) { isFirstIn = newRound; }
    int getSceneId() const { return sceneId; }
    void setSceneId(int id) { sceneId = id; }
    bool getIsPlayMusic() const { return isPlayMusic; }
    void setIsPlayMusic(bool on) { isPlayMusic = on; }
    int getVideoRewardPurpose() const { return videoRewardPurpose; }
    void setVideoRewardPurpose(int purpose) { videoRewardPurpose = purpose; }

    // The director's notification node; overlays that outlive scene changes hang under it.
    void setNotificationRootNode(engine::Node* node) { notificationRootNode = node; }
    engine::Node* getNotificationRootNode() const { return notificationRootNode; }

    // Launch: loads the music now and one sound effect every 0.1 s after, so the title is not
    // held up by decoding (GameSharedService_SoundPreload.cpp).
    void preloadSoundEffect();
    // One preload step; unschedules itself after the last effect.
    void _preloadSoundEffect(float);
    int getPreloadIndex() const { return preloadIndex; }

    // Nodes drawn into the pause menu's shared picture.
    engine::RefVector<engine::Node>& getShareNodes() { return shareNodes; }

    // --- stored progress ------------------------------------------------------------------
    // Level passes: "LEVEL_<n>_PASSED_<girl>", bool, false when absent. Levels 6 and 7 are
    // only read.
    void setIsPassLevelFirst(bool passed, int girl);
    void setIsPassLevelSecond(bool passed, int girl);
    void setIsPassLevelThird(bool passed, int girl);
    void setIsPassLevelFourth(bool passed, int girl);
    void setIsPassLevelFifth(bool passed, int girl);
    bool getIsPassLevelFirst(int girl);
    bool getIsPassLevelSecond(int girl);
    bool getIsPassLevelThird(int girl);
    bool getIsPassLevelFourth(int girl);
    bool getIsPassLevelFifth(int girl);
    bool getIsPassLevelSixth(int girl);
    bool getIsPassLevelSeventh(int girl);

    // Saved outfits: "body_loveSt_<girl>_<category>", int, 0 = nothing chosen.
    void setSelectedDress(int girl, const std::string& category, int garment);
    int getSelectedDress(int girl, const std::string& category);

    // Spa flags: "BODY_SPA_<girl>", stored as the int 1 or 0.
    void setIsBodySpa(bool done, int girl);
    bool getIsBodySpa(int girl);

    // "LevelIndexCarIn_<girl>", int.
    void setLevelIndexCarIn(int value, int girl);
    int getlevelIndexCarIn(int girl);

    // The end of a round in the display scene; the state kept here stays as it is.
    void resetPart() {}

    // --- rewarded video -------------------------------------------------------------------
    // A rewarded video has finished (any thread); the game-thread part runs at the next frame.
    void onVideoCompleted();
    void _onVideoCompleted(float);
    // The coin-granting completion (any thread); grants what videoRewardPurpose names at the
    // next frame.
    void onUnityAdsVideoCompleted();
    void _onUnityAdsVideoCompleted(float);

    ~GameSharedService() override = default;

private:
    GameSharedService() = default;

    static GameSharedService* m_pInstance;

    engine::Node* notificationRootNode = nullptr;
    int preloadIndex = 0;  // next entry of the launch sound preload
    int peopleIndex = 1;
    int pillowGirlIndex = 0;
    bool isFirstGirl = true;
    bool isSecondGirl = true;
    bool isThirdGirl = true;
    bool isFirstIn = true;
    int sceneId = 0;
    bool isPlayMusic = true;
    int videoRewardPurpose = 0;
    engine::RefVector<engine::Node> shareNodes;
};
