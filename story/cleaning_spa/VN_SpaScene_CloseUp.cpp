// The spa's close-up of one girl: the dim veil and the frame, the girl's pictures and mask
// patches, the two-page tray of tools, making a tool current, the second page, and the end of
// a girl (the frame shrinks away, she wears the bathrobe in the row, her state is cleared).
#include <initializer_list>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "services/GameSharedService.h"
#include "story/cleaning_spa/SpaLayout.h"
#include "story/cleaning_spa/VN_SpaScene.h"
#include "story/navigation/LQT_Element.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace spa_layout;
using engine::spine::SkeletonAnimation;

namespace {

// The x is a share of the frame's width but y is taken as it stands, so a share of 0.5 on a frame
// 600 wide gives x 300.
Vec2 onFrame(const Size& f, float xShare, float y) { return Vec2(xShare * f.width, y); }

// A girl picture's place: its x in frame units, its y below the frame's top.
Vec2 belowTop(const Size& f, const GirlPicture& picture) { return Vec2(picture.x, f.height - picture.yBelowTop); }

} // namespace

// The tool becomes a child of spaFrame_, so the frame must exist first. It starts dark and deaf to
// touch until setToolStatus makes it current, and its drags come back to this scene as the
// delegate. A picture that can't be loaded gives nullptr, which callers have to check.
KVTouchableSprite* VN_SpaScene::makeTool(const char* picture, const Vec2& anchor, const Vec2& at) {
    KVTouchableSprite* tool = KVTouchableSprite::create(picture);
    if (!tool) return nullptr;
    spaFrame_->addChild(tool, kToolZOnTray);
    tool->setAnchorPoint(anchor);
    tool->setPosition(at);
    tool->setTouchEnabled(false);
    tool->setDelegate(this);
    tool->setColor(kDark);
    return tool;
}

// The position is in the parent's own space; the parent may be the frame, the girl layer or the
// salt scoop. On a failed load it returns nullptr and adds nothing.
Sprite* VN_SpaScene::makePicture(Node* parent, const char* picture, int z, const Vec2& at) {
    Sprite* sprite = Sprite::create(picture);
    if (!sprite) return nullptr;
    parent->addChild(sprite, z);
    sprite->setPosition(at);
    return sprite;
}

// Builds the frame first, then what hangs on it, and ends by making the salt current. initBody
// reads spaFrame_, so it can only run after this. The gift button stays disabled until
// closeOpenOutCallBack enables it again.
void VN_SpaScene::initTool() {
    if (miniGameButton_) miniGameButton_->setEnabled(false);

    LayerColor* veil = LayerColor::create(Color4B(kDark.r, kDark.g, kDark.b, 255), winSize_.width, winSize_.height);
    // The tag is how closeOpenOutCallBack finds the veil again, as no member points to it.
    toolLayer_->addChild(veil, kVeilZ, kVeilTag);
    veil->setOpacity(0);
    veil->runAction(FadeTo::create(kVeilFade, kVeilOpacity));

    spaFrame_ = Sprite::create(kFramePictures.frame);
    // An empty sprite stands in when the frame picture fails to load, so the lines below can still
    // add children and read a size.
    if (!spaFrame_) spaFrame_ = Sprite::create();
    toolLayer_->addChild(spaFrame_, kFrameZ);
    spaFrame_->setPosition(winSize_.width / 2, winSize_.height / 2);
    spaFrame_->setScale(0);
    spaFrame_->runAction(Sequence::create(DelayTime::create(kFrameDelay), ScaleTo::create(kFrameGrow, 1), nullptr));
    // The content size doesn't depend on the scale, so the whole layout can be done now while the
    // frame still stands at scale 0.
    const Size f = spaFrame_->getContentSize();

    saltWaterSprite_ = makePicture(spaFrame_, kFramePictures.saltWater, kSaltWaterZ, kSaltWaterAt);
    if (saltWaterSprite_) {
        saltWaterSprite_->setAnchorPoint(Vec2::ZERO);
        saltWaterSprite_->setOpacity(0);
    }
    floatingPetals_ = makePicture(spaFrame_, kFramePictures.floatingPetals, kFramePictureZ,
                                  Vec2(kPetalsXShare * f.width, kPetalsYShare * f.height));
    if (floatingPetals_) floatingPetals_->setOpacity(0);
    if (Sprite* board = makePicture(spaFrame_, kFramePictures.board, kFramePictureZ, Vec2(0.5f * f.width, kBoardY))) {
        board->setAnchorPoint(Vec2(0.5f, 0));
        // Stretches the board in x only, to the frame's width less the margin: a board 400 wide
        // with 500 to fill gets 1.25. The test avoids dividing by a zero width.
        if (board->getContentSize().width > 0) board->setScaleX((f.width - kBoardMargin) / board->getContentSize().width);
    }
    makePicture(spaFrame_, kFramePictures.top, kFramePictureZ, Vec2(0.5f * f.width, 0.5f * f.height));
    initTray(f);

    // Each tool shows its hints on its first pick-up for every girl. resetGirlState leaves these
    // flags false, so they have to be set to true here.
    toolFirstHint_.fill(true);
    toolDone_.fill(false);
    toolBusy_.fill(false);
    toolUseCount_.fill(0);

    setToolStatus(saltScoop_);
}

