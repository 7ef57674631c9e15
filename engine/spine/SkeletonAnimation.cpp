#include "engine/spine/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/render/GLConstants.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/spine/SkeletonJson.h"

namespace engine::spine {

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                     float scale) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithFile(skeletonFile, atlasFile, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<SkeletonData> data, std::shared_ptr<Atlas> atlas) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithData(std::move(data), std::move(atlas))) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SkeletonAnimation::initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    std::shared_ptr<Atlas> atlas = Atlas::createFromFile(atlasFile);
    if (!atlas) return false;
    SkeletonJson reader(atlas.get());
    reader.setScale(scale);
    std::shared_ptr<SkeletonData> data = reader.readSkeletonDataFile(skeletonFile);
    if (!data) return false;
    return initWithData(std::move(data), std::move(atlas));
}

bool SkeletonAnimation::initWithData(std::shared_ptr<SkeletonData> data, std::shared_ptr<Atlas> atlas) {
    if (!data || !Node::init()) return false;
    atlas_ = std::move(atlas);
    data_ = std::move(data);
    skeleton_ = std::make_unique<Skeleton>(data_);
    stateData_ = std::make_shared<AnimationStateData>(data_);
    state_ = std::make_unique<AnimationState>(stateData_);
    loadPages();
    skeleton_->updateWorldTransform();
    return true;
}

SkeletonAnimation::~SkeletonAnimation() {
    state_.reset();  // reports nothing
    for (Texture2D* texture : pages_)
        if (texture) texture->release();
}

void SkeletonAnimation::loadPages() {
    if (!atlas_) return;
    for (const AtlasPage& page : atlas_->getPages()) {
        Texture2D* texture = TextureCache::getInstance()->addImage(page.path);
        if (texture) {
            texture->retain();
            Texture2D::TexParams params = texture->getTexParameters();
            params.minFilter = page.minFilter == GL_NEAREST ? GL_NEAREST : GL_LINEAR;
            params.magFilter = page.magFilter == GL_NEAREST ? GL_NEAREST : GL_LINEAR;
            params.wrapS = page.repeatX ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            params.wrapT = page.repeatY ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            texture->setTexParameters(params);
        }
        pages_.push_back(texture);
    }
}

// --- frame ------------------------------------------------------------------------------

void SkeletonAnimation::update(float dt) {
    RefGuard guard(this);
    // From inside a listener both steps wait for the running operation, in this order.
    state_->update(dt);
    state_->perform([this] {
        state_->apply(*skeleton_);
        skeleton_->updateWorldTransform();
    });
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (!renderer) return;
    SkeletonDrawer::Target target;
    target.renderer = renderer;
    target.node = this;
    target.globalZ = getGlobalZOrder();
    target.skeletonToWorld = nodeToWorld;
    target.tint = Color4B(getDisplayedColor(), getDisplayedOpacity());
    drawer_.drawSlots(target, *skeleton_, atlas_.get(), pages_);
    if (debugSlots_) drawer_.drawSlotOutlines(target, *skeleton_);
    if (debugBones_) drawer_.drawBones(target, *skeleton_);
}

void SkeletonAnimation::cleanup() {
    state_->clearListeners();
    Node::cleanup();
}

Rect SkeletonAnimation::getBoundingBox() const {
    Rect bounds;
    skeleton_->computeBounds(bounds);  // empty box at the origin when nothing is shown
    return getNodeToParentTransform().applyToRect(bounds);
}

// --- animation --------------------------------------------------------------------------

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    RefGuard guard(this);
    return state_->setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    RefGuard guard(this);
    return state_->addAnimation(track, name, loop, delay);
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const { return state_->getCurrent(track); }

void SkeletonAnimation::clearTracks() {
    RefGuard guard(this);
    state_->clearTracks();
}

void SkeletonAnimation::clearTrack(int track) {
    RefGuard guard(this);
    state_->clearTrack(track);
}

bool SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    return stateData_->setMix(from, to, duration);
}

void SkeletonAnimation::setDefaultMix(float duration) { stateData_->setDefaultMix(duration); }
void SkeletonAnimation::setTimeScale(float scale) { state_->setTimeScale(scale); }
float SkeletonAnimation::getTimeScale() const { return state_->getTimeScale(); }

void SkeletonAnimation::setStartListener(StartListener l) { state_->getListeners().start = std::move(l); }
void SkeletonAnimation::setInterruptListener(InterruptListener l) { state_->getListeners().interrupt = std::move(l); }
void SkeletonAnimation::setEndListener(EndListener l) { state_->getListeners().end = std::move(l); }
void SkeletonAnimation::setCompleteListener(CompleteListener l) { state_->getListeners().complete = std::move(l); }
void SkeletonAnimation::setEventListener(EventListener l) { state_->getListeners().event = std::move(l); }

void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, StartListener l) {
    if (entry) entry->setStartListener(std::move(l));
}
void SkeletonAnimation::setTrackInterruptListener(TrackEntry* entry, InterruptListener l) {
    if (entry) entry->setInterruptListener(std::move(l));
}
void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, EndListener l) {
    if (entry) entry->setEndListener(std::move(l));
}
void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, CompleteListener l) {
    if (entry) entry->setCompleteListener(std::move(l));
}
void SkeletonAnimation::setTrackEventListener(TrackEntry* entry, EventListener l) {
    if (entry) entry->setEventListener(std::move(l));
}

// --- skeleton ---------------------------------------------------------------------------

Bone* SkeletonAnimation::findBone(const std::string& name) const { return skeleton_->findBone(name); }
Slot* SkeletonAnimation::findSlot(const std::string& name) const { return skeleton_->findSlot(name); }
bool SkeletonAnimation::setSkin(const std::string& name) { return skeleton_->setSkin(name); }

bool SkeletonAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
    return skeleton_->setAttachment(slot, attachment);
}

bool SkeletonAnimation::setAttachment(const std::string& slot, std::nullptr_t) {
    return skeleton_->setAttachment(slot, std::string());
}

const Attachment* SkeletonAnimation::getAttachment(const std::string& slot, const std::string& attachment) const {
    return skeleton_->getAttachment(slot, attachment);
}

void SkeletonAnimation::setToSetupPose() { skeleton_->setToSetupPose(); }
void SkeletonAnimation::setBonesToSetupPose() { skeleton_->setBonesToSetupPose(); }
void SkeletonAnimation::setSlotsToSetupPose() { skeleton_->setSlotsToSetupPose(); }
void SkeletonAnimation::updateWorldTransform() { skeleton_->updateWorldTransform(); }

} // namespace engine::spine
