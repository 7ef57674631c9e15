// The tilt jump against the Java stand-ins: a round from the hub to the result with its best
// score, the idle hops and their score, the launch, the platforms' boost, the tilt and its
// clamp, the wrap at both edges, the camera, the chunk generator's patterns, gaps and
// platforms, a world whose platform cell picture is missing, and the fatal fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTapLayer.h"
#include "minigames/games/jump/BRFollow.h"
#include "minigames/games/jump/GameElement.h"
#include "minigames/games/jump/JumpGameLayer.h"
#include "minigames/games/jump/Jumper.h"
#include "minigames/games/jump/MiniGameJumpScene.h"
#include "tests/minigames/support/HubRound.h"

namespace {

using engine::Vec2;

constexpr int kJump = MiniGameJumpScene::kGameId;

// Gives the path of a picture shared by all the mini games' screens, for findSpriteByFile.
std::string common(const char* file) { return std::string("MiniGames/UICommon/") + file; }

// Fixture for a round on screen. Its accessors look the scene up again at each call, so they
// follow the stack as tests push and pop rounds. world() and jumper() use jump() without a null
// check, so call them only while a jump scene is up.
class JumpTest : public minigametest::HubRoundTest {
protected:
    MiniGameJumpScene* jump() const { return h.findFirst<MiniGameJumpScene>(); }
    JumpGameLayer* world() const { return jump()->getGameLayer(); }
    Jumper* jumper() const { return world()->getJumper(); }

    // A round over a hub after its first frame, the tap-to-start overlay up.
    MiniGameJumpScene* startRound(uint64_t seed) {
        // Seeded before the hub and the scene are made, because building the first screen already
        // draws random numbers; a later seed would leave the layout to chance.
        engine::Random::instance().seed(seed);
        openHub();
        globle_GameId = kJump;
        h.pushScene(MiniGameTable::createScene(kJump));
        h.step();
        return jump();
    }

    // The tap, the start and the end of the current hop: the first frame of the climb.
    void launch() {
        // The tap alone does not launch: the hop under way has to land first. A hop cycle is 64
        // frames, so 80 leaves some room. A failed ASSERT returns from this helper only, and the
        // calling test goes on.
        h.tap({320, 600});
        ASSERT_TRUE(h.stepUntil([this] { return jumper()->getState() == Jumper::CLIMBING; }, 80));
    }

    // A snapshot of raw pointers that owns nothing. A frame may remove a platform, so fetch the
    // list again after stepping, or hold a RefPtr. The order is that of findAll, and the chunk
    // test relies on new platforms coming last.
    std::vector<GameElement*> platforms() const {
        std::vector<GameElement*> out;
        for (engine::Node* node : h.findAll([](engine::Node* n) {
                 auto* element = dynamic_cast<GameElement*>(n);
                 return element && element->getKind() == GameElement::PLATFORM;
             }))
            out.push_back(static_cast<GameElement*>(node));
        return out;
    }
    void clearPlatforms() {
        // Walks the copied list, so taking children out does not disturb the loop. It does not
        // stop new chunks, which can bring platforms back on a later frame.
        for (GameElement* platform : platforms()) platform->removeFromParent();
    }
    // Places a platform at a point of the world layer, not of the screen, and schedules its
    // update. The world holds it once added; a test that looks at it after its removal must keep
    // its own RefPtr.
    GameElement* addPlatform(const Vec2& at) {
        GameElement* platform = GameElement::create(world(), "d1.png", GameElement::PLATFORM);
        platform->setPosition(at);
        world()->addChild(platform, 1);
        platform->scheduleUpdate();
        return platform;
    }

