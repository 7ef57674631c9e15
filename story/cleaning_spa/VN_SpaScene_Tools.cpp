// The spa's tools: the hit test each runs on every move of its drag, the flight to its work
// point, its effect and return, the counting, and the hand-over to the next tool. A hit turns
// the tool's touch off, which also ends the drag without a release.
#include <initializer_list>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "story/cleaning_spa/SpaLayout.h"
#include "story/cleaning_spa/VN_SpaScene.h"
#include "story/navigation/LQT_Element.h"
#include "story/navigation/LQT_PromptSp.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace spa_layout;

namespace {

// Carries each tool from a drag to the next tool through a chain of callbacks. A move method tests
// for a hit in one common node space, disables the tool, clears its hint and starts a flight that
// ends in afterMoveTool. That plays the effect and may send the tool home to
// afterMoveToolCallBack, which either enables it again or calls afterMovetooTarget to bring on the
// next one. The steps share toolBusy_, toolUseCount_ and toolDone_. The shower has no flight: it
// works by emptying the foam and mask patch lists, and the empty lists tell that a rinse is over.
int randomIn(int low, int high) { return Random::instance().nextInt(low, high); }

// Grows the box just enough to take in the point; a point already inside leaves it unchanged.
Rect unionOf(const Rect& a, const Vec2& p) {
    const float minX = std::min(a.getMinX(), p.x), minY = std::min(a.getMinY(), p.y);
    const float maxX = std::max(a.getMaxX(), p.x), maxY = std::max(a.getMaxY(), p.y);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The cast lets null and nodes that aren't touchable pass through with no effect, so callers
// needn't check.
void disable(Node* tool) {
    if (auto* touchable = dynamic_cast<KVTouchableSprite*>(tool)) touchable->setTouchEnabled(false);
}

void enable(Node* tool) {
    if (auto* touchable = dynamic_cast<KVTouchableSprite*>(tool)) touchable->setTouchEnabled(true);
}

} // namespace

// Goes by way of world space, so the two nodes need no common parent below the scene, but neither
// may be null.
Vec2 VN_SpaScene::convert(const Node* from, const Vec2& point, const Node* to) {
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}

// A node's position is given in its parent's space, so the parent, not the node, is where the
// conversion starts. A node without a parent gets its raw position back.
Vec2 VN_SpaScene::positionIn(const Node* node, const Node* to) {
    const Node* parent = node->getParent();
    return parent ? convert(parent, node->getPosition(), to) : node->getPosition();
}

// Converts all four corners because a turned parent can make two opposite ones misleading: at 45
// degrees, (0,0) and (10,10) of a square land on one vertical or horizontal line, and a box from
// those two alone would have no area.
Rect VN_SpaScene::boxIn(const Node* node, const Node* to) {
    const Node* parent = node->getParent();
    const Rect box = node->getBoundingBox();
    if (!parent) return box;
    const Vec2 corners[] = {Vec2(box.getMinX(), box.getMinY()), Vec2(box.getMaxX(), box.getMinY()),
                            Vec2(box.getMinX(), box.getMaxY()), Vec2(box.getMaxX(), box.getMaxY())};
    const Vec2 first = convert(parent, corners[0], to);
    // Starts from an empty box at the first corner; starting from the origin would stretch the
    // result to include (0,0).
    Rect out(first.x, first.y, 0, 0);
    for (const Vec2& corner : corners) out = unionOf(out, convert(parent, corner, to));
    return out;
}

// The target must be in the space of the tool's parent, as MoveTo sets the position there. Moving
// and turning run together, and afterMoveTool starts when both are over.
void VN_SpaScene::flyTo(Node* tool, Vec2 target, float duration, float angle) {
    tool->runAction(Sequence::create(Spawn::create(MoveTo::create(duration, target), RotateTo::create(duration, angle), nullptr),
                                     CallFuncN::create([this](Node* n) { afterMoveTool(n); }), nullptr));
}

// The wait leaves the effect time to play before the tool sets off. With turnBack the angle goes
// to 0 during the flight; otherwise it stays as it is.
void VN_SpaScene::returnHome(Node* tool, float wait, float duration, bool turnBack, Vec2 home) {
    // The cast gives both arms of the choice one type, as Spawn and MoveTo pointers don't convert
    // to each other.
    ActionInterval* back = turnBack ? static_cast<ActionInterval*>(Spawn::create(MoveTo::create(duration, home),
                                                                                 RotateTo::create(duration, 0), nullptr))
                                    : MoveTo::create(duration, home);
    tool->runAction(Sequence::create(DelayTime::create(wait), back,
                                     CallFuncN::create([this](Node* n) { afterMoveToolCallBack(n); }), nullptr));
}

// --- hit tests --------------------------------------------------------------------------------

// The scoop has no target: its first move pours, towards where the finger hint points.
void VN_SpaScene::moveBathSalt(Node* tool) {
    removeIconPicture();
    // Must happen on this first move, or each further move of the drag would start another pour.
    disable(tool);
    // Read before HomeChangePrompt empties slot 1 below; with no hint up, the scoop pours relative
    // to its own position.
    const Vec2 hint = promptSlots_[1] ? promptSlots_[1]->getPosition() : tool->getPosition();
    tool->runAction(Sequence::create(MoveTo::create(kFlight, hint + kSaltPourFromHint), RotateTo::create(kTilt, kSaltTilt),
                                     CallFuncN::create([this](Node* n) { afterMoveTool(n); }), nullptr));
    HomeChangePrompt(0, nullptr);
}

void VN_SpaScene::moveFlowers(Node* tool) {
    // The petals' box and the bowl's position are both brought into spaFrame_ space, so the test
    // holds whatever parents they have.
    if (!floatingPetals_ || !boxIn(floatingPetals_, spaFrame_).containsPoint(positionIn(tool, spaFrame_))) return;
    removeIconPicture();
    disable(tool);
    // Aims over the petals by a share of their height, so the bowl tilts above them rather than on
    // them.
    const Vec2 above = floatingPetals_->getPosition() + Vec2(0, kPetalsAboveShare * floatingPetals_->getContentSize().height);
    tool->runAction(Sequence::create(MoveTo::create(kFlight, above), RotateTo::create(kTilt, kPetalsTilt),
                                     CallFuncN::create([this](Node* n) { afterMoveTool(n); }), nullptr));
    HomeChangePrompt(0, nullptr);
}

void VN_SpaScene::moveShampoo(Node* tool) {
    const Vec2 p = positionIn(tool, girlLayer_);
    // The test box starts at the bottle's position and reaches right and up by a fixed size, not
    // by the bottle's own size.
    const Rect r(p.x, p.y, kShampooTestBox.width, kShampooTestBox.height);
    for (LQT_PromptSp* marker : activeMarkers_) {
        // The busy flag keeps a second marker from being hit while the bottle is still at work on
        // the first.
        if (!marker || toolBusy_[kShampoo] || !marker->getShow() || !marker->getBoundingBox().intersectsRect(r)) continue;
        marker->setShow(false);
        disable(tool);
        toolBusy_[kShampoo] = true;
        // Counted at the hit, not on return, so afterMoveToolCallBack already sees this
        // application in the total.
        ++toolUseCount_[kShampoo];
        // The target is worked out while the marker is still in the scene; after HomeChangePrompt
        // it has no parent to convert from.
        flyTo(tool, positionIn(marker, tool->getParent()), kFlight, kPourTilt);
        // Erasing spoils the running loop over the same list, so the return below has to follow
        // without another pass.
        std::erase(activeMarkers_, marker);
        HomeChangePrompt(0, marker);
        return;
    }
}

void VN_SpaScene::movebodyWash(Node* tool) {
    const Vec2 p = positionIn(tool, girlLayer_);
    const Size size = tool->getContentSize();
    // Unlike the shampoo, the box has the bottle's full size and is shifted by a fixed offset from
    // its position to where the box's lower left corner should be.
    const Rect r(p.x - kBodyWashTestFromAnchor.x, p.y - kBodyWashTestFromAnchor.y, size.width, size.height);
    for (LQT_PromptSp* marker : activeMarkers_) {
        if (!marker || toolBusy_[kBodyWash] || !marker->getShow() || !marker->getBoundingBox().intersectsRect(r)) continue;
        marker->setShow(false);
        disable(tool);
        toolBusy_[kBodyWash] = true;
        ++toolUseCount_[kBodyWash];
        flyTo(tool, positionIn(marker, tool->getParent()), kFlight, kPourTilt);
        std::erase(activeMarkers_, marker);
        HomeChangePrompt(0, marker);
        return;
    }
}

// Rinses while it moves: at most one bubble and one mask patch per move.
void VN_SpaScene::moveSpawer(Node* tool) {
    const Vec2 q = positionIn(tool, girlLayer_);
    // The spray box lies at a fixed offset from the shower head's position, in girlLayer_ space
    // like the bubbles.
    const Rect spray(q.x + kSprayBox.origin.x, q.y + kSprayBox.origin.y, kSprayBox.size.width, kSprayBox.size.height);
    for (LQT_Element* bubble : foamBubbles_) {
        if (!bubble->getShow() || !bubble->getBoundingBox().intersectsRect(spray)) continue;
        bubble->setShow(false);
        bubble->runAction(ScaleTo::create(kRinseAway, 0));
        // Off the list at once, though the bubble is still shrinking: afterMovetooTarget takes an
        // empty foamBubbles_ as the end of the first rinse. The break must follow, since the loop
        // runs over the list just changed.
        std::erase(foamBubbles_, bubble);
        break;
    }
    // Until the mask is finished, the patches stay on their list untouched by the water, as
    // moveShuaZi still finds them there by index.
    if (!toolDone_[kMask]) return;
    const Vec2 nozzle = positionIn(tool, spaFrame_);
    for (LQT_Element* patch : maskPatches_) {
        // A patch is tested against the shower head's position as a single point, not against the
        // spray box used for bubbles.
        if (!patch->getShow() || !boxIn(patch, spaFrame_).containsPoint(nozzle)) continue;
        patch->setShow(false);
        patch->runAction(FadeOut::create(kRinseAway));
        maskPatches_.eraseObject(patch);
        HomeChangePrompt(0, nullptr);
        break;
    }
}

void VN_SpaScene::moveTouJin(Node* tool) {
    if (!wetHairSprite_) return;
    const Vec2 p = positionIn(tool, girlLayer_);
    // The hair's position is used beside a point in girlLayer_ space, so the band fits only while
    // the hair sits directly in that layer with its anchor in the middle. For hair 200 high and a
    // share of 0.4, the band would run from 40 below the centre to 40 above.
    const Vec2 c = wetHairSprite_->getPosition();
    const Size w = wetHairSprite_->getContentSize();
    // The middle band of the wet hair.
    if (!Rect(c.x - 0.5f * w.width, c.y - kTowelBandShare / 2 * w.height, w.width, kTowelBandShare * w.height).containsPoint(p))
        return;
    disable(tool);
    LQT_PromptSp* arrow = promptSlots_[1];
    // Taken before the arrow is removed below. Without an arrow the towel stays where it is and
    // still goes on to afterMoveTool.
    const Vec2 target = arrow ? positionIn(arrow, tool->getParent()) : tool->getPosition();
    tool->runAction(Sequence::create(MoveTo::create(kFlight, target),
                                     CallFuncN::create([this](Node* n) { afterMoveTool(n); }), nullptr));
    HomeChangePrompt(0, arrow);
}

void VN_SpaScene::moveShuaZi(Node* tool) {
    if (!bodySprite_) return;
    const Vec2 m = positionIn(tool, bodySprite_);
    for (int i = 0; i < kMaskSpots; ++i) {
        auto* marker = dynamic_cast<LQT_PromptSp*>(bodySprite_->getChildByTag(kMarkerTag + i));
        if (!marker || !marker->getShow() || toolBusy_[kMask] || !marker->getBoundingBox().containsPoint(m)) continue;
        // The index must be valid in both lists before anything is counted or switched off, so a
        // short list leaves the tool draggable.
        if (static_cast<size_t>(i) >= maskPatches_.size() || static_cast<size_t>(i) >= maskSpotPoints_.size()) return;
        LQT_Element* patch = maskPatches_.at(static_cast<size_t>(i));
        ++toolUseCount_[kMask];
        appliedPatches_ = {patch};
        // While brushing, a cleared show flag marks a patch as applied; afterMoveToolCallBack sets
        // it back for the rinse, where it means still to be washed off.
        patch->setShow(false);
        disable(tool);
        toolBusy_[kMask] = true;
        const Vec2 spot = convert(bodySprite_, maskSpotPoints_[static_cast<size_t>(i)], tool->getParent());
        const Vec2 left = spot - Vec2(kStrokeReach, 0), right = spot + Vec2(kStrokeReach, 0);
        // Two sweeps across the spot: with the spot at x 300 and a reach of 40, the brush goes
        // 300, 260, 300, 340, then 260, 300, 340, and returns from the right end.
        tool->runAction(Sequence::create(
            MoveTo::create(kFlight, spot), DelayTime::create(kStroke), MoveTo::create(kStroke, left),
            MoveTo::create(kStroke, spot), MoveTo::create(kStroke, right), MoveTo::create(kStroke, left),
            MoveTo::create(kStroke, spot), MoveTo::create(kStroke, right),
            CallFuncN::create([this](Node* n) { afterMoveTool(n); }), nullptr));
        HomeChangePrompt(0, marker);
        return;
    }
}

void VN_SpaScene::moveJuZiPan(Node* tool) {
    // Past stage 1 both slices lie on the eyes, so dragging has nothing more to place and taps
    // take over.
    if (!faceSprite_ || !cucumberSlice1_ || toolBusy_[kCucumber] || cucumberStage_ > 1) return;
    const Size slice = cucumberSlice1_->getContentSize();
    const Vec2 at = positionIn(tool, spaFrame_);
    const Rect box(at.x - slice.width / 2, at.y - slice.height / 2, slice.width, slice.height);
    const Vec2 f = positionIn(faceSprite_, spaFrame_);
    const Size face = faceSprite_->getContentSize();
    // The eye box begins at the face's left edge for the first slice and kRightEyeBoxX further on
    // for the second, over the full height of the face. With the face centred at x 400 and 200
    // wide, the first box starts at 300.
    const float eyeX = f.x - face.width / 2 + (cucumberStage_ == 0 ? 0 : kRightEyeBoxX);
    if (!box.intersectsRect(Rect(eyeX, f.y - face.height / 2, kEyeBoxWidth, face.height))) return;
    toolBusy_[kCucumber] = true;
    disable(tool);
    // In the face's own space; half the slice's height is added because a position names its
    // middle.
    const Vec2 eye(cucumberStage_ == 0 ? kLeftSliceX : kRightSliceX, slice.height / 2 + kSliceOverEyes);
    tool->runAction(Sequence::create(MoveTo::create(kFlight, convert(faceSprite_, eye, tool->getParent())),
                                     CallFuncN::create([this](Node* n) { afterMoveTool(n); }), nullptr));
    // The finger hangs on spaFrame_, not on the slice, so this lookup normally gives null and all
    // slots are cleared, the finger among them.
    HomeChangePrompt(0, tool->getChildByTag(kMarkerTag));
}

void VN_SpaScene::moveTonerSp(Node* tool) {
    if (!bodySprite_ || toolDone_[kToner]) return;
    if (!bodySprite_->getBoundingBox().containsPoint(positionIn(tool, girlLayer_))) return;
    disable(tool);
    tool->runAction(Sequence::create(MoveTo::create(kFlight, convert(bodySprite_, kTonerSprayAt, tool->getParent())),
                                     CallFuncN::create([this](Node* n) { afterMoveTool(n); }), nullptr));
    HomeChangePrompt(0, bodySprite_->getChildByTag(kMarkerTag));
}

// --- effects and returns ----------------------------------------------------------------------

void VN_SpaScene::makeFoam(Node* bottle, bool shampoo) {
    // Both bottles share this code; the Foam record holds what differs, such as bubble count,
    // spread and growth.
    const Foam& foam = shampoo ? kShampooFoam : kBodyWashFoam;
    const Vec2 p = positionIn(bottle, girlLayer_);
    const int n = foam.bubbles + randomIn(0, kFoamExtraBubbles);
    for (int k = 0; k < n; ++k) {
        LQT_Element* bubble = LQT_Element::spriteWithFileName(kBubble);
        if (!bubble) return;
        const Size size = bubble->getContentSize();
        // One sign serves both axes, so bubbles land up and right or down and left of the bottle.
        // From (200,300) with a 40 by 40 bubble, s of -1, a of 0.5 and b of 1 give (180,260).
        const float s = randomIn(0, 1) ? 1.0f : -1.0f;
        const float a = kFoamSpreadStep * static_cast<float>(randomIn(0, foam.spread));
        const float b = kFoamSpreadStep * static_cast<float>(randomIn(0, foam.spread));
        const float delay = kFoamDelayStep * static_cast<float>(randomIn(0, kFoamExtraBubbles));
        const float grow = kFoamSmallest + kFoamGrowStep * static_cast<float>(randomIn(0, foam.growRange));
        bubble->setPosition(p.x + s * size.width * a, p.y + s * size.height * b);
        foamBubbles_.push_back(bubble);
        girlLayer_->addChild(bubble, kFoamZ);
        // Starts at nothing, so a bubble stays unseen through its random delay and then grows.
        bubble->setScale(0);
        bubble->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(kFoamGrow, grow), nullptr));
    }
}

