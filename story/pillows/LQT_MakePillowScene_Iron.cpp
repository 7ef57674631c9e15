// The iron: held over a blinking crease arrow it irons that crease in one stroke of its own
// (glide onto the crease, up and down, back to the tray) while the crease fades away. Four
// creases, four strokes; the last one brings in the second tray page.
#include <vector>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_PromptSp.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "story/pillows/PillowWorkshopLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace pillow_workshop;

namespace {

constexpr float kCreaseWait = 0.3f, kCreaseFade = 1.0f;
constexpr float kGlide = 0.3f, kLift = 0.2f, kPress = 0.3f, kIronHome = 0.3f;
constexpr float kLiftBy = 30, kLastLiftBy = 60, kPressBy = 60;

} // namespace

void LQT_MakePillowScene::moveYunDou(Ref* ref) {
    if (ref != ironTool || !ironTool->getParent()) return;
    const Rect box = ironTool->getBoundingBox();
    // A copy: a hit removes every arrow, this one included.
    const std::vector<LQT_PromptSp*> arrows = ironHintArrows.data();
    for (LQT_PromptSp* arrow : arrows) {
        if (!arrow->getShow() || !arrow->getParent()) continue;
        const Vec2 point = pointIn(arrow->getParent(), arrow->getPosition(), ironTool->getParent());
        if (!box.containsPoint(point)) continue;

        arrow->setShow(false);
        ironTool->setTouchEnabled(false);
        // The arrow goes with the hints below; its crease and point are kept first.
        Node* crease = arrow->getParent();
        HomeChangePrompt(1, nullptr);
        const int count = ++toolStepCounts[Iron];
        crease->runAction(Sequence::create(DelayTime::create(kCreaseWait), FadeOut::create(kCreaseFade), nullptr));

        const bool last = count >= 4;
        if (last) {
            playHappy2Animation();
            toolDone[Iron] = true;
        }
        std::vector<FiniteTimeAction*> stroke{
            MoveTo::create(kGlide, point),
            MoveBy::create(kLift, Vec2(0, last ? kLastLiftBy : kLiftBy)),
            MoveBy::create(kPress, Vec2(0, -kPressBy)),
            MoveBy::create(kPress, Vec2(0, kPressBy)),
            MoveBy::create(kLift, Vec2(0, -kLiftBy)),
            MoveTo::create(kIronHome, toolHomes[Iron]),
            CallFunc::create([this] { toolUsedFinishCallBack(ironTool); }),
        };
        if (last)
            stroke.push_back(CallFunc::create([this] { secondPageToolMoveIn(); }));
        else
            stroke.push_back(CallFunc::create([this] { suitMoveBackDesk(ironTool); }));
        ironTool->runAction(Sequence::create(stroke));
        return;
    }
}
