// The fishing game (game 5): a boat at the top of the sea, its line swinging like a pendulum
// between -60 and +60 degrees at a degree a frame. A tap casts the hook along the line's angle
// until it touches a fish or an open shell, or leaves the screen; then it is reeled in. A catch
// flies into the boat and scores (2 small fish, 5 big fish, 10 shell); a special fish adds 5 s
// to the 45 s (2700-frame) clock. Bubbles rise as decoration.
//
// Fish, shells and bubbles that remove themselves are kept alive to the end of their step; a
// catch scores when its flight reaches or passes the boat point; a sea too low for a fish
// swims it at 0.1 H. Game thread only.
#pragma once

#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameCountDownFinishedDelegate.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

class MiniGameCommomBgLayer;

// The lowest and highest height a fish swims at: [0.1 H, waterTop - 2 x fish height], the
// upper end raised to the lower when the sea leaves no room.
struct FishSwimRange {
    int low, high;
};
FishSwimRange fishSwimRange(float screenHeight, float waterTop, float fishHeight);

class MiniGameFishingScene : public MiniGameBaseLayer,
                             public MiniGameCountDownFinishedDelegate,
                             public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 5;
    static constexpr int kFrameLimit = 2700;
    static constexpr int kSpecialBonusFrames = 300;
    static constexpr int kFishAtStart = 5;
    static constexpr int kMaxShells = 2;
    static constexpr float kMaxAngle = 60;
    static constexpr float kStartLineScale = 25;
    static constexpr float kReelSoundSeconds = 2.0f;
    // gameState values.
    static constexpr int kWaiting = -1;
    static constexpr int kPlaying = 0;
    static constexpr int kOver = 1;
    // hookState values.
    static constexpr int kSwingRight = 0;  // towards +60
    static constexpr int kSwingLeft = 1;   // towards -60
    static constexpr int kCasting = 2;
    static constexpr int kReeling = 3;
    // Z-orders in the layer.
    static constexpr int kLineZ = 1;
    static constexpr int kCatchZ = 2;
    static constexpr int kLabelZ = 10;

    static engine::Scene* scene();
    static MiniGameFishingScene* create();
    MiniGameFishingScene();
    bool init() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    void goStart() override;
    void ToResult() override;
    void initCountDownLayer();

    void GameTimeUpdate();
    void fishHookUpdate();
    void addOneFishToScene();
    void addShelleToScene();
    void addBubbleToScene();

    void playSoundLagan();
    void _playSoundLagan(float delay);
    void stopSoundLagan();

    // What fish and shells ask and tell the layer.
    bool hookIsOut() const { return hookState_ > kSwingLeft; }
    bool touchesHook(const engine::Node* node) const;
    // A fish or shell has been caught: the hook reels in at `speed` a frame.
    void hookCatch(float speed);
    // Runs the two-leg flight of a catch off the hook: to the lift point (scale 0.6, a turn of
    // 360), then to the boat (scale `boatScale`, a turn of 480); `finalLeg` is set as the
    // second leg begins.
    void flyToBoat(engine::Node* node, float boatScale, bool* finalLeg);
    // Whether a catch on its second leg has reached or passed the boat point.
    bool reachedBoat(const engine::Node* node) const;
    // The points of a landed catch: added to the score, their label risen and faded at the boat
    // point, the landing sound.
    void land(int points);
    // The "+5 s" label of a caught special fish at `where`.
    void showBonusLabel(const engine::Vec2& where);
    void shellGone() { --shellCount_; }
    void addFrames(int frames) { frameCount_ += frames; }

    int getGameState() const { return gameState_; }
    int getHookState() const { return hookState_; }
    bool getIsHooked() const { return isHooked_; }
    float getSwingAngle() const { return swingAngle_; }
    float getLineScale() const { return lineScale_; }
    float getLineSpeed() const { return lineSpeed_; }
    int getScaleFactor() const { return scaleFactor_; }
    float getWaterTop() const { return waterTop_; }
    float getRestY() const { return restY_; }
    const engine::Vec2& getPivot() const { return pivot_; }
    const engine::Vec2& getLiftPoint() const { return liftPoint_; }
    const engine::Vec2& getBoatPoint() const { return boatPoint_; }
    engine::Sprite* getHook() const { return hook_; }
    engine::Sprite* getFishingLine() const { return fishingLine_; }
    const engine::Size& getHookSize() const { return hookSize_; }
    int getFrameCount() const { return frameCount_; }
    int getScore() const { return score_; }
    int getBestScore() const { return bestScore_; }
    int getShellCount() const { return shellCount_; }
    int getReelSoundId() const { return reelSoundId_; }
    MiniGameCommomBgLayer* getHud() const { return uiLayer_; }
    // Tests steer the special fish's timer and the swing.
    void setFramesSinceSpecial(int frames) { framesSinceSpecial_ = frames; }
    int getSpecialInterval() const { return specialInterval_; }
    void setSwing(float angle, int state) {
        swingAngle_ = angle;
        hookState_ = state;
    }

private:
    MiniGameCommomBgLayer* uiLayer_ = nullptr;  // a sibling in the game scene
    int gameState_ = kPlaying;
    int frameLimit_ = kFrameLimit;
    int frameCount_ = 0;
    int score_ = 0;
    int bestScore_ = 0;
    bool isHighRes_ = false;
    int scaleFactor_ = 1;
    float waterTop_ = 0;
    engine::Sprite* fishingLine_ = nullptr;  // children
    engine::Sprite* hook_ = nullptr;
    engine::Size hookSize_;
    engine::Size lineSize_;
    engine::Vec2 pivot_;
    engine::Vec2 liftPoint_;
    engine::Vec2 boatPoint_;
    float restY_ = 0;
    float swingAngle_ = 0;
    float lineScale_ = kStartLineScale;
    float lineSpeed_ = 1.0f;
    int hookState_ = kSwingRight;
    bool isHooked_ = false;
    int savedSwingState_ = kSwingRight;
    int framesSinceSpecial_ = 0;
    int specialInterval_ = 0;
    int shellCounter_ = 0;
    int shellInterval_ = 0;
    int shellCount_ = 0;
    int bubbleInterval_ = 0;
    int bubbleCounter_ = 0;
    int reelSoundId_ = -1;
    bool pauseNoted_ = false;
};