// The tray: page 1 (indices 0 to 4) at home, page 2 waiting right of the frame; the homes of
// the nine tool indices.
void VN_SpaScene::initTray(const Size& f) {
    // The y is passed apart from the piece because the body wash adds the shampoo bottle's height
    // to its own.
    auto tool = [&](const TrayPiece& piece, float y) {
        return makeTool(piece.picture, piece.anchor, onFrame(f, piece.xShare, y));
    };
    auto picture = [&](const TrayPiece& piece) {
        return makePicture(spaFrame_, piece.picture, kToolZOnTray, onFrame(f, piece.xShare, piece.y));
    };
    saltJar_ = picture(kSaltJarPiece);
    saltScoop_ = tool(kSaltScoopPiece, kSaltScoopPiece.y);
    // The jar stands for this tool on the tray. The scoop is already lit but at opacity 0, and
    // appears with its grains when didStartMovingSprite picks it up. The grains are its child, so
    // they travel with it.
    if (saltScoop_) {
        saltScoop_->setColor(kLit);
        saltScoop_->setOpacity(0);
        saltGrains_ = makePicture(saltScoop_, kSaltGrains, 0, kSaltGrainsAt);
        if (saltGrains_) {
            saltGrains_->setAnchorPoint(kSaltGrainsAnchor);
            saltGrains_->setOpacity(0);
        }
    }
    if (saltJar_) saltJar_->setColor(kDark);
    petalBowl_ = tool(kPetalBowlPiece, kPetalBowlPiece.y);
    // Made at the origin first because its place depends on its own height, known only once the
    // picture is loaded. A bottle 120 high with a piece y of 10 would stand at y 130. Without the
    // bottle the height counts as 0.
    shampooBottle_ = makeTool(kShampooPiece.picture, kShampooPiece.anchor, Vec2::ZERO);
    const float shampooHeight = shampooBottle_ ? shampooBottle_->getContentSize().height : 0;
    if (shampooBottle_) shampooBottle_->setPosition(onFrame(f, kShampooPiece.xShare, shampooHeight + kShampooPiece.y));
    bodyWashBottle_ = tool(kBodyWashPiece, shampooHeight + kBodyWashPiece.y);
    showerHead_ = tool(kShowerHeadPiece, kShowerHeadPiece.y);
    towel_ = tool(kTowelPiece, kTowelPiece.y);
    maskBowl_ = picture(kMaskBowlPiece);
    maskBrush_ = tool(kMaskBrushPiece, kMaskBrushPiece.y);
    cucumberPlate_ = picture(kCucumberPlatePiece);
    cucumberSlice1_ = tool(kCucumberSlicePiece, kCucumberSlicePiece.y);
    cucumberSlice2_ = tool(kCucumberSlicePiece, kCucumberSlicePiece.y);
    tonerBottle_ = tool(kTonerPiece, kTonerPiece.y);
    for (Node* hidden : std::initializer_list<Node*>{towel_, maskBowl_, cucumberPlate_, tonerBottle_})
        if (hidden) hidden->setVisible(false);
    for (Node* plain : std::initializer_list<Node*>{maskBowl_, cucumberPlate_})
        if (plain) static_cast<Sprite*>(plain)->setColor(kDark);
    // The brush and the slices are hidden by opacity, not visibility: moveInTool doesn't make them
    // visible, and the pick-up raises their opacity to 255.
    for (Node* clear : std::initializer_list<Node*>{maskBrush_, cucumberSlice1_, cucumberSlice2_})
        if (clear) clear->setOpacity(0);

    // The homes are stored in the order of the Tool enum and read by index, so kHomes must keep
    // that order. Page two's tools only reach theirs in moveInTool.
    toolHomes_.clear();
    for (const Home& home : kHomes) toolHomes_.push_back(onFrame(f, home.xShare, home.y + (home.overShampoo ? shampooHeight : 0)));
}

