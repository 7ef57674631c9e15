// The fridge's and the table's tools, and the blowing sounds of the vacuum and the dryer, which
// stop by their ids on every way out of their close-up.
#include <functional>
#include <vector>

#include "engine/core/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/story/level4/CleaningTestKit.h"

namespace {

using level4test::CleaningTest;
using level4test::Room;
using engine::Vec2;

TEST_F(CleaningTest, TheFridgesRubbishFallsIntoTheCanThatWaitsInTheBoardUntilTheSecondPiece) {
    Room* r = openRoom();
    openSpot(Room::kFridge);
    KVTouchableSprite* can = r->getFridgeTrashCan();
    // Dragged without useTool so that the can is seen in mid-jump: at 0.15 s it is still a child
    // of the close-up's layer, and by 0.65 s it has moved into the board.
    drag(can, arrowMiddle());
    ASSERT_TRUE(r->isToolBusy());
    h.stepSeconds(0.15f);
    EXPECT_TRUE(can->isShowingFile("shoushi_tool_ljt.png"));
    EXPECT_TRUE(r->getFridgeRubbishA()->isTouchEnabled()) << "current while the can still jumps";
    EXPECT_EQ(can->getParent(), r->getCloseUpLayer());
    h.stepSeconds(0.5f);
    EXPECT_EQ(can->getParent(), r->getCloseUpBoard());
    EXPECT_EQ(can->getLocalZOrder(), 10);

    for (KVTouchableSprite* piece : {r->getFridgeRubbishA(), r->getFridgeRubbishB()}) {
        h.touchDown(h.worldCenter(piece));
        EXPECT_EQ(piece->getLocalZOrder(), 100) << "drawn above the can";
        EXPECT_EQ(r->getTargetArrow()->getPosition(), Vec2(468, 225));
        EXPECT_EQ(r->getTargetArrow()->getRotation(), -90);
        // Measured after the touch, since picking up a piece is what puts the arrow at its new
        // place and angle. Adding the offset to the piece's middle keeps the grip and brings its
        // anchor to the arrow.
        const Vec2 offset = boxMiddle(r->getTargetArrow()) - anchorOnScreen(piece);
        h.touchMove(h.worldCenter(piece) + offset);
        ASSERT_TRUE(r->isToolBusy());
        // The drop was accepted during the move, so lifting far away must not undo it.
        h.touchUp(Vec2(0, 0));
        h.stepUntil([r] { return !r->isToolBusy(); }, 120);
        h.step();
        EXPECT_EQ(piece->getOpacity(), 0);
    }
    EXPECT_EQ(audioCalls("playEffect", "hammer.mp3"), 2u);
    h.stepSeconds(0.15f);
    // 640 * 1.2 is 768, beyond the right edge at 640.
    EXPECT_NEAR(can->getPositionX(), 640 * 1.2f, 1e-3) << "out of sight after the second piece";
    EXPECT_TRUE(r->getSponge()->isTouchEnabled());
}

TEST_F(CleaningTest, TheSpongeIsHeldPastTheRightEdgeAndWipesTheStainUnderItsCorner) {
    Room* r = openRoom();
    openSpot(Room::kFridge);
    ASSERT_TRUE(useTool(r->getFridgeTrashCan(), arrowMiddle()));
    ASSERT_TRUE(useTool(r->getFridgeRubbishA(), arrowMiddle()));
    ASSERT_TRUE(useTool(r->getFridgeRubbishB(), arrowMiddle()));
    KVTouchableSprite* sponge = r->getSponge();
    // The smallest x the sponge's anchor may take. For a width of 200 it is 640 - 196 = 444, so
    // the drag towards x = 5 stops there. The position is read before a frame runs, while the
    // sponge is still where it was let go.
    const float least = 640 - 0.98f * sponge->getContentSize().width;
    drag(sponge, Vec2(5, 900));  // far to the left, above the board
    EXPECT_NEAR(sponge->getPositionX(), least, 1e-3);
    h.stepSeconds(0.3f);

    // A copy, because the room's list shrinks with each wipe. The pointers stay good since a wiped
    // stain remains a child of the board.
    const std::vector<engine::Sprite*> stains(r->getStains().begin(), r->getStains().end());
    ASSERT_EQ(stains.size(), 3u);
    // A point in the second stain only takes the second; the list keeps the others in order.
    drag(sponge, anchorOnScreen(stains[1]));
    ASSERT_TRUE(r->isToolBusy());
    ASSERT_EQ(r->getStains().size(), 2u);
    EXPECT_EQ(r->getStains().at(0), stains[0]);
    EXPECT_EQ(r->getStains().at(1), stains[2]);
    h.stepUntil([r] { return !r->isToolBusy(); }, 120);
    EXPECT_EQ(stains[1]->getScale(), 0);
    EXPECT_EQ(stains[1]->getOpacity(), 0);
    EXPECT_EQ(stains[1]->getParent(), r->getCloseUpBoard()) << "it stays on the board, unseen";
    EXPECT_TRUE(sponge->isTouchEnabled());
    ASSERT_TRUE(useTool(sponge, firstPiece(r->getStains(), true)));
    // The last wipe is only dragged, so that the time to the end of the close-up can be measured
    // from the drop. The tool counts as done from the drop on, not from the end of the wipe.
    drag(sponge, firstPiece(r->getStains(), true));
    ASSERT_TRUE(r->isToolBusy());
    EXPECT_TRUE(r->getToolDone()[3]);
    // The last wipe: the close-up ends 2.1 s after the wipe begins (0.2 s after the drop).
    h.stepSeconds(2.2f);
    EXPECT_TRUE(r->isCloseUpOpen());
    h.stepSeconds(0.15f);
    EXPECT_FALSE(r->isCloseUpOpen());
    EXPECT_EQ(audioCalls("playEffect", "burn.mp3"), 3u);
}

// The wet patch: created at the scrub tool's drop at opacity 0, still 0 for 0.1 s, fully opaque
// 0.4 s after the drop; the dryer's drop fades it out over 1.1 s after 0.1 s.
TEST_F(CleaningTest, TheWetPatchFadesInAfterTheScrubAndOutUnderTheDryer) {
    Room* r = openRoom();
    openSpot(Room::kTable);
    // useTool would run past the fade; a bare drag makes the drop the zero of the times below.
    drag(r->getScrubTool(), arrowMiddle());
    ASSERT_TRUE(r->isToolBusy());
    engine::Sprite* patch = r->getWetPatch();
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->getParent(), r->getCloseUpBoard());
    EXPECT_EQ(patch->getLocalZOrder(), 2);
    struct Point {
        float at;  // seconds after the drop
        int least, most;
    };
    float t = 0;
    // The fade runs from 0.1 s to 0.4 s, so 0.25 s is its middle, about 128 and well inside 100 to
    // 155. At 0.1 s up to 30 is allowed, which is some 0.035 s of fading, for a frame that falls
    // just past the start.
    for (const Point& p : {Point{0.05f, 0, 0}, Point{0.1f, 0, 30}, Point{0.25f, 100, 155}, Point{0.4f, 255, 255},
                           Point{0.6f, 255, 255}}) {
        SCOPED_TRACE(p.at);
        // Steps only the time since the last point, for example 0.25 - 0.1 = 0.15 s, so the points
        // must be in rising order.
        h.stepSeconds(p.at - t);
        t = p.at;
        EXPECT_GE(patch->getOpacity(), p.least);
        EXPECT_LE(patch->getOpacity(), p.most);
    }
    h.stepUntil([r] { return !r->isToolBusy(); }, 120);
    h.step();