    void tapPicture(const char* file) {
        engine::Sprite* picture = h.findSpriteByFile(common(file));
        // Leaves the helper when the picture is missing, so that tapNode is not called with null.
        ASSERT_NE(picture, nullptr) << file << " is on screen";
        h.tapNode(picture);
    }
};

TEST_F(JumpTest, ARoundPlayedFromTheHubClimbsFallsAndStoresTheBest) {
    // The layout, and so how far the simple steering below gets, depends on this seed. A change in
    // the number or order of the game's random draws gives another climb.
    engine::Random::instance().seed(3);
    ASSERT_TRUE(startFromHub(kJump));
    MiniGameJumpScene* game = jump();
    ASSERT_NE(game, nullptr) << "the game took the pre-game screen's place";
    EXPECT_NE(h.findFirst<MiniGameTapLayer>(), nullptr) << "tap to start";
    EXPECT_EQ(jumper()->getState(), Jumper::IDLE);
    launch();
    // Steer under the nearest platform above while rising, a little, then let go.
    for (int frame = 0; frame < 1200 && game->getGameState() == 0; ++frame) {
        // The target is the platform with the smallest height above the character. With none
        // above, it stays null and dx is 0, which holds the device level.
        GameElement* target = nullptr;
        for (GameElement* platform : platforms()) {
            const float dy = platform->getPositionY() - jumper()->getPositionY();
            if (dy > 0 && (!target || dy < target->getPositionY() - jumper()->getPositionY())) target = platform;
        }
        const float dx = target ? target->getPositionX() - jumper()->getPositionX() : 0;
        // A tilt of t moves the character 25 * t units a frame, at most 15. Dividing the distance
        // by 25 thus asks for exactly the missing distance: dx 5 gives 0.2 and 5 units, while dx
        // 100 gives 4, cut to 0.6 and 15 units.
        h.tilt(std::clamp(dx / 25.0, -0.6, 0.6), 0, -1);
    }
    // Held level from here on, the character keeps its column and sooner or later misses the
    // platforms; 3600 frames bound the wait.
    h.tilt(0, 0, -1);
    ASSERT_TRUE(h.stepUntil([this] { return h.findFirst<MiniGameGameOver>() != nullptr; }, 3600));
    // Read while the game scene is still up, since the result screen replaces it after the tap on
    // ok.
    const int score = game->getScore();
    EXPECT_GT(score, 1000) << "it climbed";
    h.step(30);  // the panel grows in
    tapPicture("ok1.png");
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), score);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kJump, score));
    EXPECT_EQ(result->getBest(), score);
    // Reloads before reading, so the check is on the stored value and not on one merely held in
    // memory.
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_FIVE_HIGHSCORE"), score);
    h.step(40);
    tapPicture("quit1.png");
    h.step();
    EXPECT_EQ(depth(), 2u) << "back on a new hub";
}

TEST_F(JumpTest, TheIdleHopsScore324AndTheLaunchWaitsForTheHopToLand) {
    MiniGameJumpScene* game = startRound(1);
    ASSERT_NE(game, nullptr);
    Jumper* hopper = jumper();
    EXPECT_FLOAT_EQ(hopper->getPositionX(), 320);
    // startRound has already run one frame, so 63 of the 64 frames of the first cycle are left to
    // count.
    const unsigned start = h.frames();
    // Each frame takes 0.5 off the speed before the move. From 16 the moves are 15.5, 15 and so on
    // down to 0.5, which add up to 248. These values are exact in a float, so comparing with 0 and
    // 16 by == works.
    ASSERT_TRUE(h.stepUntil([hopper] { return hopper->getYSpeed() == 0; }, 60));
    EXPECT_NEAR(hopper->getPositionY(), 76.8f + 248, 1e-3) << "the top of a hop";
    // The score is the whole part of the height: 76.8 + 248 = 324.8 gives 324.
    EXPECT_EQ(game->getScore(), 324);
    ASSERT_TRUE(h.stepUntil([hopper] { return hopper->getYSpeed() == 16; }, 60));
    EXPECT_NEAR(static_cast<double>(h.frames() - start), 63, 1) << "a 64-frame cycle";
    EXPECT_NEAR(hopper->getPositionY(), 76.8f, 1e-3) << "back on its start line";
    EXPECT_EQ(effects("WhackBoo_normal.mp3"), 1u);

    // Ten frames after the bounce the speed is still about 11 upwards, so the tap comes in the
    // middle of a hop and the wait for the landing can be seen.
    h.step(10);  // rising again
    h.tap({320, 600});
    EXPECT_EQ(hopper->getState(), Jumper::STARTED);
    EXPECT_EQ(h.findFirst<MiniGameTapLayer>(), nullptr) << "the overlay went on the frame after the tap";
    EXPECT_GT(hopper->getYSpeed(), 0) << "the hop goes on";
    ASSERT_TRUE(h.stepUntil([hopper] { return hopper->getState() == Jumper::CLIMBING; }, 70));
    EXPECT_FLOAT_EQ(hopper->getYSpeed(), 36) << "launched at twice the new jump speed";
    EXPECT_FLOAT_EQ(hopper->getJumpSpeed(), 18);
    EXPECT_NEAR(hopper->getPositionY(), 76.8f, 1e-3) << "it does not move on the launch frame";
}