// pickedGirl_ must be set before this, since its number goes into each picture name. The layer has
// the frame's size, so heights measured from the frame's top hold inside it too.
void VN_SpaScene::initBody() {
    const Size f = spaFrame_->getContentSize();
    girlLayer_ = Layer::create();
    spaFrame_->addChild(girlLayer_, kGirlLayerZ);
    girlLayer_->setAnchorPoint(Vec2::ZERO);
    girlLayer_->setPosition(kGirlLayerAt);
    girlLayer_->setContentSize(f);
    auto picture = [&](const GirlPicture& p, int z, const Vec2& at) {
        return makePicture(girlLayer_, format(p.name, pickedGirl_).c_str(), z, at);
    };
    bodySprite_ = picture(kBody, kBodyZ, Vec2(kBodyXShare * f.width, f.height - kBody.yBelowTop));
    faceSprite_ = picture(kFace, kBodyZ, belowTop(f, kFace));
    hairSprite_ = picture(kHair, kHairZ, belowTop(f, kHair));
    wetHairSprite_ = picture(kWetHair, kHairZ, belowTop(f, kWetHair));
    headTowelSprite_ = picture(kHeadTowel, kHairZ, belowTop(f, kHeadTowel));
    // Both share the dry hair's z and start transparent, so at first only the dry hair shows.
    if (wetHairSprite_) wetHairSprite_->setOpacity(0);
    if (headTowelSprite_) headTowelSprite_->setOpacity(0);
    initIll();
}

// Adds four patches with consecutive picture numbers, all at one place and transparent. A patch
// that fails to load is skipped, so maskPatches_ can hold fewer than four and its index need not
// match the picture number.
void VN_SpaScene::initIll() {
    const Size f = spaFrame_->getContentSize();
    for (int i = kFirstMaskPatch; i < kFirstMaskPatch + 4; ++i) {
        LQT_Element* patch = LQT_Element::spriteWithFileName(format(kMaskPatch.name, i));
        if (!patch) continue;
        spaFrame_->addChild(patch, kPatchZ);
        patch->setPosition(belowTop(f, kMaskPatch));
        patch->setOpacity(0);
        maskPatches_.pushBack(patch);
    }
}

// Reads the scale once, then swings between it and kPulseSmall times it. It never ends by itself:
// whoever stops it must also reset the scale, or the sprite keeps the size it had in mid-pulse.
void VN_SpaScene::pulse(Node* sprite) {
    const float s = sprite->getScale();
    sprite->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseUp, s), DelayTime::create(kPulseHold),
                                                             ScaleTo::create(kPulseDown, kPulseSmall * s), nullptr)));
}

// The cast turns away null and anything that can't be dragged, so a tool that failed to load is
// skipped here.
void VN_SpaScene::setToolStatus(Node* tool) {
    auto* touchable = dynamic_cast<KVTouchableSprite*>(tool);
    if (!touchable) return;
    touchable->setTouchEnabled(true);
    Node* pulsing = tool;
    // The brush and the scoop are transparent on the tray, so the bowl or the jar is lit and
    // pulses in their place. For the cucumber the plate and second slice light up too, but only
    // the first slice gets touch here.
    if (tool == maskBrush_ && maskBowl_) {
        pulsing = maskBowl_;
        maskBowl_->setColor(kLit);
    } else if (tool == saltScoop_ && saltJar_) {
        pulsing = saltJar_;
        saltJar_->setColor(kLit);
    } else if (tool == cucumberSlice1_) {
        if (cucumberPlate_) cucumberPlate_->setColor(kLit);
        if (cucumberSlice2_) cucumberSlice2_->setColor(kLit);
    }
    playToolAnimation(pulsing);
    touchable->setColor(kLit);
}

void VN_SpaScene::playToolAnimation(Node* sprite) {
    if (!sprite) return;
    pulse(sprite);
    if (ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kFramePictures.sparkle)) {
        // The sparkle is a child of the sprite, so it moves and scales with it, and removes itself
        // when it has finished.
        sparkle->setAutoRemoveOnFinish(true);
        sprite->addChild(sparkle, kSparkleZ);
        sparkle->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
    }
}

int VN_SpaScene::toolIndexOf(const Node* sprite) const {
    // Without this test a null sprite would match the first tool whose picture failed to load.
    if (!sprite) return -1;
    for (int i = 0; i < kToolCount; ++i)
        if (getTool(i) == sprite) return i;
    // getTool knows only the first slice, so the second is matched here and both count as
    // kCucumber.
    return sprite == cucumberSlice2_ ? kCucumber : -1;
}

KVTouchableSprite* VN_SpaScene::getTool(int index) const {
    // The order must follow the Tool enum: index 5, kTowel, gives towel_.
    KVTouchableSprite* const tools[] = {saltScoop_, petalBowl_, shampooBottle_, bodyWashBottle_, showerHead_,
                                        towel_,     maskBrush_, cucumberSlice1_, tonerBottle_};
    return inRange(index) ? tools[index] : nullptr;
}

