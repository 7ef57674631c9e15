// The shared drop test, and the sofa: trash can, tongs (the paper they hold), vacuum, and the
// sewing close-up with its eight stitches.
#include "engine/base/AutoreleasePool.h"
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/story/level4/CleaningTestKit.h"

namespace {

using level4test::CleaningTest;
using level4test::Room;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// The probe is built from the tool's point and its content size, unscaled and unturned; the
// target's box is the engine's, which includes its rotation and scale. A 60 x 80 target at
// (200, 200), anchor (0, 0), turned by 90 and scaled by 2, covers x 200..360 and y 80..200.
TEST(CleaningDropTest, ProbesMeetTheTurnedScaledBoxOfTheTargetAndListsTakeTheFirstMatch) {
    // The target is held by a RefPtr because no scene owns it, and the pool is cleared before the
    // test ends.
    engine::RefPtr<engine::Sprite> target(engine::Sprite::create());
    target->setContentSize(Size(60, 80));
    target->setAnchorPoint(Vec2(0, 0));
    target->setPosition(200, 200);
    target->setRotation(90);
    target->setScale(2);
    // Scaled by 2, the 60 x 80 target is 120 x 160. The quarter turn about its corner at (200,
    // 200) lays the height to the right, 200 + 160 = 360, and the width downwards, 200 - 120 = 80.
    const Rect box = target->getBoundingBox();
    ASSERT_NEAR(box.getMinX(), 200, 1e-3);
    ASSERT_NEAR(box.getMaxX(), 360, 1e-3);
    ASSERT_NEAR(box.getMinY(), 80, 1e-3);
    ASSERT_NEAR(box.getMaxY(), 200, 1e-3);

    // A probe holds the rectangle's corner offset from the point, then its width and height, all
    // as multiples of the tool's size. With centred, point (300, 150) and size 20 x 20 give x
    // 290..310 and y 140..160; with hanging, the point lies on the top edge.
    const Room::Probe centred{-0.5f, -0.5f, 1, 1}, hanging{-0.5f, -1, 1, 1}, inner{-0.4f, -0.4f, 0.8f, 0.8f},
        scrub{-0.4f, -0.9f, 0.8f, 0.9f};
    struct Case {
        const char* name;
        Vec2 point;
        Size size;
        Room::Probe probe;
        bool hits;
    };
    // The cases come in near pairs on either side of an edge. Centred and 40 wide, a probe at x
    // 185 covers 165..205 and passes the box's left edge at 200, while at x 175 it ends at 195.
    // The inner probe at y 245 starts at 205, just above the box's top, where the full size would
    // start at 195.
    const Case cases[] = {
        {"centred, inside the turned box", {300, 150}, {20, 20}, centred, true},
        // Unturned and unscaled the target would end at y 280 and x 260.
        {"centred, where only the unturned target would be", {230, 250}, {20, 20}, centred, false},
        {"centred, reaching the box's left edge from outside", {185, 150}, {40, 20}, centred, true},
        {"centred, stopping short of it", {175, 150}, {40, 20}, centred, false},
        {"hanging below its point: above the box, reaching down into it", {300, 260}, {20, 100}, hanging, true},
        {"hanging below its point: below the box, nothing above", {300, 70}, {20, 100}, hanging, false},
        {"inner eight tenths: the full size would reach, 0.8 does not", {300, 245}, {100, 100}, inner, false},
        {"inner eight tenths, reaching", {300, 220}, {100, 100}, inner, true},
        {"the scrub tool's probe hangs nine tenths below", {300, 270}, {20, 100}, scrub, true},
        {"the scrub tool's probe has nothing above its point", {300, 60}, {20, 100}, scrub, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Room::probeRect(c.point, c.size, c.probe).intersectsRect(box), c.hits);
    }

    // Lists: the first entry that passes is taken, by rectangle or by point.
    engine::RefVector<engine::Sprite> pieces;
    // Sprites are placed by their centres, so the pieces cover x 75..125, 95..145 and 375..425.
    // The first two overlap between 95 and 125, which makes list order decide there.
    for (float x : {100.0f, 120.0f, 400.0f}) {
        engine::Sprite* piece = engine::Sprite::create();
        piece->setContentSize(Size(50, 50));
        piece->setPosition(x, 100);
        pieces.pushBack(piece);
    }
    const Rect overBoth = Room::probeRect(Vec2(110, 100), Size(10, 10), centred);
    // A given rectangle is what gets tested and the point is ignored: Vec2() lies in no piece, yet
    // the first is found. With a null rectangle the point is tested instead.
    EXPECT_EQ(Room::firstHit(pieces, Vec2(), &overBoth), 0);
    EXPECT_EQ(Room::firstHit(pieces, Vec2(110, 100), nullptr), 0) << "a point in two pieces takes the earlier";
    EXPECT_EQ(Room::firstHit(pieces, Vec2(140, 100), nullptr), 1);
    // No match gives -1, so callers must check the result before using it as an index.
    EXPECT_EQ(Room::firstHit(pieces, Vec2(300, 100), nullptr), -1);
    // No frame runs here to give the factory objects back: let them go now.
    engine::AutoreleasePool::current().clear();
    // The list holds its own references, so its pieces can still be searched after the pool has
    // been cleared.
    const Rect far = Room::probeRect(Vec2(300, 300), Size(10, 10), centred);
    EXPECT_EQ(Room::firstHit(pieces, Vec2(), &far), -1);
}

TEST_F(CleaningTest, AToolIsAcceptedTheMomentItMeetsItsTargetNotAtTheRelease) {
    Room* r = openRoom();
    openSpot(Room::kSofa);
    KVTouchableSprite* can = r->getSofaTrashCan();
    // The last argument leaves the finger down, so the checks below see the state before any
    // release.
    drag(can, arrowMiddle(), 4, false);
    EXPECT_TRUE(r->isToolBusy());
    EXPECT_EQ(r->getCurrentToolIndex(), 0);
    EXPECT_FALSE(can->isTouchEnabled());
    EXPECT_FALSE(r->getTargetArrow()->isVisible());
    // The tool is marked done on acceptance, while it is still working, so this flag alone does
    // not mean that the next tool is ready.
    EXPECT_TRUE(r->getToolDone()[0]);
    EXPECT_FALSE(can->isDragging()) << "the rest of the drag moves nothing";
    h.touchMove(h.worldCenter(can) + Vec2(-200, -200));
    EXPECT_FALSE(r->isToolBusy() && can->isDragging());
    // Letting go far from the target does not undo the acceptance; the can still finishes its
    // work.
    h.touchUp(Vec2(10, 10));
    h.stepSeconds(0.6f);
    EXPECT_FALSE(r->isToolBusy());
    EXPECT_TRUE(can->isShowingFile("shoushi_tool_ljt.png"));
    EXPECT_TRUE(r->getTongs()->isTouchEnabled());
    // White is the untinted colour; tools waiting for their turn are tinted (50, 50, 50).
    EXPECT_EQ(r->getTongs()->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(CleaningTest, TheTongsTakeEachScrapAsTheSamePaperAndKeepItWhileItChangesParent) {
    Room* r = openRoom();
    openSpot(Room::kSofa);
    ASSERT_TRUE(useTool(r->getSofaTrashCan(), arrowMiddle()));
    KVTouchableSprite* tongs = r->getTongs();
    // The can's place in the bar is kept for comparison, because the can stays out by the arrow
    // until the last scrap has dropped.
    const Vec2 canHome = r->getToolHomes()[0];
    for (int piece = 0; piece < 3; ++piece) {
        SCOPED_TRACE(piece);
        // A taken scrap leaves the list at once, so index 0 is a new scrap in each round and the
        // size goes 2, 1, 0.
        engine::Sprite* scrap = r->getPaperPieces().at(0);
        h.touchDown(h.worldCenter(tongs));
        for (engine::Sprite* arrow : r->getPaperArrows()) EXPECT_TRUE(arrow->isVisible()) << "the pick-up shows them";
        // The finger holds the tool's middle, but the anchor has to reach the scrap, so the finger
        // moves by the anchor's distance to it. With the anchor at (100, 100), the scrap at (300,
        // 400) and the finger at (120, 130), the finger goes to (320, 430).
        const Vec2 offset = boxMiddle(scrap) - anchorOnScreen(tongs);
        h.touchMove(h.worldCenter(tongs) + offset);
        ASSERT_TRUE(r->isToolBusy());
        h.touchUp(Vec2(0, 0));
        EXPECT_EQ(r->getPaperPieces().size(), static_cast<size_t>(2 - piece));
        h.stepSeconds(0.25f);  // closed on the scrap
        ASSERT_NE(r->getHeldPaper(), nullptr);
        EXPECT_TRUE(r->getHeldPaper()->isShowingFile("shoushi_problem_z_2.png"));
        EXPECT_EQ(r->getHeldPaper()->getParent(), tongs);
        EXPECT_TRUE(tongs->isShowingFile("shoushi_tool_nz_2.png"));
        // This reference keeps the paper alive after the room drops it, so its parent can still be
        // read; a count of 1 at the end then means no other owner is left.
        engine::RefPtr<engine::Sprite> paper(r->getHeldPaper());
        // The paper goes from the tongs to the close-up layer and then to no parent. Each wait is
        // capped at 60 so that a stuck animation fails the checks instead of hanging the test.
        h.stepUntil([&] { return paper->getParent() != tongs; }, 60);
        EXPECT_EQ(paper->getParent(), r->getCloseUpLayer());
        EXPECT_EQ(paper->getLocalZOrder(), 100);
        EXPECT_TRUE(tongs->isShowingFile("shoushi_tool_nz_1.png"));
        h.stepUntil([&] { return paper->getParent() == nullptr; }, 60);
        EXPECT_EQ(paper->getReferenceCount(), 1u) << "the fallen paper is let go";
        h.stepUntil([r] { return !r->isToolBusy(); }, 60);
        h.step();
        EXPECT_TRUE(tongs->isShowingFile("shoushi_xzt_jz.png"));
        if (piece < 2) {
            EXPECT_TRUE(tongs->isTouchEnabled()) << "dragged again while scraps remain";
            EXPECT_NE(r->getSofaTrashCan()->getPosition(), canHome) << "the can waits by the arrow";
        }
    }
    h.stepSeconds(0.4f);
    EXPECT_EQ(r->getSofaTrashCan()->getPosition(), canHome);
    EXPECT_TRUE(r->getSofaTrashCan()->isShowingFile("shoushi_xzt_ljt.png"));
    EXPECT_FALSE(tongs->isTouchEnabled());
    EXPECT_TRUE(r->getVacuum()->isTouchEnabled());
    // The three sound files are added up, so the total is 3 whichever file each drop plays.
    size_t drops = 0;
    for (int k = 1; k <= 3; ++k) drops += audioCalls("playEffect", engine::format("ren_%d.mp3", k));
    EXPECT_EQ(drops, 3u);
}

TEST_F(CleaningTest, TheSewingKitOpensTheSewingClose_upWhereTheNeedleSewsEightStitches) {
    Room* r = openRoom();
    openSpot(Room::kSofa);
    // Tools take touches in bar order, so the can, the tongs and the vacuum must be finished
    // before the kit can be dragged.
    ASSERT_TRUE(useTool(r->getSofaTrashCan(), arrowMiddle()));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(useTool(r->getTongs(), firstPiece(r->getPaperPieces(), false)));
    h.stepSeconds(0.5f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(useTool(r->getVacuum(), firstPiece(r->getDustPieces(), false)));
    // The kit is taken away from inside its own move report; the rest of that report runs.
    engine::Sprite* seam = r->getTornSeam();
    drag(r->getSewingKit(), [this, seam] { return boxMiddle(seam); });
    // The sewing close-up takes the sofa's place under the same spot, and the tool lists start
    // afresh with the needle as their only entry.
    ASSERT_TRUE(r->isCloseUpOpen());
    EXPECT_EQ(r->getCurrentSpot(), Room::kSofa);
    EXPECT_FALSE(r->getMiniGameButton()->isEnabled());
    EXPECT_TRUE(r->getCloseUpBoard()->isShowingFile("shoushi_tool_bztk.png"));
    ASSERT_EQ(r->getToolArray().size(), 1u);
    KVTouchableSprite* needle = r->getNeedle();
    EXPECT_EQ(r->getToolArray().at(0), needle);
    EXPECT_EQ(needle->getOpacity(), 0) << "unseen until picked up";
    EXPECT_TRUE(needle->isTouchEnabled());
    EXPECT_EQ(r->getToolDone(), std::vector<bool>{false});
    engine::Sprite* seamPicture = r->getStitchSprite();
    // The drawn area is noted before the first stitch, to show later that swapping the picture's
    // texture leaves it unchanged.
    const Rect drawn = seamPicture->getTextureRect();

    // The needle is invisible at this point, so the touch goes to the kit's icon, and the needle
    // shows as soon as it is picked up.
    h.touchDown(h.worldCenter(r->getSewingKitIcon()));
    EXPECT_EQ(needle->getOpacity(), 255);
    EXPECT_EQ(r->getSewingKitIcon()->getScale(), 1.0f);
    const Vec2 offset = boxMiddle(r->getTargetArrow()) - anchorOnScreen(needle);
    h.touchMove(h.worldCenter(r->getSewingKitIcon()) + offset);
    ASSERT_TRUE(r->isToolBusy());
    h.touchUp(Vec2(0, 0));
    h.stepSeconds(0.2f + 0.05f);
    EXPECT_EQ(r->getStitchPoints().size(), 8u);
    std::vector<int> counts;
    // A count is noted only when it changes, so a skipped or repeated stitch shows up in the list.
    // The frame limit ends the loop if the sewing stalls.
    while (r->getStitchCount() < Room::kStitchCount && h.frames() < 10000) {
        h.step();
        if (counts.empty() || counts.back() != r->getStitchCount()) counts.push_back(r->getStitchCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(seamPicture->isShowingFile("shoushi_tool_fzt_8.png"));
    EXPECT_EQ(seamPicture->getTextureRect(), drawn) << "only the texture changes";
    h.stepSeconds(0.15f);
    EXPECT_NE(h.findAll([](engine::Node* n) { return dynamic_cast<engine::ParticleSystem*>(n) != nullptr; },
                        r->getCloseUpLayer()).size(),
              0u)
        << "the stars over the close-up";
    // When the sewing ends, the whole sofa spot is finished: no close-up reopens and the spot's
    // arrow is gone.
    h.stepSeconds(1.5f);
    EXPECT_FALSE(r->isCloseUpOpen());
    EXPECT_EQ(r->getSpotArrow(Room::kSofa), nullptr);
}

} // namespace