TEST_F(JumpTest, APlatformTouchedBoostsASlowerCharacterTo18AndVanishes) {
    // ySpeed before the frame -> after (the character's own frame takes 0.5 off first).
    struct Case {
        const char* what;
        float before, after;
    };
    // The first two fall below 18 after the pull, at 4.5 and -5.5, and are raised to it. The third
    // is at 29.5, already faster, and a platform must not slow it down.
    const Case cases[] = {
        {"rising slowly", 5, 18},
        {"falling: from above or below alike", -5, 18},
        {"rising faster: unchanged", 30, 29.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startRound(2);
        launch();
        // Leaves the platform added below as the only one that can touch the character.
        clearPlatforms();
        Jumper* j = jumper();
        j->setPosition(320, 300);
        j->setYSpeed(c.before);
        // Placed relative to where the character will be after its own move: from 300 at speed 5
        // it goes to 304.5, so the platform stands at 344.5, 40 above and 10 to the side, within
        // reach. The RefPtr keeps it alive for the getParent check after the world drops it.
        engine::RefPtr<GameElement> platform(addPlatform({330, 300 + c.before - 0.5f + 40}));
        h.step();
        EXPECT_FLOAT_EQ(j->getYSpeed(), c.after);
        EXPECT_EQ(platform->getParent(), nullptr) << "gone";
        EXPECT_GE(effects("WhackBoo_normal.mp3"), 2u) << "the launch and the bounce";
        while (depth() > 1) h.popScene();
        // Lets a frame run after the pops before the next case opens its own hub and round.
        h.step();
        // Empties the record of sounds, so the count of the next case starts at zero.
        engine::AudioEngine::getInstance()->clearCalls();
    }
}

TEST_F(JumpTest, APlatformJustOutOfReachStaysAndOneFarBelowIsDropped) {
    startRound(2);
    launch();
    clearPlatforms();
    Jumper* j = jumper();
    j->setPosition(320, 2000);
    j->setYSpeed(0.5f);  // this frame: 0, no move
    // Picture heights 20 and 70: a hit needs |dy| < 45; widths 56 and 60: |dx| < 58.
    engine::RefPtr<GameElement> above(addPlatform({320, 2045}));
    engine::RefPtr<GameElement> beside(addPlatform({378, 2000}));
    engine::RefPtr<GameElement> near(addPlatform({377, 2044}));
    // A platform is dropped once it is more than 0.8 of the screen height below the character: 960
    // * 0.8 = 768, and this one is 769 below.
    engine::RefPtr<GameElement> below(addPlatform({320, 2000 - 960 * 0.8f - 1}));
    h.step();
    EXPECT_NE(above->getParent(), nullptr);
    EXPECT_NE(beside->getParent(), nullptr);
    EXPECT_EQ(near->getParent(), nullptr) << "inside both half sums";
    EXPECT_EQ(below->getParent(), nullptr) << "left behind";
}

TEST_F(JumpTest, TheTiltGivesAtMost15UnitsAFrameAndTheCharacterWrapsAtBothEdges) {
    startRound(3);
    launch();
    clearPlatforms();
    struct Case {
        double tilt;
        float xSpeed;
    };
    // The speed is 25 times the tilt, cut to 15 either way: 0.2 gives 5, 0.9 would give 22.5 and
    // is cut to 15, -2.0 would give -50 and is cut to -15.
    for (const Case c : {Case{0.2, 5}, Case{0.6, 15}, Case{0.9, 15}, Case{-2.0, -15}, Case{-0.4, -10}, Case{0, 0}}) {
        SCOPED_TRACE(c.tilt);
        h.tilt(c.tilt, 0, -1);
        EXPECT_FLOAT_EQ(jumper()->getXSpeed(), c.xSpeed);
    }
    EXPECT_TRUE(h.logContains("acc: x = 0.200000, y = 0.000000, z = -1.000000"));

    struct Wrap {
        const char* what;
        float x;
        double tilt;
        float after;
    };
    // A tilt of 0.4 moves 10 units. 635 goes to 645, past 640, and lands on 0, while 630 reaches
    // 640 exactly and stays. The overshoot is not carried over: 645 becomes 0, not 5.
    const Wrap wraps[] = {
        {"past the right edge: x 0", 635, 0.4, 0},
        {"onto the right edge: stays", 630, 0.4, 640},
        {"past the left edge: x W", 5, -0.4, 640},
        {"onto the left edge: stays", 10, -0.4, 0},
    };
    for (const Wrap& w : wraps) {
        SCOPED_TRACE(w.what);
        h.tilt(w.tilt, 0, -1);
        // Position and speed are set anew for each row, after the tilt, so no row depends on where
        // the one before it ended.
        jumper()->setPosition(w.x, 3000);
        jumper()->setYSpeed(10);
        h.step();
        EXPECT_FLOAT_EQ(jumper()->getPositionX(), w.after);
    }
}

TEST_F(JumpTest, TheCameraHoldsTheCharacterAt40PercentAndScrollsTheBackgroundsAtAQuarter) {
    MiniGameJumpScene* game = startRound(4);
    launch();
    clearPlatforms();
    // Character y -> world layer y.
    struct Case {
        float y;
        float worldY;
    };
    // The layer is at 384 - y, where 384 is 40 percent of 960, held between 0 and -(96000 - 960).
    // So 100 stays at 0, 1000 gives -616, and 95500 would give -95116 but stops at -95040, where
    // the top of the world meets the top of the screen.
    for (const Case c : {Case{100, 0}, Case{384, 0}, Case{1000, -616}, Case{50000, -49616}, Case{95500, -(96000 - 960)}}) {
        SCOPED_TRACE(c.y);
        jumper()->setPosition(320, c.y);
        jumper()->setYSpeed(0.5f);  // no move this frame
        h.step();
        EXPECT_FLOAT_EQ(world()->getPositionY(), c.worldY);
        EXPECT_FLOAT_EQ(world()->getPositionX(), 0);
        EXPECT_FLOAT_EQ(game->getSkyBackground()->getPositionY(), c.worldY * 0.25f);
        EXPECT_FLOAT_EQ(game->getGroundBackground()->getPositionY(), c.worldY * 0.25f);
    }
    EXPECT_FLOAT_EQ(game->getSkyBackground()->getContentSize().height, 96000) << "the sky tiles up the world";
}

TEST_F(JumpTest, TheChunkPatternFollowsTheHeightAndTheGapToo) {
    // (chunk y, the draws) -> pattern: below 3840 one of 0-5; below 8640 5 to 11 with 5 meaning
    // one of 0-5; higher 11 to 20 with 11 meaning one of 6-11.
    struct Pick {
        float y;
        std::vector<uint32_t> draws;
        int pattern;
    };
    // From 3840 up the lower group's pattern is drawn first, even when it goes unused, and the
    // second draw decides. At 3840, draws 2 and 0 give 5 + 0 = 5, which stands for the first pick,
    // 2; draws 2 and 3 give 5 + 3 = 8. From 8640 the same is done with 6 + first and 11 + second.
    const Pick picks[] = {
        {480, {4}, 4},       {3839, {5}, 5},        {3840, {2, 0}, 2},     {3840, {2, 3}, 8},
        {8639, {0, 6}, 11},  {8640, {0, 0}, 6},     {8640, {5, 0}, 11},    {20000, {0, 9}, 20},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.y);
        for (uint32_t d : p.draws) engine::Random::instance().script({d});
        EXPECT_EQ(JumpGameLayer::choosePattern(p.y), p.pattern);
    }
    struct Gap {
        float lastY;
        uint32_t draw;
        float gap;
    };
    // The gap changes at the same two heights as the patterns: a draw of 4 gives 80 at height 100
    // but 200 at 3840. The rows at 8639 and 8640 stand on either side of the second limit.
    const Gap gaps[] = {{100, 4, 80}, {100, 5, 160}, {3840, 4, 200}, {8639, 10, 160},
                        {8640, 3, 220}, {8640, 7, 200}, {9000, 11, 240}};
    for (const Gap& g : gaps) {
        SCOPED_TRACE(g.lastY);
        engine::Random::instance().script({g.draw});
        EXPECT_FLOAT_EQ(JumpGameLayer::gapAbove(g.lastY), g.gap);
    }
    // The middle row of pattern 3 is ".#.", so its centre is filled and its first cell is empty. A
    // lookup outside the table also answers 0, which a caller cannot tell from an empty cell.
    EXPECT_EQ(JumpGameLayer::getMatrixInfo(3, 1, 1), 1);
    EXPECT_EQ(JumpGameLayer::getMatrixInfo(3, 1, 0), 0);
    EXPECT_EQ(JumpGameLayer::getMatrixInfo(21, 0, 0), 0) << "no such pattern";
    EXPECT_EQ(JumpGameLayer::getMatrixInfo(12, 1, 0), 0) << "outside the pattern";
}