    KVTouchableSprite* dryer = r->getDryer();
    // The y at which the picture's bottom edge is at 0: with a height of 300 and an anchor at 0.8
    // it is 240. However high the finger goes, the dryer stops there.
    const float highest = dryer->getContentSize().height * dryer->getAnchorPoint().y;
    // Lifted far up along the right edge, away from the patch.
    auto along = [this, dryer](std::initializer_list<Vec2> anchorPoints) {
        const Vec2 grip = h.worldCenter(dryer) - anchorOnScreen(dryer);
        h.touchDown(h.worldCenter(dryer));
        Vec2 at = anchorOnScreen(dryer);
        for (const Vec2& p : anchorPoints) {
            for (int i = 1; i <= 4; ++i) h.touchMove(at + (p - at) * (static_cast<float>(i) / 4) + grip);
            at = p;
        }
        h.touchUp(at + grip);
    };
    along({Vec2(630, 100), Vec2(630, 950)});
    EXPECT_FALSE(r->isToolBusy());
    EXPECT_NEAR(dryer->getPositionY(), highest, 1e-3) << "the foot never leaves the bottom edge";
    h.stepSeconds(0.3f);
    // The band reaches from the anchor to the right: a dryer whose anchor is right of the patch
    // misses it even over the target arrow.
    const engine::Rect box = patch->getBoundingBox();
    const Vec2 right = world(patch->getParent(), Vec2(box.getMaxX() + 5, box.getMidY()));
    along({Vec2(630, 100), Vec2(630, right.y), right});
    EXPECT_FALSE(r->isToolBusy());
    h.stepSeconds(0.3f);
    // With the anchor 50 left of the patch, the band to its right crosses the patch and the drop
    // is accepted.
    drag(dryer, world(patch->getParent(), Vec2(box.getMinX() - 50, box.getMidY())));
    ASSERT_TRUE(r->isToolBusy());
    EXPECT_EQ(r->getTableSpill(), nullptr);
    EXPECT_TRUE(r->getToolDone()[1]);
    ASSERT_NE(r->getWindSprite(), nullptr);
    // As a child of the dryer the wind moves along with it; it is gone again when the sweep is
    // over.
    EXPECT_EQ(r->getWindSprite()->getParent(), dryer);
    h.stepSeconds(0.05f);
    EXPECT_EQ(patch->getOpacity(), 255);
    // Now 0.7 s after the drop, 0.6 s into the 1.1 s fade: 255 * (1 - 0.6 / 1.1) is about 116. The
    // last reading, at 1.3 s, lies past the end at 1.2 s.
    h.stepSeconds(0.65f);
    EXPECT_GT(patch->getOpacity(), 60);
    EXPECT_LT(patch->getOpacity(), 200);
    h.stepSeconds(0.6f);
    EXPECT_EQ(patch->getOpacity(), 0);
    EXPECT_EQ(patch->getParent(), r->getCloseUpBoard()) << "it stays, unseen";
    EXPECT_EQ(r->getWindSprite(), nullptr);
    EXPECT_EQ(audioCalls("playEffect", "chuifeng.mp3"), 1u) << "a 1.2 s sweep plays the sound once";
}