// Runs when a tool reaches its work point. The case is found from the node itself, which CallFuncN
// hands over, so one callback can serve them all.
void VN_SpaScene::afterMoveTool(Node* tool) {
    const int i = toolIndexOf(tool);
    auto* sprite = static_cast<Sprite*>(tool);
    switch (i) {
    case kSalt:
        saltEffect();
        if (saltGrains_) saltGrains_->runAction(ScaleTo::create(kFade, 0));
        // The water's change waits as long as the scoop does, so it starts as the scoop leaves.
        if (saltWaterSprite_)
            saltWaterSprite_->runAction(Sequence::create(DelayTime::create(kSaltWait), FadeIn::create(kFade), nullptr));
        returnHome(tool, kSaltWait, kReturn, true, getToolHome(kSalt));
        break;
    case kPetals:
        // The bowl vanishes here and flies home unseen while the floating petals fade in.
        tool->setOpacity(0);
        if (floatingPetals_)
            floatingPetals_->runAction(
                Sequence::create(DelayTime::create(kPetalsFadeAfter), FadeIn::create(kPetalsFadeIn), nullptr));
        flowersEffect();
        returnHome(tool, kPetalsWait, kReturn, false, getToolHome(kPetals));
        break;
    case kShampoo:
    case kBodyWash:
        // The pouring picture stays until afterMoveToolCallBack puts the tray picture back.
        sprite->setTexture(i == kShampoo ? kShampooFoam.pouring : kBodyWashFoam.pouring);
        makeFoam(tool, i == kShampoo);
        returnHome(tool, kBottleWait, kReturn, true, getToolHome(i));
        break;
    case kTowel:
        removeIconPicture();
        tool->setOpacity(0);
        if (wetHairSprite_) wetHairSprite_->runAction(FadeOut::create(kFade));
        // The towel makes no return flight; the head towel's finished fade carries the chain on to
        // afterMovetooTarget.
        if (headTowelSprite_)
            headTowelSprite_->runAction(Sequence::create(
                FadeIn::create(kFade), CallFuncN::create([this](Node* n) { afterMovetooTarget(n); }), nullptr));
        break;
    case kMask:
        for (LQT_Element* patch : appliedPatches_) patch->runAction(FadeIn::create(kFade));
        // The brush goes to a point below its usual home, lower by a share of the window's height.
        returnHome(tool, kMaskWait, kReturn, false, getToolHome(kMask) - Vec2(0, kMaskHomeDropShare * winSize_.height));
        break;
    case kCucumber:
        toolBusy_[kCucumber] = false;
        if (cucumberStage_ == 0) {
            // The stage must rise before HomeShowPrompt, which chooses between finger and arrows
            // by it.
            cucumberStage_ = 1;
            enable(cucumberSlice2_);
            HomeShowPrompt(cucumberSlice1_);
        } else if (cucumberStage_ == 1) {
            cucumberStage_ = 2;
            HomeShowPrompt(cucumberSlice1_);
        }
        break;
    case kToner: {
        // The direct calls give mist and sound at once; the schedules repeat them under names that
        // afterMoveToolCallBack uses to stop them.
        xiangShuiEffect(0);
        schedule([this](float dt) { xiangShuiEffect(dt); }, kSprayEvery, "xiangShuiEffect");
        scheduleXiangshuiSound(0);
        schedule([this](float dt) { scheduleXiangshuiSound(dt); }, kSprayEvery, "scheduleXiangshuiSound");
        const Vec2 p = tool->getPosition();
        const Vec2 low(p.x, p.y - kTonerDip);
        tool->runAction(Sequence::create(MoveTo::create(kTonerBob, low), MoveTo::create(kTonerBob, p),
                                         MoveTo::create(kTonerBob, low), MoveTo::create(kTonerBob, p),
                                         MoveTo::create(kReturn, getToolHome(kToner)),
                                         CallFuncN::create([this](Node* n) { afterMoveToolCallBack(n); }), nullptr));
        break;
    }
    default: break;
    }
}