TEST_F(JumpTest, AChunkLaysItsPatternsPlatformsFromItsStartX) {
    // Cell 56 x 20. (pattern, start draw) -> platforms (x, y above the chunk's base), in the
    // order made, and the gap draw's next base.
    struct Chunk {
        int pattern;
        uint32_t start;
        std::vector<Vec2> platforms;
        float topGap;
    };
    // Positions are platform centres, 28 being half a cell. In pattern 3 the columns are 56 + 50 =
    // 106 apart and the rows 20 + 50 = 70. In pattern 13 the last column is three steps of 56 +
    // 120 = 176 to the right: 68 + 528 = 596.
    const Chunk chunks[] = {
        // 3 x 3 "#.# .#. #.#", gaps 50 and 50, range 360: start = draw + 28.
        {3, 100, {{128, 0}, {340, 0}, {234, 70}, {128, 140}, {340, 140}}, 80},
        // one column leaning right by half a platform a row, rows 40 apart.
        {7, 3, {{31, 0}, {59, 60}, {87, 120}}, 80},
        // leaning left from the right edge: start = 630 + draw - 28.
        {8, 5, {{607, 0}, {579, 60}, {551, 120}}, 80},
        // "#..#", 120 apart.
        {13, 40, {{68, 0}, {596, 0}}, 80},
    };
    for (const Chunk& c : chunks) {
        SCOPED_TRACE(c.pattern);
        startRound(5);
        JumpGameLayer* w = world();
        // Read before the chunk is laid, because InitOneMatrix moves it up to the next chunk's
        // base.
        const float base = w->getNextChunkY();
        const size_t before = platforms().size();
        // The start position is the first number the chunk draws, so it has to be queued ahead of
        // the zeros for the pictures and the gap.
        engine::Random::instance().script({c.start});
        for (int i = 0; i < 40; ++i) engine::Random::instance().script({0});  // pictures, then gap: 80
        w->InitOneMatrix(c.pattern);
        std::vector<GameElement*> all = platforms();
        // Patterns 7 and 8 are long single columns of at least 20 platforms; only their first
        // three are compared with the table.
        ASSERT_GE(all.size(), before + (c.pattern == 7 || c.pattern == 8 ? 20 : c.platforms.size()));
        // Cuts off the platforms that were there before the call, relying on the new ones being at
        // the end of the list.
        std::vector<GameElement*> made(all.end() - static_cast<std::ptrdiff_t>(all.size() - before), all.end());
        for (size_t i = 0; i < c.platforms.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(made[i]->getPositionX(), c.platforms[i].x);
            EXPECT_FLOAT_EQ(made[i]->getPositionY(), base + c.platforms[i].y);
            EXPECT_TRUE(made[i]->getPicture()->isShowingFile("MiniGames/Jump/d1.png")) << "draw 0: picture 1";
        }
        // The next base is the last platform's y plus the cell height and the gap. For pattern 3
        // that is 140 + 20 + 80 = 240 above the old base.
        EXPECT_FLOAT_EQ(w->getNextChunkY(), made.back()->getPositionY() + 20 + c.topGap);
        // More zeros were queued than a chunk uses. Seeding has to drop the rest, or the next case
        // would read an old zero as its start.
        engine::Random::instance().seed(5);
        while (depth() > 1) h.popScene();
        h.step();
    }
}