TEST_F(CleaningTest, TheClothWipesTheEarlierMarkWhereTwoOverlapAndTheLastMarkEndsTheTable) {
    Room* r = openRoom();
    openSpot(Room::kTable);
    ASSERT_TRUE(useTool(r->getScrubTool(), arrowMiddle()));
    ASSERT_TRUE(useTool(r->getDryer(), [this] { return boxMiddle(room()->getWetPatch()); }));
    KVTouchableSprite* cloth = r->getCloth();
    for (int mark = 0; mark < 3; ++mark) {
        SCOPED_TRACE(mark);
        // Taken anew in each round, as the mark before has left the list. Where another mark also
        // lies under the point, the one earlier in the list has to be the one wiped.
        engine::Sprite* first = r->getTableMarks().at(0);
        drag(cloth, anchorOnScreen(first));
        ASSERT_TRUE(r->isToolBusy());
        EXPECT_FALSE(r->getTableMarks().contains(first));
        h.stepSeconds(0.7f);
        EXPECT_EQ(first->getOpacity(), 0);
        EXPECT_EQ(first->getParent(), r->getCloseUpBoard());
        // After the last mark the cloth is not offered again; the close-up waits and closes, still
        // open at 0.7 s and shut by 1.8 s after the drop.
        if (mark < 2) {
            h.stepUntil([r] { return !r->isToolBusy(); }, 60);
            h.step();
            EXPECT_TRUE(cloth->isTouchEnabled());
        }
    }
    EXPECT_TRUE(r->isCloseUpOpen()) << "a second's wait after the last mark";
    h.stepSeconds(1.1f);
    EXPECT_FALSE(r->isCloseUpOpen());
}