Vec2 VN_SpaScene::getToolHome(int index) const {
    return index >= 0 && static_cast<size_t>(index) < toolHomes_.size() ? toolHomes_[static_cast<size_t>(index)] : Vec2();
}

void VN_SpaScene::moveInTool(Node*) {
    for (Node* off : std::initializer_list<Node*>{petalBowl_, saltJar_, shampooBottle_, bodyWashBottle_})
        if (off) off->runAction(MoveTo::create(kPageTurn, Vec2(kOffLeftShare * winSize_.width, off->getPositionY())));
    // The homes are indexed up to kToner below, so an incomplete list ends the page turn here.
    if (toolHomes_.size() < kToolCount) return;
    const float fw = spaFrame_ ? spaFrame_->getContentSize().width : 0;
    if (showerHead_) {
        showerHead_->setColor(kDark);
        // The shower is used on both pages, so its home itself is rewritten; otherwise
        // didEndMovingSprite would send it back to its page one place.
        toolHomes_[kShower] = Vec2(kShowerPageTwoShare * fw, toolHomes_[kShower].y);
        showerHead_->runAction(MoveTo::create(kPageTurn, toolHomes_[kShower]));
    }
    if (towel_)
        towel_->runAction(Sequence::create(MoveTo::create(kPageTurn, toolHomes_[kTowel]),
                                           CallFuncN::create([this](Node* n) { setToolStatus(n); }), nullptr));
    // The bowl stands below the brush's home: with the home at y 100 and an offset of 20 it goes
    // to y 80.
    const Vec2 bowl(toolHomes_[kMask].x, toolHomes_[kMask].y - kMaskBowlBelowBrush);
    if (maskBowl_) maskBowl_->runAction(MoveTo::create(kPageTurn, bowl));
    if (maskBrush_) maskBrush_->runAction(MoveTo::create(kPageTurn, toolHomes_[kMask]));
    for (Node* n : std::initializer_list<Node*>{cucumberPlate_, cucumberSlice1_, cucumberSlice2_})
        if (n) n->runAction(MoveTo::create(kPageTurn, toolHomes_[kCucumber]));
    if (tonerBottle_) tonerBottle_->runAction(MoveTo::create(kPageTurn, toolHomes_[kToner]));
    for (Node* shown : std::initializer_list<Node*>{towel_, maskBowl_, cucumberPlate_, tonerBottle_})
        if (shown) shown->setVisible(true);
    // The towel is enabled now and again when it arrives (a second pulse, a second sparkle).
    setToolStatus(towel_);
}

void VN_SpaScene::closeOpenOut() {
    // closeOpenOutCallBack clears spaFrame_, so a call after the close-up has ended does nothing.
    if (!spaFrame_) return;
    spaFrame_->runAction(Sequence::create(ScaleTo::create(kFrameShrink, 0),
                                          CallFunc::create([this] { closeOpenOutCallBack(); }), nullptr));
}

void VN_SpaScene::closeOpenOutCallBack() {
    toolLayer_->removeChildByTag(kVeilTag);
    spaFrame_ = nullptr;
    isTreating_ = false;
    if (miniGameButton_) miniGameButton_->setEnabled(true);

    if (SkeletonAnimation* girl = getGirl(pickedGirl_)) {
        // Empties the two clothing slots and puts the robe in its own; for girl 2 the attachment
        // is "rw2_yuyi".
        girl->setAttachment("rw_top", nullptr);
        girl->setAttachment("rw_up", nullptr);
        girl->setAttachment("yuyi", format("rw%d_yuyi", pickedGirl_));
        girl->removeChildByTag(kGirlArrowTag);
    }
    // One treated girl is enough for the button, while the arrow waits for all three: with girls 1
    // and 3 treated, only the button shows. The picked girl's own flag must be set before this
    // runs, or she isn't counted.
    bool any = false, all = true;
    for (int g = 1; g <= kGirlCount; ++g) {
        const bool treated = game()->getIsBodySpa(g);
        any = any || treated;
        all = all && treated;
    }
    if (doneItem_ && any) doneItem_->setVisible(true);
    if (doneArrow_ && all) doneArrow_->setVisible(true);
    resetGirlState();
}

// The close-up's state, back to what a newly picked girl starts from.
void VN_SpaScene::resetGirlState() {
    toolFirstHint_.fill(false);
    toolDone_.fill(false);
    toolBusy_.fill(false);
    toolUseCount_.fill(0);
    toolHomes_.clear();
    activeMarkers_.clear();
    maskSpotPoints_.clear();
    appliedPatches_.clear();
    foamBubbles_.clear();
    // initIll appends to this list, so without the clear the next girl would have up to eight
    // patches instead of four.
    maskPatches_.clear();
    cucumberStage_ = 0;
    cucumberTaps_ = 0;
    promptSlots_.fill(nullptr);
    sprayParticle_.reset();
}