TEST_F(JumpTest, TheFirstScreenIsBuiltFromTheEasyPatternsAndStaysOnIt) {
    for (uint64_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        startRound(seed);
        // Chunks are laid until the next base is more than one screen of 960 above the character,
        // so no empty stretch can come into view.
        EXPECT_GT(world()->getNextChunkY() - jumper()->getPositionY(), 960) << "a screen above the character";
        for (GameElement* platform : platforms()) {
            EXPECT_GE(platform->getPositionX(), 0);
            EXPECT_LE(platform->getPositionX(), 640);
            EXPECT_GE(platform->getPositionY(), 480) << "the first chunk starts half a screen up";
        }
        while (depth() > 1) h.popScene();
        h.step();
    }
}

// The resource tree, for as long as it lives, as a tree of links to it in which one file is
// missing, so a screen can be run without that picture.
class ResourcesWithout {
public:
    // Only the folders on the way to the missing file are made for real; everything beside them is
    // linked whole. For MiniGames/Jump/d10.png, the root links all but MiniGames, the new
    // MiniGames links all but Jump, and the new Jump links all but d10.png. The target must not
    // hold these links yet, since create_symlink throws on an existing name.
    ResourcesWithout(const std::string& missing, const std::string& into)
        : files(engine::FileUtils::getInstance()), root(files->getResourceRoot()), paths(files->getSearchPaths()) {
        namespace fs = std::filesystem;
        fs::path from(root), to(into);
        const fs::path lost(missing);
        for (auto part = lost.begin(); part != lost.end(); ++part) {
            fs::create_directories(to);
            for (const fs::directory_entry& entry : fs::directory_iterator(from))
                if (entry.path().filename() != *part) fs::create_symlink(entry.path(), to / entry.path().filename());
            from /= *part;
            to /= *part;
        }
        // The old search paths could still lead to the full tree and find the file there, so they
        // are emptied as well.
        files->setSearchPaths({});
        files->setResourceRoot(into);
    }
    // The file utilities are shared by the whole program, so both settings are put back even when
    // an ASSERT leaves the test early. The links stay on disk.
    ~ResourcesWithout() {
        files->setResourceRoot(root);
        files->setSearchPaths(paths);
    }

private:
    // Must stay the first member: root and paths are initialised from it, and members are
    // initialised in the order they are declared.
    engine::FileUtils* files;
    const std::string root;
    const std::vector<std::string> paths;
};

