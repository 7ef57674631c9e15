// The drag protocol every tool follows: a drop short of the target sends the tool home in
// 0.2 s and offers it again (its hint stays, no second one is made, the next tool stays grey);
// a second finger during a drag changes nothing; a done tool hands over to the next one.
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "tests/story/level2/Level2TestKit.h"

using engine::Vec2;
using level2test::Tool;

namespace {

// Checks the rules that dragging follows whatever the tool does: the way home after a miss, the
// single finger, the changed pictures and the handover. The tests rely on the state a tool shows
// between steps, so the moments at which time is advanced matter as much as the touches.
class DragTest : public level2test::WorkshopTest {};

// Counts the finger and arrow hints that hang directly on the layer; hints deeper in the tree are
// not found. Comparing the count before and after a touch shows whether a second hint was made.
size_t hints(const level2test::WorkshopTest&, engine::Node* layer) {
    size_t n = 0;
    for (engine::Node* child : layer->childrenInOrder())
        if (dynamic_cast<LQT_PromptSp*>(child)) ++n;
    return n;
}

TEST_F(DragTest, AMissedDropOfAnyToolGoesHomeAndIsOfferedAgain) {
    // Every round opens a new workshop and plays it up to the tool, so ws and the tool pointers of
    // the round before are no longer valid.
    for (int index = Tool::Cloth; index <= Tool::SecondNeedle; ++index) {
        SCOPED_TRACE(index);
        open();
        playUntil(index);
        KVTouchableSprite* t = tool(index);
        ASSERT_TRUE(t->isTouchEnabled());
        const Vec2 home = ws->getToolHome(index);
        EXPECT_EQ(t->getPosition(), home);
        // A short drag upwards, away from every target, and the finger lifts.
        dragBy(t, {Vec2(0, 20), Vec2(0, 20)});
        // Touch is switched off at the lift itself, before any time has passed, so a tool on its
        // way home cannot be grabbed.
        EXPECT_FALSE(t->isTouchEnabled()) << "on its way home";
        EXPECT_NE(t->getPosition(), home);
        // Exactly the length of the way home; position and touch must both be back by then.
        h.stepSeconds(0.2f);
        EXPECT_EQ(t->getPosition(), home);
        EXPECT_TRUE(t->isTouchEnabled());
        EXPECT_FALSE(ws->isToolDone(index));
        if (index < Tool::SecondNeedle) {
            KVTouchableSprite* next = tool(index + 1);
            // A tool that has a picture on the tray wears the grey on that picture, any other tool
            // wears it itself.
            engine::Sprite* look = ws->getToolIcon(index + 1) ? ws->getToolIcon(index + 1) : next;
            EXPECT_TRUE(isGrey(look)) << "the next tool stays grey";
            EXPECT_FALSE(next->isTouchEnabled());
        }
        if (ws->getToolIcon(index)) {
            EXPECT_EQ(t->getOpacity(), 0) << "its picture shows again";
        }
        if (index == Tool::Iron) {
            EXPECT_TRUE(t->isShowingFile("zz_xzt_yundou.png"));
        }

        // Offered again: the same tool takes the next drag, and no second finger or pin arrow
        // joins the first.
        const size_t before = hints(*this, ws->getToolLayer());
        // The count was taken with the hint of the missed drag still there, so this touch must
        // reuse it.
        h.touchDown(h.worldCenter(t));
        EXPECT_TRUE(t->isDragging());
        EXPECT_EQ(hints(*this, ws->getToolLayer()), before);
        h.touchUp(h.worldCenter(t));
        h.stepSeconds(0.3f);
    }
}

TEST_F(DragTest, TheIronShowsItselfInUseWhileHeld) {
    open();
    playUntil(Tool::Iron);
    KVTouchableSprite* iron = tool(Tool::Iron);
    h.touchDown(h.worldCenter(iron));
    EXPECT_TRUE(iron->isShowingFile("zz_tool_yd.png"));
    h.touchUp(h.worldCenter(iron));
    // The tray picture is back at the lift itself, without waiting for the way home.
    EXPECT_TRUE(iron->isShowingFile("zz_xzt_yundou.png"));
}

TEST_F(DragTest, DraggingAToolOnAPictureShowsItAndStopsThePicturesPulse) {
    open();
    layCloth();
    KVTouchableSprite* chalk = tool(Tool::Chalk);
    engine::Sprite* icon = ws->getToolIcon(Tool::Chalk);
    EXPECT_FALSE(isGrey(icon));
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u) << "the picture pulses";
    EXPECT_EQ(chalk->getOpacity(), 0);
    h.touchDown(h.worldCenter(chalk));
    EXPECT_EQ(chalk->getOpacity(), 255);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    // Stopping the pulse can catch the picture at any size, so its scale has to be put back to 1
    // at once; no time passes between the touch and this check.
    EXPECT_EQ(icon->getScale(), 1.0f);
    EXPECT_EQ(chalk->getScale(), 1.0f);
    h.touchUp(h.worldCenter(chalk));
    h.stepSeconds(0.25f);
    EXPECT_EQ(chalk->getOpacity(), 0);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u) << "a tool back without being done is only enabled";
}