void VN_SpaScene::afterMoveToolCallBack(Node* tool) {
    removeIconPicture();
    const int i = toolIndexOf(tool);
    auto* sprite = static_cast<Sprite*>(tool);
    switch (i) {
    case kSalt:
        afterMovetooTarget(tool);
        tool->setOpacity(0);
        if (saltJar_) saltJar_->setTexture(kSaltJarPiece.picture);
        break;
    case kPetals: afterMovetooTarget(tool); break;
    case kShampoo:
    case kBodyWash:
        toolBusy_[static_cast<size_t>(i)] = false;
        sprite->setTexture(i == kShampoo ? kShampooFoam.tray : kBodyWashFoam.tray);
        // Below kApplications the bottle is enabled for the next marker; at the limit it stays off
        // and the next tool comes on.
        if (toolUseCount_[static_cast<size_t>(i)] >= kApplications) {
            activeMarkers_.clear();
            if (i == kBodyWash) {
                // Opens a rinse round before the hand-over. The shower's count selects the round:
                // afterMovetooTarget and the tip picture read 1 as the first rinse and 2 as the
                // second.
                toolDone_[kShower] = false;
                ++toolUseCount_[kShower];
            }
            afterMovetooTarget(tool);
        } else {
            enable(tool);
        }
        break;
    case kMask:
        appliedPatches_.clear();
        if (tool->getOpacity() == 255) tool->setOpacity(0);
        if (maskBowl_) maskBowl_->setTexture("xz_xzt_mianmo_1.png");
        if (toolUseCount_[kMask] == kMaskSpots) {
            toolDone_[kShower] = false;
            ++toolUseCount_[kShower];
            afterMovetooTarget(tool);
            // Brushing cleared these flags, and moveSpawer skips patches whose flag is off, so
            // without this the mask could not be rinsed away.
            for (LQT_Element* patch : maskPatches_)
                if (!patch->getShow()) patch->setShow(true);
        } else {
            enable(tool);
        }
        toolBusy_[kMask] = false;
        break;
    case kCucumber: {
        toolBusy_[kCucumber] = false;
        // Worked out before the members change, as it decides which of the two is set to null
        // below.
        const bool first = tool == cucumberSlice1_;
        // The slice leaves from inside its own action: keep it alive to the end of this step.
        const RefPtr<Node> keep(tool);
        tool->removeFromParent();
        (first ? cucumberSlice1_ : cucumberSlice2_) = nullptr;
        // After the second tap both members are null, so this passes null on purpose;
        // afterMovetooTarget takes it as the end of the cucumber step.
        if (cucumberTaps_ == 2) afterMovetooTarget(cucumberSlice1_);
        break;
    }
    case kToner:
        AudioEngine::getInstance()->stopEffect(spraySoundId_);
        // Both schedules have to end here, or mist and sound would keep coming from a bottle
        // already at home.
        unschedule("xiangShuiEffect");
        unschedule("scheduleXiangshuiSound");
        stopSpray();
        sprite->setTexture(kTonerPiece.picture);
        toolDone_[kToner] = true;
        toolBusy_[kToner] = false;
        tool->runAction(Sequence::create(DelayTime::create(kTonerAfterWork),
                                         CallFuncN::create([this](Node* n) { afterMovetooTarget(n); }), nullptr));
        break;
    default: break;
    }
}