TEST_F(JumpTest, WithoutThePlatformCellPictureTheRoundIsBuiltWithNoChunksAndSaysSoOnce) {
    const std::string kCell = "MiniGames/Jump/d10.png";
    // Has to exist before the round is made, since the chunks of the first screen are built during
    // its creation, and stays in place until the test ends.
    ResourcesWithout resources(kCell, h.writablePath() + "/resources");
    ASSERT_FALSE(engine::FileUtils::getInstance()->isFileExist(kCell));
    MiniGameJumpScene* game = startRound(7);  // used to build the first screen forever
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(world()->areChunksStopped());
    EXPECT_FLOAT_EQ(world()->getNextChunkY(), 480) << "nothing was laid";
    EXPECT_TRUE(platforms().empty());
    const std::string said = "JumpGameLayer: no platform cell \"" + kCell + "\", no more chunks are built";
    EXPECT_EQ(h.logCount(said), 1u);
    launch();
    // Launched at 36 and losing 0.5 a frame, the character rises for about 72 frames and some 1278
    // units, then falls about 588. That covers the stretch where chunks would be wanted, yet ends
    // before a fall of 960 closes the round.
    h.step(120);
    EXPECT_EQ(h.logCount(said), 1u) << "the climb asks for no chunk again";
    EXPECT_TRUE(platforms().empty());
}

TEST_F(JumpTest, AFallOfMoreThanAScreenFromTheTopOfTheArcEndsTheRound) {
    MiniGameJumpScene* game = startRound(6);
    launch();
    clearPlatforms();
    Jumper* j = jumper();
    j->setPosition(320, 5000);
    j->setYSpeed(0.5f);
    // The first frame brings the speed from 0.5 to 0 at height 5000, the second to -0.5, which
    // marks the start of the fall.
    h.step(2);  // the top of the arc, then the fall starts
    const float top = j->getFallStartY();
    EXPECT_NEAR(top, 5000, 1);
    // New chunks keep coming below while the world ends less than a screen above: clear them
    // so the fall stays free.
    ASSERT_TRUE(h.stepUntil([this, game] { clearPlatforms(); return game->getGameState() != 0; }, 200));
    EXPECT_GT(top - j->getPositionY(), 960);
    // Taking off this frame's move gives the fall one frame earlier. After 62 frames it is 976.5
    // at speed 31, and 945.5 the frame before, so the round ends on the first frame past 960.
    EXPECT_LT(top - j->getPositionY() - std::fabs(j->getYSpeed()), 960) << "the first frame past a screen";
    h.step();
    EXPECT_EQ(game->getGameState(), 2);
    EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
    EXPECT_FLOAT_EQ(world()->getPositionY(), 384 - j->getPositionY()) << "the camera followed it down";
}

} // namespace