// The vacuum's and the dryer's sound is played again every 3 s while they blow and is stopped
// by its id when their work ends, at the back key, and when the scene is left.
TEST_F(CleaningTest, TheBlowingSoundsStopOnEveryWayOutOfTheirClose_up) {
    // The entries hold functions rather than values, because the room is opened anew for each run
    // and a sound id exists only once the tool is blowing.
    struct Tool {
        const char* name;
        std::function<void()> startBlowing;
        std::function<unsigned()> soundId;
        const char* timer;
    };
    const Tool tools[] = {
        {"vacuum",
         [this] {
             // The vacuum's turn comes after the trash can and the three papers, so these are
             // played first. The final bare drag leaves the vacuum running.
             openSpot(Room::kSofa);
             ASSERT_TRUE(useTool(room()->getSofaTrashCan(), arrowMiddle()));
             for (int i = 0; i < 3; ++i) ASSERT_TRUE(useTool(room()->getTongs(), firstPiece(room()->getPaperPieces(), false)));
             drag(room()->getVacuum(), firstPiece(room()->getDustPieces(), false));
         },
         [this] { return room()->getVacuumSoundId(); }, Room::kVacuumSoundTimer},
        {"dryer",
         [this] {
             openSpot(Room::kTable);
             ASSERT_TRUE(useTool(room()->getScrubTool(), arrowMiddle()));
             drag(room()->getDryer(), [this] { return boxMiddle(room()->getWetPatch()); });
         },
         [this] { return room()->getDryerSoundId(); }, Room::kDryerSoundTimer},
    };
    enum Way { Done, BackKey, Leaving };
    for (const Tool& tool : tools) {
        // Two tools by three ways out make six runs, each in a fresh room that replaces the scene
        // left by the run before.
        for (Way way : {Done, BackKey, Leaving}) {
            SCOPED_TRACE(testing::Message() << tool.name << ", way out " << way);
            Room* r = openRoom();
            tool.startBlowing();
            h.stepSeconds(0.2f);
            // Kept before the way out is taken, because afterwards the room may no longer exist to
            // be asked.
            const unsigned id = tool.soundId();
            ASSERT_NE(id, 0u);
            EXPECT_TRUE(r->isScheduled(tool.timer));
            // Forgets the first playing of the sound, so that the calls checked below all come
            // from the way out or later.
            engine::AudioEngine::getInstance()->clearCalls();
            // 1.5 s is longer than the dryer's 1.2 s sweep, so the work ends by itself.
            if (way == Done) h.stepSeconds(1.5f);
            else if (way == BackKey) h.pressBack();
            else h.replaceScene(engine::Scene::create());
            h.step();
            std::vector<unsigned> stopped;
            for (const auto& call : engine::AudioEngine::getInstance()->getCalls())
                if (call.name == "stopEffect") stopped.push_back(call.id);
            // The lists must be equal, so a missing stop, a second stop or a stop of another sound
            // fails.
            EXPECT_EQ(stopped, std::vector<unsigned>{id});
            // After the scene is replaced `r` may point to a destroyed room, so it is not read.
            if (way != Leaving) {
                EXPECT_FALSE(r->isScheduled(tool.timer));
            }
            // Longer than the 3 s repeat, so a timer still running would play the sound again
            // within this time.
            h.stepSeconds(3.5f);
            EXPECT_EQ(audioCalls("playEffect", "chuifeng.mp3"), 0u) << "not played again";
        }
    }
}

} // namespace