// Picks the next step from the node that has finished. The null checks matter because a tool's
// member may itself be null, and a null node would otherwise match it; only the cucumber branch
// accepts null.
void VN_SpaScene::afterMovetooTarget(Node* node) {
    if (node && node == saltScoop_) {
        setToolStatus(petalBowl_);
    } else if (node && node == petalBowl_) {
        setToolStatus(shampooBottle_);
        HomeShowPrompt(shampooBottle_);
    } else if (node && node == shampooBottle_) {
        setToolStatus(bodyWashBottle_);
    } else if (node && node == bodyWashBottle_) {
        setToolStatus(showerHead_);
    } else if (node && node == showerHead_) {
        const bool firstRinseDone = toolUseCount_[kShower] == 1 && foamBubbles_.empty();
        const bool secondRinseDone = toolUseCount_[kShower] == 2 && maskPatches_.empty();
        // Does nothing until the list for the current round is empty, and nothing again once the
        // round is marked done, so repeated calls can't hand over twice.
        if (toolDone_[kShower] || !(firstRinseDone || secondRinseDone)) return;
        disable(showerHead_);
        toolDone_[kShower] = true;
        if (firstRinseDone) {
            if (hairSprite_) hairSprite_->runAction(FadeOut::create(kWetHairFade));
            if (wetHairSprite_)
                wetHairSprite_->runAction(Sequence::create(
                    FadeIn::create(kWetHairFade), CallFuncN::create([this](Node* n) { moveInTool(n); }), nullptr));
            else moveInTool(nullptr);
        } else {
            setToolStatus(cucumberSlice1_);
            // The flag is dropped on first use, so this hint is shown from here just once.
            if (toolFirstHint_[kCucumber]) {
                toolFirstHint_[kCucumber] = false;
                HomeShowPrompt(cucumberSlice1_);
            }
        }
    } else if (node && node == maskBrush_) {
        if (toolDone_[kMask]) return;
        disable(maskBrush_);
        toolDone_[kMask] = true;
        setToolStatus(showerHead_);
    } else if (node == cucumberSlice1_) {  // the last tap leaves the field empty
        if (toolDone_[kCucumber]) return;
        toolDone_[kCucumber] = true;
        setToolStatus(tonerBottle_);
    } else if (node && node == headTowelSprite_) {
        if (toolDone_[kTowel]) return;
        toolDone_[kTowel] = true;
        setToolStatus(maskBrush_);
    } else if (node && node == tonerBottle_) {
        closeOpenOut();
    }
}

