// The play-throughs the room-cleaning tests share: each close-up tool by tool, and the first aid.
#include "tests/story/level4/CleaningTestKit.h"

#include "engine/scene/MenuItemImage.h"

namespace level4test {

namespace {
// A default-constructed std::function throws when called, so the test here is what lets callers
// leave `afterStep` out.
void report(const std::function<void(const char*)>& afterStep, const char* step) {
    if (afterStep) afterStep(step);
}
} // namespace

// The sofa's box and the fridge's overlap; these points lie in one box only.
Vec2 CleaningTest::spotPoint(int spot) const {
    // The box is in the parent's space, so the point goes to the screen through the parent. A sofa
    // box from y 100 with height 200 gives 100 + 0.8 * 200 = 260.
    engine::Sprite* sprite = room()->getSpotSprite(spot);
    const engine::Rect box = sprite->getBoundingBox();
    const float fy = spot == Room::kSofa ? 0.8f : spot == Room::kFridge ? 0.3f : 0.5f;
    const float fx = spot == Room::kTable ? 0.7f : 0.5f;
    return world(sprite->getParent(), Vec2(box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height));
}

// A failed ASSERT in these play-throughs returns from the play-through only; the calling test runs
// on and needs checks of its own.
void CleaningTest::cleanSofa(const std::function<void(const char*)>& afterStep) {
    openSpot(Room::kSofa);
    report(afterStep, "open");
    Room* r = room();
    ASSERT_TRUE(useTool(r->getSofaTrashCan(), arrowMiddle()));
    report(afterStep, "trash can");
    for (int piece = 0; piece < 3; ++piece) {
        // The target is worked out after the pick-up, from the list as it then stands, so the same
        // call serves for each piece.
        ASSERT_TRUE(useTool(r->getTongs(), firstPiece(r->getPaperPieces(), false))) << "paper " << piece;
        h.stepSeconds(0.5f);
    }
    report(afterStep, "tongs");
    for (int piece = 0; piece < 3; ++piece)
        ASSERT_TRUE(useTool(r->getVacuum(), firstPiece(r->getDustPieces(), false))) << "dust " << piece;
    report(afterStep, "vacuum");
    ASSERT_TRUE(useTool(r->getSewingKit(), [this] { return boxMiddle(room()->getTornSeam()); }));
    h.stepSeconds(0.3f);
    report(afterStep, "sewing kit");
    // Dragged without useTool, which would run the work to its end and leave no moment to report
    // the stitching.
    drag(r->getNeedle(), arrowMiddle());
    h.stepSeconds(1.6f);
    report(afterStep, "stitching");
    h.stepUntil([this] { return !room()->isCloseUpOpen(); }, 600);
    h.step();
    report(afterStep, "needle");
}

void CleaningTest::cleanFridge(const std::function<void(const char*)>& afterStep) {
    openSpot(Room::kFridge);
    report(afterStep, "open");
    Room* r = room();
    ASSERT_TRUE(useTool(r->getFridgeTrashCan(), arrowMiddle()));
    // The rubbish can already be picked up while the can still jumps; the wait lets the can settle
    // before the step is reported.
    h.stepSeconds(0.5f);
    report(afterStep, "trash can");
    ASSERT_TRUE(useTool(r->getFridgeRubbishA(), arrowMiddle()));
    ASSERT_TRUE(useTool(r->getFridgeRubbishB(), arrowMiddle()));
    report(afterStep, "rubbish");
    // Stains are hit at a point, so the sponge aims at their anchors; the sofa's pieces are aimed
    // at by their box middles.
    for (int stain = 0; stain < 3; ++stain)
        ASSERT_TRUE(useTool(r->getSponge(), firstPiece(r->getStains(), true))) << "stain " << stain;
    h.step();
    report(afterStep, "sponge");
}

void CleaningTest::cleanTable(const std::function<void(const char*)>& afterStep) {
    openSpot(Room::kTable);
    report(afterStep, "open");
    Room* r = room();
    ASSERT_TRUE(useTool(r->getScrubTool(), arrowMiddle()));
    report(afterStep, "scrub");
    KVTouchableSprite* dryer = r->getDryer();
    // The patch exists only from the scrub tool's drop on, so it is asked for when the dryer is
    // held. At the report 0.6 s later it is about half faded.
    drag(dryer, [this] { return boxMiddle(room()->getWetPatch()); });
    h.stepSeconds(0.6f);
    report(afterStep, "dryer blowing");
    h.stepUntil([this] { return !room()->isToolBusy(); }, 600);
    h.step();
    for (int mark = 0; mark < 3; ++mark)
        ASSERT_TRUE(useTool(r->getCloth(), firstPiece(r->getTableMarks(), true))) << "mark " << mark;
    h.step();
    report(afterStep, "cloth");
}

void CleaningTest::giveFirstAid(const std::function<void(const char*)>& afterStep) {
    Room* r = room();
    ASSERT_NE(r->getGirl(), nullptr);
    // The size is tested first, so `at(0)` is not reached while the list is empty.
    ASSERT_TRUE(h.stepUntil([r] { return r->getAidArray().size() == 3 && r->getAidArray().at(0)->isTouchEnabled(); }, 600));
    report(afterStep, "girl");
    const char* steps[] = {"tissue", "lotion", "band-aid"};
    for (size_t i = 0; i < 3; ++i) {
        KVTouchableSprite* aid = r->getAidArray().at(i);
        drag(aid, [r] { return boxMiddle(r->getAidTarget()); });
        // The index names the aid being given and drops below 0 when its animation is over, which
        // is the sign that the next one can be dragged.
        ASSERT_EQ(r->getCurrentAidIndex(), static_cast<int>(i)) << steps[i];
        h.stepSeconds(0.4f);
        report(afterStep, steps[i]);
        ASSERT_TRUE(h.stepUntil([r] { return r->getCurrentAidIndex() < 0; }, 600)) << steps[i];
        h.step();
    }
}

} // namespace level4test
