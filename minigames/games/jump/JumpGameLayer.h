// The tilt jump's world: the character, the platforms, the clouds, the tilt and the chunk
// generator. Each frame it first turns the last accelerometer sample into the character's
// sideways speed (x clamped to +-0.6 g, times 25) and then, while the world built so far ends
// less than a screen above the character, builds the next chunk of platforms from one of 21
// patterns (easy ones low down, harder ones higher up); when the platform cell picture cannot
// be loaded it logs that once and builds no more. The camera (BRFollow) runs on it.
// Game thread only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/EventAcceleration.h"
#include "engine/scene/Layer.h"

class BRFollow;
class GameElement;
class Jumper;
class MiniGameJumpScene;

class JumpGameLayer : public engine::Layer {
public:
    // A new world for `screen` (the game screen it is added to), loaded; null when it cannot
    // be built.
    static JumpGameLayer* createLevel(MiniGameJumpScene* screen);
    ~JumpGameLayer() override;
    bool init() override;
    void update(float dt) override;
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event) override;

    bool loadLevel();
    void InitMatrix();
    // One chunk of pattern `t` at nextChunkY, and the gap above it; false, with nothing built
    // and nextChunkY unmoved, for an unknown pattern or when the cell picture cannot be loaded.
    bool InitOneMatrix(int t);
    void MatrixUpdate();
    void didOperate();
    // Cell (row, column) of pattern t; 0 outside it.
    static int getMatrixInfo(int t, int row, int column);
    // The pattern a chunk starting at `nextChunkY` takes (one to two draws).
    static int choosePattern(float chunkY);
    // The gap above a chunk whose last platform is at `lastY` (one draw).
    static float gapAbove(float lastY);

    MiniGameJumpScene* getScreen() const { return screen; }
    Jumper* getJumper() const { return jumper; }
    BRFollow* getFollow() const { return follow; }
    const engine::Size& getSize() const { return size; }
    float getNextChunkY() const { return nextChunkY; }
    // True once a chunk could not be built: the generator has stopped for this world.
    bool areChunksStopped() const { return chunksStopped; }
    const engine::Acceleration& getAcceleration() const { return acceleration; }

    static constexpr float kTiltLimit = 0.6f;
    static constexpr float kTiltSpeed = 25;

private:
    MiniGameJumpScene* screen = nullptr;  // the parent
    BRFollow* follow = nullptr;  // run by this layer
    engine::Size size;
    engine::Acceleration acceleration;
    Jumper* jumper = nullptr;  // a child
    float nextChunkY = 0;
    bool chunksStopped = false;

    // The screen set, then init() and loadLevel().
    bool initLevel(MiniGameJumpScene* forScreen);
    // InitOneMatrix, or the generator's stop (logged once) when it builds nothing.
    void buildChunk(int t);
};