// Gives the two bottles their tray picture back when a drag ends; other tools keep theirs.
void VN_SpaScene::afterToolEndMove(Node* tool) {
    if (tool == shampooBottle_) shampooBottle_->setTexture(kShampooFoam.tray);
    else if (tool == bodyWashBottle_) bodyWashBottle_->setTexture(kBodyWashFoam.tray);
}

// Starts a shower round in the same way as the body wash and mask returns: done flag cleared and
// count raised before setToolStatus. The touch callback waits until the slide is over.
void VN_SpaScene::moveInPenTou() {
    toolDone_[kShower] = false;
    ++toolUseCount_[kShower];
    setToolStatus(showerHead_);
    if (showerHead_)
        showerHead_->runAction(Sequence::create(MoveTo::create(kPageTurn, getToolHome(kShower)),
                                                CallFuncN::create([this](Node* n) { setSpriteTouchEnable(n); }), nullptr));
}

// --- particles ----------------------------------------------------------------------------------

namespace {

// The point is in the parent's space. Null comes back for a missing parent or a failed load, so
// callers may pass members unchecked. A burst that runs out removes itself from the scene.
ParticleSystemQuad* burst(const Burst& kind, Node* parent, const Vec2& at) {
    ParticleSystemQuad* particle = parent ? ParticleSystemQuad::create(kind.plist) : nullptr;
    if (!particle) return nullptr;
    particle->setAutoRemoveOnFinish(true);
    particle->setVisible(true);
    parent->addChild(particle, kind.z);
    particle->setPosition(at);
    particle->setScale(kind.scale);
    particle->setRotation(kind.rotation);
    return particle;
}

} // namespace