TEST_F(DragTest, ASecondFingerDuringADragChangesNothing) {
    open();
    KVTouchableSprite* cloth = tool(Tool::Cloth);
    const Vec2 grab = h.worldCenter(cloth);
    h.touchDown(grab, 0);
    h.touchMove(grab + Vec2(0, 30), 0);
    const Vec2 at = cloth->getPosition();
    engine::Node* finger = ws->getPromptSprite();
    ASSERT_NE(finger, nullptr);

    // A second finger comes down on the dragged cloth, moves and lifts.
    h.touchDown(h.worldCenter(cloth), 1);
    // The second touch has its own id, 1, and moves sideways by 100, so any influence on the cloth
    // would show in its position.
    h.touchMove(h.worldCenter(cloth) + Vec2(100, 0), 1);
    h.touchUp(h.worldCenter(cloth) + Vec2(100, 0), 1);
    EXPECT_EQ(cloth->getPosition(), at);
    EXPECT_TRUE(cloth->isDragging());
    EXPECT_TRUE(cloth->isTouchEnabled()) << "no release was reported";
    EXPECT_EQ(ws->getPromptSprite(), finger);

    // The first finger still drags, and takes the cloth onto the table.
    const Vec2 end = grab + (markerWorld() - world(cloth)) + Vec2(0, 30);
    // The cloth already stands 30 above its start, so the way measured from it is 30 short when
    // counted from the grab point. With the anchor at 100 and the marker at 400, the cloth is now
    // at 130: 270 + 30 gives the full 300.
    h.touchMove(end, 0);
    h.touchUp(end, 0);
    h.stepSeconds(0.4f);
    EXPECT_TRUE(ws->isToolDone(Tool::Cloth));
}

TEST_F(DragTest, LeavingTheScreenMidDragLeavesTheToolReadyForTheNextTouch) {
    open();
    KVTouchableSprite* cloth = tool(Tool::Cloth);
    h.touchDown(h.worldCenter(cloth));
    h.pushScene(engine::Scene::create());
    h.step();
    // The same workshop comes back with the same cloth, so the pointer is still good. The old
    // finger's lift arrives only afterwards and must find no drag to end.
    h.popScene();
    h.step();
    h.touchUp(h.worldCenter(cloth));
    EXPECT_FALSE(cloth->isDragging());
    // A different finger id shows that the cloth is not still waiting for the finger it lost.
    h.touchDown(h.worldCenter(cloth), 1);
    EXPECT_TRUE(cloth->isDragging());
}

TEST_F(DragTest, ANodeThatIsNoToolIsIgnoredByEveryStep) {
    open();
    KVTouchableSprite* stranger = KVTouchableSprite::create("zz_xzt_bu.png");
    ASSERT_NE(stranger, nullptr);
    ws->getToolLayer()->addChild(stranger);
    stranger->setPosition(300, 500);
    // The steps are called directly, as the sprite has no part in the level that would lead its
    // touches here. Each must return without moving it, starting an action or showing a hint.
    ws->didStartMovingSprite(stranger);
    ws->didMoveSprite(stranger);
    ws->didEndMovingSprite(stranger);
    ws->toolMoveToTargetCallBack(stranger);
    ws->suitMoveBackDesk(stranger);
    ws->HomeShowPrompt(stranger);
    h.stepSeconds(0.3f);
    EXPECT_EQ(stranger->getPosition(), Vec2(300, 500));
    EXPECT_EQ(stranger->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ws->getPromptSprite(), nullptr);
    EXPECT_FALSE(ws->getTargetMarker()->isVisible());
    // The order of the tools is untouched as well: the cloth is still the one on offer and the
    // chalk still waits.
    EXPECT_TRUE(tool(Tool::Cloth)->isTouchEnabled());
    EXPECT_FALSE(tool(Tool::Chalk)->isTouchEnabled());
}

TEST_F(DragTest, ADoneToolHandsOverToTheNextWhichPulsesInFullColour) {
    open();
    layCloth();
    EXPECT_FALSE(tool(Tool::Cloth)->isVisible());
    EXPECT_FALSE(tool(Tool::Cloth)->isTouchEnabled());
    EXPECT_TRUE(tool(Tool::Chalk)->isTouchEnabled());
    EXPECT_EQ(tool(Tool::Chalk)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(ws->getToolIcon(Tool::Chalk)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_NE(h.findFirst<engine::ParticleSystemQuad>(ws->getToolIcon(Tool::Chalk)), nullptr);
    EXPECT_TRUE(isGrey(tool(Tool::Scissors)));

    // The fourth edge completes the chalk, and only then do the scissors take over.
    for (int i = 0; i < 4; ++i) workEdge(Tool::Chalk);
    EXPECT_TRUE(ws->isToolDone(Tool::Chalk));
    EXPECT_TRUE(tool(Tool::Scissors)->isTouchEnabled());
    EXPECT_FALSE(isGrey(tool(Tool::Scissors)));
    EXPECT_FALSE(tool(Tool::Chalk)->isTouchEnabled());
    // The scissors pulse themselves, whereas for the chalk it is the picture on the tray that
    // pulses.
    EXPECT_EQ(tool(Tool::Scissors)->getNumberOfRunningActions(), 1u);
}

} // namespace