void VN_SpaScene::saltEffect() { burst(kSaltBurst, saltScoop_, kSaltBurstAt); }

void VN_SpaScene::flowersEffect() {
    if (!petalBowl_ || !spaFrame_) return;
    const Size bowl = petalBowl_->getContentSize();
    // Hung on spaFrame_ rather than the bowl, so the burst stays in place when the bowl flies
    // home.
    burst(kPetalsBurst, spaFrame_, convert(petalBowl_, Vec2(kPetalsBurstXShare * bowl.width, 0.5f * bowl.height), spaFrame_));
}

void VN_SpaScene::waterEffect() {
    if (!showerHead_) return;
    const Size head = showerHead_->getContentSize();
    // The nozzle is measured on a picture of reference size and scaled to the real one: 30 of 120
    // on a head 240 wide gives x 60. The burst is kept so stopSpray can end it.
    sprayParticle_ = burst(kWaterBurst, showerHead_,
                           Vec2(head.width * kShowerNozzleAt.x / kShowerNozzleOf.x,
                                head.height * kShowerNozzleAt.y / kShowerNozzleOf.y));
}

void VN_SpaScene::xiangShuiEffect(float) {
    if (!tonerBottle_) return;
    const Size toner = tonerBottle_->getContentSize();
    // Each tick replaces the burst held; the earlier ones finish and leave by themselves.
    sprayParticle_ = burst(kMistBurst, tonerBottle_,
                           Vec2(toner.width * kTonerNozzleAt.x / kTonerNozzleOf.x,
                                toner.height * kTonerNozzleAt.y / kTonerNozzleOf.y));
}

// The spray in hand stops and leaves; one that already finished has left by itself and is only
// let go.
void VN_SpaScene::stopSpray() {
    if (!sprayParticle_) return;
    sprayParticle_->stopSystem();
    sprayParticle_->removeFromParentAndCleanup(true);
    // The handle keeps a finished burst alive until this point, so the two calls above still have
    // an object to work on.
    sprayParticle_.reset();
}
